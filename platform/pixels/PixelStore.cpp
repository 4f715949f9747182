#include "platform/pixels/PixelStore.h"

#include "platform/NamelessFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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
constexpr std::int64_t GiB = std::int64_t(1) << 30;
// While memory has this much room beside a block (beyond the reserve), the block is memory: the
// pixels cost no writes to the disk. Below it blocks come from the file, and their finished
// pixels are written out at once so that memory can drop them.
constexpr std::int64_t plentifulRoom = GiB;

// The file systems whose files keep their place on the disk when they are written again: room
// had once (reserved or written) is room for every later write, so no write to a page of the
// file can fail for want of room. On btrfs only for a file that copy-on-write is turned off for.
// Any other file system (one that keeps its files in memory, as a tmpfs does; one that writes
// every change to a new place, as ZFS does; one over a network or in a program of its own
// (FUSE), whose pages could fail to come back whenever the server goes) gets no file: memory
// serves instead.
constexpr long ext2to4Magic = 0xEF53;
constexpr long xfsMagic = 0x58465342;
constexpr long btrfsMagic = 0x9123683E;
constexpr long jfsMagic = 0x3153464A;
constexpr long fatMagic = 0x4d44;
constexpr long exfatMagic = 0x2011BAB0;
constexpr long minixMagics[] = {0x137F, 0x138F, 0x2468, 0x2478, 0x4d5a};

bool writesInPlace(long type) {
    return type == ext2to4Magic || type == xfsMagic || type == btrfsMagic || type == jfsMagic ||
           type == fatMagic || type == exfatMagic ||
           std::find(std::begin(minixMagics), std::end(minixMagics), type) != std::end(minixMagics);
}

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

} // namespace

GroupRoom controlGroupRoom(const QString& group, const QString& top, int version) {
    GroupRoom room;
    const bool v2 = version == 2;
    QString dir = QDir::cleanPath(group);
    const QString last = QDir::cleanPath(top);
    for (;;) {
        // A group's cap; version 2 also throttles a group past its memory.high, which is as much
        // of a cap for a program that would rather not wait. Version 1 says "no limit" with a
        // number near the largest page-aligned one.
        std::int64_t cap = numberIn(
            dir + (v2 ? QStringLiteral("/memory.max") : QStringLiteral("/memory.limit_in_bytes")));
        if (v2) {
            const std::int64_t high = numberIn(dir + QStringLiteral("/memory.high"));
            if (high > 0 && (cap <= 0 || high < cap))
                cap = high;
        }
        if (cap > 0 && cap < (unlimited >> 2)) {
            const std::int64_t used =
                numberIn(dir + (v2 ? QStringLiteral("/memory.current")
                                   : QStringLiteral("/memory.usage_in_bytes")));
            // What the group can give back without a swap: the pages of files on the page lists
            // of reclaim. Not the "file" of version 2, which counts tmpfs and shared memory too
            // (they are on the lists of anonymous memory); version 1 counts the groups below
            // with the "total_" keys, version 2 always does.
            const std::int64_t files =
                v2 ? sumOf(dir + QStringLiteral("/memory.stat"), {"inactive_file", "active_file"})
                   : sumOf(dir + QStringLiteral("/memory.stat"),
                           {"total_inactive_file", "total_active_file"});
            if (used >= 0) {
                room.cap = std::min(room.cap, cap);
                room.room = std::min(room.room, cap - used + std::min(files, used));
            }
        }
        if (dir == last || !dir.startsWith(last) || dir == QLatin1String("/"))
            break;
        dir = QDir::cleanPath(dir + QStringLiteral("/.."));
    }
    return room;
}

namespace {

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
        const GroupRoom groups =
            controlGroupRoom(QDir::cleanPath(QString::fromUtf8(mountPoint + '/' + relative)),
                             QDir::cleanPath(QString::fromUtf8(mountPoint)), v2 ? 2 : 1);
        room.limit(groups.cap, groups.room);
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

// An anonymous mapping of length bytes (a multiple of the page size), its pages not yet had. A
// large one starts on a huge-page boundary, where a system that gives huge pages to all memory
// can use them. It asks for none itself: it gets the pages plain memory of the heap gets. (Huge
// pages asked for come from the system's large free blocks, which a virtual machine may have
// handed back to its host; the first use of each then costs far more than small pages do.)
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
    }
    return start;
}

// Has the pages of a block of memory now: what the system says it has left counts them from
// then on. Each page is written, as pixels written from the start would: page faults of threads
// side by side go side by side, where asking the system to fill the range (MADV_POPULATE_WRITE)
// holds up every other thread's mapping and unmapping of memory meanwhile.
void populate(unsigned char* start, std::size_t length) {
    for (std::size_t at = 0; at < length; at += pageSize())
        static_cast<volatile unsigned char*>(start)[at] = 0;
}

// ---- The file

// A descriptor that closes with its holder.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int release() { return std::exchange(fd, -1); }
};

// The room the disk keeps for other programs: the larger of a tenth of the disk and 2 GiB (all
// of a disk smaller than that).
std::int64_t roomKeptFree(const struct statvfs& disk) {
    const std::int64_t unit = std::int64_t(disk.f_frsize ? disk.f_frsize : disk.f_bsize);
    return std::max(2 * GiB, std::int64_t(disk.f_blocks) * unit / 10);
}

// Whether the disk of fd has room for length more bytes beside the room kept for others.
bool diskHasRoom(int fd, std::int64_t length) {
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0)
        return false;
    const std::int64_t unit = std::int64_t(disk.f_frsize ? disk.f_frsize : disk.f_bsize);
    const std::int64_t free = std::int64_t(disk.f_bavail) * unit;
    return free - roomKeptFree(disk) >= length;
}

class Store {
public:
    // A block; with pending, it may come with its pages still to be had or written once
    // (havePages), which the calling thread does once others may take their blocks: the pages of
    // blocks taken one after the other are then had side by side.
    Block take(std::size_t bytes, bool* pending = nullptr) {
        const std::size_t page = pageSize();
        if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() - page)
            return {};
        const std::size_t length = (bytes + page - 1) / page * page;
        // Memory first while it is plentiful: nothing of the pixels goes to the disk then, and
        // they cost what memory costs. As its room runs short, the file, whose pages the system
        // can write out and drop; and where the file has no room either, what memory has left.
        if (Block block = takeFromMemory(length, plentifulRoom, pending))
            return block;
        if (Block block = takeFromFile(length, pending))
            return block;
        return takeFromMemory(length, 0, pending);
    }

    // Has the pages of a block that take gave out pending: the block itself, or, for one of the
    // file whose pages cannot all be written after all (the disk filled up meanwhile), one of
    // memory in its place, or none.
    Block havePages(const Block& block) {
        if (block.offset < 0) {
            populate(block.start, block.length);
            pending_ -= std::int64_t(block.length);
            return block;
        }
        if (writable(block.start, block.length))
            return block;
        giveBack(block);
        return takeFromMemory(block.length, 0, nullptr);
    }

    void giveBack(const Block& given) {
        if (!given)
            return;
        Block block = given;
        {
            // Forgotten before the memory goes: another block may be mapped at its place then.
            // A block on its way to the file is waited for; where it lies now is the store's
            // to tell (a block of memory may have moved to the file since it was given out).
            std::unique_lock lock(mutex_);
            const auto it = live_.find(given.start);
            if (it != live_.end()) {
                moved_.wait(lock, [&] { return !it->second.moving; });
                const Record& record = it->second;
                if (record.complete && record.block.offset < 0)
                    --movable_;
                block = record.block;
                live_.erase(it);
            }
        }
        if (block.offset >= 0 || !keepSpare(block))
            ::munmap(block.start, block.length);
        if (block.offset >= 0) {
            // The room on the disk goes back, the whole of the block's place (the system may have
            // put a page or two of the file beyond the block's end there), and with it the pages
            // the system still held. (The file stays open while any block of it is given out,
            // this one included.)
            ::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, block.offset,
                        placeOf(block.length));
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
        const Block& block = it->second.block;
        if (static_cast<const unsigned char*>(pixels) >= block.start + block.length)
            return false;
        found = block;
        fd = fd_;
        return block.offset >= 0;
    }

    // The pixels of the block that holds pixels are complete: a block of memory may move to the
    // file from now on, and the watch looks after it.
    void complete(const void* pixels) {
        {
            const std::lock_guard lock(mutex_);
            auto it = live_.upper_bound(static_cast<const unsigned char*>(pixels));
            if (it == live_.begin())
                return;
            Record& record = std::prev(it)->second;
            if (static_cast<const unsigned char*>(pixels) >=
                    record.block.start + record.block.length ||
                record.complete)
                return;
            record.complete = true;
            if (record.block.offset >= 0)
                return;
            ++movable_;
        }
        const std::lock_guard lock(memoryMutex_);
        startWatch();
        watchChanged_.notify_one(); // it may wait for nothing in particular
    }

    Usage usage() {
        const std::lock_guard lock(mutex_);
        Usage u;
        u.fileBlocks = fileBlocks_;
        u.fileBytes = fileBytes_;
        u.memoryBlocks = memoryBlocks_;
        u.memoryBytes = memoryBytes_;
        u.movedBlocks = movedBlocks_;
        u.movedBytes = movedBytes_;
        if (fd_ >= 0)
            u.folder = folder_;
        return u;
    }

private:
    // A block of memory, while the system has room for it and beside it the given room more
    // (beyond the reserve). Its pages are had at once, or count as had until they are, so the
    // next block's question sees them taken. One block at a time: blocks asked for side by side
    // would all see the same room.
    Block takeFromMemory(std::size_t length, std::int64_t beside, bool* pending) {
        const std::lock_guard one(memoryMutex_);
        dropSpares(false);
        const std::int64_t room = memoryRoom() - pending_;
        askRelief(room);
        if (room - beside < std::int64_t(length)) {
            // What was kept goes back at once, and the room is asked again.
            if (spares_.empty())
                return {};
            dropSpares(true);
            if (memoryRoom() - pending_ - beside < std::int64_t(length))
                return {};
        }
        Block block = spareFor(length);
        // A kept block has its pages (but those the system took back, which writing gives anew).
        const bool kept = block.start != nullptr;
        if (!kept)
            block.start = mapMemory(length);
        if (!block.start)
            return {};
        if (!block.length)
            block.length = length;
        if (!kept && pending) {
            *pending = true;
            pending_ += std::int64_t(length);
        } else if (!kept) {
            populate(block.start, length);
        }
        const std::lock_guard lock(mutex_);
        live_[block.start] = Record{block, ++given_};
        ++memoryBlocks_;
        memoryBytes_ += std::int64_t(block.length);
        return block;
    }

    // Blocks of memory given back lately are kept a moment for a block of about their size, as
    // a heap keeps what it has freed: a block taken again then has its pages without the cost of
    // new ones (a tile sheet built again, photos added again). At most a few, for a few seconds
    // (then they go back to the system, whatever the program does); none while memory is not
    // plentiful, and all go back at once when a block of memory finds too little room.
    static constexpr std::size_t mostSpares = 4;
    static constexpr std::int64_t mostSpareBytes = GiB;
    static constexpr auto spareTime = std::chrono::seconds(5);

    bool keepSpare(const Block& block) {
        const std::lock_guard one(memoryMutex_);
        dropSpares(false);
        std::int64_t kept = 0;
        for (const Spare& spare : spares_)
            kept += std::int64_t(spare.block.length);
        if (kept + std::int64_t(block.length) > mostSpareBytes ||
            memoryRoom() - pending_ < plentifulRoom)
            return false;
        if (spares_.size() >= mostSpares) {
            ::munmap(spares_.front().block.start, spares_.front().block.length);
            spares_.erase(spares_.begin());
        }
        spares_.push_back({block, std::chrono::steady_clock::now()});
        startWatch();
        watchChanged_.notify_one();
        return true;
    }

    // The watch of memory: under memoryMutex_, starts the thread that keeps it where none runs.
    void startWatch() {
        if (watching_)
            return;
        watching_ = true;
        std::thread([this] { watch(); }).detach(); // the store lives as long as the process
    }

    // Gives the kept blocks back as their time comes; and while blocks of memory are complete,
    // looks at the room every watchPeriod, and moves them to the file as it runs short.
    static constexpr auto watchPeriod = std::chrono::seconds(1);
    void watch() {
        std::unique_lock lock(memoryMutex_);
        for (;;) {
            const bool movable = movable_ > 0;
            if (!relieveAsked_) {
                if (spares_.empty() && !movable)
                    watchChanged_.wait(lock);
                else if (spares_.empty())
                    watchChanged_.wait_for(lock, watchPeriod);
                else
                    watchChanged_.wait_until(
                        lock, movable ? std::min(spares_.front().since + spareTime,
                                                 std::chrono::steady_clock::now() + watchPeriod)
                                      : spares_.front().since + spareTime);
            }
            dropSpares(false);
            relieveAsked_ = false;
            if (movable_ > 0) {
                lock.unlock();
                relieve();
                lock.lock();
            }
        }
    }

    // Under memoryMutex_, with the room a block of memory has just been asked beside: where it
    // is short of the reserve and blocks could move, the watch moves them now.
    void askRelief(std::int64_t room) {
        if (room >= 0 || movable_ == 0 || relieveAsked_)
            return;
        relieveAsked_ = true;
        startWatch();
        watchChanged_.notify_one();
    }

    // While memory has less room than the reserve, moves complete blocks of memory to the file,
    // the oldest first, until it has the reserve again; where the file cannot take a block, the
    // blocks stay where they are until the next look. What was kept of blocks given back goes
    // first.
    void relieve() {
        const std::lock_guard one(moveMutex_);
        if (memoryRoom() >= 0)
            return;
        {
            const std::lock_guard lock(memoryMutex_);
            dropSpares(true);
        }
        while (memoryRoom() < 0) {
            Block block;
            {
                const std::lock_guard lock(mutex_);
                Record* oldest = nullptr;
                for (auto& [start, record] : live_)
                    if (record.block.offset < 0 && record.complete &&
                        (!oldest || record.order < oldest->order))
                        oldest = &record;
                if (!oldest)
                    return;
                oldest->moving = true;
                block = oldest->block;
            }
            const std::int64_t offset = moveToFile(block);
            {
                const std::lock_guard lock(mutex_);
                Record& record = live_.at(block.start);
                record.moving = false;
                if (offset >= 0) {
                    record.block.offset = offset;
                    --memoryBlocks_;
                    memoryBytes_ -= std::int64_t(block.length);
                    ++movedBlocks_;
                    movedBytes_ += std::int64_t(block.length);
                    --movable_;
                }
            }
            moved_.notify_all();
            if (offset < 0)
                return; // no file, or no room on its disk: tried again at the next look
        }
    }

    // Moves a block of memory to a place of its own in the file, at the same address: its bytes
    // are written to the place, a piece at a time, and the place mapped over the piece, which
    // holds the same bytes (readers see no change); the memory of the piece goes back to the
    // system. So memory holds no more than a piece twice. The place in the file, or -1 where the
    // block stays memory (no file to be had, no room on its disk), as it was.
    std::int64_t moveToFile(const Block& block) {
        const std::size_t length = block.length;
        std::int64_t offset = 0;
        int fd = -1;
        {
            const std::lock_guard one(fileMutex_);
            bool reserves = true;
            {
                const std::lock_guard lock(mutex_);
                if (fd_ < 0 && !open())
                    return -1;
                offset = place(placeOf(length));
                ++fileBlocks_; // holds the file open while the room is had
                fileBytes_ += std::int64_t(length);
                fd = fd_;
                reserves = reserves_;
            }
            const bool room =
                diskHasRoom(fd, placeOf(length)) && reserve(fd, offset, length, reserves);
            const std::lock_guard lock(mutex_);
            if (!reserves && fd == fd_)
                reserves_ = false;
            if (!room) {
                release(offset, placeOf(length));
                --fileBlocks_;
                fileBytes_ -= std::int64_t(length);
                return -1;
            }
        }
        std::size_t done = 0;
        while (done < length) {
            const std::size_t n = std::min(hugePage, length - done);
            if (!writeAll(fd, block.start + done, n, offset + std::int64_t(done)) ||
                !mapOver(block.start + done, n, fd, offset + std::int64_t(done)))
                break;
            ::sync_file_range(fd, offset + std::int64_t(done), std::int64_t(n),
                              SYNC_FILE_RANGE_WRITE);
            done += n;
        }
        if (done == 0) {
            ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, placeOf(length));
            const std::lock_guard lock(mutex_);
            release(offset, placeOf(length));
            --fileBlocks_;
            fileBytes_ -= std::int64_t(length);
            return -1;
        }
        // A block whose first pieces moved and its next not (a write or a mapping the system
        // refused at once, which a disk whose room was had does not do) counts as moved: its
        // place stays its own, and its pieces of memory go with it when it is given back.
        return offset;
    }

    // Reads or writes n bytes, io(done) each time with what is done so far, until they are all
    // done; false when io fails or does no more.
    template <typename Io> static bool whole(std::size_t n, Io io) {
        for (std::size_t done = 0; done < n;) {
            const ssize_t moved = io(done);
            if (moved < 0 && errno == EINTR)
                continue;
            if (moved <= 0)
                return false;
            done += std::size_t(moved);
        }
        return true;
    }

    // Writes n bytes from data to the file at offset; false when they cannot all be written.
    static bool writeAll(int fd, const unsigned char* data, std::size_t n, std::int64_t offset) {
        return whole(n, [&](std::size_t done) {
            return ::pwrite(fd, data + done, n - done, off_t(offset) + off_t(done));
        });
    }

    // Maps n bytes of the file from offset over the memory at start, whose bytes they are. False
    // where the memory stays as it was. Where the system has taken the memory away and cannot
    // map the file there (it leaves the old mapping on a failure, but older kernels did not
    // always), the bytes come back from the file into memory of its own at the same place.
    static bool mapOver(unsigned char* start, std::size_t n, int fd, std::int64_t offset) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (::mmap(start, n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd,
                       off_t(offset)) != MAP_FAILED) {
#ifdef MADV_HUGEPAGE
                ::madvise(start, n, MADV_HUGEPAGE);
#endif
                return true;
            }
            if (mapped(start, n))
                return false;
        }
        if (::mmap(start, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                   0) != MAP_FAILED) {
            whole(n, [&](std::size_t done) {
                return ::pread(fd, start + done, n - done, off_t(offset) + off_t(done));
            });
        }
        return false;
    }

    // Whether the whole of the range is mapped.
    static bool mapped(unsigned char* start, std::size_t n) {
        std::vector<unsigned char> pages((n + pageSize() - 1) / pageSize());
        return ::mincore(start, n, pages.data()) == 0;
    }

    // A kept block for length bytes that wastes at most a quarter of itself; an empty one for
    // none.
    Block spareFor(std::size_t length) {
        for (auto it = spares_.begin(); it != spares_.end(); ++it) {
            if (it->block.length >= length && it->block.length - length <= it->block.length / 4) {
                const Block block = it->block;
                spares_.erase(it);
                return block;
            }
        }
        return {};
    }

    // Gives back the kept blocks that have waited their time, or all of them.
    void dropSpares(bool all) {
        const auto now = std::chrono::steady_clock::now();
        for (auto it = spares_.begin(); it != spares_.end();) {
            if (all || now - it->since >= spareTime) {
                ::munmap(it->block.start, it->block.length);
                it = spares_.erase(it);
            } else {
                ++it;
            }
        }
    }

    struct Spare {
        Block block;
        std::chrono::steady_clock::time_point since;
    };
    std::vector<Spare> spares_;            // under memoryMutex_, the oldest first
    std::condition_variable watchChanged_; // under memoryMutex_
    bool watching_ = false;
    bool relieveAsked_ = false;
    std::atomic<int> movable_{0}; // complete blocks of memory that have not been tried

    // A block of the file, its room on the disk had; an empty one when there is no file to be
    // had or its disk has no room for the block beside what it keeps for other programs. One
    // block at a time, so that blocks asked for side by side do not all see the same room.
    Block takeFromFile(std::size_t length, bool* pending) {
        const std::lock_guard one(fileMutex_);
        std::int64_t offset = 0;
        int fd = -1;
        bool reserves = true;
        {
            const std::lock_guard lock(mutex_);
            if (fd_ < 0 && !open())
                return {};
            offset = place(placeOf(length));
            ++fileBlocks_; // holds the file open while the room is had
            fileBytes_ += std::int64_t(length);
            fd = fd_;
            reserves = reserves_;
        }
        Block block;
        if (diskHasRoom(fd, placeOf(length)) && reserve(fd, offset, length, reserves)) {
            unsigned char* start = mapFile(fd, offset, length);
            if (start && pending) {
                *pending = true; // its pages written once the turn has passed
            } else if (start && !writable(start, length)) {
                ::munmap(start, length);
                start = nullptr;
            }
            if (start) {
                block.start = start;
                block.length = length;
                block.offset = offset;
            } else {
                ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset,
                            placeOf(length));
            }
        }
        const std::lock_guard lock(mutex_);
        if (!reserves && fd == fd_)
            reserves_ = false;
        if (block) {
            live_[block.start] = Record{block};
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

    // Has the block's room on the disk: reserved where the file system can (fallocate), else
    // written with zeros, which a file system that keeps its files' places gives the room for
    // every later write as well. False on a full disk.
    static bool reserve(int fd, std::int64_t offset, std::size_t length, bool& reserves) {
        if (reserves) {
            int result;
            do {
                result = ::fallocate(fd, 0, offset, std::int64_t(length));
            } while (result != 0 && errno == EINTR);
            if (result == 0)
                return true;
            if (errno != EOPNOTSUPP)
                return false; // a full disk
            reserves = false; // and never will: the next blocks are written at once
        }
        static const std::vector<unsigned char> zeros(std::size_t(1) << 20, 0);
        for (std::size_t done = 0; done < length; done += zeros.size()) {
            if (!writeAll(fd, zeros.data(), std::min(zeros.size(), length - done),
                          offset + std::int64_t(done)))
                return false;
        }
        // The file system has found the room as it took the bytes: a full disk fails the write.
        return true;
    }

    // Opens a new file in the cache folder; false when there it cannot be.
    bool open() {
        const QString folder = cacheFolder();
        if (folder.isEmpty())
            return false;
        const Descriptor dir(openOwnFolder(folder));
        if (dir.fd < 0)
            return false;
        struct statfs fs {};
        if (::fstatfs(dir.fd, &fs) != 0 || !writesInPlace(long(fs.f_type)))
            return false;
        // A disk that has no room beside what it keeps for others gets no file at all.
        if (!diskHasRoom(dir.fd, 0))
            return false;
        // The folder is this user's alone: a file system without files that have no name gives
        // a named one, unnamed at once, whose name nobody else can take meanwhile.
        Descriptor file(openNamelessFile(dir.fd, "pixels-"));
        if (file.fd < 0)
            return false;
        if (long(fs.f_type) == btrfsMagic && !turnOffCopyOnWrite(file.fd))
            return false;
        fd_ = file.release();
        folder_ = folder;
        end_ = 0;
        reserves_ = true;
        holes_.clear();
        return true;
    }

    // Copy-on-write puts every write of a page in a new place on the disk, which a disk filled up
    // meanwhile does not have: the write would end the program (SIGBUS). Turned off while the
    // file is empty, as it must be, each page keeps its place.
    static bool turnOffCopyOnWrite(int fd) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
            return false;
        flags |= FS_NOCOW_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            return false;
        flags = 0;
        return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_NOCOW_FL);
    }

    // The folder, opened once as it is from here on: made for this user alone where it is
    // missing (the folders above it too), or taken where it is a real folder (not a link to one)
    // of this user's that no one else can write in. -1 otherwise.
    static int openOwnFolder(const QString& folder) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder || !makeFolders(parent))
            return -1;
        const Descriptor above(
            ::open(QFile::encodeName(parent).constData(), O_DIRECTORY | O_PATH | O_CLOEXEC));
        if (above.fd < 0)
            return -1;
        const QByteArray name = QFile::encodeName(QFileInfo(folder).fileName());
        if (::mkdirat(above.fd, name.constData(), 0700) != 0 && errno != EEXIST)
            return -1;
        Descriptor dir(
            ::openat(above.fd, name.constData(), O_DIRECTORY | O_NOFOLLOW | O_RDONLY | O_CLOEXEC));
        struct stat st {};
        if (dir.fd < 0 || ::fstat(dir.fd, &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return -1;
        return dir.release();
    }

    // Makes the folder and those above it where they are missing, for this user alone.
    static bool makeFolders(const QString& folder) {
        const QByteArray path = QFile::encodeName(folder);
        struct stat st {};
        if (::stat(path.constData(), &st) == 0)
            return S_ISDIR(st.st_mode);
        const QString parent = QFileInfo(folder).path();
        if (parent != folder && !makeFolders(parent))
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

    // The place is free again; the file goes once nothing of it is given out, and shrinks to
    // its last block given out before that, whatever the file system keeps of holes.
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
        if (offset + length == end_) {
            end_ = offset;
            if (fd_ >= 0 && end_ > 0)
                (void)::ftruncate(fd_, off_t(end_));
        } else {
            holes_[offset] = length;
        }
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
    std::mutex fileMutex_;
    std::atomic<std::int64_t> pending_{0}; // bytes of blocks of memory whose pages are to be had
    int fd_ = -1;
    QString folder_;
    bool reserves_ = true; // the file system of the file reserves room (fallocate)
    std::int64_t end_ = 0;
    std::map<std::int64_t, std::int64_t> holes_; // offset -> length, below end_
    // What the store knows of each block given out.
    struct Record {
        Block block;
        std::uint64_t order = 0; // blocks of memory: the order they were given out in
        bool complete = false;   // its pixels are only read from now on
        bool moving = false;     // on its way to the file (giveBack waits for it)
    };
    std::map<const unsigned char*, Record> live_;
    std::uint64_t given_ = 0;
    std::condition_variable moved_; // under mutex_: a block is no longer moving
    std::mutex moveMutex_;          // one move of blocks at a time
    int fileBlocks_ = 0;
    std::int64_t fileBytes_ = 0;
    int memoryBlocks_ = 0;
    std::int64_t memoryBytes_ = 0;
    int movedBlocks_ = 0;
    std::int64_t movedBytes_ = 0;
};

Store& store() {
    static Store* const instance = new Store; // lives as long as any pixels may
    return *instance;
}

thread_local Turn* threadTurn = nullptr;
std::atomic<bool> storeBypassed{false};

} // namespace

void setBypassed(bool bypassed) {
    storeBypassed = bypassed;
}

bool bypassed() {
    return storeBypassed;
}

void setThreadTurn(Turn* turn) {
    threadTurn = turn;
}

Block take(std::size_t bytes) {
    Turn* const turn = std::exchange(threadTurn, nullptr);
    if (!turn)
        return store().take(bytes);
    turn->await();
    bool pending = false;
    const Block block = store().take(bytes, &pending);
    turn->pass();
    return pending ? store().havePages(block) : block;
}

void giveBack(const Block& block) {
    store().giveBack(block);
}

void complete(const void* pixels) {
    if (!pixels)
        return;
    store().complete(pixels);
    Block block;
    int fd = -1;
    // While memory is plentiful the system writes the pages out in its own time (or never, for
    // photos that go first); they are started on their way only once memory runs short.
    if (!pixels || !store().fileBlockOf(pixels, block, fd) || memoryRoom() >= plentifulRoom)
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
