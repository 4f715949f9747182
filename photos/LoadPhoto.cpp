#include "photos/LoadPhoto.h"

#include "photos/BmpReader.h"
#include "photos/JpegDecoder.h"
#include "platform/Errors.h"

#include <QFile>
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

[[noreturn]] void cannotOpen(const QString& path, int error) {
    throw Error(QStringLiteral("Cannot open file \"%1\". %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(error))));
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
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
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
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        cannotOpen(path, errno);
    const FileDescriptor file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        cannotOpen(path, errno);
    if (S_ISDIR(st.st_mode))
        cannotOpen(path, EISDIR);
    QByteArray data;
    if (S_ISREG(st.st_mode)) {
        if (st.st_size > maxFileBytes)
            cannotOpen(path, EFBIG);
        data.resize(qsizetype(st.st_size));
    }
    qsizetype used = 0;
    for (;;) {
        ssize_t n = 0;
        if (used < data.size()) {
            n = ::read(file.get(), data.data() + used, size_t(data.size() - used));
        } else {
            // The expected size is read (or unknown): more only if the file has grown.
            char more[65536];
            n = ::read(file.get(), more, sizeof more);
            if (n > 0) {
                if (used + n > maxFileBytes)
                    cannotOpen(path, EFBIG);
                data.append(more, n);
            }
        }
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
        readBmp(readPhotoFile(path), target);
        return;
    }
    if (extension != QLatin1String(".JPG") && extension != QLatin1String(".JPEG"))
        return;
    const QByteArray data = readPhotoFile(path);
    JpegDecoder decoder(data);
    // On a display of 256 colours or fewer, colour photos are quantized as well.
    const int display = Bitmap::displayBitsPerPixel();
    const bool fewColours = display <= 8;
    Bitmap decoded;
    if (jpeg == JpegTarget::Bits24) {
        decoded.setImage(decoder.decode(fewColours, JpegDecoder::Output::Rgb888), 24);
    } else {
        const QImage image = decoder.decode(fewColours, fewColours ? JpegDecoder::Output::Indexed
                                                                   : JpegDecoder::Output::Rgb888);
        if (image.format() == QImage::Format_Indexed8) {
            decoded.setImage(image, 8);
        } else {
            decoded.setImage(image, 24);
            decoded.setBitsPerPixel(display);
        }
    }
    target.assign(decoded);
}

QString PhotoSizeText(const Bitmap& bitmap) {
    return QStringLiteral("%1 x %2").arg(bitmap.width()).arg(bitmap.height());
}

} // namespace corvane
