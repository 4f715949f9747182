/*
 * Sets up the application object and turns the command line into an action and a list of photo
 * files. Arguments are decoded into file names, then parsed; main does both twice, before the
 * application object exists and again once Qt has removed its own options. Only the second pass
 * can report an error or lead to openPhotoFiles.
 */
#include "app/Application.h"

#include "app/MainUnit.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/Style.h"
#include "platform/widgets/Ui.h"
#include "resources/Pictures.h"

#include <QApplication>
#include <QCoreApplication>

namespace corvane {

// Needs the QApplication to exist; main calls it before building the window, so the window starts
// with this style and font.
void initApplication() {
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.0.0"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setDesktopFileName(QStringLiteral("corvane"));
    QApplication::setWindowIcon(pictures::applicationIcon());
    QApplication::setStyle(new Style);
    // The platform's own dialogs take the application's font.
    QApplication::setFont(inPoints(uiFont()));
    installAccessibility();
}

QStringList commandLineArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(fileNameFromBytes(QByteArray(argv[i])));
    return arguments;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool options = true;
    for (const QString& argument : arguments) {
        // Only the first "--" is dropped; a second one, or "-h" after it, becomes a file name.
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && (argument == QLatin1String("--help") || argument == "-h")) {
            help = true;
        } else if (options && (argument == QLatin1String("--version") || argument == "-v")) {
            version = true;
        } else if (options && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            // A lone "-" counts as a file. The first unknown option gives the message: "-x -y
            // a.jpg" names -x, and a.jpg is still listed.
            if (line.message.isEmpty())
                line.message =
                    QCoreApplication::translate("Corvane", "unknown option '%1'").arg(argument);
        } else if (!argument.isEmpty()) {
            line.files.append(absoluteFileName(argument));
        }
    }
    // Decided after the loop, so order does not matter: "--bad -v -h" gives Help.
    if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    else if (!line.message.isEmpty())
        line.action = CommandLine::Action::Error;
    return line;
}

QString usageText() {
    return QCoreApplication::translate(
        "Corvane", "Usage: corvane [OPTION]... [FILE]...\n"
                   "Print photos (JPEG and Windows bitmap files) with a step-by-step wizard.\n"
                   "The FILEs are added to the photo list at start, in the order given.\n"
                   "\n"
                   "  -h, --help     show this help and exit\n"
                   "  -v, --version  show the version and exit\n"
                   "  --             end of options: the names after it are files, even if they\n"
                   "                 begin with a dash\n");
}

QString versionText() {
    return QStringLiteral("Corvane 2.0.0");
}

// The page changes even when addPhotoFiles ignores the files because photos are already loading.
void openPhotoFiles(TFMain& window, const QStringList& files) {
    window.JvWizard1->setActivePage(window.JvWizardInteriorPage1);
    guarded([&] { window.addPhotoFiles(files); });
}

} // namespace corvane
