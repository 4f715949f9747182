// What a translation costs at start: putting the catalogues in place (the program's and Qt's),
// and making the main window with its texts translated, against the same in English, measured
// in one run, rounds interleaved.
//
//   bench-translations [ROUNDS]   (QT_QPA_PLATFORM=offscreen is fine)

#include "app/Translations.h"
#include "BenchSupport.h"
#include "app/Application.h"
#include "app/MainUnit.h"

#include <QElapsedTimer>

using namespace corvane;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    initApplication();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    QStringList languages = {QString()};
    languages += translatedLanguages();
    std::vector<std::vector<double>> load(languages.size()), window(languages.size());
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < languages.size(); ++i) {
            QElapsedTimer t;
            t.start();
            installTranslations(languages[i]);
            load[i].push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            {
                TFMain w;
                w.show();
                QApplication::processEvents();
            }
            window[i].push_back(t.nsecsElapsed() / 1e6);
        }
    }
    installTranslations(QString());
    std::printf(
        "language  catalogues in place  window made and shown  (medians of %d rounds, ms)\n",
        rounds);
    for (int i = 0; i < languages.size(); ++i)
        std::printf("%-8s  %19.2f  %21.2f\n",
                    languages[i].isEmpty() ? "English" : qPrintable(languages[i]),
                    bench::median(load[i]), bench::median(window[i]));
    return 0;
}
