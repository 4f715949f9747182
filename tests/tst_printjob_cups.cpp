// Printing through the real CUPS server: the window is driven to the print-options page, "Print..."
// is answered, and the job the server completed and the PDF its cups-pdf queue wrote are read.
// The queue is the suite's own on the machine's server, made as scripts/start-cups makes its PDF
// queue and removed at the end: other programs print on that server at the same time, and only
// this run prints on its queue, so the jobs there are this run's. Chosen by name in the printer
// box, it prints A4 at 300 dots per inch; its A4 is 595 x 842 points, a page of 2479 x 3508 device
// pixels, 3508 x 2479 in landscape.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/Errors.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/Cursor.h"
#include "print/PrintJob.h"
#include "support/EventGap.h"
#include "support/TestSupport.h"
#include "tst_printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString jobTitle = QStringLiteral("Corvane Job");
// The suite's queue, and queues that it removes while the program has them, named after the run.
const QString queue = QStringLiteral("corvane-printjob-%1").arg(getpid());
const QString goneQueue = QStringLiteral("corvane-gone-%1").arg(getpid());
const QString goneOpenQueue = QStringLiteral("corvane-gone-open-%1").arg(getpid());
const QString question = QStringLiteral("Do you want to print the image with theses settings ?");
constexpr int rasterDpi = 30;  // a tenth of the printer's 300
constexpr int rasterSlack = 2; // pixels of the raster, for edges the rasterising blurs

} // namespace

class TstPrintJobCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    QTemporaryDir photoDir;
    QList<int> printed; // jobs whose PDF is removed after the test

    // A new window with the given photos in its store, on the photo page.
    void openWindow(const QList<QImage>& photos) {
        w = std::make_unique<TFMain>();
        w->show();
        for (int i = 0; i < photos.size(); ++i)
            putPhoto(*w, photoDir.filePath(QStringLiteral("photo%1.bmp").arg(i)), photos[i]);
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
    }

    // From the photo page to the print-options page with a print type (0 maximum size, 1 full
    // page, 2 custom dimensions); the suite's queue is chosen in the printer box there.
    void walkToOptions(int printType) {
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
        QRadioButton* types[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3};
        types[printType]->click();
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        // The box lists every printer once the page is on the screen.
        QTRY_VERIFY(choosePrinterIn(*w, queue));
        QCOMPARE(Printer::instance().printerName(), queue);
    }

    static void setCustom(SpinEdit* field, QComboBox* unitBox, double value, int unit) {
        field->Tag = unit;
        unitBox->setCurrentIndex(unit);
        field->setValue(value);
    }

    // Presses "Print..." and answers the confirmation; a later box (the error report) is read
    // into *report and closed with OK. Nothing is left waiting for boxes afterwards.
    void pressPrint(const QString& answer, BoxSeen* confirmation = nullptr,
                    BoxSeen* report = nullptr, ScreenCursor* cursorDuringQuestion = nullptr) {
        const PrintBoxes seen = test::pressPrint(*w, answer, [&] {
            if (cursorDuringQuestion)
                *cursorDuringQuestion = screenCursor();
        });
        if (confirmation)
            *confirmation = seen.confirmation;
        if (report && seen.report.shown)
            *report = seen.report;
    }

    // Prints with Yes and returns the one job that completed, checking that it is the only one.
    ServerJob printOneJob() {
        const int before = lastServerJobId(queue);
        BoxSeen report;
        pressPrint(QStringLiteral("&Yes"), nullptr, &report);
        [&] { QVERIFY2(!report.shown, qPrintable(report.text)); }();
        [&] { QVERIFY(waitForIdleServer(queue)); }();
        const QList<ServerJob> done = completedJobsAfter(before, jobTitle, queue);
        [&] { QCOMPARE(done.size(), 1); }();
        [&] { QCOMPARE(lastServerJobId(queue), done.value(0).id); }();
        printed.append(done.value(0).id);
        return done.value(0);
    }

    // The page of a job's PDF, rasterised; the PDF must hold exactly one page.
    QImage pageOfJob(const ServerJob& job) {
        const QString pdf = pdfOfJob(job.id);
        [&] {
            QVERIFY2(
                !pdf.isEmpty(),
                qPrintable(QStringLiteral("no PDF of job %1 in %2").arg(job.id).arg(pdfFolder())));
        }();
        if (pdf.isEmpty())
            return {};
        [&] { QCOMPARE(pdfPageCount(pdf), 1); }();
        return rasterise(pdf, rasterDpi);
    }

    // Checks that the sheet shows the four quarters of the photo stretched into target (device
    // pixels at 300 dots per inch on the page), cut at the page's edges. A landscape page comes
    // out as the printer prints it: on the portrait sheet, turned a quarter counter-clockwise.
    // The colours are looked for within area of the sheet (all of it when empty).
    static void checkQuarters(const QImage& sheet, const QRect& target, bool landscape,
                              const QRect& area = QRect()) {
        const QSizeF page = landscape ? QSizeF(3508, 2479) : QSizeF(2479, 3508);
        const QRectF pageRect(QPointF(0, 0), page);
        QVERIFY2(
            std::abs(sheet.width() - 2479 * rasterDpi / 300) <= 1 &&
                std::abs(sheet.height() - 3508 * rasterDpi / 300) <= 1,
            qPrintable(QStringLiteral("sheet %1 x %2").arg(sheet.width()).arg(sheet.height())));
        const double midX = target.left() + target.width() / 2.0;
        const double midY = target.top() + target.height() / 2.0;
        const double right = target.left() + target.width();
        const double bottom = target.top() + target.height();
        const QRectF quarters[4] = {
            QRectF(QPointF(target.left(), target.top()), QPointF(midX, midY)),
            QRectF(QPointF(midX, target.top()), QPointF(right, midY)),
            QRectF(QPointF(target.left(), midY), QPointF(midX, bottom)),
            QRectF(QPointF(midX, midY), QPointF(right, bottom))};
        const double scale = double(rasterDpi) / 300.0;
        for (int q = 0; q < 4; ++q) {
            QRectF onSheet = quarters[q].intersected(pageRect);
            if (landscape)
                onSheet = QRectF(onSheet.top(), page.width() - onSheet.right(), onSheet.height(),
                                 onSheet.width());
            const QRect expected(
                QPoint(qRound(onSheet.left() * scale), qRound(onSheet.top() * scale)),
                QPoint(qRound(onSheet.right() * scale) - 1, qRound(onSheet.bottom() * scale) - 1));
            const QRect found =
                area.isEmpty()
                    ? colourBox(sheet, quarterColours[q])
                    : colourBox(sheet.copy(area), quarterColours[q]).translated(area.topLeft());
            QVERIFY2(nearlySame(found, expected, rasterSlack),
                     qPrintable(QStringLiteral("quarter %1: found %2, expected %3")
                                    .arg(q)
                                    .arg(boxText(found), boxText(expected))));
        }
    }

private Q_SLOTS:
    void initTestCase() {
        // Made before anything asks for the printers, with the options scripts/start-cups gives
        // its queue (its files named after the title, the job's number appended).
        QVERIFY(addPdfQueue(queue));
        int code = -1;
        const QString said = runTool(QStringLiteral("lpadmin"),
                                     {QStringLiteral("-p"), queue, QStringLiteral("-o"),
                                      QStringLiteral("TitlePref=1"), QStringLiteral("-o"),
                                      QStringLiteral("Label=2")},
                                     &code);
        QVERIFY2(code == 0, qPrintable(said));
        initApplication();
        QVERIFY(waitForIdleServer(queue));
    }
    void cleanupTestCase() {
        removeQueue(queue);
        removeQueue(goneQueue);
        removeQueue(goneOpenQueue);
    }
    void cleanup() {
        w.reset();
        removePdfsOfJobs(printed);
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        QVERIFY(!Printer::instance().printing());
        // Every test starts on the suite's queue in portrait.
        Printer& printer = Printer::instance();
        const int index = int(printer.printers().indexOf(queue));
        QVERIFY(index >= 0);
        printer.setPrinterIndex(index);
        // (Choosing the printer that is current already keeps its settings.)
        Printer::instance().setOrientation(Orientation::Portrait);
    }

    void photoLandsWhereItsTypeSays_data();
    void photoLandsWhereItsTypeSays();
    void anythingButYesSendsNothing_data();
    void anythingButYesSendsNothing();
    void twoPressesGiveTwoIdenticalJobs();
    void eachPhotoOfTheWalkPrintsItself();
    void failureAfterTheJobBeganLeavesNoJob();
    void secondJobWhileOneIsOpenIsRefused();
    void queueRemovedAfterThePanelWasFilled();
    void jobOpenWhileThePrinterIsGone();
    void photoFileAddedThroughTheDialogPrints();
    void tileSheetPrintsAsOnePhoto();
    void largePhotoPageDrawnBesideTheWindow();
};

void TstPrintJobCups::photoLandsWhereItsTypeSays_data() {
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<int>("printType");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("customWidth");
    QTest::addColumn<int>("widthUnit");
    QTest::addColumn<double>("customHeight");
    QTest::addColumn<int>("heightUnit");
    QTest::addColumn<QRect>("target");

    // 3:2 fitted across the width: 2479 / 1.5 = 1652.7, truncated.
    QTest::newRow("maximum size, centred") << QSize(300, 200) << 0 << true << false << 1.0 << 0
                                           << 1.0 << 0 << QRect(0, 928, 2479, 1652);
    QTest::newRow("maximum size, not centred") << QSize(300, 200) << 0 << false << false << 1.0 << 0
                                               << 1.0 << 0 << QRect(0, 0, 2479, 1652);
    QTest::newRow("maximum size, tall photo, centred")
        << QSize(200, 300) << 0 << true << false << 1.0 << 0 << 1.0 << 0
        << QRect(70, 0, 2338, 3508);
    QTest::newRow("maximum size, landscape, centred")
        << QSize(300, 200) << 0 << true << true << 1.0 << 0 << 1.0 << 0 << QRect(0, 70, 3508, 2338);
    QTest::newRow("full page, centred")
        << QSize(300, 200) << 1 << true << false << 1.0 << 0 << 1.0 << 0 << QRect(0, 0, 2479, 3508);
    QTest::newRow("full page, landscape, not centred")
        << QSize(300, 200) << 1 << false << true << 1.0 << 0 << 1.0 << 0 << QRect(0, 0, 3508, 2479);
    QTest::newRow("custom 4 x 6 inches, centred") << QSize(300, 200) << 2 << true << false << 4.0
                                                  << 0 << 6.0 << 0 << QRect(639, 854, 1200, 1800);
    // 10 cm = 1181.1 pixels, 5 cm = 590.55 pixels.
    QTest::newRow("custom 10 x 5 cms, landscape, not centred")
        << QSize(300, 200) << 2 << false << true << 10.0 << 1 << 5.0 << 1 << QRect(0, 0, 1181, 591);
    // 3000 x 4200 pixels on 2479 x 3508: the page shows the middle of the photo.
    QTest::newRow("custom larger than the page, centred")
        << QSize(300, 200) << 2 << true << false << 10.0 << 0 << 14.0 << 0
        << QRect(-260, -346, 3000, 4200);
}

void TstPrintJobCups::photoLandsWhereItsTypeSays() {
    QFETCH(QSize, photo);
    QFETCH(int, printType);
    QFETCH(bool, center);
    QFETCH(bool, landscape);
    QFETCH(double, customWidth);
    QFETCH(int, widthUnit);
    QFETCH(double, customHeight);
    QFETCH(int, heightUnit);
    QFETCH(QRect, target);

    openWindow({quartersPhoto(photo.width(), photo.height())});
    walkToOptions(printType);
    (landscape ? w->RadioButton5 : w->RadioButton4)->click();
    w->CheckBox2->setChecked(center);
    setCustom(w->JvSpinEdit5, w->ComboBox2, customWidth, widthUnit);
    setCustom(w->JvSpinEdit6, w->ComboBox3, customHeight, heightUnit);

    const ServerJob job = printOneJob();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(job.printer, queue);
    const QImage page = pageOfJob(job);
    if (QTest::currentTestFailed())
        return;
    checkQuarters(page, target, landscape);
}

void TstPrintJobCups::anythingButYesSendsNothing_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("No") << QStringLiteral("&No");
    QTest::newRow("Escape") << QStringLiteral("<Esc>");
    QTest::newRow("closed by its title bar") << QStringLiteral("<Close>");
}

void TstPrintJobCups::anythingButYesSendsNothing() {
    QFETCH(QString, answer);
    openWindow({quartersPhoto(30, 20)});
    walkToOptions(0);
    const int before = lastServerJobId(queue);
    BoxSeen confirmation;
    BoxSeen report;
    ScreenCursor during = ScreenCursor::HourGlass;
    pressPrint(answer, &confirmation, &report, &during);
    QVERIFY(confirmation.shown);
    QCOMPARE(confirmation.title, QStringLiteral("Confirm"));
    QCOMPARE(confirmation.text, question);
    QCOMPARE(confirmation.icon, QMessageBox::Question);
    QCOMPARE(confirmation.buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
    QCOMPARE(during, ScreenCursor::Default);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY(waitForIdleServer(queue)); // a job sent by mistake would show once the server is idle
    QVERIFY(!report.shown);
    QCOMPARE(lastServerJobId(queue), before);
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
}

void TstPrintJobCups::twoPressesGiveTwoIdenticalJobs() {
    openWindow({quartersPhoto(400, 300)});
    walkToOptions(0);
    w->RadioButton5->click();
    const ServerJob first = printOneJob();
    // The job leaves the printer's settings and the wizard as they were.
    QCOMPARE(Printer::instance().orientation(), Orientation::Landscape);
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    const ServerJob second = printOneJob();
    QVERIFY(second.id > first.id);
    const QImage a = pageOfJob(first);
    const QImage b = pageOfJob(second);
    QVERIFY(!a.isNull());
    QCOMPARE(a, b);
    // 4:3 on 3508 x 2479: the height limits, 2479 x 4/3 = 3305.3 wide.
    checkQuarters(b, QRect(101, 0, 3305, 2479), true);
}

void TstPrintJobCups::eachPhotoOfTheWalkPrintsItself() {
    // The second photo has its colours turned by one quarter.
    openWindow({quartersPhoto(300, 200, 0), quartersPhoto(300, 200, 1)});
    walkToOptions(0);
    const ServerJob first = printOneJob();
    w->JvWizard1->pressButton(bkNext); // the print-type page for the second photo
    QCOMPARE(w->PrintIndex, 1);
    w->JvWizard1->pressButton(bkNext);
    const ServerJob second = printOneJob();
    const QImage a = pageOfJob(first);
    const QImage b = pageOfJob(second);
    const QRect target(0, 928, 2479, 1652);
    checkQuarters(a, target, false);
    // The second photo's top-left quarter is green: where the first had red, it has green.
    QVERIFY(nearlySame(colourBox(b, quarterColours[1]), colourBox(a, quarterColours[0]), 1));
    QVERIFY(nearlySame(colourBox(b, quarterColours[0]), colourBox(a, quarterColours[3]), 1));
}

void TstPrintJobCups::failureAfterTheJobBeganLeavesNoJob() {
    openWindow({quartersPhoto(30, 20)});
    walkToOptions(0);
    // No photo at this index: the failure comes after the job has begun.
    w->PrintIndex = 7;
    const int before = lastServerJobId(queue);
    BoxSeen report;
    pressPrint(QStringLiteral("&Yes"), nullptr, &report);
    QVERIFY(report.shown);
    QCOMPARE(report.title, QStringLiteral("Corvane"));
    QCOMPARE(report.text, QStringLiteral("List index out of bounds (7)"));
    QVERIFY(!Printer::instance().printing());
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY(waitForIdleServer(queue));
    QCOMPARE(lastServerJobId(queue), before);
    // The program goes on: the right photo prints.
    w->PrintIndex = 0;
    printOneJob();
}

void TstPrintJobCups::secondJobWhileOneIsOpenIsRefused() {
    openWindow({quartersPhoto(30, 20)});
    walkToOptions(0);
    const int before = lastServerJobId(queue);
    Printer& printer = Printer::instance();
    printer.setTitle(QStringLiteral("Open job"));
    printer.beginJob();
    QVERIFY(printer.printing());
    try {
        printer.beginJob();
        QFAIL("a second job began");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Printing in progress"));
    }
    BoxSeen report;
    pressPrint(QStringLiteral("&Yes"), nullptr, &report);
    QVERIFY(report.shown);
    QCOMPARE(report.text, QStringLiteral("Printing in progress."));
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    // The open job is not disturbed; abandoning it sends nothing.
    QVERIFY(printer.printing());
    printer.abort();
    QVERIFY(!printer.printing());
    QVERIFY(waitForIdleServer(queue));
    QCOMPARE(lastServerJobId(queue), before);
}

void TstPrintJobCups::queueRemovedAfterThePanelWasFilled() {
    const QString gone = goneQueue;
    QVERIFY(addPdfQueue(gone));
    openWindow({quartersPhoto(30, 20)});
    walkToOptions(0);
    // The printers are listed once the page is on the screen.
    QTRY_VERIFY(w->ComboBox1->findText(gone) >= 0);
    const int goneIndex = w->ComboBox1->findText(gone);
    w->ComboBox1->setCurrentIndex(goneIndex);
    Q_EMIT w->ComboBox1->activated(goneIndex);
    QCOMPARE(Printer::instance().printerName(), gone);
    removeQueue(gone);

    const int before = lastServerJobId(queue);
    BoxSeen report;
    pressPrint(QStringLiteral("&Yes"), nullptr, &report);
    QVERIFY(report.shown);
    QCOMPARE(report.text, QStringLiteral("Printer selected is not valid."));
    QVERIFY(!Printer::instance().printing());
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY(waitForIdleServer(queue));
    QCOMPARE(lastServerJobId(queue), before);

    // The program goes on: another printer chosen, the photo prints there.
    QVERIFY(choosePrinterIn(*w, queue));
    const ServerJob job = printOneJob();
    QCOMPARE(job.printer, queue);
}

// The printer is read before the job begins: with a job still open and the printer gone, the
// report says the printer is not valid, not that a job is in progress.
void TstPrintJobCups::jobOpenWhileThePrinterIsGone() {
    const QString gone = goneOpenQueue;
    QVERIFY(addPdfQueue(gone));
    openWindow({quartersPhoto(30, 20)});
    walkToOptions(0);
    // The printers are listed once the page is on the screen.
    QTRY_VERIFY(w->ComboBox1->findText(gone) >= 0);
    QVERIFY(choosePrinterIn(*w, gone));
    Printer& printer = Printer::instance();
    printer.beginJob();
    QVERIFY(printer.printing());
    removeQueue(gone);
    const int before = lastServerJobId(queue);
    BoxSeen report;
    pressPrint(QStringLiteral("&Yes"), nullptr, &report);
    QVERIFY(report.shown);
    QCOMPARE(report.text, QStringLiteral("Printer selected is not valid."));
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    // The open job is not disturbed; abandoning it sends nothing.
    QVERIFY(printer.printing());
    printer.abort();
    QVERIFY(waitForIdleServer(queue));
    QCOMPARE(lastServerJobId(queue), before);
}

void TstPrintJobCups::photoFileAddedThroughTheDialogPrints() {
    // A JPEG file chosen in the open dialog as a user does: decoded, listed and printed.
    const QString path = photoDir.filePath(QStringLiteral("beach.jpg"));
    QVERIFY(quartersPhoto(600, 400).save(path, "JPEG", 95));
    openWindow({});
    const auto answer = whenModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QFileInfo(path).fileName());
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Open)
            ->click();
    });
    w->Button1->click();
    QCOMPARE(w->ListView1->count(), 1);
    QCOMPARE(w->ListView1->caption(0), QStringLiteral("beach.jpg"));
    QCOMPARE(w->PhotoBitmaps[0]->width(), 600);
    walkToOptions(0);
    QCOMPARE(w->Label26->text(), QStringLiteral("beach.jpg :"));
    const ServerJob job = printOneJob();
    checkQuarters(pageOfJob(job), QRect(0, 928, 2479, 1652), false);
}

// A tile sheet is printed as one photo: the whole sheet, copies and white margin, stretched over
// the page by "Full page stretching".
void TstPrintJobCups::tileSheetPrintsAsOnePhoto() {
    openWindow({quartersPhoto(400, 300)});
    w->ListView1->selectRow(0);
    w->Button4->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage2);
    w->JvSpinEdit1->setValue(2);   // across
    w->JvSpinEdit2->setValue(1);   // down
    w->JvSpinEdit4->setValue(100); // between columns (its most)
    w->JvSpinEdit3->setValue(0);
    w->Button5->click();
    w->Button6->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage1);
    QCOMPARE(w->ListView1->subItems(0), (QStringList{"900 x 300", "Duplicated"}));
    walkToOptions(1);

    const QImage page = pageOfJob(printOneJob());
    if (QTest::currentTestFailed())
        return;
    // The sheet's 900 pixels of width stretch over the page's 2479: the copies start at sheet
    // x 0 and 500, each 400 wide; the margin is between them.
    const double scale = 2479.0 / 900.0;
    const int rasterWidth = page.width();
    for (int copy = 0; copy < 2; ++copy) {
        const QRect target(qRound(copy * 500 * scale), 0, qRound(400 * scale), 3508);
        const int from = qRound(target.left() * rasterDpi / 300.0) - rasterSlack;
        const int to = qRound((target.left() + target.width()) * rasterDpi / 300.0) + rasterSlack;
        const QRect area(QPoint(std::max(0, from), 0),
                         QPoint(std::min(rasterWidth - 1, to), page.height() - 1));
        checkQuarters(page, target, false, area);
    }
    const int marginX = qRound(450 * scale * rasterDpi / 300.0);
    for (int y = 0; y < page.height(); ++y) {
        const QRgb p = page.pixel(marginX, y); // white, give or take the rasteriser's rounding
        QVERIFY2(qRed(p) >= 245 && qGreen(p) >= 245 && qBlue(p) >= 245,
                 qPrintable(QColor(p).name() + QStringLiteral(" at y %1").arg(y)));
    }
}

// The picture of the page that the confirmation shows is drawn beside the window for a large
// photo (the window's event loop runs meanwhile, under the hourglass), and it is the page as the
// printer object tells it.
void TstPrintJobCups::largePhotoPageDrawnBesideTheWindow() {
    const QImage photo = quartersPhoto(4000, 3000);
    openWindow({photo});
    walkToOptions(0);
    QImage picture;
    const test::StepTicks seen = test::ticksDuring([&] { picture = w->printPreview(); });
    QVERIFY2(seen.besideTicks > 0, "the page's picture was not drawn beside the window");
    QCOMPARE(seen.hourglassTicks, seen.ticks);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    Printer& printer = Printer::instance();
    const Bitmap& bitmap = *w->PhotoBitmaps[0];
    const QImage expected = pagePicture(
        bitmap.image(), bitmap.colourSpace().get(), w->printTarget(bitmap), printer.paperSize(),
        printer.printableOnPaper(), QSize(TFMain::ConfirmPictureSide, TFMain::ConfirmPictureSide));
    QVERIFY(!expected.isNull());
    QCOMPARE(picture, expected);
}

QTEST_MAIN(TstPrintJobCups)
#include "tst_printjob_cups.moc"
