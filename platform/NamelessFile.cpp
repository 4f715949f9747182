/*
 * Opens a temporary file that has no name, first by asking the system for one directly, then by
 * creating a named file and unlinking it.
 */
#include "platform/NamelessFile.h"

#include <QByteArray>

#include <cerrno>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace corvane {

int openNamelessFile(int dir, const char* prefix) {
    int fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only these three errors lead to the named file; any other is returned with errno intact.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    // A file system without files that have no name: a named one, unnamed at once.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray name = QByteArray(prefix) + QByteArray::number(quint64(::getpid())) + '-' +
                                QByteArray::number(quint64(std::random_device{}()), 36);
        fd = ::openat(dir, name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW,
                      0600);
        if (fd >= 0) {
            ::unlinkat(dir, name.constData(), 0);
            return fd;
        }
        // Only a name already taken is worth another random one; after 16 such tries errno is
        // still EEXIST.
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

} // namespace corvane
