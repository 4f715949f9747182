// Decoding a 12-megapixel baseline JPEG as "Add..." does, against libjpeg-turbo's djpeg with the
// same inverse DCT: `photo-decode FILE OUT.ppm` and `djpeg -dct float -outfile OUT.ppm FILE`,
// each timed as a whole process (start, read, decode, write the PPM, exit). Rounds alternate
// which of the two goes first; one round before them warms the page cache and is not counted.
// Prints every round, the median and the best of each, their ratios, the median of the rounds'
// own ratios (the figure the goal is judged on: it holds when the machine's speed drifts) and
// whether the two PPMs hold the same pixels.
//
// Then the same photo stored sideways (an Exif block with orientation 6): photo-decode turns it
// 90 degrees clockwise after decoding, djpeg does not, so the ratio is the cost of the turn; the
// PPMs must hold the same pixels once djpeg's are turned.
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
#include <cstring>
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

double best(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// Both files whole; false when either cannot be read.
bool readBoth(const QString& a, const QString& b, QByteArray* x, QByteArray* y) {
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    *x = fa.readAll();
    *y = fb.readAll();
    return true;
}

// How many bytes of the two files differ (their lengths' difference included); -1 when either
// cannot be read.
qint64 bytesDiffering(const QString& a, const QString& b) {
    QByteArray x;
    QByteArray y;
    if (!readBoth(a, b, &x, &y))
        return -1;
    qint64 differ = std::abs(x.size() - y.size());
    for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
        differ += x[i] != y[i];
    return differ;
}

// The PPM's header (width, height) and where its samples start; false when it is no 8-bit P6.
bool ppmLayout(const QByteArray& ppm, int* w, int* h, qsizetype* samples) {
    int maxval = 0;
    int used = 0;
    if (std::sscanf(ppm.constData(), "P6 %d %d %d%n", w, h, &maxval, &used) != 3 || maxval != 255)
        return false;
    *samples = used + 1;
    return *w > 0 && *h > 0 && ppm.size() - *samples >= qsizetype(*w) * *h * 3;
}

// How many pixels of ours differ from djpeg's once djpeg's are turned 90 degrees clockwise; -1
// when the files cannot be read or their sizes do not fit.
qint64 pixelsDifferingTurned(const QString& oursPath, const QString& theirsPath) {
    QByteArray ours;
    QByteArray theirs;
    if (!readBoth(oursPath, theirsPath, &ours, &theirs))
        return -1;
    int ow = 0, oh = 0, tw = 0, th = 0;
    qsizetype os = 0, ts = 0;
    if (!ppmLayout(ours, &ow, &oh, &os) || !ppmLayout(theirs, &tw, &th, &ts) || ow != th ||
        oh != tw)
        return -1;
    qint64 differ = 0;
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Pixel (x, y) of the turned picture is pixel (y, th - 1 - x) of djpeg's.
            const char* a = ours.constData() + os + (qsizetype(y) * ow + x) * 3;
            const char* b = theirs.constData() + ts + (qsizetype(th - 1 - x) * tw + y) * 3;
            differ += std::memcmp(a, b, 3) != 0;
        }
    return differ;
}

// The JPEG with an APP1 segment holding an Exif block (big-endian) of the given orientation.
QByteArray withOrientation(const QByteArray& jpeg, int orientation) {
    const QByteArray exif =
        QByteArray("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 25) +
        char(orientation) + QByteArray(6, '\0');
    QByteArray segment("\xff\xe1\0", 3);
    segment.append(char(exif.size() + 2));
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

struct Comparison {
    const char* title;
    double goal; // the most the median of the rounds' ratios may be
    bool turned; // photo-decode's pixels are djpeg's turned 90 degrees clockwise
};

// Times photo-decode against djpeg on one file, round by round, and prints the figures; false
// when a decoder failed.
bool compare(const QString& decoder, const QString& jpeg, const QTemporaryDir& dir, int rounds,
             const Comparison& what) {
    const QString ours = dir.filePath("photo-decode.ppm");
    const QString theirs = dir.filePath("djpeg.ppm");
    const QStringList ourArgs{jpeg, ours};
    const QStringList theirArgs{"-dct", "float", "-outfile", theirs, jpeg};

    std::printf("\n== %s\n", what.title);
    // The warm-up round; its outputs are compared.
    if (timed(decoder, ourArgs) < 0 || timed("djpeg", theirArgs) < 0) {
        std::fprintf(stderr, "bench-decode: a decoder failed on the photo\n");
        return false;
    }
    const qint64 differ =
        what.turned ? pixelsDifferingTurned(ours, theirs) : bytesDiffering(ours, theirs);

    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> paired; // each round's ratio: the two runs of a round see the same machine
    std::printf("%-6s %-18s %14s %12s\n", "round", "first", "photo-decode s", "djpeg s");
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
            return false;
        }
        a.push_back(ta);
        b.push_back(tb);
        paired.push_back(ta / tb);
        std::printf("%-6d %-18s %14.3f %12.3f\n", r + 1, r % 2 == 0 ? "photo-decode" : "djpeg", ta,
                    tb);
    }

    const double ratioPaired = median(paired);
    const double ratioBest = best(a) / best(b);
    std::printf("%-14s %10s %10s\n", "", "median s", "best s");
    std::printf("%-14s %10.3f %10.3f\n", "photo-decode", median(a), best(a));
    std::printf("%-14s %10.3f %10.3f\n", "djpeg", median(b), best(b));
    std::printf("%-14s %10.3f %10.3f\n", "ratio", median(a) / median(b), ratioBest);
    std::printf("ratio of each round, median: %.3f\n", ratioPaired);
    const QString same =
        what.turned ? QStringLiteral("the same pixels, turned") : QStringLiteral("the same bytes");
    const QString unlike =
        what.turned ? QStringLiteral("%1 pixels differ") : QStringLiteral("%1 bytes differ");
    std::printf("PPM outputs: %s\n", differ == 0  ? qPrintable(same)
                                     : differ < 0 ? "could not be compared"
                                                  : qPrintable(unlike.arg(differ)));
    std::printf("goal: median of the rounds' ratios <= %.2f: %s\n", what.goal,
                ratioPaired <= what.goal ? "met" : "MISSED");
    return true;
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
    const QString sideways = dir.filePath("sideways.jpg");
    {
        QFile in(jpeg);
        QFile out(sideways);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
            out.write(withOrientation(in.readAll(), 6)) < 0)
            return 1;
    }
    std::printf("photo: %d x %d (%.1f megapixels), baseline, quality 90, %lld bytes\n", w, h,
                w * double(h) / 1e6, static_cast<long long>(QFileInfo(jpeg).size()));

    if (!compare(decoder, jpeg, dir, rounds, {"as stored", 1.10, false}) ||
        !compare(decoder, sideways, dir, rounds,
                 {"stored sideways (Exif orientation 6): decoded, then turned", 1.15, true}))
        return 1;
    return 0;
}
