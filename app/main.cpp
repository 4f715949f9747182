#include "app/Application.h"
#include "app/MainUnit.h"
#include "app/Translations.h"
#include "print/PrintPipeline.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    using corvane::CommandLine;
    // --help and --version answer before anything needs a display.
    const CommandLine early = corvane::parseCommandLine(corvane::commandLineArguments(argc, argv));
    if (early.action == CommandLine::Action::Help) {
        // In the user's language: a core application object holds the catalogue.
        QCoreApplication core(argc, argv);
        corvane::installSystemTranslations();
        std::fputs(qPrintable(corvane::usageText()), stdout);
        return 0;
    }
    if (early.action == CommandLine::Action::Version) {
        std::puts(qPrintable(corvane::versionText()));
        return 0;
    }

    QApplication app(argc, argv);
    corvane::installSystemTranslations();
    // Qt has taken its own options (-platform, -display, ...) out of the arguments by now.
    const CommandLine line = corvane::parseCommandLine(corvane::commandLineArguments(argc, argv));
    if (line.action == CommandLine::Action::Error) {
        std::fprintf(stderr, "corvane: %s\n%s\n", qPrintable(line.message),
                     qPrintable(QCoreApplication::translate(
                         "Corvane", "Try 'corvane --help' for more information.")));
        return 2;
    }
    corvane::initApplication();
    int code = 0;
    {
        corvane::TFMain window;
        window.show();
        if (!line.files.isEmpty())
            QTimer::singleShot(0, &window,
                               [&window, &line] { corvane::openPhotoFiles(window, line.files); });
        code = app.exec();
    } // a print job still open is seen to its end here, within its bounds
    // A job whose step would not stop is not waited for: the process ends around it.
    if (corvane::PrintPipeline::jobsLeftBehind() > 0) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
