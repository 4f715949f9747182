// The pixel store: photo-sized pixels live in a nameless file of the cache folder, which the
// system can write out and drop; they come back the same; the disk's room goes back with them;
// a cache folder in memory, or one that cannot be made, or a full disk, gives pixels from memory
// instead.

#include "platform/pixels/Bitmap.h"
#include "platform/pixels/PixelStore.h"
#include "support/Confinement.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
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

// The store's file, through this process's descriptor of it: its blocks on the disk (in 512-byte
// units); -1 when there is no file.
qint64 fileBlocksOnDisk(const QString& folder) {
    const QDir fds(QStringLiteral("/proc/self/fd"));
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    for (const QString& fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(fds.filePath(fd));
        char target[4096];
        const ssize_t n = ::readlink(link.constData(), target, sizeof target);
        if (n <= 0 || !QByteArray(target, int(n)).startsWith(prefix))
            continue;
        struct stat st {};
        if (::stat(link.constData(), &st) == 0)
            return qint64(st.st_blocks);
    }
    return -1;
}

} // namespace

class TstPixelStore : public QObject {
    Q_OBJECT
    QTemporaryDir home;

private Q_SLOTS:
    void init() { QCOMPARE(pixelstore::usage().fileBlocks + pixelstore::usage().memoryBlocks, 0); }

    void pixelsLiveInANamelessFileThatGoesWithThem() {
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
        const CacheHome cache(home.path());
        Bitmap photo = noise(3000, 2000, 7);
        const QByteArray before = digest(photo.image());
        QVERIFY(residentShare(photo.image()) > 0.9);
        pixelstore::startWriteOut(photo.image().constBits());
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
        QTest::addColumn<QString>("cacheHome");
        // A tmpfs keeps its files in memory: no file is put there.
        QTest::newRow("tmpfs") << QStringLiteral("/dev/shm");
        // The folder cannot be made: its parent is a file.
        QTest::newRow("parent is a file") << QStringLiteral("FILE");
    }
    void folderThatCannotHoldThemGivesMemory() {
        QFETCH(QString, cacheHome);
        std::optional<QTemporaryDir> inShm;
        if (cacheHome == QLatin1String("FILE")) {
            QFile file(home.filePath(QStringLiteral("a-file")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            cacheHome = file.fileName() + QStringLiteral("/cache");
        } else {
            struct statfs fs {};
            if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != 0x01021994)
                SKIP_OR_FAIL("/dev/shm is not a tmpfs here");
            inShm.emplace(QStringLiteral("/dev/shm/corvane-test-XXXXXX"));
            cacheHome = inShm->path();
        }
        const CacheHome cache(cacheHome);
        const Bitmap photo = noise(2000, 1500, 4);
        const pixelstore::Usage u = pixelstore::usage();
        QCOMPARE(u.fileBlocks, 0);
        QCOMPARE(u.memoryBlocks, 1);
        if (inShm)
            QCOMPARE(QDir(pixelstore::cacheFolder())
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
    }

    void fullDiskGivesMemory() {
        SmallDisk disk(40 << 20);
        if (!disk.ok())
            SKIP_OR_FAIL(disk.error());
        const CacheHome cache(disk.path());
        // 9 MB a photo: a few fit the disk, the rest come from memory, and none is lost.
        std::vector<Bitmap> photos;
        std::vector<QByteArray> digests;
        for (int i = 0; i < 6; ++i) {
            photos.push_back(noise(2000, 1500, quint32(10 + i)));
            digests.push_back(digest(photos.back().image()));
        }
        const pixelstore::Usage u = pixelstore::usage();
        qInfo("on the disk %d, in memory %d", u.fileBlocks, u.memoryBlocks);
        QVERIFY(u.fileBlocks >= 2 && u.fileBlocks <= 4);
        QCOMPARE(u.fileBlocks + u.memoryBlocks, 6);
        for (size_t i = 0; i < photos.size(); ++i)
            QCOMPARE(digest(photos[i].image()), digests[i]);
        photos.clear();
        QCOMPARE(pixelstore::usage().fileBlocks + pixelstore::usage().memoryBlocks, 0);
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstPixelStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pixelstore.moc"
