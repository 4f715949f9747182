// The pixel store: photo-sized pixels stay in memory while it is plentiful, and nothing of them
// is written to the disk then; as memory runs short (a control group's cap here) they live in a
// nameless file of the cache folder, which the system can write out and drop; they come back the
// same; the disk's room goes back with them, and the disk keeps room for other programs. A cache
// folder in memory, one that cannot be made, one that is not the user's own, a disk too small, or
// a full one gives pixels from memory instead. On every file system tried (ext4, btrfs, ext2,
// which cannot reserve room) a disk filled up after the pixels were written out takes their next
// writes. The room in memory as control groups of both versions tell it.

#include "platform/pixels/Bitmap.h"
#include "platform/pixels/PixelStore.h"
#include "support/Confinement.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// A bitmap of w x h pixels at 24 bits, every byte of it from a seeded sequence.
Bitmap noise(int w, int h, quint32 seed) {
    Bitmap b;
    b.setBitsPerPixel(24);
    b.setSize(w, h);
    QImage& pixels = b.pixels();
    quint32 x = seed;
    for (int y = 0; y < h; ++y) {
        uchar* line = pixels.scanLine(y);
        for (int i = 0; i < w * 3; ++i) {
            x = x * 1664525u + 1013904223u;
            line[i] = uchar(x >> 24);
        }
    }
    return b;
}

QByteArray digest(const QImage& image) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    image.width() * image.depth() / 8));
    return hash.result();
}

// The store's file in folder, as this process's descriptor of it (/proc/self/fd/N); empty when
// there is none.
QString storeFileDescriptor(const QString& folder) {
    const QDir fds(QStringLiteral("/proc/self/fd"));
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    for (const QString& fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(fds.filePath(fd));
        char target[4096];
        const ssize_t n = ::readlink(link.constData(), target, sizeof target);
        if (n > 0 && QByteArray(target, int(n)).startsWith(prefix))
            return fds.filePath(fd);
    }
    return QString();
}

// The store's file, through this process's descriptor of it: its blocks on the disk (in 512-byte
// units); -1 when there is no file.
qint64 fileBlocksOnDisk(const QString& folder) {
    const QString fd = storeFileDescriptor(folder);
    struct stat st {};
    return !fd.isEmpty() && ::stat(QFile::encodeName(fd).constData(), &st) == 0
               ? qint64(st.st_blocks)
               : -1;
}

// The flags of the store's file (FS_IOC_GETFLAGS); -1 when there is no file or it has none.
int fileFlags(const QString& folder) {
    const QString path = storeFileDescriptor(folder);
    const int fd = path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), O_RDONLY);
    int flags = -1;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        flags = -1;
    if (fd >= 0)
        ::close(fd);
    return flags;
}

constexpr qint64 MiB = qint64(1) << 20;

// The store's file lies in memory that is not plentiful: in a control group with a cap.
struct Capped {
    MemoryGroup group;
    explicit Capped(qint64 cap = 1024 * MiB) : group(cap) {}
    bool enter() { return group.ok() && group.enter(); }
};
#define ENTER(capped)                                                                              \
    do {                                                                                           \
        if (!(capped).group.ok())                                                                  \
            SKIP_OR_FAIL((capped).group.error());                                                  \
        QVERIFY((capped).enter());                                                                 \
    } while (false)

qint64 freeBytes(const QString& path) {
    struct statvfs disk {};
    return ::statvfs(QFile::encodeName(path).constData(), &disk) == 0
               ? qint64(disk.f_bavail) * qint64(disk.f_frsize)
               : -1;
}

void syncDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ::syncfs(fd);
    ::close(fd);
}

// Writes the pixels out and drops them from memory, as memory that runs short does; false where
// the kernel cannot be asked to.
bool pageOut(const QImage& image) {
#ifdef MADV_PAGEOUT
    const auto at = reinterpret_cast<std::uintptr_t>(image.constBits());
    const long page = ::sysconf(_SC_PAGESIZE);
    void* const start = reinterpret_cast<void*>(at / page * page);
    const std::size_t length = std::size_t(image.sizeInBytes()) + (at % page);
    return ::msync(start, length, MS_SYNC) == 0 && ::madvise(start, length, MADV_PAGEOUT) == 0;
#else
    (void)image;
    return false;
#endif
}

// Writes every byte of the pixels again.
void invert(Bitmap& photo) {
    QImage& pixels = photo.pixels();
    for (int y = 0; y < pixels.height(); ++y) {
        uchar* line = pixels.scanLine(y);
        for (int i = 0; i < pixels.bytesPerLine(); ++i)
            line[i] = uchar(~line[i]);
    }
}

// The file the memory at address is mapped from, as the system names it; empty for memory of
// the process's own (and where nothing is mapped).
QString mappedFrom(const void* address) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QString();
    const auto at = reinterpret_cast<quintptr>(address);
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        const QList<QByteArray> range = f.value(0).split('-');
        if (range.size() == 2 && at >= range[0].toULongLong(nullptr, 16) &&
            at < range[1].toULongLong(nullptr, 16))
            return f.size() > 5 ? QString::fromUtf8(f[5]) : QString();
    }
    return QString();
}

} // namespace

class TstPixelStore : public QObject {
    Q_OBJECT
    QTemporaryDir home;

private Q_SLOTS:
    void init() { QCOMPARE(pixelstore::usage().fileBlocks + pixelstore::usage().memoryBlocks, 0); }

    void pixelsStayInMemoryWhilePlentiful() {
        // 180 MB of pixels, with room for twice as much beside what the store keeps spare.
        const qint64 pixels = 20 * 2000 * 1500 * 3;
        if (pixelstore::memoryRoom() < 2 * pixels + 1024 * MiB)
            SKIP_OR_FAIL(QStringLiteral("this machine has only %1 MiB of memory to spare")
                             .arg(pixelstore::memoryRoom() / MiB));
        SmallDisk disk(2560 * MiB);
        if (!disk.ok())
            SKIP_OR_FAIL(disk.error());
        const CacheHome cache(disk.path());
        syncDisk(disk.path());
        const qint64 before = disk.bytesWritten();
        QVERIFY(before >= 0);
        std::vector<Bitmap> photos;
        for (int i = 0; i < 20; ++i)
            photos.push_back(noise(2000, 1500, quint32(40 + i)));
        const pixelstore::Usage u = pixelstore::usage();
        QCOMPARE(u.memoryBlocks, 20);
        QCOMPARE(u.fileBlocks, 0);
        // Not even a sync of the disk writes them.
        syncDisk(disk.path());
        const qint64 written = disk.bytesWritten() - before;
        qInfo("written to the disk: %lld KiB for %lld MiB of pixels", written >> 10, pixels / MiB);
        QVERIFY2(written <= pixels / 20, qPrintable(QString::number(written)));
    }

    void pixelsLiveInANamelessFileThatGoesWithThem() {
        Capped capped;
        ENTER(capped);
        const CacheHome cache(home.path());
        const QString folder = home.filePath(QStringLiteral("corvane"));
        QCOMPARE(pixelstore::cacheFolder(), folder);
        {
            const Bitmap a = noise(2000, 1500, 1);
            const Bitmap b = noise(1000, 1000, 2);
            const pixelstore::Usage u = pixelstore::usage();
            QCOMPARE(u.fileBlocks, 2);
            QCOMPARE(u.memoryBlocks, 0);
            QCOMPARE(u.folder, folder);
            QVERIFY(u.fileBytes >= 2000 * 1500 * 3 + 1000 * 1000 * 3);
            // Made for this user alone, and nothing in it has a name.
            QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                     QFileDevice::Permissions());
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
            // Its room is taken on the disk as the pixels are given out.
            QVERIFY(fileBlocksOnDisk(folder) * 512 >= u.fileBytes);
        }
        // Gone with the last pixels: no file, no room on the disk.
        QCOMPARE(pixelstore::usage().fileBlocks, 0);
        QCOMPARE(pixelstore::usage().folder, QString());
        QCOMPARE(fileBlocksOnDisk(folder), -1);
        // Small pictures stay on the heap.
        const Bitmap small = noise(100, 100, 3);
        QCOMPARE(pixelstore::usage().fileBlocks + pixelstore::usage().memoryBlocks, 0);
    }

    void roomGoesBackAndIsTakenAgain() {
        Capped capped;
        ENTER(capped);
        const CacheHome cache(home.path());
        const QString folder = home.filePath(QStringLiteral("corvane"));
        const std::size_t mib = std::size_t(1) << 20;
        pixelstore::Block a = pixelstore::take(8 * mib);
        pixelstore::Block b = pixelstore::take(8 * mib);
        pixelstore::Block c = pixelstore::take(8 * mib);
        QVERIFY(a && b && c);
        QCOMPARE(a.offset, 0);
        QCOMPARE(b.offset, qint64(8 * mib));
        const qint64 three = fileBlocksOnDisk(folder);
        pixelstore::giveBack(b);
        // The middle one's room is back on the disk...
        QVERIFY2(fileBlocksOnDisk(folder) <= three - qint64(8 * mib / 512),
                 qPrintable(QStringLiteral("%1 -> %2").arg(three).arg(fileBlocksOnDisk(folder))));
        // ...and its place is taken again by a block that fits it, before the end grows.
        pixelstore::Block d = pixelstore::take(4 * mib);
        pixelstore::Block e = pixelstore::take(4 * mib);
        QCOMPARE(d.offset, qint64(8 * mib));
        QCOMPARE(e.offset, qint64(12 * mib));
        for (const pixelstore::Block& block : {a, c, d, e})
            pixelstore::giveBack(block);
        QCOMPARE(pixelstore::usage().fileBlocks, 0);
    }

    void pixelsWrittenOutComeBackTheSame() {
        Capped capped;
        ENTER(capped);
        const CacheHome cache(home.path());
        Bitmap photo = noise(3000, 2000, 7);
        const QByteArray before = digest(photo.image());
        QVERIFY(residentShare(photo.image()) > 0.9);
        photo.finishPixels();
        // As the system does when memory runs short: the pages are written to the disk and
        // dropped from memory.
#ifdef MADV_PAGEOUT
        const auto at = reinterpret_cast<std::uintptr_t>(photo.image().constBits());
        const long page = ::sysconf(_SC_PAGESIZE);
        void* const start = reinterpret_cast<void*>(at / page * page);
        const std::size_t length = std::size_t(photo.image().sizeInBytes()) + (at % page);
        QCOMPARE(::msync(start, length, MS_SYNC), 0);
        if (::madvise(start, length, MADV_PAGEOUT) != 0)
            SKIP_OR_FAIL("this kernel cannot be asked to page out a mapping (MADV_PAGEOUT)");
        const double left = residentShare(photo.image());
        qInfo("in memory after paging out: %.0f %%", left * 100);
        QVERIFY(left >= 0 && left < 0.1);
#else
        SKIP_OR_FAIL("no MADV_PAGEOUT in this system's headers");
#endif
        // Read back, through a copy that shares them and through the photo itself.
        const Bitmap copy = photo;
        QCOMPARE(digest(copy.image()), before);
        QCOMPARE(digest(photo.image()), before);
        // Written again after that, only the photo changes.
        photo.pixels().scanLine(0)[0] ^= 0xff;
        QCOMPARE(digest(copy.image()), before);
        QVERIFY(digest(photo.image()) != before);
    }

    void folderThatCannotHoldThemGivesMemory_data() {
        QTest::addColumn<QString>("kind");
        // A tmpfs keeps its files in memory: no file is put there.
        QTest::newRow("tmpfs") << QStringLiteral("tmpfs");
        // The folder cannot be made: its parent is a file.
        QTest::newRow("parent is a file") << QStringLiteral("file");
        // The folder is not the user's own: a link to a folder anyone can write in, another
        // user's folder, a folder of the user's that the group can write in, and even a link to
        // a folder that would do.
        QTest::newRow("link to another's open folder") << QStringLiteral("link");
        QTest::newRow("another user's folder") << QStringLiteral("other");
        QTest::newRow("group-writable folder") << QStringLiteral("group");
        QTest::newRow("link to an own folder") << QStringLiteral("ownlink");
    }
    void folderThatCannotHoldThemGivesMemory() {
        QFETCH(QString, kind);
        Capped capped;
        ENTER(capped);
        QTemporaryDir dir;
        QString cacheHome = dir.filePath(QStringLiteral("cache"));
        QString watched; // a folder where nothing may appear
        std::optional<QTemporaryDir> inShm;
        const QByteArray folder = QFile::encodeName(cacheHome + QStringLiteral("/corvane"));
        const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("target")));
        if (kind == QLatin1String("file")) {
            QFile file(dir.filePath(QStringLiteral("a-file")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            cacheHome = file.fileName() + QStringLiteral("/cache");
        } else if (kind == QLatin1String("tmpfs")) {
            struct statfs fs {};
            if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != 0x01021994)
                SKIP_OR_FAIL("/dev/shm is not a tmpfs here");
            inShm.emplace(QStringLiteral("/dev/shm/corvane-test-XXXXXX"));
            cacheHome = inShm->path();
            watched = cacheHome + QStringLiteral("/corvane");
        } else {
            QVERIFY(QDir().mkpath(cacheHome));
            if (kind == QLatin1String("link") || kind == QLatin1String("ownlink")) {
                QCOMPARE(::mkdir(target.constData(), 0700), 0);
                if (kind == QLatin1String("link")) {
                    QCOMPARE(::chmod(target.constData(), 0777), 0);
                    QCOMPARE(::chown(target.constData(), 65534, 65534), 0);
                }
                QCOMPARE(::symlink(target.constData(), folder.constData()), 0);
                watched = QFile::decodeName(target);
            } else {
                QCOMPARE(::mkdir(folder.constData(), 0700), 0);
                if (kind == QLatin1String("other"))
                    QCOMPARE(::chown(folder.constData(), 65534, 65534), 0);
                else
                    QCOMPARE(::chmod(folder.constData(), 0770), 0);
                watched = QFile::decodeName(folder);
            }
        }
        const CacheHome cache(cacheHome);
        // With the folder as it should be, the same photo would go to the file.
        const Bitmap photo = noise(2000, 1500, 4);
        const pixelstore::Usage u = pixelstore::usage();
        QCOMPARE(u.fileBlocks, 0);
        QCOMPARE(u.memoryBlocks, 1);
        if (!watched.isEmpty()) {
            QCOMPARE(QDir(watched).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                             QDir::Hidden | QDir::System),
                     QStringList());
        }
        // And left as it was found.
        struct stat st {};
        if (kind == QLatin1String("link") || kind == QLatin1String("ownlink"))
            QVERIFY(::lstat(folder.constData(), &st) == 0 && S_ISLNK(st.st_mode));
        if (kind == QLatin1String("group"))
            QVERIFY(::lstat(folder.constData(), &st) == 0 && (st.st_mode & 07777) == 0770);
    }

    // On each file system, in a group whose memory cannot hold the photos: the disk takes what
    // it has room for beside what it keeps for others, memory the rest, none is refused; the
    // pixels are written out and dropped, the disk is filled up by another program, and every
    // pixel is written again: no signal, and the pixels are the new ones.
    void everyFileSystemTakesTheNextWrites_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("ext4") << QStringLiteral("ext4");
        QTest::newRow("btrfs") << QStringLiteral("btrfs");
        // No reserving of room (fallocate) for files of the old block map.
        QTest::newRow("ext2") << QStringLiteral("ext2");
    }
    void everyFileSystemTakesTheNextWrites() {
        QFETCH(QString, type);
        // Room for the photos beside the 2 GiB the disk keeps for others, whatever the file
        // system takes of it for itself.
        SmallDisk disk(2816 * MiB, type);
        if (!disk.ok())
            SKIP_OR_FAIL(disk.error());
        const CacheHome cache(disk.path());
        Capped capped(512 * MiB);
        ENTER(capped);
        // 270 MB of pixels, beyond the room in memory (the cap less the reserve kept for the
        // rest of the program).
        constexpr int count = 30;
        QVERIFY(pixelstore::memoryRoom() < qint64(count) * 2000 * 1500 * 3);
        std::vector<Bitmap> photos;
        int refused = 0;
        for (int i = 0; i < count; ++i) {
            try {
                photos.push_back(noise(2000, 1500, quint32(100 + i)));
            } catch (const std::exception&) {
                ++refused;
            }
        }
        const pixelstore::Usage u = pixelstore::usage();
        qInfo("%s: kept %d (on the disk %d, in memory %d), refused %d; the disk has %lld MiB "
              "free",
              qPrintable(type), int(photos.size()), u.fileBlocks, u.memoryBlocks, refused,
              freeBytes(disk.path()) / MiB);
        QCOMPARE(refused, 0);
        QVERIFY2(u.fileBlocks >= count / 3, qPrintable(QString::number(u.fileBlocks)));
        QVERIFY(freeBytes(disk.path()) >= 2048 * MiB);
        // On btrfs, every write of the file's pages goes where its first did.
        const int flags = fileFlags(disk.path() + QStringLiteral("/corvane"));
        if (type == QLatin1String("btrfs"))
            QVERIFY2(flags >= 0 && (flags & FS_NOCOW_FL), qPrintable(QString::number(flags)));
        for (const Bitmap& photo : photos)
            if (pixelstore::usage().fileBlocks > 0)
                (void)pageOut(photo.image());
        // Another program fills the disk but for the little that ext4 and btrfs alike need of
        // their own to write a page again that memory has dropped (below some MiB, both end a
        // program for it, whatever the file's blocks) and that ordinary programs cannot take
        // on a disk made as desktops make them (its reserve for root). Reserving room with
        // fallocate fills it quickly; where the file system cannot, the pixels' room was
        // written, which keeps its place anyway.
        const bool filled = disk.fill(16 * MiB);
        qInfo("the disk filled by another program: %s, %lld KiB free", filled ? "yes" : "no",
              freeBytes(disk.path()) >> 10);
        if (type != QLatin1String("ext2"))
            QVERIFY(filled && freeBytes(disk.path()) < 24 * MiB);
        // The writes run in a process of their own, which shares the file's pages: a signal
        // ends that process, not the test, which reports it and cleans up. There each photo is
        // written again, written out and dropped, and read back as written.
        const QByteArray firstBefore = digest(photos.front().image());
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int wrong = 0;
            for (Bitmap& photo : photos) {
                invert(photo);
                const QByteArray written = digest(photo.image());
                if (!pageOut(photo.image()) || digest(photo.image()) != written)
                    ++wrong;
            }
            ::_exit(wrong == 0 ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        qInfo("%s: writing every photo again %s", qPrintable(type),
              WIFSIGNALED(status)
                  ? qPrintable(QStringLiteral("ended with signal %1").arg(WTERMSIG(status)))
                  : "gave no signal");
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        // The file's pages are the ones written there.
        QVERIFY(digest(photos.front().image()) != firstBefore);
        QCOMPARE(capped.group.oomKills(), 0);
    }

    // Photos in memory while it is plentiful; then memory has less room than the reserve (the
    // cap lowered, as another program taking memory would do): the complete ones move to the
    // file, the oldest first, until the reserve is there again, at the same addresses and with
    // the same bytes, which the file holds; one still being written stays in memory. Nothing
    // moves while memory is plentiful, and where the file cannot be had (a cache folder in
    // memory, a full disk) every photo stays in memory, whole. No process is killed. Photos given
    // back while they move go, with every byte of the file.
    void memoryMovesToTheFileAsItRunsShort_data() {
        QTest::addColumn<QString>("cache");
        QTest::newRow("ext4") << QStringLiteral("ext4");
        QTest::newRow("btrfs") << QStringLiteral("btrfs");
        QTest::newRow("folder in memory") << QStringLiteral("tmpfs");
        QTest::newRow("full disk") << QStringLiteral("full");
    }
    void memoryMovesToTheFileAsItRunsShort() {
        QFETCH(QString, cache);
        const bool movable = cache != QLatin1String("tmpfs") && cache != QLatin1String("full");
        std::optional<SmallDisk> disk;
        std::optional<QTemporaryDir> inShm;
        QString cacheHome;
        if (cache == QLatin1String("tmpfs")) {
            inShm.emplace(QStringLiteral("/dev/shm/corvane-test-XXXXXX"));
            cacheHome = inShm->path();
        } else {
            disk.emplace(2816 * MiB, movable ? cache : QStringLiteral("ext4"));
            if (!disk->ok())
                SKIP_OR_FAIL(disk->error());
            if (cache == QLatin1String("full"))
                QVERIFY(disk->fill());
            cacheHome = disk->path();
        }
        const CacheHome home(cacheHome);
        const QString folder = cacheHome + QStringLiteral("/corvane");
        Capped capped(3072 * MiB);
        ENTER(capped);
        if (pixelstore::memoryRoom() < 2048 * MiB)
            SKIP_OR_FAIL(QStringLiteral("this machine has only %1 MiB of memory to spare")
                             .arg(pixelstore::memoryRoom() / MiB));

        // The first photo is still being written (its pixels not finished); the others are done.
        constexpr int count = 6;
        std::vector<Bitmap> photos;
        std::vector<QByteArray> before;
        for (int i = 0; i < count; ++i) {
            photos.push_back(noise(3000, 2000, quint32(60 + i)));
            before.push_back(digest(photos.back().image()));
            if (i > 0)
                photos.back().finishPixels();
        }
        const qint64 length = qint64(photos.front().image().sizeInBytes() + 4095) / 4096 * 4096;
        const pixelstore::Usage start = pixelstore::usage(); // of the rows before too
        QCOMPARE(pixelstore::usage().memoryBlocks, count);
        QCOMPARE(pixelstore::usage().fileBlocks, 0);
        // The store looks at the room every second: while it is plentiful nothing moves.
        QTest::qWait(1500);
        QCOMPARE(pixelstore::usage().movedBlocks, start.movedBlocks);
        QCOMPARE(pixelstore::usage().memoryBlocks, count);

        // A cap that leaves two and a half photos less than the reserve of 256 MiB.
        const pixelstore::GroupRoom room = pixelstore::controlGroupRoom(
            capped.group.path(), capped.group.path(), capped.group.version());
        QVERIFY(room.cap < qint64(1) << 40);
        QVERIFY(capped.group.setCap(room.cap - room.room + 256 * MiB - length * 5 / 2));
        QVERIFY2(pixelstore::memoryRoom() < 0,
                 qPrintable(QString::number(pixelstore::memoryRoom())));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < (movable ? 10000 : 2500) &&
               (!movable || pixelstore::usage().movedBlocks < start.movedBlocks + 3 ||
                pixelstore::memoryRoom() < 0))
            QTest::qWait(50);
        pixelstore::Usage u = pixelstore::usage();
        u.movedBlocks -= start.movedBlocks;
        u.movedBytes -= start.movedBytes;
        qInfo("moved %d photos (%lld MiB) in %lld ms; memory room now %lld MiB", u.movedBlocks,
              u.movedBytes / MiB, waited.elapsed(), pixelstore::memoryRoom() / MiB);
        if (movable) {
            // The oldest done first: photos 1, 2, 3 (and more only where the system as a whole
            // runs short meanwhile); photo 0 never.
            QVERIFY2(u.movedBlocks >= 3 && u.movedBlocks < count,
                     qPrintable(QString::number(u.movedBlocks)));
            QVERIFY(pixelstore::memoryRoom() >= 0);
            QCOMPARE(u.movedBytes, u.movedBlocks * length);
            QCOMPARE(u.fileBlocks, u.movedBlocks);
            QCOMPARE(u.memoryBlocks, count - u.movedBlocks);
            for (int i = 0; i < count; ++i) {
                const bool moved = i > 0 && i <= u.movedBlocks;
                QVERIFY2(mappedFrom(photos[size_t(i)].image().constBits()).startsWith(folder) ==
                             moved,
                         qPrintable(QStringLiteral("photo %1: %2")
                                        .arg(i)
                                        .arg(mappedFrom(photos[size_t(i)].image().constBits()))));
            }
            // The file holds the bytes: read, then dropped from memory, they come back the same.
            QCOMPARE(digest(photos[1].image()), before[1]);
            QVERIFY(pageOut(photos[1].image()));
            QVERIFY2(residentShare(photos[1].image()) < 0.1,
                     qPrintable(QString::number(residentShare(photos[1].image()))));
        } else {
            QCOMPARE(u.movedBlocks, 0);
            QCOMPARE(u.fileBlocks, 0);
            QCOMPARE(u.memoryBlocks, count);
            QVERIFY(QDir(folder)
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                   QDir::System)
                        .isEmpty());
        }
        for (int i = 0; i < count; ++i)
            QCOMPARE(digest(photos[size_t(i)].image()), before[size_t(i)]);
        // The photo still being written is written in place.
        invert(photos[0]);
        QVERIFY(digest(photos[0].image()) != before[0]);
        if (movable) {
            // Less room again, for the last two: given back as soon as one has moved, the other
            // on its way.
            const int moved = pixelstore::usage().movedBlocks;
            QVERIFY(capped.group.setCap(room.cap - room.room + 256 * MiB - length * 9 / 2));
            waited.restart();
            while (waited.elapsed() < 10000 && pixelstore::usage().movedBlocks == moved)
                QTest::qWait(1);
            QVERIFY(pixelstore::usage().movedBlocks > moved);
        }
        photos.clear();
        QCOMPARE(pixelstore::usage().fileBlocks + pixelstore::usage().memoryBlocks, 0);
        QCOMPARE(pixelstore::usage().folder, QString());
        QCOMPARE(capped.group.oomKills(), 0);
    }

    // The disk keeps the larger of a tenth of it and 2 GiB free for other programs, and gets
    // every byte of the file back however the blocks came and went; a disk smaller than that
    // room is not used at all.
    void diskIsShared() {
        SmallDisk disk(2560 * MiB);
        if (!disk.ok())
            SKIP_OR_FAIL(disk.error());
        const CacheHome cache(disk.path());
        Capped capped(512 * MiB);
        ENTER(capped);
        const qint64 empty = freeBytes(disk.path());
        const QString folder = disk.path() + QStringLiteral("/corvane");
        // A small block of the file, held all along: the file stays open.
        const pixelstore::Block held = pixelstore::take(1 * MiB);
        QVERIFY(held && held.offset >= 0);
        for (int round = 0; round < 2; ++round) {
            std::vector<Bitmap> photos;
            while (pixelstore::usage().memoryBlocks == 0 && photos.size() < 100)
                photos.push_back(noise(2000, 1500, quint32(round * 100 + int(photos.size()))));
            const qint64 left = freeBytes(disk.path());
            qInfo("round %d: %d photos on the disk, then memory; %lld MiB of %lld left free",
                  round + 1, pixelstore::usage().fileBlocks - 1, left / MiB,
                  qint64(2560) * MiB / MiB);
            QVERIFY(pixelstore::usage().fileBlocks > 5);
            QVERIFY(left >= 2048 * MiB);
            QVERIFY(left < 2048 * MiB + 64 * MiB); // and uses the rest
            // Another round of the same photos, in a different order: the file's places are
            // taken again.
            std::reverse(photos.begin(), photos.end());
            photos.resize(photos.size() / 2);
            while (pixelstore::usage().memoryBlocks == 0 && photos.size() < 100)
                photos.push_back(noise(1000, 1000, quint32(photos.size())));
            photos.clear(); // "Clear"
            // Only the held block's place is on the disk.
            const qint64 onDisk = fileBlocksOnDisk(folder) * 512;
            qInfo("after clearing: the file holds %lld KiB on the disk", onDisk >> 10);
            QVERIFY2(onDisk >= 0 && onDisk <= 2 * MiB, qPrintable(QString::number(onDisk)));
        }
        pixelstore::giveBack(held);
        QCOMPARE(fileBlocksOnDisk(folder), -1);
        syncDisk(disk.path());
        QVERIFY2(qAbs(freeBytes(disk.path()) - empty) <= 1 * MiB,
                 qPrintable(QStringLiteral("%1 -> %2").arg(empty).arg(freeBytes(disk.path()))));

        // A disk smaller than the room kept for others: memory only.
        SmallDisk small(1536 * MiB);
        QVERIFY2(small.ok(), qPrintable(small.error()));
        const CacheHome onSmall(small.path());
        const Bitmap photo = noise(2000, 1500, 5);
        QCOMPARE(pixelstore::usage().fileBlocks, 0);
        QCOMPARE(pixelstore::usage().memoryBlocks, 1);
    }

    // The room a control group leaves, from files as the kernel writes them: version 2 counts
    // tmpfs and shared memory in "file", which cannot be given back without a swap; nested
    // groups each have their cap; memory.high caps as well.
    void controlGroupRoom_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("files"); // "group/file", then its text
        QTest::addColumn<qint64>("room");
        QTest::addColumn<qint64>("cap");
        const QString v2Stat = QStringLiteral(
            "anon 805306368\nfile 738197504\nkernel 20971520\nkernel_stack 1048576\n"
            "pagetables 4194304\nsec_pagetables 0\npercpu 0\nsock 0\nvmalloc 0\n"
            "shmem 536870912\nzswap 0\nzswapped 0\nfile_mapped 16777216\nfile_dirty 4096\n"
            "file_writeback 0\nswapcached 0\nanon_thp 0\nfile_thp 0\nshmem_thp 0\n"
            "inactive_anon 1207959552\nactive_anon 134217728\ninactive_file 134217728\n"
            "active_file 67108864\nunevictable 0\nslab_reclaimable 8388608\n"
            "slab_unreclaimable 4194304\nslab 12582912\nworkingset_refault_anon 0\n"
            "pgfault 123456\npgmajfault 12\n");
        // 2 GiB cap, 1.5 GiB used, 192 MiB of it file pages (the other 512 MiB of "file" shmem).
        QTest::newRow("v2")
            << 2 << QStringList{QStringLiteral("app/memory.max"),     QStringLiteral("2147483648"),
                                QStringLiteral("app/memory.high"),    QStringLiteral("max"),
                                QStringLiteral("app/memory.current"), QStringLiteral("1610612736"),
                                QStringLiteral("app/memory.stat"),    v2Stat}
            << qint64(512 + 192) * MiB << qint64(2048) * MiB;
        // The same group inside a slice whose cap leaves less; and a group below with none.
        QTest::newRow("v2 nested") << 2
                                   << QStringList{QStringLiteral("slice/memory.max"),
                                                  QStringLiteral("3221225472"),
                                                  QStringLiteral("slice/memory.current"),
                                                  QStringLiteral("3087007744"),
                                                  QStringLiteral("slice/memory.stat"),
                                                  v2Stat,
                                                  QStringLiteral("slice/app/memory.max"),
                                                  QStringLiteral("2147483648"),
                                                  QStringLiteral("slice/app/memory.current"),
                                                  QStringLiteral("1610612736"),
                                                  QStringLiteral("slice/app/memory.stat"),
                                                  v2Stat,
                                                  QStringLiteral("slice/app/inner/memory.max"),
                                                  QStringLiteral("max"),
                                                  QStringLiteral("slice/app/inner/memory.current"),
                                                  QStringLiteral("104857600"),
                                                  QStringLiteral("slice/app/inner/memory.stat"),
                                                  v2Stat}
                                   << qint64(128 + 192) * MiB << qint64(2048) * MiB;
        // memory.high below memory.max: the group is held back from there.
        QTest::newRow("v2 high")
            << 2 << QStringList{QStringLiteral("app/memory.max"),     QStringLiteral("max"),
                                QStringLiteral("app/memory.high"),    QStringLiteral("1879048192"),
                                QStringLiteral("app/memory.current"), QStringLiteral("1610612736"),
                                QStringLiteral("app/memory.stat"),    v2Stat}
            << qint64(256 + 192) * MiB << qint64(1792) * MiB;
        const QString v1Stat = QStringLiteral(
            "cache 738197504\nrss 805306368\nrss_huge 0\nshmem 536870912\nmapped_file 16777216\n"
            "dirty 4096\nwriteback 0\npgpgin 100\npgpgout 50\npgfault 1000\npgmajfault 1\n"
            "inactive_anon 1207959552\nactive_anon 134217728\ninactive_file 134217728\n"
            "active_file 67108864\nunevictable 0\nhierarchical_memory_limit 1073741824\n"
            "total_cache 738197504\ntotal_rss 805306368\ntotal_rss_huge 0\n"
            "total_shmem 536870912\ntotal_mapped_file 16777216\ntotal_dirty 4096\n"
            "total_writeback 0\ntotal_inactive_anon 1207959552\ntotal_active_anon 134217728\n"
            "total_inactive_file 134217728\ntotal_active_file 67108864\ntotal_unevictable 0\n");
        // Version 1 in a parent with a cap (its children's pages in its "total_" counts) and a
        // child with none ("no limit" as the largest page-aligned number).
        QTest::newRow("v1 nested")
            << 1
            << QStringList{QStringLiteral("parent/memory.limit_in_bytes"),
                           QStringLiteral("2147483648"),
                           QStringLiteral("parent/memory.usage_in_bytes"),
                           QStringLiteral("1610612736"),
                           QStringLiteral("parent/memory.stat"),
                           v1Stat,
                           QStringLiteral("parent/app/memory.limit_in_bytes"),
                           QStringLiteral("9223372036854771712"),
                           QStringLiteral("parent/app/memory.usage_in_bytes"),
                           QStringLiteral("1610612736"),
                           QStringLiteral("parent/app/memory.stat"),
                           v1Stat}
            << qint64(512 + 192) * MiB << qint64(2048) * MiB;
        // No cap anywhere.
        QTest::newRow("v2 no cap")
            << 2 << QStringList{QStringLiteral("app/memory.max"),     QStringLiteral("max"),
                                QStringLiteral("app/memory.current"), QStringLiteral("1610612736"),
                                QStringLiteral("app/memory.stat"),    v2Stat}
            << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max();
    }
    void controlGroupRoom() {
        QFETCH(int, version);
        QFETCH(QStringList, files);
        QFETCH(qint64, room);
        QFETCH(qint64, cap);
        QTemporaryDir top;
        QString deepest;
        for (int i = 0; i + 1 < files.size(); i += 2) {
            const QString path = top.filePath(files[i]);
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(files[i + 1].toUtf8() + '\n');
            if (QFileInfo(path).path().size() > deepest.size())
                deepest = QFileInfo(path).path();
        }
        const pixelstore::GroupRoom got =
            pixelstore::controlGroupRoom(deepest, top.path(), version);
        QCOMPARE(got.room, room);
        QCOMPARE(got.cap, cap);
    }

    // In a real control group of the test's own (this machine's version): pages of a tmpfs the
    // program writes take room as its own memory does; pages of a file on the disk do not.
    void roomInTheRealGroup() {
        Capped capped(1024 * MiB);
        ENTER(capped);
        struct statfs fs {};
        if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != 0x01021994)
            SKIP_OR_FAIL("/dev/shm is not a tmpfs here");
        const qint64 start = pixelstore::memoryRoom();
        const QByteArray chunk(int(MiB), 'x');
        const auto writeFile = [&](const QString& path) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            for (int i = 0; i < 192; ++i)
                if (f.write(chunk) != chunk.size())
                    return false;
            return f.flush();
        };
        QTemporaryDir inShm(QStringLiteral("/dev/shm/corvane-test-XXXXXX"));
        QVERIFY(writeFile(inShm.filePath(QStringLiteral("shared"))));
        const qint64 withShm = pixelstore::memoryRoom();
        QFile::remove(inShm.filePath(QStringLiteral("shared")));
        const qint64 after = pixelstore::memoryRoom();
        QTemporaryDir onDisk;
        QVERIFY(writeFile(onDisk.filePath(QStringLiteral("cached"))));
        const qint64 withCache = pixelstore::memoryRoom();
        qInfo("room %lld MiB; with 192 MiB in a tmpfs %lld MiB; removed %lld MiB; with 192 MiB "
              "of a file on the disk %lld MiB",
              start / MiB, withShm / MiB, after / MiB, withCache / MiB);
        QVERIFY2(start - withShm >= 176 * MiB, qPrintable(QString::number(withShm)));
        QVERIFY(qAbs(after - start) <= 32 * MiB);
        QVERIFY2(qAbs(withCache - after) <= 48 * MiB, qPrintable(QString::number(withCache)));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstPixelStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pixelstore.moc"
