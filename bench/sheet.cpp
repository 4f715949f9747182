// Building a tile sheet against plain memory work of the same size: filling the sheet's bytes
// with memset and copying the copies' bytes with memcpy. Prints the best time of several runs of
// each, their ratio, and the peak memory while a sheet is built; once with memory fresh from the
// system (as the program gets it) and once with memory the allocator reuses.
//
//   bench-sheet [runs]

#include "bench/BenchSupport.h"
#include "duplicate/TileSheet.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <string>

using namespace corvane;
using namespace corvane::bench;
using Clock = std::chrono::steady_clock;

namespace {

// Sets the peak resident size back to the present one.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Keeps the compiler from dropping writes to memory that is freed unread.
void touch(void* p) {
    asm volatile("" : : "r"(p) : "memory");
}

struct Case {
    const char* name;
    int w;
    int h;
    TileLayout layout;
};

struct Figures {
    double sheet = 1e9;          // building the sheet
    double baseline = 1e9;       // memset + memcpy of the same bytes
    long peakOverBefore = 0;     // KiB the peak resident size rose while building
    long before = 0;             // KiB resident before building (the program and the photo)
    std::int64_t sheetBytes = 0; // the sheet's pixel bytes (all filled)
    std::int64_t copyBytes = 0;  // the copies' bytes in the sheet's format
};

// The photo as a freshly added JPEG holds it: 24 bits per pixel, varied content.
Bitmap makePhoto(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < w * 3; ++x)
            line[x] = uchar((x * 13 + y * 7) & 0xff);
    }
    Bitmap photo;
    photo.setImage(image, 24);
    return photo;
}

Figures run(const Case& c, int runs) {
    const Bitmap photo = makePhoto(c.w, c.h);
    Figures f;
    for (int i = 0; i < runs; ++i) {
        resetPeak();
        const long before = statusKiB("VmRSS");
        const auto start = Clock::now();
        {
            Bitmap sheet;
            buildTileSheet(photo, c.layout, sheet);
            f.sheet = std::min(f.sheet, secondsSince(start));
            f.sheetBytes = sheet.image().sizeInBytes();
        }
        f.peakOverBefore = std::max(f.peakOverBefore, statusKiB("VmHWM") - before);
        f.before = before;
    }

    // The same byte counts, each time into newly allocated memory as the sheet gets: the whole
    // sheet filled, then every copy's bytes (in the sheet's format) copied as one block from a
    // ready photo.
    const int bytesPerPixel =
        QImage(1, 1, Bitmap::formatFor(Bitmap::displayBitsPerPixel())).depth() / 8;
    const std::int64_t photoBytes = std::int64_t(c.w) * c.h * bytesPerPixel;
    const int copies = c.layout.across * c.layout.down;
    f.copyBytes = photoBytes * copies;
    auto* source = static_cast<unsigned char*>(std::malloc(size_t(photoBytes)));
    std::memset(source, 0x5a, size_t(photoBytes));
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        auto* to = static_cast<unsigned char*>(std::malloc(size_t(f.sheetBytes)));
        std::memset(to, 0xff, size_t(f.sheetBytes));
        for (int k = 0; k < copies; ++k)
            std::memcpy(to + k * photoBytes, source, size_t(photoBytes));
        touch(to);
        std::free(to);
        f.baseline = std::min(f.baseline, secondsSince(start));
    }
    std::free(source);
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5;

    TileLayout fourByTwo; // 4 x 2, margins 20
    TileLayout hundred;
    hundred.across = 100;
    hundred.down = 100;
    const Case cases[] = {{"24 MP photo (6000 x 4000) at 4 x 2", 6000, 4000, fourByTwo},
                          {"64 x 48 photo at 100 x 100", 64, 48, hundred}};
    constexpr int caseCount = sizeof(cases) / sizeof(cases[0]);

    // Fresh memory: large blocks come from the system each time, as in the program, so every
    // page is mapped on first touch. Then reused memory: freed blocks are kept by the allocator
    // and handed out again, which leaves only the work on the bytes.
    Figures fresh[caseCount];
    Figures reused[caseCount];
    for (int i = 0; i < caseCount; ++i)
        fresh[i] = run(cases[i], runs);
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    for (int i = 0; i < caseCount; ++i)
        reused[i] = run(cases[i], runs);

    std::printf("Tile sheet build against memset + memcpy of the same bytes; best of %d runs\n"
                "sheet format: %d bits per pixel; photo: 24 bits per pixel\n\n",
                runs, Bitmap::displayBitsPerPixel());
    std::printf("%-36s %-7s %9s %9s %9s %9s %6s %9s\n", "case", "memory", "sheet MB", "copy MB",
                "sheet s", "base s", "ratio", "peak +MB");
    for (int i = 0; i < caseCount; ++i) {
        for (const Figures* f : {&fresh[i], &reused[i]}) {
            const bool isFresh = f == &fresh[i];
            std::printf("%-36s %-7s %9.1f %9.1f %9.3f %9.3f %6.2f ", cases[i].name,
                        isFresh ? "fresh" : "reused", double(f->sheetBytes) / 1e6,
                        double(f->copyBytes) / 1e6, f->sheet, f->baseline, f->sheet / f->baseline);
            if (isFresh)
                std::printf("%9.1f\n", double(f->peakOverBefore) * 1024 / 1e6);
            else
                std::printf("%9s\n", "-");
        }
    }
    std::printf("\nbase s: memset of the sheet's bytes + memcpy of the copies' bytes, into memory "
                "allocated\nthe same way as the sheet's. peak +MB: rise of the peak resident size "
                "while building,\nover what was resident before (the program and the photo: "
                "%.1f MB and %.1f MB).\n",
                double(fresh[0].before) * 1024 / 1e6, double(fresh[1].before) * 1024 / 1e6);
    return 0;
}
