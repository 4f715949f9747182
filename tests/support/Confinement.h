#pragma once
// Confining a test to less than the machine has, as desktops and small machines confine a
// program: a memory control group of the test's own with a cap (cgroup v1 or v2), and a small
// disk of its own (a file system in a file, mounted through a loop device). Both need root;
// both are undone when they go, whatever became of the test. Also: where the pixel store's file
// goes, and how much of some pixels is in memory.

#include "support/Processes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace corvane::test {

namespace confinement {

inline bool writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.flush();
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// The field of a "key value" file (memory.stat, memory.events, memory.oom_control).
inline qint64 fieldOf(const QString& path, const QByteArray& key) {
    for (const QByteArray& line : readFile(path).split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2 && parts[0] == key)
            return parts[1].toLongLong();
    }
    return -1;
}

} // namespace confinement

// A memory control group of the test's own with a cap, which this process enters and leaves.
// The process's memory from before it entered stays charged where it was (version 1 moves no
// charges): the cap is on what it takes from then on.
class MemoryGroup {
public:
    explicit MemoryGroup(qint64 capBytes) {
        using namespace confinement;
        static std::atomic<int> made{0};
        const QString name =
            QStringLiteral("corvane-test-%1-%2").arg(::getpid()).arg(made.fetch_add(1));
        if (QFile::exists(QStringLiteral("/sys/fs/cgroup/memory/cgroup.procs"))) {
            v2_ = false;
            path_ = QStringLiteral("/sys/fs/cgroup/memory/") + name;
        } else {
            // Version 2: a group at the top of the hierarchy, where the memory controller is
            // given to the groups below.
            QString top = QStringLiteral("/sys/fs/cgroup");
            if (!QFile::exists(top + QStringLiteral("/cgroup.subtree_control")))
                top += QStringLiteral("/unified");
            if (!readFile(top + QStringLiteral("/cgroup.controllers")).contains("memory")) {
                error_ = QStringLiteral("no memory control group here (neither cgroup v1's "
                                        "memory hierarchy nor v2's memory controller)");
                return;
            }
            writeFile(top + QStringLiteral("/cgroup.subtree_control"), "+memory");
            v2_ = true;
            path_ = top + QLatin1Char('/') + name;
        }
        if (!QDir().mkdir(path_)) {
            error_ = QStringLiteral("cannot make the control group %1 (root is needed)").arg(path_);
            path_.clear();
            return;
        }
        const QByteArray cap = QByteArray::number(capBytes);
        if (!writeFile(file(v2_ ? "memory.max" : "memory.limit_in_bytes"), cap)) {
            error_ = QStringLiteral("cannot set the cap of %1").arg(path_);
            return;
        }
        if (v2_)
            writeFile(file("memory.swap.max"), "0");
        // Where this process came from, to go back there.
        for (const QByteArray& line : readFile(QStringLiteral("/proc/self/cgroup")).split('\n')) {
            const QList<QByteArray> f = line.split(':');
            if (f.size() < 3)
                continue;
            if (v2_ ? f[0] == "0" : f[1].split(',').contains(QByteArray("memory"))) {
                const QString own = QString::fromUtf8(line.mid(f[0].size() + f[1].size() + 2));
                home_ = QDir::cleanPath(QFileInfo(path_).path() + QLatin1Char('/') + own);
            }
        }
        ok_ = true;
    }
    ~MemoryGroup() {
        leave();
        if (!path_.isEmpty()) {
            // A group empties a moment after its last process has left.
            for (int i = 0; i < 100 && !QDir().rmdir(path_); ++i)
                ::usleep(20000);
        }
    }
    MemoryGroup(const MemoryGroup&) = delete;
    MemoryGroup& operator=(const MemoryGroup&) = delete;

    bool ok() const { return ok_; }
    QString error() const { return error_; }
    QString path() const { return path_; }

    // Moves this process (every thread of it) into the group.
    bool enter() {
        inside_ =
            ok_ && confinement::writeFile(file("cgroup.procs"), QByteArray::number(::getpid()));
        return inside_;
    }
    void leave() {
        if (inside_ && !home_.isEmpty())
            confinement::writeFile(home_ + QStringLiteral("/cgroup.procs"),
                                   QByteArray::number(::getpid()));
        inside_ = false;
    }

    // Sets another cap (one below what the group holds and cannot give back is refused).
    bool setCap(qint64 capBytes) {
        return ok_ && confinement::writeFile(file(v2_ ? "memory.max" : "memory.limit_in_bytes"),
                                             QByteArray::number(capBytes));
    }
    // The version of the control group file system the group is in: 1 or 2.
    int version() const { return v2_ ? 2 : 1; }

    // The most memory the group has used, in bytes; -1 where the system does not say.
    qint64 peak() const {
        const QByteArray text =
            confinement::readFile(file(v2_ ? "memory.peak" : "memory.max_usage_in_bytes"));
        return text.isEmpty() ? -1 : text.toLongLong();
    }
    // How many processes the kernel killed in the group for want of memory.
    qint64 oomKills() const {
        return confinement::fieldOf(file(v2_ ? "memory.events" : "memory.oom_control"), "oom_kill");
    }

private:
    QString file(const char* name) const { return path_ + QLatin1Char('/') + QLatin1String(name); }

    bool ok_ = false;
    bool v2_ = false;
    bool inside_ = false;
    QString path_;
    QString home_;
    QString error_;
};

// A small disk of the test's own: a file system (ext4 unless told otherwise: "btrfs", "ext2", ...)
// of the given size in a sparse file of a temporary folder, mounted through a loop device on a
// folder beside it. Unmounted and removed when it goes.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes, const QString& type = QStringLiteral("ext4")) {
        if (!dir_.isValid()) {
            error_ = QStringLiteral("no temporary folder");
            return;
        }
        const QString image = dir_.filePath(QStringLiteral("disk.img"));
        mountPoint_ = dir_.filePath(QStringLiteral("disk"));
        QDir().mkdir(mountPoint_);
        QFile f(image);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(bytes)) {
            error_ = QStringLiteral("cannot make the disk's file");
            return;
        }
        f.close();
        // No room kept back for root: the disk's free room is all the store's to see.
        QStringList options;
        if (type.startsWith(QLatin1String("ext")))
            options = {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m"),
                       QStringLiteral("0")};
        else if (type == QLatin1String("btrfs"))
            options = {QStringLiteral("-q"), QStringLiteral("-f")};
        int code = 0;
        const QString made =
            runTool(QStringLiteral("mkfs.") + type, options + QStringList{image}, &code);
        if (code != 0) {
            error_ = QStringLiteral("mkfs.%1 failed (is its package installed?): %2")
                         .arg(type, made.trimmed());
            return;
        }
        const QString mounted =
            runTool(QStringLiteral("mount"),
                    {QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint_}, &code);
        if (code != 0) {
            error_ = QStringLiteral("cannot mount a loop device (root and loop devices are "
                                    "needed): %1")
                         .arg(mounted.trimmed());
            return;
        }
        mounted_ = true;
        // The loop device under the mount, for its counters.
        for (const QByteArray& line :
             confinement::readFile(QStringLiteral("/proc/self/mountinfo")).split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            const int dash = int(f.indexOf("-"));
            if (dash > 4 && dash + 2 < f.size() && QFile::decodeName(f[4]) == mountPoint_)
                device_ = QFileInfo(QFile::decodeName(f[dash + 2])).fileName();
        }
    }
    ~SmallDisk() {
        if (mounted_)
            runTool(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint_});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return mounted_; }
    QString error() const { return error_; }
    QString path() const { return mountPoint_; }

    // Bytes written to the disk so far (the loop device's count of sectors written); -1 when the
    // system does not say.
    qint64 bytesWritten() const {
        if (device_.isEmpty())
            return -1;
        const QList<QByteArray> f =
            confinement::readFile(QStringLiteral("/sys/block/%1/stat").arg(device_))
                .simplified()
                .split(' ');
        return f.size() > 6 ? f[6].toLongLong() * 512 : -1;
    }

    // Fills the disk's free room but for keep bytes with a file of its own, as another program
    // may, without writing it (the room reserved, fallocate); false where the file system cannot
    // reserve room.
    bool fill(qint64 keep = 0) {
        const int fd =
            ::open(QFile::encodeName(mountPoint_ + QStringLiteral("/filler")).constData(),
                   O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        struct stat st {};
        qint64 size = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
        qint64 step = qint64(1) << 30;
        bool ok = true;
        for (;;) {
            struct statvfs disk {};
            if (::fstatvfs(fd, &disk) != 0)
                break;
            const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
            if (free <= keep)
                break;
            const qint64 n = std::min(step, free - keep);
            if (::fallocate(fd, 0, size, n) == 0) {
                size += n;
                continue;
            }
            if (errno != ENOSPC) {
                ok = false;
                break;
            }
            // What the file system says is free is an estimate (btrfs): smaller steps, to the end.
            if (step < 4096)
                break;
            step /= 2;
        }
        ::fsync(fd);
        ::close(fd);
        return ok;
    }

private:
    QTemporaryDir dir_;
    QString mountPoint_;
    QString device_;
    QString error_;
    bool mounted_ = false;
};

// Sets the cache folder (XDG_CACHE_HOME) while it lives. The pixel store reads it when it opens
// its file, which it has none of while it gives out no block.
class CacheHome {
public:
    explicit CacheHome(const QString& path) : before_(qgetenv("XDG_CACHE_HOME")) {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(path));
    }
    ~CacheHome() { qputenv("XDG_CACHE_HOME", before_); }
    CacheHome(const CacheHome&) = delete;
    CacheHome& operator=(const CacheHome&) = delete;

private:
    QByteArray before_;
};

// The share of the pages of the image's pixels that are in memory now; -1 when the system does
// not say.
inline double residentShare(const QImage& image) {
    const long page = ::sysconf(_SC_PAGESIZE);
    const auto at = reinterpret_cast<std::uintptr_t>(image.constBits());
    const std::uintptr_t start = at / page * page;
    const std::size_t length = std::size_t(at + image.sizeInBytes() - start);
    std::vector<unsigned char> pages((length + page - 1) / page);
    if (pages.empty() || ::mincore(reinterpret_cast<void*>(start), length, pages.data()) != 0)
        return -1;
    long resident = 0;
    for (unsigned char p : pages)
        resident += p & 1;
    return double(resident) / double(pages.size());
}

} // namespace corvane::test
