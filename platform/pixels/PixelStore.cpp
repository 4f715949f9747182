#include "platform/pixels/PixelStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace corvane::pixelstore {

namespace {

constexpr std::int64_t MiB = std::int64_t(1) << 20;
constexpr std::int64_t unlimited = std::numeric_limits<std::int64_t>::max();
constexpr std::size_t hugePage = std::size_t(2) << 20;
// The room in memory below which finished pixels are written out at once.
constexpr std::int64_t writeOutBelow = std::int64_t(1) << 30;

// File systems that keep their files in memory: a store there would only be memory by another
// name, and one the system cannot write out.
constexpr long tmpfsMagic = 0x01021994;
constexpr long ramfsMagic = 0x858458f6;

std::size_t pageSize() {
    static const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    return page;
}

// ---- The memory the system has room for

// The first number in a small file of the kernel's ("max" is no limit); -1 when it cannot be read.
std::int64_t numberIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = file.readLine().trimmed();
    if (text == "max")
        return unlimited;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? value : -1;
}

// The values of the named keys of a "key value" file (memory.stat), summed; 0 for keys not there.
std::int64_t sumOf(const QString& path, std::initializer_list<const char*> keys) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    std::int64_t sum = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        for (const char* key : keys)
            if (parts[0] == key)
                sum += parts[1].toLongLong();
    }
    return sum;
}

struct Room {
    std::int64_t room = unlimited;     // what may still be taken
    std::int64_t smallest = unlimited; // the smallest memory the process may use
    void limit(std::int64_t cap, std::int64_t free) {
        smallest = std::min(smallest, cap);
        room = std::min(room, free);
    }
};

// The memory control groups of the process, from the innermost to its mount's root; in each, its
// limit, what it uses and what of that is file pages it can reclaim. Version 1 and 2 alike (a
// system may mount both).
void limitByControlGroups(Room& room) {
    QFile groups(QStringLiteral("/proc/self/cgroup"));
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!groups.open(QIODevice::ReadOnly) || !mounts.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> groupLines = groups.readAll().split('\n');
    const QList<QByteArray> mountLines = mounts.readAll().split('\n');
    for (const bool v2 : {false, true}) {
        // The group's path in the hierarchy: "N:memory:/path" (v1) or "0::/path" (v2).
        QByteArray path;
        bool found = false;
        for (const QByteArray& line : groupLines) {
            const QList<QByteArray> f = line.split(':');
            if (f.size() < 3)
                continue;
            const QByteArray& controllers = f[1];
            if (v2 ? (f[0] == "0" && controllers.isEmpty())
                   : controllers.split(',').contains(QByteArray("memory"))) {
                path = line.mid(f[0].size() + controllers.size() + 2);
                found = true;
                break;
            }
        }
        if (!found)
            continue;
        // Where the hierarchy is mounted, and which of its groups the mount shows as its root.
        QByteArray mountPoint;
        QByteArray mountRoot;
        for (const QByteArray& line : mountLines) {
            const int dash = int(line.indexOf(" - "));
            if (dash < 0)
                continue;
            const QList<QByteArray> before = line.left(dash).split(' ');
            const QList<QByteArray> after = line.mid(dash + 3).split(' ');
            if (before.size() < 5 || after.size() < 3)
                continue;
            const bool match =
                v2 ? after[0] == "cgroup2"
                   : after[0] == "cgroup" && after[2].split(',').contains(QByteArray("memory"));
            if (match) {
                mountRoot = before[3];
                mountPoint = before[4];
                break;
            }
        }
        if (mountPoint.isEmpty())
            continue;
        QByteArray relative = path;
        if (mountRoot != "/" && relative.startsWith(mountRoot))
            relative = relative.mid(mountRoot.size());
        QString dir = QDir::cleanPath(QString::fromUtf8(mountPoint + '/' + relative));
        const QString top = QDir::cleanPath(QString::fromUtf8(mountPoint));
        for (;;) {
            const std::int64_t cap =
                numberIn(dir + (v2 ? QStringLiteral("/memory.max")
                                   : QStringLiteral("/memory.limit_in_bytes")));
            // Version 1 says "no limit" with a number near the largest page-aligned one.
            if (cap > 0 && cap < (unlimited >> 2)) {
                const std::int64_t used =
                    numberIn(dir + (v2 ? QStringLiteral("/memory.current")
                                       : QStringLiteral("/memory.usage_in_bytes")));
                const std::int64_t files =
                    v2 ? sumOf(dir + QStringLiteral("/memory.stat"), {"file"})
                       : sumOf(dir + QStringLiteral("/memory.stat"),
                               {"total_inactive_file", "total_active_file"});
                if (used >= 0)
                    room.limit(cap, cap - used + files);
            }
            if (dir == top || !dir.startsWith(top))
                break;
            dir = QDir::cleanPath(dir + QStringLiteral("/.."));
        }
    }
}

Room systemRoom() {
    Room room;
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        std::int64_t total = -1;
        std::int64_t available = -1;
        for (const QByteArray& line : info.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() < 2)
                continue;
            if (parts[0] == "MemTotal:")
                total = parts[1].toLongLong() * 1024;
            else if (parts[0] == "MemAvailable:")
                available = parts[1].toLongLong() * 1024;
        }
        if (total > 0 && available >= 0)
            room.limit(total, available);
    }
    limitByControlGroups(room);
    return room;
}

std::int64_t reserveOf(const Room& room) {
    return std::max<std::int64_t>(256 * MiB, room.smallest == unlimited ? 0 : room.smallest / 8);
}

// ---- Blocks of memory

// An anonymous mapping of length bytes (a multiple of the page size), its pages present. A large
// one starts on a huge-page boundary and asks for huge pages where the system gives them on
// request: its tens of megabytes then come in a few dozen page faults rather than thousands.
unsigned char* mapMemory(std::size_t length) {
    const std::size_t slack = length >= hugePage ? hugePage : 0;
    void* raw =
        ::mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto* first = static_cast<unsigned char*>(raw);
    unsigned char* start = first;
    if (slack) {
        // Only the aligned part stays mapped; the slack before and after goes back at once.
        const auto at = reinterpret_cast<std::uintptr_t>(first);
        start = first + (((at + hugePage - 1) & ~(hugePage - 1)) - at);
        if (start > first)
            ::munmap(first, std::size_t(start - first));
        if (first + length + slack > start + length)
            ::munmap(start + length, std::size_t(first + length + slack - (start + length)));
#ifdef MADV_HUGEPAGE
        // Whole huge pages only: a partly used one would be resident in full.
        const std::size_t whole = length & ~(hugePage - 1);
        if (whole)
            ::madvise(start, whole, MADV_HUGEPAGE);
#endif
    }
    // The pages are had now: what the system says it has left counts them from here on.
#ifdef MADV_POPULATE_WRITE
    if (::madvise(start, length, MADV_POPULATE_WRITE) != 0)
#endif
        for (std::size_t at = 0; at < length; at += pageSize())
            start[at] = 0;
    return start;
}

// ---- The file

class Store {
public:
    Block take(std::size_t bytes) {
        const std::size_t page = pageSize();
        if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() - page)
            return {};
        const std::size_t length = (bytes + page - 1) / page * page;
        if (Block block = takeFromFile(length))
            return block;
        return takeFromMemory(length);
    }

    void giveBack(const Block& block) {
        if (!block)
            return;
        {
            // Forgotten before the memory goes: another block may be mapped at its place then.
            const std::lock_guard lock(mutex_);
            live_.erase(block.start);
        }
        ::munmap(block.start, block.length);
        if (block.offset >= 0) {
            // The room on the disk goes back, and with it the pages the system still held. (The
            // file stays open while any block of it is given out, this one included.)
            ::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, block.offset,
                        std::int64_t(block.length));
        }
        const std::lock_guard lock(mutex_);
        if (block.offset < 0) {
            --memoryBlocks_;
            memoryBytes_ -= std::int64_t(block.length);
            return;
        }
        release(block.offset, placeOf(block.length));
        --fileBlocks_;
        fileBytes_ -= std::int64_t(block.length);
    }

    // The block of the file that holds pixels, if any, and the file.
    bool fileBlockOf(const void* pixels, Block& found, int& fd) {
        const std::lock_guard lock(mutex_);
        auto it = live_.upper_bound(static_cast<const unsigned char*>(pixels));
        if (it == live_.begin())
            return false;
        --it;
        const Block& block = it->second;
        if (static_cast<const unsigned char*>(pixels) >= block.start + block.length)
            return false;
        found = block;
        fd = fd_;
        return block.offset >= 0;
    }

    Usage usage() {
        const std::lock_guard lock(mutex_);
        Usage u;
        u.fileBlocks = fileBlocks_;
        u.fileBytes = fileBytes_;
        u.memoryBlocks = memoryBlocks_;
        u.memoryBytes = memoryBytes_;
        if (fd_ >= 0)
            u.folder = folder_;
        return u;
    }

private:
    // A block of memory, while the system has room for it beside the reserve. Its pages are
    // there at once, so the next block's question sees them taken. One block at a time: blocks
    // asked for side by side would all see the same room.
    Block takeFromMemory(std::size_t length) {
        const std::lock_guard one(memoryMutex_);
        if (memoryRoom() < std::int64_t(length))
            return {};
        Block block;
        block.start = mapMemory(length);
        if (!block.start)
            return {};
        block.length = length;
        const std::lock_guard lock(mutex_);
        live_[block.start] = block;
        ++memoryBlocks_;
        memoryBytes_ += std::int64_t(length);
        return block;
    }

    // A block of the file, its room on the disk reserved; an empty one when there is no file to
    // be had or its disk has no room for the block.
    Block takeFromFile(std::size_t length) {
        std::int64_t offset = 0;
        int fd = -1;
        {
            const std::lock_guard lock(mutex_);
            if (fd_ < 0 && !open())
                return {};
            offset = place(placeOf(length));
            ++fileBlocks_; // holds the file open while the room is reserved
            fileBytes_ += std::int64_t(length);
            fd = fd_;
        }
        Block block;
        if (hasRoom(fd, length) && reserve(fd, offset, length)) {
            unsigned char* start = mapFile(fd, offset, length);
            if (start && !writable(start, length)) {
                ::munmap(start, length);
                start = nullptr;
            }
            if (start) {
                block.start = start;
                block.length = length;
                block.offset = offset;
            } else {
                ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset,
                            std::int64_t(length));
            }
        }
        const std::lock_guard lock(mutex_);
        if (block) {
            live_[block.start] = block;
        } else {
            release(offset, placeOf(length));
            --fileBlocks_;
            fileBytes_ -= std::int64_t(length);
        }
        return block;
    }

    // Blocks lie in the file at whole huge pages, so each can be mapped at a huge-page boundary
    // of memory and of the file alike.
    static std::int64_t placeOf(std::size_t length) {
        return std::int64_t((length + hugePage - 1) / hugePage * hugePage);
    }

    // Maps length bytes of the file from offset (a huge-page boundary) at a huge-page boundary of
    // memory, asking for huge pages where the file system gives them for files: the tens of
    // megabytes of a photo then come in a few dozen page faults, not thousands. Null when the
    // memory cannot be had.
    static unsigned char* mapFile(int fd, std::int64_t offset, std::size_t length) {
        void* room =
            ::mmap(nullptr, length + hugePage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room == MAP_FAILED)
            return nullptr;
        auto* first = static_cast<unsigned char*>(room);
        const auto at = reinterpret_cast<std::uintptr_t>(first);
        auto* start = first + (((at + hugePage - 1) & ~(hugePage - 1)) - at);
        if (::mmap(start, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd,
                   off_t(offset)) == MAP_FAILED) {
            ::munmap(first, length + hugePage);
            return nullptr;
        }
        if (start > first)
            ::munmap(first, std::size_t(start - first));
        if (first + length + hugePage > start + length)
            ::munmap(start + length, std::size_t(first + length + hugePage - (start + length)));
#ifdef MADV_HUGEPAGE
        ::madvise(start, length, MADV_HUGEPAGE);
#endif
        return start;
    }

    // Whether every page of a block can be written. Room reserved on the disk is not yet room
    // written: the file system may still need a little more of the disk the first time a page
    // is written, and on a disk filled up meanwhile that first write would end the program
    // (SIGBUS). Each page is written once here, where a failure is only an answer.
    static bool writable(unsigned char* start, std::size_t length) {
#ifdef MADV_POPULATE_WRITE
        if (::madvise(start, length, MADV_POPULATE_WRITE) == 0)
            return true;
        return errno == EINVAL; // a kernel that cannot tell: its pages are written as they come
#else
        (void)start;
        (void)length;
        return true;
#endif
    }

    // Whether the disk keeps room beside the block for everything else on it: a hundredth of the
    // disk, at most 256 MiB.
    static bool hasRoom(int fd, std::size_t length) {
        struct statvfs disk {};
        if (::fstatvfs(fd, &disk) != 0)
            return true; // fallocate will tell
        const std::int64_t unit = std::int64_t(disk.f_frsize ? disk.f_frsize : disk.f_bsize);
        const std::int64_t free = std::int64_t(disk.f_bavail) * unit;
        const std::int64_t size = std::int64_t(disk.f_blocks) * unit;
        const std::int64_t keep = std::min(256 * MiB, size / 100);
        return free - keep >= std::int64_t(length);
    }

    static bool reserve(int fd, std::int64_t offset, std::size_t length) {
        int result;
        do {
            result = ::fallocate(fd, 0, offset, std::int64_t(length));
        } while (result != 0 && errno == EINTR);
        if (result == 0)
            return true;
        // A full disk, or a file system that cannot reserve room (its pixels could fault out at
        // any write once the disk is full): the block is not had there.
        return false;
    }

    // Opens a new file in the cache folder; false when there it cannot be.
    bool open() {
        const QString folder = cacheFolder();
        if (folder.isEmpty() || !makeFolder(folder))
            return false;
        const QByteArray path = QFile::encodeName(folder);
        struct statfs fs {};
        if (::statfs(path.constData(), &fs) != 0 || long(fs.f_type) == tmpfsMagic ||
            long(fs.f_type) == ramfsMagic)
            return false;
        int fd = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            // A file system without files that have no name: a named one, unnamed at once.
            QByteArray name = path + "/pixels-XXXXXX";
            fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd >= 0)
                ::unlink(name.constData());
        }
        if (fd < 0)
            return false;
        fd_ = fd;
        folder_ = folder;
        end_ = 0;
        holes_.clear();
        return true;
    }

    // Makes the folder (and the cache folder above it) for this user alone where they are missing.
    static bool makeFolder(const QString& folder) {
        const QByteArray path = QFile::encodeName(folder);
        struct stat st {};
        if (::stat(path.constData(), &st) == 0)
            return S_ISDIR(st.st_mode);
        const QString parent = QFileInfo(folder).path();
        if (parent != folder && !makeFolder(parent))
            return false;
        return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST;
    }

    // A place in the file for length bytes: the first hole it fits, else the end.
    std::int64_t place(std::int64_t length) {
        for (auto it = holes_.begin(); it != holes_.end(); ++it) {
            if (it->second < length)
                continue;
            const std::int64_t at = it->first;
            const std::int64_t rest = it->second - length;
            holes_.erase(it);
            if (rest > 0)
                holes_[at + length] = rest;
            return at;
        }
        const std::int64_t at = end_;
        end_ += length;
        return at;
    }

    // The place is free again; the file goes once nothing of it is given out.
    void release(std::int64_t offset, std::int64_t length) {
        auto next = holes_.lower_bound(offset);
        if (next != holes_.end() && next->first == offset + length) {
            length += next->second;
            next = holes_.erase(next);
        }
        if (next != holes_.begin()) {
            auto before = std::prev(next);
            if (before->first + before->second == offset) {
                offset = before->first;
                length += before->second;
                holes_.erase(before);
            }
        }
        if (offset + length == end_)
            end_ = offset;
        else
            holes_[offset] = length;
        if (end_ == 0 && fd_ >= 0) {
            // That was the last block.
            ::close(fd_);
            fd_ = -1;
            folder_.clear();
            holes_.clear();
        }
    }

    std::mutex mutex_;
    std::mutex memoryMutex_;
    int fd_ = -1;
    QString folder_;
    std::int64_t end_ = 0;
    std::map<std::int64_t, std::int64_t> holes_; // offset -> length, below end_
    std::map<const unsigned char*, Block> live_;
    int fileBlocks_ = 0;
    std::int64_t fileBytes_ = 0;
    int memoryBlocks_ = 0;
    std::int64_t memoryBytes_ = 0;
};

Store& store() {
    static Store* const instance = new Store; // lives as long as any pixels may
    return *instance;
}

thread_local Turn* threadTurn = nullptr;

} // namespace

void setThreadTurn(Turn* turn) {
    threadTurn = turn;
}

Block take(std::size_t bytes) {
    Turn* const turn = std::exchange(threadTurn, nullptr);
    if (!turn)
        return store().take(bytes);
    turn->await();
    const Block block = store().take(bytes);
    turn->pass();
    return block;
}

void giveBack(const Block& block) {
    store().giveBack(block);
}

void startWriteOut(const void* pixels) {
    Block block;
    int fd = -1;
    // While memory is plentiful the system writes the pages out in its own time (or never, for
    // photos that go first); they are started on their way only once memory runs short.
    if (!pixels || !store().fileBlockOf(pixels, block, fd) || memoryRoom() >= writeOutBelow)
        return;
    ::sync_file_range(fd, block.offset, std::int64_t(block.length), SYNC_FILE_RANGE_WRITE);
}

void startReadBack(const void* pixels) {
    Block block;
    int fd = -1;
    if (!pixels || !store().fileBlockOf(pixels, block, fd))
        return;
    ::madvise(block.start, block.length, MADV_WILLNEED);
}

Usage usage() {
    return store().usage();
}

std::int64_t memoryRoom() {
    const Room room = systemRoom();
    return room.room - reserveOf(room);
}

std::int64_t memoryReserve() {
    return reserveOf(systemRoom());
}

QString cacheFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME counts as not set, as desktops take it.
    if (!base.startsWith(QLatin1Char('/'))) {
        const QString home = qEnvironmentVariable("HOME");
        if (!home.startsWith(QLatin1Char('/')))
            return QString();
        base = home + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(base + QStringLiteral("/corvane"));
}

} // namespace corvane::pixelstore
