#include "platform/printing/SpoolFile.h"

#include "platform/Errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace corvane {

namespace {

// Why writing more to a file fails, as the system says it (the folder full, read-only, gone);
// empty when it does not fail now.
QString writeFault(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    static const char block[65536] = {};
    QString fault;
    std::size_t written = 0;
    while (written < sizeof block) {
        const ssize_t n = ::write(fd, block + written, sizeof block - written);
        if (n <= 0) {
            if (n < 0)
                fault = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        written += std::size_t(n);
    }
    if (written == sizeof block && ::fsync(fd) != 0)
        fault = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return fault;
}

} // namespace

SpoolFile::SpoolFile(const QString& folder) {
    QTemporaryFile file(folder + QStringLiteral("/corvane-job-XXXXXX.spool"));
    file.setAutoRemove(false);
    if (!file.open())
        throw Error(
            QStringLiteral("Cannot create the spool file of the job: %1").arg(file.errorString()));
    path_ = file.fileName();
}

SpoolFile::~SpoolFile() {
    QFile::remove(path_);
}

bool wholePdf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-"))
        return false;
    const qint64 size = f.size();
    const qint64 tailSize = std::min<qint64>(size, 64);
    if (!f.seek(size - tailSize))
        return false;
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch m = trailer.match(QString::fromLatin1(f.read(tailSize)));
    if (!m.hasMatch())
        return false;
    const qint64 table = m.captured(1).toLongLong();
    return table > 0 && table < size && f.seek(table) && f.read(4) == "xref";
}

QString spoolFault(const QString& path, bool ended) {
    // The engine has closed the file; its data must also reach the storage.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool stored = ::fsync(fd) == 0;
    const int syncError = errno;
    if (::close(fd) != 0 || !stored)
        return QString::fromLocal8Bit(std::strerror(stored ? errno : syncError));
    if (ended && wholePdf(path))
        return {};
    // A write of the engine failed; the system tells why when the file is written to again.
    const QString fault = writeFault(path);
    return fault.isEmpty() ? QStringLiteral("the file was left incomplete") : fault;
}

} // namespace corvane
