// A job that cannot be made whole is reported and never sent: the temporary folder that holds
// the job's spool file is full or read-only, or the photo's pixels for the page cannot be
// allocated. Each time the user sees why, the print server gets no job, the photo stays in the
// store, and printing works again once the cause is gone. A photo far larger than the page prints
// without ever being turned into colour pixels whole.
//
// The test runs in a mount namespace of its own, where it mounts small file systems for the
// temporary folder, and limits its own address space. Its print server is a cupsd of its own.
// Needs root.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/Cursor.h"
#include "support/TestSupport.h"
#include "tst_ownserver.h"
#include "tst_printing.h"
#include "tst_store.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

#include <cstring>
#include <malloc.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString queue = QStringLiteral("failures-pdf");
const QString jobTitle = QStringLiteral("Corvane Job");

OwnPrintServer* server = nullptr;
bool ownMounts = false; // whether the test could take a mount namespace of its own

// Noise: its pixels do not compress, so its job takes room in the spool folder.
QImage noisePhoto(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        for (int i = 0; i < w * 3; ++i)
            line[i] = uchar(random.bounded(256));
    }
    return image;
}

// A one-bit photo, its left half black and its right half white.
QImage halfBlackPhoto(int w, int h) {
    QImage image(w, h, QImage::Format_Mono);
    if (image.isNull())
        return image;
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    for (int y = 0; y < h; ++y)
        std::memset(image.scanLine(y), 0, std::size_t(w / 2 / 8));
    return image;
}

// The address space this process has mapped, in bytes.
qint64 addressSpace() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

// An address-space limit means nothing to a build with AddressSanitizer, which maps terabytes
// of shadow memory up front. The tests that need one are skipped there, even in CI (whose normal
// build runs them): no machine can give that build the limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool limitsAddressSpace = false;
#else
constexpr bool limitsAddressSpace = true;
#endif

// Holds the address space of the process to what it has now plus some room, until it goes.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 room) {
        getrlimit(RLIMIT_AS, &before_);
        rlimit limit = before_;
        limit.rlim_cur = rlim_t(addressSpace() + room);
        ok_ = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &before_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit before_{};
    bool ok_ = false;
};

// A small file system of its own for the temporary folder, mounted in the test's namespace and
// named by TMPDIR until it goes.
class SpoolFolder {
public:
    SpoolFolder(const QString& options) {
        path_ = dir_.path() + QStringLiteral("/tmp");
        QDir().mkpath(path_);
        mounted_ = ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0,
                           options.toLatin1().constData()) == 0;
        if (!mounted_)
            error_ = QString::fromLocal8Bit(std::strerror(errno));
        before_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(path_));
    }
    ~SpoolFolder() {
        qputenv("TMPDIR", before_);
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    SpoolFolder(const SpoolFolder&) = delete;
    SpoolFolder& operator=(const SpoolFolder&) = delete;
    bool mounted() const { return mounted_; }
    QString error() const { return error_; }
    QStringList files() const {
        return QDir(path_).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
    QString path_;
    QByteArray before_;
    bool mounted_ = false;
    QString error_;
};

} // namespace

class TstPrintFailuresCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    QList<int> printed;

    // A window with one photo, on the print-options page with "Maximum size (center)".
    void openWith(const QImage& photo, int bitsPerPixel) {
        w = std::make_unique<TFMain>();
        w->show();
        w->JvWizard1->pressButton(bkNext);
        Bitmap* bitmap = w->PhotoBitmaps.appendNew();
        bitmap->setImage(photo, bitsPerPixel);
        w->PhotoPaths.append(QStringLiteral("/photos/photo.bmp"));
        const int row = w->ListView1->appendRow(QStringLiteral("photo.bmp"));
        w->ListView1->appendSubItem(row, PhotoSizeText(*bitmap));
        w->JvWizardInteriorPage1->setButtonEnabled(bkNext, true);
        w->JvWizard1->pressButton(bkNext);
        w->RadioButton1->click();
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        QCOMPARE(w->ComboBox1->currentText(), queue);
    }

    // Presses "Print..." and answers Yes; returns the error report that followed, when one is
    // expected (read and closed).
    BoxSeen printWithYes(bool reportExpected) {
        BoxSeen report;
        auto reportAnswer = std::make_shared<ModalAnswer>();
        const auto answer = whenModal([&, reportExpected](QWidget* modal) {
            if (reportExpected)
                *reportAnswer = answerBox(QStringLiteral("OK"), &report);
            pressBoxButton(qobject_cast<QMessageBox*>(modal), QStringLiteral("&Yes"));
        });
        w->Button9->click();
        [&] { QVERIFY(waitForPrintJob(*w)); }();
        return report;
    }

    // After a failure: the report said why, nothing reached the server, the photo is still in
    // the store, no job is open and the cursor is normal.
    void checkReportedAndNothingSent(const BoxSeen& report, const QString& message, int jobsBefore,
                                     QSize photoSize) {
        QVERIFY(report.shown);
        QCOMPARE(report.title, QStringLiteral("Corvane"));
        QCOMPARE(report.icon, QMessageBox::Critical);
        QCOMPARE(report.text, message);
        QCOMPARE(lastServerJobId(), jobsBefore);
        QVERIFY(serverJobs(true).isEmpty());
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        QCOMPARE(storeMismatch(*w), QString());
        QCOMPARE(w->PhotoBitmaps.count(), 1);
        QCOMPARE(w->PhotoBitmaps[0]->image().size(), photoSize);
        QVERIFY(!Printer::instance().printing());
        QCOMPARE(screenCursor(), ScreenCursor::Default);
    }

    // Prints with Yes, expecting no report; the one job completed, and its PDF.
    QString printOneJob() {
        const int before = lastServerJobId();
        const BoxSeen report = printWithYes(false);
        [&] { QVERIFY2(!report.shown, qPrintable(report.text)); }();
        [&] { QVERIFY(waitForIdleServer()); }();
        const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
        [&] { QCOMPARE(done.size(), 1); }();
        if (done.isEmpty())
            return {};
        printed.append(done[0].id);
        return pdfOfJob(done[0].id);
    }

private Q_SLOTS:
    void initTestCase() { initApplication(); }
    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        QVERIFY(server->admin(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}));
        removePdfsOfJobs(printed);
    }

    void spoolFolderFails_data();
    void spoolFolderFails();
    void photoWhosePiecesCannotBeAllocated();
    void photoLargerThanMemoryInColourPrints();
};

void TstPrintFailuresCups::spoolFolderFails_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("message");
    // The job's file is made, and the folder fills while it is written.
    QTest::newRow("folder fills up")
        << QStringLiteral("size=64k,mode=1777")
        << QStringLiteral("Cannot write the spool file of the job: No space left on device.");
    // The job's file cannot even be made.
    QTest::newRow("folder read-only")
        << QStringLiteral("ro,size=64k,mode=1777")
        << QStringLiteral("Cannot create the spool file of the job: Read-only file system.");
}

void TstPrintFailuresCups::spoolFolderFails() {
    QFETCH(QString, options);
    QFETCH(QString, message);
    if (!ownMounts)
        SKIP_OR_FAIL("no mount namespace of the test's own here (it needs root)");
    const QImage photo = noisePhoto(600, 400);
    openWith(photo, 24);
    {
        SpoolFolder folder(options);
        QVERIFY2(folder.mounted(), qPrintable(folder.error()));
        const int before = lastServerJobId();
        const BoxSeen report = printWithYes(true);
        checkReportedAndNothingSent(report, message, before, photo.size());
        // Nothing of the job is left behind in the folder.
        QCOMPARE(folder.files(), QStringList());
    }
    // The folder has room again: the same photo prints.
    const QString pdf = printOneJob();
    QCOMPARE(pdfPageCount(pdf), 1);
}

void TstPrintFailuresCups::photoWhosePiecesCannotBeAllocated() {
    if (!limitsAddressSpace)
        QSKIP("no address-space limit under AddressSanitizer");
    // A one-bit photo of 24000 x 24000 pixels (70 MB); in colour it would take 2.3 GB.
    const QImage photo = halfBlackPhoto(24000, 24000);
    QVERIFY(!photo.isNull());
    openWith(photo, 1);
    // The photo fits the page's width: its pixels for the page are a square of that width.
    const int side = w->Label15->text().section(QLatin1Char(' '), 0, 0).toInt();
    QVERIFY(side > 1000);
    const int before = lastServerJobId();
    BoxSeen report;
    {
        // Room for everything but those pixels (4 bytes each).
        AddressSpaceLimit limit(qint64(side) * side * 4 / 2);
        QVERIFY(limit.ok());
        report = printWithYes(true);
    }
    checkReportedAndNothingSent(
        report, QStringLiteral("Not enough memory for a bitmap of %1 x %1 pixels.").arg(side),
        before, photo.size());
    // With the room back, the photo prints.
    QVERIFY(!printOneJob().isEmpty());
}

void TstPrintFailuresCups::photoLargerThanMemoryInColourPrints() {
    if (!limitsAddressSpace)
        QSKIP("no address-space limit under AddressSanitizer");
    const QImage photo = halfBlackPhoto(24000, 24000);
    QVERIFY(!photo.isNull());
    openWith(photo, 1);
    QString pdf;
    {
        // A few hundred megabytes: plenty for the page, far from the 2.3 GB of the whole photo
        // in colour.
        AddressSpaceLimit limit(qint64(400) << 20);
        QVERIFY(limit.ok());
        pdf = printOneJob();
    }
    QVERIFY(!pdf.isEmpty());
    // The page at 30 dpi (2479 device pixels across at 300 dpi: 248): the photo's square fills
    // the width, centred down the page; its left half black, its right half white.
    const QImage page = rasterise(pdf, 30);
    QVERIFY(!page.isNull());
    const QRect black = colourBox(page, QColor(0, 0, 0), 60);
    const int centreY = page.height() / 2;
    QVERIFY2(std::abs(black.left()) <= 2, qPrintable(boxText(black)));
    QVERIFY2(std::abs(black.right() + 1 - page.width() / 2) <= 2, qPrintable(boxText(black)));
    QVERIFY2(std::abs(black.height() - page.width()) <= 3, qPrintable(boxText(black)));
    QVERIFY2(std::abs(black.center().y() - centreY) <= 2, qPrintable(boxText(black)));
    const QColor right = page.pixelColor(page.width() * 3 / 4, centreY);
    QVERIFY2(right.red() > 240 && right.green() > 240 && right.blue() > 240,
             qPrintable(right.name()));
}

int main(int argc, char** argv) {
    // The address-space limits measure room from what the process has mapped. Every thread that
    // allocates (the print job's thread, and the printer object's questions to the print server)
    // would get a malloc arena of its own, mapped in reserve, which other threads take up when
    // their own allocation fails: room the limits do not count. One arena for every thread keeps
    // them true.
    mallopt(M_ARENA_MAX, 1);
    // A mount namespace of the test's own, taken while it has a single thread: what it mounts
    // there is seen by nothing else and goes with it.
    ownMounts = ::unshare(CLONE_NEWNS) == 0 &&
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return runWithOwnServer<TstPrintFailuresCups>(argc, argv, server, queue, jobIdsApart(3000000));
}

#include "tst_printfailures_cups.moc"
