// make-icons DIR SIZE...: writes the application icon as DIR/SIZE/corvane.png for each size.

#include "resources/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

// Saves the icon once per size, making each directory as needed. The first failure ends the run
// with status 1 and leaves the icons already written; too few arguments give 2.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-icons DIR SIZE...\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString sub = dir + QLatin1Char('/') + QString::number(size);
        QDir().mkpath(sub);
        // atoi turns text that is no number into 0, which is refused here before an image is asked
        // for.
        if (size <= 0 ||
            !corvane::pictures::iconImage(size).save(sub + QStringLiteral("/corvane.png"))) {
            std::fprintf(stderr, "make-icons: cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
