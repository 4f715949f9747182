// photo-decode [--srgb] FILE [OUT.ppm]: loads FILE as "Add..." does and prints "W H BPP", or
// "error: MESSAGE" with exit status 1. With OUT, writes the pixels as a binary PPM (P6, 8 bits per
// channel, palettes expanded): the file's own values, or with --srgb the colours as they are shown
// and printed (through the photo's colour profile; the same values for an untagged photo). With
// --srgb a second line names the photo's colour profile, or says "untagged".

#include "photos/LoadPhoto.h"
#include "platform/Errors.h"

#include <QImage>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool writePpm(const corvane::Bitmap& bitmap, const char* name, bool srgb) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(name, "wb"), &std::fclose);
    if (!out)
        return false;
    const int w = bitmap.isEmpty() ? 0 : bitmap.width();
    const int h = bitmap.isEmpty() ? 0 : bitmap.height();
    std::fprintf(out.get(), "P6\n%d %d\n255\n", w, h);
    if (w == 0 || h == 0)
        return std::fflush(out.get()) == 0;
    QImage rgb = srgb ? bitmap.srgbImage() : bitmap.image();
    if (rgb.format() != QImage::Format_RGB888)
        rgb = rgb.convertToFormat(QImage::Format_RGB888);
    const size_t row = size_t(w) * 3;
    if (rgb.bytesPerLine() == qsizetype(row)) {
        if (std::fwrite(rgb.constBits(), row, size_t(h), out.get()) != size_t(h))
            return false;
    } else {
        for (int y = 0; y < h; ++y)
            if (std::fwrite(rgb.constScanLine(y), row, 1, out.get()) != 1)
                return false;
    }
    return std::fflush(out.get()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool srgb = argc > 1 && std::strcmp(argv[1], "--srgb") == 0;
    if (srgb) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: photo-decode [--srgb] FILE [OUT.ppm]\n");
        return 2;
    }
    corvane::Bitmap bitmap;
    try {
        corvane::LoadPhotoFile(QString::fromLocal8Bit(argv[1]), bitmap);
    } catch (const std::exception& e) {
        std::printf("error: %s\n", qPrintable(corvane::messageOf(e)));
        return 1;
    }
    std::printf("%d %d %d\n", bitmap.width(), bitmap.height(), bitmap.bitsPerPixel());
    if (srgb) {
        const auto& space = bitmap.colourSpace();
        std::printf("%s\n", space ? qPrintable(QStringLiteral("profile: ") + space->description())
                                  : "untagged");
    }
    if (argc == 3 && !writePpm(bitmap, argv[2], srgb)) {
        std::fprintf(stderr, "photo-decode: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
