#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

class TFMain;

// Sets up the application object: the application title "Corvane", version and icon.
void initApplication();

// What the command line asks for.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // The photo files to start with, as full paths, in the order given.
    QStringList files;
    // For Error: what is wrong, for the user.
    QString message;
};

// The arguments that follow the program name, each read as the name of a file it may be: any
// bytes a file name may hold are kept (platform/FileNames.h).
QStringList commandLineArguments(int argc, char* argv[]);

// Reads the arguments that follow the program name: --help (or -h), --version (or -v), and photo
// files; "--" ends the options, so names after it may begin with a dash. Relative names are taken
// in the current folder. --help wins over --version, and either over a wrong option.
CommandLine parseCommandLine(const QStringList& arguments);

// What --help prints.
QString usageText();
// What --version prints: "Corvane 2.0.0".
QString versionText();

// Shows the photo page and adds the files as "Add..." adds its chosen files; a failure is shown
// in the error report.
void openPhotoFiles(TFMain& window, const QStringList& files);

} // namespace corvane
