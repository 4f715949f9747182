#include "photos/LoadPhoto.h"

#include "photos/BmpReader.h"
#include "photos/IccProfile.h"
#include "photos/JpegDecoder.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// No photo file needs more bytes than the largest bitmap's pixels and a little more.
constexpr qsizetype maxFileBytes = Bitmap::maxPixelBytes + (qsizetype(1) << 20);

[[noreturn]] void cannotOpen(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(shownFileName(path), reason));
}

[[noreturn]] void cannotOpen(const QString& path, int error) {
    cannotOpen(path, QString::fromLocal8Bit(std::strerror(error)));
}

// Only regular files are read; anything else a name can lead to ends here, with a reason a person
// can act on.
void checkRegularFile(const QString& path, const struct stat& st) {
    if (S_ISREG(st.st_mode))
        return;
    if (S_ISDIR(st.st_mode))
        cannotOpen(path, EISDIR);
    const char* what = S_ISFIFO(st.st_mode)                         ? "a named pipe"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "a special file";
    cannotOpen(path, QStringLiteral("Is %1, not a file").arg(QLatin1String(what)));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

QString photoFileName(const QString& path) {
    return shownFileName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

QString photoExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')))
        return QString();
    QString extension = path.mid(dot);
    for (QChar& c : extension)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return extension;
}

QByteArray readPhotoFile(const QString& path) {
    const QByteArray name = fileNameBytes(path);
    // What the name leads to is known before it is opened: opening a device may have effects of
    // its own, and a socket cannot be opened at all.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        cannotOpen(path, errno);
    checkRegularFile(path, st);
    // Without blocking: a name swapped for a named pipe in the meantime must not wait for a writer.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        cannotOpen(path, errno);
    const FileDescriptor file(fd);
    if (::fstat(fd, &st) != 0)
        cannotOpen(path, errno);
    checkRegularFile(path, st);
    if (st.st_size > maxFileBytes)
        cannotOpen(path, EFBIG);
    // The size it has now is all that is read: a file that grows meanwhile does not make the
    // buffer grow, and one that shrinks gives what is there.
    QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype used = 0;
    while (used < data.size()) {
        const ssize_t n = ::read(file.get(), data.data() + used, size_t(data.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            cannotOpen(path, errno);
        }
        if (n == 0)
            break;
        used += n;
    }
    data.resize(used);
    return data;
}

void LoadPhotoFile(const QString& path, Bitmap& target, JpegTarget jpeg) {
    const QString extension = photoExtension(path);
    if (extension == QLatin1String(".BMP")) {
        const QByteArray data = readPhotoFile(path);
        Bitmap read;
        readBmp(data, read);
        read.setColourSpace(bmpColourSpace(data));
        target.assign(read);
        return;
    }
    if (extension != QLatin1String(".JPG") && extension != QLatin1String(".JPEG"))
        return;
    const QByteArray data = readPhotoFile(path);
    JpegDecoder decoder(data);
    // On a display of 256 colours or fewer, colour photos are quantized as well.
    const int display = Bitmap::displayBitsPerPixel();
    const bool fewColours = display <= 8;
    // A photo stored sideways (its Exif orientation) is moved the right way up, pixels kept.
    const int orientation = decoder.orientation();
    // The file's colour profile stays beside its pixels; a CMYK file's profile turns its inks into
    // sRGB as it is decoded, so its pixels then need no profile.
    ColourSpaceRef colour = ColourSpace::fromIcc(decoder.iccProfile(), decoder.colourModel());
    const ColourSpace* cmyk = nullptr;
    if (colour && colour->model() == ColourModel::Cmyk) {
        cmyk = colour.get();
    }
    Bitmap decoded;
    if (jpeg == JpegTarget::Bits24) {
        decoded.setImage(decoder.decode(fewColours, JpegDecoder::Output::Rgb888, orientation, cmyk),
                         24);
    } else {
        const QImage image = decoder.decode(
            fewColours, fewColours ? JpegDecoder::Output::Indexed : JpegDecoder::Output::Rgb888,
            orientation, cmyk);
        if (image.format() == QImage::Format_Indexed8) {
            decoded.setImage(image, 8);
        } else {
            decoded.setImage(image, 24);
            decoded.setBitsPerPixel(display);
        }
    }
    if (!cmyk)
        decoded.setColourSpace(std::move(colour));
    target.assign(decoded);
}

QString PhotoSizeText(const Bitmap& bitmap) {
    return QStringLiteral("%1 x %2").arg(bitmap.width()).arg(bitmap.height());
}

} // namespace corvane
