#include "platform/printing/SpoolFile.h"

#include "platform/Errors.h"
#include "platform/NamelessFile.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads length bytes at offset; fewer at the end of the file or when a read fails.
QByteArray readAt(int fd, qint64 offset, qint64 length) {
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, bytes.data() + got, std::size_t(length - got), offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

// Why writing more to a file fails, as the system says it (the folder full, read-only, gone);
// empty when it does not fail now.
QString writeFault(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return systemReason(errno);
    static const char block[65536] = {};
    std::size_t written = 0;
    while (written < sizeof block) {
        const ssize_t n =
            ::pwrite(fd, block + written, sizeof block - written, st.st_size + off_t(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? systemReason(errno) : QString();
        written += std::size_t(n);
    }
    return ::fsync(fd) != 0 ? systemReason(errno) : QString();
}

} // namespace

SpoolFile::SpoolFile(const QString& folder) {
    const int dir =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fd_ = dir < 0 ? -1 : openNamelessFile(dir, "corvane-job-");
    const int error = errno;
    if (dir >= 0)
        ::close(dir);
    if (fd_ < 0)
        throw Error(
            QStringLiteral("Cannot create the spool file of the job: %1").arg(systemReason(error)));
}

SpoolFile::~SpoolFile() {
    ::close(fd_);
}

qint64 SpoolFile::size() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? qint64(st.st_size) : -1;
}

bool wholePdf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !readAt(fd, 0, 5).startsWith("%PDF-"))
        return false;
    const qint64 size = st.st_size;
    const qint64 tailSize = std::min<qint64>(size, 64);
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch m =
        trailer.match(QString::fromLatin1(readAt(fd, size - tailSize, tailSize)));
    if (!m.hasMatch())
        return false;
    const qint64 table = m.captured(1).toLongLong();
    return table > 0 && table < size && readAt(fd, table, 4) == "xref";
}

bool wholePdf(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool whole = wholePdf(fd);
    ::close(fd);
    return whole;
}

QString spoolFault(int fd, bool ended) {
    // The engine has finished with the file; its data must also reach the storage. A file system
    // that writes out only as a descriptor closes (a network one) tells its fault then: a copy
    // of the descriptor is closed for it.
    const bool stored = ::fsync(fd) == 0;
    const int syncError = errno;
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return systemReason(errno);
    if (::close(copy) != 0 || !stored)
        return systemReason(stored ? errno : syncError);
    if (ended && wholePdf(fd))
        return {};
    // A write of the engine failed; the system tells why when the file is written to again.
    const QString fault = writeFault(fd);
    return fault.isEmpty() ? QStringLiteral("the file was left incomplete") : fault;
}

} // namespace corvane
