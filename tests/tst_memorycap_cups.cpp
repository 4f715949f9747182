// Photos beyond memory: the real window in a memory control group with a cap, as desktops and
// small machines confine a program. Photos whose pixels together are twice the cap are all added
// through the photo page's loading, the program lives, and the first and the last are previewed
// and printed with their own pixels after the system has written them out. A disk that cannot
// take the next photo, with no memory to spare either: that photo is refused with the program's
// out-of-memory message, and the ones before it stay. Printed to a print server of the suite's
// own.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/Errors.h"
#include "platform/pixels/PixelStore.h"
#include "platform/widgets/Cursor.h"
#include "support/Confinement.h"
#include "support/EventGap.h"
#include "support/IppEverywhere.h"
#include "support/TestSupport.h"
#include "tst_ownserver.h"
#include "tst_printing.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPainter>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

LoopbackPrintServer* server = nullptr;
const QString queue = QStringLiteral("memorycap-pdf");
const QString jobTitle = QStringLiteral("Corvane Job");
constexpr qint64 MiB = qint64(1) << 20;
constexpr int photoW = 4000;
constexpr int photoH = 3000;

// count JPEG files of 4000 x 3000 in dir: the first of the quarters as they are, the last shifted
// by two, every one between them the same file shifted by one (links to it).
QStringList makePhotos(const QString& dir, int count) {
    const QString between = dir + QStringLiteral("/between.jpg");
    if (!bigQuarters(photoW, photoH, 0).save(dir + QStringLiteral("/photo000.jpg"), "JPEG", 90) ||
        !bigQuarters(photoW, photoH, 2)
             .save(dir + QStringLiteral("/photo%1.jpg").arg(count - 1, 3, 10, QLatin1Char('0')),
                   "JPEG", 90) ||
        !bigQuarters(photoW, photoH, 1).save(between, "JPEG", 90))
        return {};
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString name = dir + QStringLiteral("/photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        if (i > 0 && i < count - 1 &&
            ::link(QFile::encodeName(between).constData(), QFile::encodeName(name).constData()))
            return {};
        files.append(name);
    }
    return files;
}

// Whether each quarter of the picture inside rect has the colour of the photo shifted by shift.
bool showsQuarters(const QImage& picture, const QRect& rect, int shift, QString* seen) {
    bool all = true;
    for (int q = 0; q < 4; ++q) {
        const int x = rect.left() + rect.width() * (q % 2 == 0 ? 1 : 3) / 4;
        const int y = rect.top() + rect.height() * (q < 2 ? 1 : 3) / 4;
        const QColor c = picture.pixelColor(x, y);
        const QColor want = quarterColours[(q + shift) % 4];
        const bool near = std::abs(c.red() - want.red()) < 40 &&
                          std::abs(c.green() - want.green()) < 40 &&
                          std::abs(c.blue() - want.blue()) < 40;
        all &= near;
        *seen += QStringLiteral("%1 at (%2,%3) ").arg(c.name()).arg(x).arg(y);
    }
    return all;
}

} // namespace

class TstMemoryCapCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    QTemporaryDir photoDir;

    // Adds the files through the photo page's loading; the error report it brought, if any.
    BoxSeen add(const QStringList& files) {
        BoxSeen report;
        const auto answer = answerBox(QStringLiteral("OK"), &report);
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        guarded([&] { w->addPhotoFiles(files); });
        return report;
    }

    // Shows photo row in the preview and checks its quarters there.
    void checkPreview(int row, int shift) {
        w->ListView1->selectRow(row);
        w->ListView1Change(nullptr);
        const QImage shown = w->Image1->grab().toImage();
        QString seen;
        QVERIFY2(showsQuarters(shown, w->Image1->pictureRect(), shift, &seen),
                 qPrintable(QStringLiteral("row %1: %2").arg(row).arg(seen)));
    }

    // Prints photo row (chosen on the print-type page, the whole page stretched) and checks its
    // quarters on the printed page.
    void checkPrint(int row, int shift) {
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
        w->ComboBox4->setCurrentIndex(row);
        Q_EMIT w->ComboBox4->activated(row);
        w->RadioButton2->click();
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        QCOMPARE(w->PrintIndex, row);
        const int before = lastServerJobId();
        const PrintBoxes boxes = pressPrint(*w, QStringLiteral("&Yes"));
        QVERIFY2(!boxes.report.shown, qPrintable(boxes.report.text));
        QVERIFY(waitForIdleServer());
        const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
        QCOMPARE(done.size(), 1);
        const QString pdf = pdfOfJob(done[0].id);
        const QImage page = rasterise(pdf, 20);
        QFile::remove(pdf);
        QVERIFY(!page.isNull());
        // The photo covers the printable area; its quarters are where they are on the photo.
        QRect covered;
        for (int q = 0; q < 4; ++q)
            covered |= colourBox(page, quarterColours[q]);
        QString seen;
        QVERIFY2(showsQuarters(page, covered, shift, &seen),
                 qPrintable(QStringLiteral("row %1: %2").arg(row).arg(seen)));
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY2(server->answers(), qPrintable(server->errorLog()));
    }
    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        // Every photo's pixels went with the window.
        const pixelstore::Usage u = pixelstore::usage();
        QCOMPARE(u.fileBlocks + u.memoryBlocks, 0);
    }

    void photosBeyondTheCapAreAllKept() {
        constexpr int count = 120;
        const QStringList files = makePhotos(photoDir.path(), count);
        QCOMPARE(files.size(), count);
        // The photos' pixels go to the disk of the cache folder: it must have room for them.
        QString folder = pixelstore::cacheFolder();
        while (!QFileInfo::exists(folder))
            folder = QFileInfo(folder).path();
        const QStorageInfo disk(folder);
        // (and beside them the 2 GiB, or a tenth of the disk, that the store leaves to others)
        const qint64 needed = qint64(count) * photoW * photoH * 3 +
                              std::max(2048 * MiB, disk.bytesTotal() / 10) + 1024 * MiB;
        if (disk.bytesAvailable() < needed)
            SKIP_OR_FAIL(QStringLiteral("the disk of %1 has %2 MiB free; the photos need %3 MiB")
                             .arg(folder)
                             .arg(disk.bytesAvailable() / MiB)
                             .arg(needed / MiB));
        MemoryGroup group(2048 * MiB);
        if (!group.ok())
            SKIP_OR_FAIL(group.error());
        QVERIFY(group.enter());
        w = std::make_unique<TFMain>();
        w->show();
        EventGap gap;
        gap.start();
        QElapsedTimer clock;
        clock.start();
        const BoxSeen report = add(files);
        gap.stop();
        qInfo("%d photos (%.0f MiB of pixels) added in %.1f s under a cap of 2 GiB; the group's "
              "peak %.0f MiB; the window's longest time without events %.0f ms",
              count, double(count) * photoW * photoH * 3 / MiB, clock.nsecsElapsed() / 1e9,
              double(group.peak()) / MiB, gap.longestMs());
        QVERIFY2(!report.shown, qPrintable(report.text));
        QCOMPARE(w->ListView1->count(), count);
        QCOMPARE(w->PhotoBitmaps.count(), count);
        QCOMPARE(group.oomKills(), 0);
        // The first photos in memory while it had room to spare, the rest in the file.
        const pixelstore::Usage u = pixelstore::usage();
        qInfo("in the file %d photos, in memory %d", u.fileBlocks, u.memoryBlocks);
        QCOMPARE(u.fileBlocks + u.memoryBlocks, count);
        QVERIFY(u.fileBlocks >= count / 2);
        QVERIFY(u.memoryBytes <= 1024 * MiB);
        // The pixels have been written out (no more than the cap is in memory), and those
        // of a photo that is hardly in memory come back with the preview as well as any.
        double inMemory = 0;
        int leastThere = 0;
        double least = 2;
        for (int i = 0; i < count; ++i) {
            const double share = residentShare(w->PhotoBitmaps[i]->image());
            QVERIFY(share >= 0);
            inMemory += share;
            if (share < least) {
                least = share;
                leastThere = i;
            }
        }
        qInfo("in memory: %.0f %% of the pixels in all, %.0f %% of the first photo's, %.0f %% of "
              "photo %d's",
              inMemory / count * 100, residentShare(w->PhotoBitmaps[0]->image()) * 100, least * 100,
              leastThere);
        const double pixelBytes = double(photoW) * photoH * 3;
        QVERIFY(inMemory * pixelBytes <= 2048.0 * MiB);
        QVERIFY(least < 0.1);
        checkPreview(leastThere, leastThere == 0 ? 0 : leastThere == count - 1 ? 2 : 1);
        checkPreview(0, 0);
        checkPreview(count - 1, 2);
        checkPrint(0, 0);
        checkPrint(count - 1, 2);
        QCOMPARE(group.oomKills(), 0);
        w.reset();
        group.leave();
    }

    void fullDiskRefusesTheNextPhoto() {
        constexpr int count = 10;
        QTemporaryDir dir;
        const QStringList files = makePhotos(dir.path(), count);
        QCOMPARE(files.size(), count);
        // Room for a few photos on the disk beside the 2 GiB it keeps for other programs...
        SmallDisk disk(2048 * MiB + 200 * MiB);
        if (!disk.ok())
            SKIP_OR_FAIL(disk.error());
        const CacheHome cache(disk.path());
        // ...and, in memory, for none beside what the store keeps back for the rest (a cap this
        // small keeps back 256 MiB).
        MemoryGroup group(256 * MiB + 24 * MiB);
        if (!group.ok())
            SKIP_OR_FAIL(group.error());
        QVERIFY(group.enter());
        w = std::make_unique<TFMain>();
        w->show();
        QVERIFY2(pixelstore::memoryRoom() < qint64(photoW) * photoH * 3,
                 qPrintable(QString::number(pixelstore::memoryRoom() / MiB)));
        const BoxSeen report = add(files);
        const int kept = w->ListView1->count();
        qInfo("kept %d photos; memory room left %lld MiB", kept, pixelstore::memoryRoom() / MiB);
        QVERIFY(report.shown);
        QCOMPARE(report.text, QStringLiteral("Not enough memory for a bitmap of %1 x %2 pixels.")
                                  .arg(photoW)
                                  .arg(photoH));
        QVERIFY2(kept >= 2 && kept < count, qPrintable(QString::number(kept)));
        // The photos before the refused one stay, in order, each with its own pixels.
        QCOMPARE(w->PhotoBitmaps.count(), kept);
        for (int i = 0; i < kept; ++i)
            QCOMPARE(w->PhotoPaths[i], files[i]);
        QCOMPARE(pixelstore::usage().fileBlocks, kept);
        checkPreview(0, 0);
        checkPreview(kept - 1, 1);
        QCOMPARE(group.oomKills(), 0);
        w.reset();
        group.leave();
    }
};

// Under AddressSanitizer, what the suite frees is held back (the quarantine) and counts in the
// control group: kept small, so the small cap of the full-disk test is the program's alone.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

int main(int argc, char** argv) {
    return runWithLoopbackServer<TstMemoryCapCups>(
        argc, argv, server, jobIdsApart(9000000), {queue},
        {QStringLiteral("Resolution=300dpi"), QStringLiteral("PageSize=A4")});
}

#include "tst_memorycap_cups.moc"
