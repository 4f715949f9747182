#pragma once
// What the benchmarks share: reading this process's memory figures, running a helper program,
// answering the file dialog and making photo-like pictures.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace corvane::bench {

// The middle of the figures (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when it is not there.
inline long statusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ':';
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// Runs a program to its end, its output discarded and its errors shown; false when it could not
// start, crashed or exited with a failure.
inline bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// count JPEGs of w x h pixels in dir, named photo00.jpg, photo01.jpg, ...: one fractal plasma
// picture (ImageMagick, with the seed), written by cjpeg at a different quality for each, so every
// file is a JPEG of its own. Empty (after a message that names the bench) when a tool failed.
inline QStringList makePlasmaJpegs(const QString& dir, int count, int w, int h, int seed,
                                   const char* bench) {
    const QString ppm = dir + QStringLiteral("/source.ppm");
    std::printf("making %d JPEGs of %d x %d...\n", count, w, h);
    std::fflush(stdout);
    if (!run("convert", {"-seed", QString::number(seed), "-size",
                         QStringLiteral("%1x%2").arg(w).arg(h), "plasma:fractal", ppm})) {
        std::fprintf(stderr, "%s: convert failed\n", bench);
        return {};
    }
    QStringList files;
    for (int i = 0; i < count; ++i) {
        files.append(dir + QStringLiteral("/photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        if (!run("cjpeg",
                 {"-quality", QString::number(70 + i % 30), "-outfile", files.last(), ppm})) {
            std::fprintf(stderr, "%s: cjpeg failed\n", bench);
            return {};
        }
    }
    QFile::remove(ppm);
    return files;
}

// count names of JPEGs of w x h pixels in dir (p0000.jpg, p0001.jpg, ...): links to ten photos of
// makePlasmaJpegs, each linked to as often as the count needs. Empty (after a message that names
// the bench) when a tool failed.
inline QStringList linkedPlasmaJpegs(const QString& dir, int count, int w, int h, int seed,
                                     const char* bench) {
    const QStringList own = makePlasmaJpegs(dir, std::min(count, 10), w, h, seed, bench);
    if (own.isEmpty())
        return {};
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString name = dir + QStringLiteral("/p%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (::link(QFile::encodeName(own[i % own.size()]).constData(),
                   QFile::encodeName(name).constData()) != 0) {
            std::fprintf(stderr, "%s: link: %s\n", bench, std::strerror(errno));
            return {};
        }
        files.append(name);
    }
    return files;
}

// Answers the next file dialog as a user would: goes to the files' folder, types their names
// (quoted) into the name field and presses Open; no files: the dialog is cancelled. An error
// report that comes up is printed (after the bench's name) and closed. Watches while the returned
// timer lives.
inline std::unique_ptr<QTimer> answerFileDialog(const QStringList& files, const char* bench) {
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [files, bench] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            std::fprintf(stderr, "%s: error report: %s\n", bench, qPrintable(box->text()));
            box->close();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (files.isEmpty() || !edit || !buttons) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(files.first()).absolutePath());
        QStringList quoted;
        for (const QString& f : files)
            quoted.append(QLatin1Char('"') + QFileInfo(f).fileName() + QLatin1Char('"'));
        edit->setText(quoted.join(QLatin1Char(' ')));
        buttons->button(QDialogButtonBox::Open)->click();
    });
    timer->start(10);
    return timer;
}

// A photo-like picture: smooth gradients, hard-edged shapes and sensor-like noise.
inline QImage makePhoto(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 6.0);
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const bool shape = ((x / 400) + (y / 300)) % 3 == 0;
            const double r = 255.0 * x / w;
            const double g = 255.0 * y / h;
            const double b = shape ? 200 : 60;
            row[3 * x] = uchar(std::clamp(r + noise(random), 0.0, 255.0));
            row[3 * x + 1] = uchar(std::clamp(g + noise(random), 0.0, 255.0));
            row[3 * x + 2] = uchar(std::clamp(b + noise(random), 0.0, 255.0));
        }
    }
    return image;
}

} // namespace corvane::bench
