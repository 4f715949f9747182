#pragma once
// A fuzz target feeds each input to the loader exactly as "Add..." does: the bytes become a file
// with the target's extension, and LoadPhotoFile reads it into a new bitmap. Errors the user would
// see are the expected outcome of a bad file; anything else (a crash, a sanitizer report, another
// kind of exception) is a finding.

#include "photos/LoadPhoto.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace corvane::fuzz {

inline QString scratchFile(const char* extension) {
    const QString dir = QDir::tempPath() + QStringLiteral("/corvane-fuzz-%1").arg(::getpid());
    QDir().mkpath(dir);
    return dir + QStringLiteral("/input") + QString::fromLatin1(extension);
}

inline int loadAsPhoto(const char* extension, const uint8_t* data, size_t size,
                       JpegTarget jpeg = JpegTarget::Bits24) {
    static const QString path = scratchFile(extension);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Bitmap photo;
    try {
        LoadPhotoFile(path, photo, jpeg);
    } catch (const Error&) {
        return 0;
    }
    // A loaded photo's pixels are all there to be read.
    const QImage& image = photo.image();
    if (!photo.isEmpty() && (image.width() != photo.width() || image.height() != photo.height()))
        std::abort();
    volatile std::uint8_t sink = 0;
    for (int y = 0; y < image.height(); y += 1 + image.height() / 16)
        sink = sink ^ image.constScanLine(y)[image.bytesPerLine() - 1];
    return 0;
}

} // namespace corvane::fuzz
