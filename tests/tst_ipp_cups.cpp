// Printing on a driverless IPP Everywhere printer: CUPS's simulator (ippeveprinter) behind a queue
// made from what it reports, on a print server of the test's own. The simulator keeps every page
// it receives as PWG raster; the ink on that page tells where the photo was printed, in the
// printer's own device pixels. Its A4 has margins of 3.4 mm left and right and 6.35 mm top and
// bottom, its Letter 6.35 mm all round; it prints at 600 dots per inch, in grey by default.
//
// Also here: the printer panel's refresh (one question to the server, no listing of every
// printer), a server that stops answering, and the settings kept or reset by choosing a printer.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/Errors.h"
#include "platform/printing/Printer.h"
#include "support/IppEverywhere.h"
#include "support/PwgRaster.h"
#include "support/TestSupport.h"
#include "support/WholeStacks.h"
#include "tst_printing.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

#include <cups/ppd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

LoopbackPrintServer* server = nullptr;
IppEverywherePrinter* simulator = nullptr;

const QString ippQueue = QStringLiteral("ipp-photo");
const QString pdfQueue = QStringLiteral("pdf-colour");
const QString jobTitle = QStringLiteral("Corvane Job");
constexpr double dotsPerMm = 600 / 25.4;
constexpr double slack = 0.5 * dotsPerMm; // half a millimetre on the printer's page

// The printable part of the paper on the raster page, from the margins in millimetres.
QRect printableOnPaper(const QSize& paper, double side, double topBottom) {
    const int l = int(std::lround(side * dotsPerMm));
    const int t = int(std::lround(topBottom * dotsPerMm));
    return QRect(l, t, paper.width() - 2 * l, paper.height() - 2 * t);
}

bool within(int a, double b) {
    return std::abs(a - b) <= slack;
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where libcups in this process reads a queue's description (PPD) from, and the paper it
// names as the default: what to look at when the queue's default is not what the test set.
// (PPDs are deprecated in libcups, but they are what Qt's print device reads.)
QString describedPaper(const QString& queue) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char* file = cupsGetPPD(queue.toUtf8().constData());
#pragma GCC diagnostic pop
    if (!file)
        return QStringLiteral("no description: ") + QString::fromUtf8(cupsLastErrorString());
    const QFileInfo info(QString::fromLocal8Bit(file));
    QString text = info.filePath();
    if (info.isSymLink())
        text += QStringLiteral(" -> ") + info.symLinkTarget();
    QFile f(info.filePath());
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("*DefaultPageSize:"))
                text += QLatin1Char(' ') + QString::fromUtf8(line.trimmed());
    QFile::remove(info.filePath());
    return text;
}

} // namespace

class TstIppCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    QTemporaryDir photoDir;

    QStringList panel() const { return panelLabels(*w); }
    void choosePrinter(const QString& name) {
        QVERIFY2(choosePrinterIn(*w, name), qPrintable(name));
    }
    // A window with one photo, walked to the print-options page with a print type (0 maximum
    // size, 1 full page, 2 custom dimensions), on a printer.
    void openOptions(const QImage& photo, int printType, const QString& printer) {
        w = std::make_unique<TFMain>();
        w->show();
        putPhoto(*w, photoDir.filePath(QStringLiteral("photo.bmp")), photo);
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        w->JvWizard1->pressButton(bkNext);
        QRadioButton* types[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3};
        types[printType]->click();
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        // The list arrives once the page is on the screen.
        QTRY_VERIFY(w->ComboBox1->findText(ippQueue) >= 0 && w->ComboBox1->findText(pdfQueue) >= 0);
        // The printer object outlives the window and the printer keeps what an earlier test set
        // on it: choosing another printer first starts it from its own defaults.
        choosePrinter(printer == ippQueue ? pdfQueue : ippQueue);
        choosePrinter(printer);
        QCOMPARE(Printer::instance().printerName(), printer);
    }
    // Removes a queue that a test made, once the printer object has left it for the PDF queue:
    // the printer object outlives the test, and the next one starts from its printer.
    void removeQueue(const QString& queue) {
        Printer& printer = Printer::instance();
        if (printer.printerName() == queue)
            printer.setPrinterIndex(int(printer.knownPrinters().indexOf(pdfQueue)));
        server->admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
    }
    // Presses "Print..." with Yes; the job the server completed for it.
    int print() {
        const int before = lastServerJobId();
        const BoxSeen report = pressPrint(*w, QStringLiteral("&Yes")).report;
        [&] { QVERIFY2(!report.shown, qPrintable(report.text)); }();
        [&] { QVERIFY(waitForIdleServer()); }();
        const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
        [&] { QCOMPARE(done.size(), 1); }();
        return done.value(0).id;
    }
    // Prints on the simulator; the page it received.
    PwgPage printOnSimulator() {
        const int known = int(simulator->jobFiles().size());
        print();
        const QString file = simulator->waitForJob(known);
        QString error;
        const QList<PwgPage> pages = readPwgRaster(file, &error);
        [&] { QVERIFY2(pages.size() == 1, qPrintable(file + QLatin1Char(' ') + error)); }();
        return pages.value(0);
    }
    // Presses "Printer Settings...", lets `choose` work the printer's properties, accepts them,
    // and accepts or cancels the dialog.
    void inSetupProperties(std::function<void(QDialog*)> choose, bool accept) {
        auto propertiesAnswer = std::make_shared<ModalAnswer>();
        const auto answer = whenModal([=](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            auto* properties = dialog->findChild<QAbstractButton*>(QStringLiteral("properties"));
            QVERIFY(properties);
            // Offered to the user, not only present.
            QVERIFY(properties->isVisibleTo(dialog));
            *propertiesAnswer = whenModal([=](QWidget* open) {
                auto* propertiesDialog = qobject_cast<QDialog*>(open);
                choose(propertiesDialog);
                propertiesDialog->findChild<QDialogButtonBox*>()
                    ->button(QDialogButtonBox::Ok)
                    ->click();
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            });
            properties->click();
        });
        w->Button8->click();
    }
    static void choosePaper(QDialog* properties, QPageSize::PageSizeId id) {
        auto* sizes = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        QVERIFY(sizes);
        for (int i = 0; i < sizes->count(); ++i)
            if (sizes->itemData(i).value<QPageSize>().id() == id) {
                sizes->setCurrentIndex(i);
                return;
            }
        QFAIL("paper not offered");
    }
    static void chooseOption(QDialog* properties, const QString& choice) {
        for (QComboBox* box : properties->findChildren<QComboBox*>())
            if (const int i = box->findText(choice); i >= 0) {
                box->setCurrentIndex(i);
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no option offers ") + choice));
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY2(server->answers(), qPrintable(server->errorLog()));
        QVERIFY2(simulator->answers(), qPrintable(simulator->log()));
        QString said;
        QVERIFY2(server->addIppQueue(
                     ippQueue, simulator->uri(),
                     {QStringLiteral("PageSize=A4"), QStringLiteral("media=iso_a4_210x297mm")},
                     &said),
                 qPrintable(said));
        QVERIFY(server->addPdfQueue(pdfQueue));
        // The tests below start from A4, the paper set on the queue.
        QTRY_VERIFY2_WITH_TIMEOUT(QPrinterInfo::printerInfo(ippQueue).defaultPageSize().id() ==
                                      QPageSize::A4,
                                  qPrintable(describedPaper(ippQueue)), 10000);
    }
    void cleanup() {
        w.reset();
        QVERIFY(waitForIdleServer());
    }

    void panelFollowsPaperAndOrientation_data();
    void panelFollowsPaperAndOrientation();
    void fullPageCoversThePrintableArea_data();
    void fullPageCoversThePrintableArea();
    void maximumSizeIsCentredInside_data();
    void maximumSizeIsCentredInside();
    void customSizeMeasuresOnPaper();
    void photoQualityReachesTheJob();
    void cancelledSetupChangesNothing();
    void samePrinterKeepsItsSettings();
    void anotherPrinterStartsFromItsDefaults();
    void refreshAsksTheServerOnce();
    void printersListedWhenShownAndOpened();
    void serverThatDoesNotAnswer();
    void resolutionPerAxis();
    void landscapeTurnsAsTheDescriptionSays_data();
    void landscapeTurnsAsTheDescriptionSays();
};

void TstIppCups::panelFollowsPaperAndOrientation_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("texts");
    // A4 less 3.4 mm left and right and 6.35 mm top and bottom; Letter less 6.35 mm all round.
    // Measured from the description's own sizes (A4 595.28 x 841.89 points): 203.2 mm across
    // is 8 inches exactly.
    QTest::newRow("A4 portrait")
        << QPageSize::A4 << false
        << QStringList{"4800 pixels", "600 pixels per inch", "8 inches = about 20 cms",
                       "6716 pixels", "600 pixels per inch", "11 inches = about 28 cms"};
    QTest::newRow("A4 landscape")
        << QPageSize::A4 << true
        << QStringList{"6716 pixels", "600 pixels per inch", "11 inches = about 28 cms",
                       "4800 pixels", "600 pixels per inch", "8 inches = about 20 cms"};
    QTest::newRow("Letter portrait")
        << QPageSize::Letter << false
        << QStringList{"4800 pixels", "600 pixels per inch", "8 inches = about 20 cms",
                       "6300 pixels", "600 pixels per inch", "10 inches = about 25 cms"};
    QTest::newRow("Letter landscape")
        << QPageSize::Letter << true
        << QStringList{"6300 pixels", "600 pixels per inch", "10 inches = about 25 cms",
                       "4800 pixels", "600 pixels per inch", "8 inches = about 20 cms"};
}

void TstIppCups::panelFollowsPaperAndOrientation() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(bool, landscape);
    QFETCH(QStringList, texts);
    openOptions(quartersPhoto(300, 200), 1, ippQueue);
    if (paper != QPageSize::A4)
        inSetupProperties([=](QDialog* p) { choosePaper(p, paper); }, true);
    (landscape ? w->RadioButton5 : w->RadioButton4)->click();
    QCOMPARE(panel(), texts);
    // Back and forth: the figures are those of the orientation, not of the way there.
    (landscape ? w->RadioButton4 : w->RadioButton5)->click();
    (landscape ? w->RadioButton5 : w->RadioButton4)->click();
    QCOMPARE(panel(), texts);
}

void TstIppCups::fullPageCoversThePrintableArea_data() {
    panelFollowsPaperAndOrientation_data();
}

void TstIppCups::fullPageCoversThePrintableArea() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(bool, landscape);
    openOptions(QImage(), 1, ippQueue);
    w->PhotoBitmaps[0]->setImage(quartersPhoto(400, 300), 24);
    if (paper != QPageSize::A4)
        inSetupProperties([=](QDialog* p) { choosePaper(p, paper); }, true);
    (landscape ? w->RadioButton5 : w->RadioButton4)->click();
    const PwgPage page = printOnSimulator();
    QCOMPARE(page.resolutionX, 600);
    QCOMPARE(page.resolutionY, 600);
    // The paper itself, portrait as it goes through the printer.
    const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
    QVERIFY2(within(page.image.width(), mm.width() * dotsPerMm) &&
                 within(page.image.height(), mm.height() * dotsPerMm),
             qPrintable(page.mediaName));
    const QRect printable = paper == QPageSize::A4
                                ? printableOnPaper(page.image.size(), 3.4, 6.35)
                                : printableOnPaper(page.image.size(), 6.35, 6.35);
    const QRect ink = inkBox(page.image);
    QVERIFY2(within(ink.left(), printable.left()) && within(ink.top(), printable.top()) &&
                 within(ink.right(), printable.right()) && within(ink.bottom(), printable.bottom()),
             qPrintable(rectText(ink) + QStringLiteral(" on a printable ") + rectText(printable)));
}

void TstIppCups::maximumSizeIsCentredInside_data() {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSize>("photo");
    QTest::newRow("wide photo, portrait") << false << QSize(600, 400);
    QTest::newRow("wide photo, landscape") << true << QSize(600, 400);
    QTest::newRow("tall photo, landscape") << true << QSize(300, 600);
}

void TstIppCups::maximumSizeIsCentredInside() {
    QFETCH(bool, landscape);
    QFETCH(QSize, photo);
    openOptions(quartersPhoto(photo.width(), photo.height()), 0, ippQueue);
    (landscape ? w->RadioButton5 : w->RadioButton4)->click();
    const PwgPage page = printOnSimulator();
    const QRect printable = printableOnPaper(page.image.size(), 3.4, 6.35);
    const QRect ink = inkBox(page.image);
    const QString seen = rectText(ink) + QStringLiteral(" on a printable ") + rectText(printable);
    // Inside the printable area.
    QVERIFY2(ink.left() >= printable.left() - slack && ink.top() >= printable.top() - slack &&
                 ink.right() <= printable.right() + slack &&
                 ink.bottom() <= printable.bottom() + slack,
             qPrintable(seen));
    // Touching two opposite edges, centred between the other two.
    const bool sideToSide =
        within(ink.left(), printable.left()) && within(ink.right(), printable.right());
    const bool topToBottom =
        within(ink.top(), printable.top()) && within(ink.bottom(), printable.bottom());
    QVERIFY2(sideToSide != topToBottom, qPrintable(seen));
    if (sideToSide)
        QVERIFY2(within(ink.top() - printable.top(), printable.bottom() - ink.bottom()),
                 qPrintable(seen));
    else
        QVERIFY2(within(ink.left() - printable.left(), printable.right() - ink.right()),
                 qPrintable(seen));
    // The photo's proportions, turned with the page in landscape.
    const double ratio = double(photo.width()) / photo.height();
    const double onPaper = double(ink.width()) / ink.height();
    QVERIFY2(std::abs((landscape ? 1 / onPaper : onPaper) - ratio) < 0.01, qPrintable(seen));
}

void TstIppCups::customSizeMeasuresOnPaper() {
    openOptions(quartersPhoto(200, 300), 2, ippQueue);
    w->JvSpinEdit5->setValue(4);
    w->JvSpinEdit6->setValue(6);
    const PwgPage page = printOnSimulator();
    const QRect ink = inkBox(page.image);
    QVERIFY2(within(ink.width(), 4 * 600) && within(ink.height(), 6 * 600),
             qPrintable(rectText(ink)));
}

void TstIppCups::photoQualityReachesTheJob() {
    openOptions(quartersPhoto(300, 200), 0, ippQueue);
    inSetupProperties([](QDialog* p) { chooseOption(p, QStringLiteral("High")); }, true);
    const int id = print();
    const QString attributes = jobAttributes(id);
    QVERIFY2(attributes.contains(QStringLiteral("cupsPrintQuality=High")) ||
                 attributes.contains(QStringLiteral("print-quality=high")),
             qPrintable(attributes));
}

void TstIppCups::cancelledSetupChangesNothing() {
    openOptions(quartersPhoto(300, 200), 0, ippQueue);
    const QStringList before = panel();
    inSetupProperties(
        [](QDialog* p) {
            choosePaper(p, QPageSize::Letter);
            p->findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
            chooseOption(p, QStringLiteral("High"));
        },
        false);
    QCOMPARE(panel(), before);
    QVERIFY(w->RadioButton4->isChecked());
    w->RefreshPrinterInfo();
    QCOMPARE(panel(), before);
    QCOMPARE(Printer::instance().orientation(), Orientation::Portrait);
    // The job is the one before the dialog: A4, without the quality chosen there.
    const int known = int(simulator->jobFiles().size());
    const int id = print();
    QVERIFY(!jobAttributes(id).contains(QStringLiteral("cupsPrintQuality=High")));
    const QList<PwgPage> pages = readPwgRaster(simulator->waitForJob(known));
    QCOMPARE(pages.size(), 1);
    QVERIFY2(within(pages[0].image.width(), 210 * dotsPerMm) &&
                 within(pages[0].image.height(), 297 * dotsPerMm),
             qPrintable(pages[0].mediaName));
}

void TstIppCups::samePrinterKeepsItsSettings() {
    openOptions(quartersPhoto(300, 200), 0, ippQueue);
    inSetupProperties([](QDialog* p) { choosePaper(p, QPageSize::Letter); }, true);
    w->RadioButton5->click();
    const QStringList before = panel();
    choosePrinter(ippQueue);
    QVERIFY(w->RadioButton5->isChecked());
    QCOMPARE(panel(), before);
    QCOMPARE(Printer::instance().orientation(), Orientation::Landscape);
}

void TstIppCups::anotherPrinterStartsFromItsDefaults() {
    // The simulator's queue prints grey by default; the PDF queue in colour. After the grey one
    // has been chosen, the colour one still prints colour.
    openOptions(quartersPhoto(400, 300), 1, ippQueue);
    w->RadioButton5->click();
    choosePrinter(pdfQueue);
    QVERIFY(w->RadioButton4->isChecked());
    const int id = print();
    const QString pdf = pdfOfJob(id);
    QVERIFY2(!pdf.isEmpty(), qPrintable(QString::number(id)));
    const QImage page = rasterise(pdf, 20);
    QFile::remove(pdf);
    for (const QColor& c : quarterColours)
        QVERIFY2(!colourBox(page, c).isEmpty(), qPrintable(c.name()));
    // And the simulator, chosen again, starts from its own defaults: portrait, A4.
    choosePrinter(ippQueue);
    QVERIFY(w->RadioButton4->isChecked());
    QCOMPARE(w->Label15->text(), QStringLiteral("4800 pixels"));
}

void TstIppCups::refreshAsksTheServerOnce() {
    openOptions(quartersPhoto(300, 200), 0, ippQueue);
    for (const QString& queue : {ippQueue, pdfQueue}) {
        choosePrinter(queue);
        const int before = server->requestCount();
        w->RefreshPrinterInfo();
        const int requests = server->requestCount() - before;
        QVERIFY2(requests >= 1 && requests <= 5, qPrintable(QString::number(requests)));
    }
    // The same through the wizard: back to the print-type page and Next again.
    w->JvWizard1->pressButton(bkBack);
    const int before = server->requestCount();
    w->JvWizard1->pressButton(bkNext);
    const int requests = server->requestCount() - before;
    QVERIFY2(requests >= 1 && requests <= 5, qPrintable(QString::number(requests)));
}

void TstIppCups::printersListedWhenShownAndOpened() {
    openOptions(quartersPhoto(300, 200), 0, ippQueue);
    QStringList listed;
    for (int i = 0; i < w->ComboBox1->count(); ++i)
        listed << w->ComboBox1->itemText(i);
    listed.sort();
    QCOMPARE(listed, (QStringList{ippQueue, pdfQueue}));
    // A queue added while the page is open appears when the box is opened, and the current
    // printer stays selected.
    const QString added = QStringLiteral("pdf-added");
    QVERIFY(server->addPdfQueue(added));
    QCOMPARE(w->ComboBox1->findText(added), -1);
    w->ComboBox1->showPopup();
    w->ComboBox1->hidePopup();
    QTRY_VERIFY(w->ComboBox1->findText(added) >= 0);
    QCOMPARE(w->ComboBox1->currentText(), ippQueue);
    QCOMPARE(Printer::instance().printerName(), ippQueue);
    server->admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), added});
}

void TstIppCups::serverThatDoesNotAnswer() {
    openOptions(quartersPhoto(300, 200), 0, ippQueue);
    // The server takes connections and answers nothing: the refresh ends in its step's message
    // instead of holding the window.
    server->pause();
    QString message;
    try {
        w->RefreshPrinterInfo();
    } catch (const Error& e) {
        message = e.message();
    }
    server->resume();
    QCOMPARE(message, QStringLiteral("Operation not supported on selected printer"));
    w->RefreshPrinterInfo();
    QCOMPARE(w->Label15->text(), QStringLiteral("4800 pixels"));
}

void TstIppCups::resolutionPerAxis() {
    // A PDF queue whose printer description offers 600 x 1200 dots per inch, and takes it by
    // default.
    QFile original(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray ppd = original.readAll();
    ppd.replace("*DefaultResolution: 300dpi",
                "*DefaultResolution: 600x1200dpi\n*Resolution 600x1200dpi/600x1200 DPI: "
                "\"<</HWResolution[600 1200]>>setpagedevice\"");
    QFile copy(photoDir.filePath(QStringLiteral("tall-dots.ppd")));
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(ppd) == ppd.size());
    copy.close();
    const QString queue = QStringLiteral("pdf-600x1200");
    QVERIFY(server->admin(QStringLiteral("lpadmin"),
                          {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                           QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), copy.fileName(),
                           QStringLiteral("-o"), QStringLiteral("PageSize=A4")}));
    openOptions(quartersPhoto(200, 300), 2, ippQueue);
    w->ComboBox1DropDown(w->ComboBox1);
    QTRY_VERIFY(w->ComboBox1->findText(queue) >= 0);
    choosePrinter(queue);
    // A4 without margins: 595 x 842 points.
    QCOMPARE(panel(),
             (QStringList{"4958 pixels", "600 pixels per inch", "8 inches = about 20 cms",
                          "14033 pixels", "1200 pixels per inch", "11 inches = about 28 cms"}));
    // 4 x 6 inches still measure 4 x 6 inches on the page.
    w->JvSpinEdit5->setValue(4);
    w->JvSpinEdit6->setValue(6);
    const int id = print();
    const QString pdf = pdfOfJob(id);
    QVERIFY2(!pdf.isEmpty(), qPrintable(QString::number(id)));
    const QImage page = rasterise(pdf, 50);
    QFile::remove(pdf);
    QRect photo;
    for (const QColor& c : quarterColours)
        photo |= colourBox(page, c);
    QVERIFY2(std::abs(photo.width() - 200) <= 2 && std::abs(photo.height() - 300) <= 2,
             qPrintable(rectText(photo)));
    removeQueue(queue);
}

void TstIppCups::landscapeTurnsAsTheDescriptionSays_data() {
    QTest::addColumn<QByteArray>("said"); // the description's line, or none
    QTest::newRow("Plus90: counter-clockwise") << QByteArray("*LandscapeOrientation: Plus90");
    QTest::newRow("Minus90: clockwise") << QByteArray("*LandscapeOrientation: Minus90");
    QTest::newRow("not said: clockwise") << QByteArray();
}
void TstIppCups::landscapeTurnsAsTheDescriptionSays() {
    // A PDF queue whose A4 has four different margins (in points: 36 left, 9 top, 18 right, 72
    // bottom), and whose description says which way landscape pages go onto the paper, or not.
    QFETCH(QByteArray, said);
    QFile original(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray ppd = original.readAll();
    QVERIFY(ppd.contains("*LandscapeOrientation: Plus90\n"));
    QVERIFY(ppd.contains("*ImageableArea A4/A4: \"0 0 595 842\""));
    ppd.replace("*LandscapeOrientation: Plus90\n", said.isEmpty() ? QByteArray() : said + '\n');
    ppd.replace("*ImageableArea A4/A4: \"0 0 595 842\"", "*ImageableArea A4/A4: \"36 72 577 833\"");
    QFile copy(photoDir.filePath(QStringLiteral("turned.ppd")));
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(ppd) == ppd.size());
    copy.close();
    const QString queue = QStringLiteral("pdf-turned");
    QVERIFY(server->admin(QStringLiteral("lpadmin"),
                          {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                           QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), copy.fileName(),
                           QStringLiteral("-o"), QStringLiteral("PageSize=A4")}));
    const auto removed = qScopeGuard([&] { removeQueue(queue); });
    openOptions(quartersPhoto(600, 400), 0, pdfQueue);
    w->ComboBox1DropDown(w->ComboBox1);
    QTRY_VERIFY(w->ComboBox1->findText(queue) >= 0);
    choosePrinter(queue);
    w->RadioButton5->click(); // landscape
    const QString pdf = pdfOfJob(print());
    QVERIFY(!pdf.isEmpty());
    const QImage page = rasterise(pdf, 72);
    QFile::remove(pdf);
    QCOMPARE(page.size(), QSize(595, 842));
    // On the paper, a 3 x 2 photo at the maximum size spans the printable area's height and is
    // centred across it; turned the wrong way, it would reach 63 points into a margin.
    const QRect printable(36, 9, 595 - 36 - 18, 842 - 9 - 72);
    QRect ink;
    for (const QColor& c : quarterColours)
        ink |= colourBox(page, c);
    const QString seen = rectText(ink) + QStringLiteral(" on a printable ") + rectText(printable);
    QVERIFY2(std::abs(ink.top() - printable.top()) <= 2 &&
                 std::abs(ink.bottom() - printable.bottom()) <= 2,
             qPrintable(seen));
    QVERIFY2(ink.left() >= printable.left() && ink.right() <= printable.right() &&
                 std::abs((ink.left() - printable.left()) - (printable.right() - ink.right())) <= 2,
             qPrintable(seen));
}

int main(int argc, char** argv) {
    // The server and the printer of this test, before anything asks libcups for printers. The
    // jobs are numbered apart from the system server's, whose PDF files land in the same folder.
    LoopbackPrintServer ownServer(100000 + QRandomGenerator::global()->bounded(800000));
    IppEverywherePrinter ownPrinter(QStringLiteral(CORVANE_SOURCE_DIR),
                                    QStringLiteral("Corvane Test Printer"));
    server = &ownServer;
    simulator = &ownPrinter;
    ownServer.useAsServer();
    QApplication app(argc, argv);
    TstIppCups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ipp_cups.moc"
