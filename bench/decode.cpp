// Decoding a 12-megapixel baseline JPEG as "Add..." does, against libjpeg-turbo's djpeg with the
// same inverse DCT: `photo-decode FILE OUT.ppm` and `djpeg -dct float -outfile OUT.ppm FILE`,
// each timed as a whole process (start, read, decode, write the PPM, exit). Rounds alternate
// which of the two goes first; one round before them warms the page cache and is not counted.
// Prints every round, the median and the best of each, their ratios, the median of the rounds'
// own ratios (the figure the goal is judged on: it holds when the machine's speed drifts) and
// whether the two PPMs are the same bytes.
//
//   bench-decode [rounds] [path/to/photo-decode]
// Without a path, photo-decode is taken from the build's tools/ folder beside bench/.

#include "bench/BenchSupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvane::bench;

namespace {

// Seconds a whole run of the program takes; negative when it failed.
double timed(const QString& program, const QStringList& args) {
    QElapsedTimer clock;
    clock.start();
    const bool ok = run(program, args);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return ok ? seconds : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double best(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// How many bytes of the two files differ (their lengths' difference included); -1 when either
// cannot be read.
qint64 bytesDiffering(const QString& a, const QString& b) {
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray x = fa.readAll();
    const QByteArray y = fb.readAll();
    qint64 differ = std::abs(x.size() - y.size());
    for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
        differ += x[i] != y[i];
    return differ;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const QString decoder =
        argc > 2 ? QString::fromLocal8Bit(argv[2])
                 : QDir(QCoreApplication::applicationDirPath()).filePath("../tools/photo-decode");
    if (!QFileInfo(decoder).isExecutable()) {
        std::fprintf(stderr,
                     "bench-decode: no photo-decode at %s (build the target photo-decode)\n",
                     qPrintable(decoder));
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // A photo-like picture: ImageMagick's fractal plasma (soft clouds with fine detail and grain),
    // as a baseline (not progressive) JPEG of quality 90 written by cjpeg.
    constexpr int w = 4000;
    constexpr int h = 3000;
    const QString ppm = dir.filePath("source.ppm");
    const QString jpeg = dir.filePath("photo.jpg");
    std::printf("making a %d x %d baseline JPEG...\n", w, h);
    std::fflush(stdout);
    if (!run("convert", {"-seed", "7", "-size", QStringLiteral("%1x%2").arg(w).arg(h),
                         "plasma:fractal", ppm}) ||
        !run("cjpeg", {"-quality", "90", "-outfile", jpeg, ppm})) {
        std::fprintf(stderr, "bench-decode: could not make the photo (convert, cjpeg)\n");
        return 1;
    }
    QFile::remove(ppm);

    const QString ours = dir.filePath("photo-decode.ppm");
    const QString theirs = dir.filePath("djpeg.ppm");
    const QStringList ourArgs{jpeg, ours};
    const QStringList theirArgs{"-dct", "float", "-outfile", theirs, jpeg};

    // The warm-up round; its outputs are compared.
    if (timed(decoder, ourArgs) < 0 || timed("djpeg", theirArgs) < 0) {
        std::fprintf(stderr, "bench-decode: a decoder failed on the photo\n");
        return 1;
    }
    const qint64 differ = bytesDiffering(ours, theirs);

    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> paired; // each round's ratio: the two runs of a round see the same machine
    std::printf("\n%-6s %-18s %14s %12s\n", "round", "first", "photo-decode s", "djpeg s");
    for (int r = 0; r < rounds; ++r) {
        QFile::remove(ours);
        QFile::remove(theirs);
        double ta = 0;
        double tb = 0;
        if (r % 2 == 0) {
            ta = timed(decoder, ourArgs);
            tb = timed("djpeg", theirArgs);
        } else {
            tb = timed("djpeg", theirArgs);
            ta = timed(decoder, ourArgs);
        }
        if (ta < 0 || tb < 0) {
            std::fprintf(stderr, "bench-decode: a decoder failed in round %d\n", r + 1);
            return 1;
        }
        a.push_back(ta);
        b.push_back(tb);
        paired.push_back(ta / tb);
        std::printf("%-6d %-18s %14.3f %12.3f\n", r + 1, r % 2 == 0 ? "photo-decode" : "djpeg", ta,
                    tb);
    }

    const double ratioPaired = median(paired);
    const double ratioBest = best(a) / best(b);
    std::printf("\nphoto: %d x %d (%.1f megapixels), baseline, quality 90, %lld bytes\n", w, h,
                w * double(h) / 1e6, static_cast<long long>(QFileInfo(jpeg).size()));
    std::printf("%-14s %10s %10s\n", "", "median s", "best s");
    std::printf("%-14s %10.3f %10.3f\n", "photo-decode", median(a), best(a));
    std::printf("%-14s %10.3f %10.3f\n", "djpeg", median(b), best(b));
    std::printf("%-14s %10.3f %10.3f\n", "ratio", median(a) / median(b), ratioBest);
    std::printf("ratio of each round, median: %.3f\n", ratioPaired);
    std::printf("PPM outputs: %s\n",
                differ == 0  ? "the same bytes"
                : differ < 0 ? "could not be compared"
                             : qPrintable(QStringLiteral("%1 bytes differ").arg(differ)));
    std::printf("goal: median of the rounds' ratios <= 1.10: %s\n",
                ratioPaired <= 1.10 ? "met" : "MISSED");
    return 0;
}
