#pragma once
// What the benchmarks share: reading this process's memory figures, running a helper program,
// making a photo-like picture.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace corvane::bench {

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
