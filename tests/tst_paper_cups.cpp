// The paper and settings chosen in "Printer Settings..." on a driverless colour photo printer:
// CUPS's IPP Everywhere simulator started with a colour speed (-s 10,5), behind a queue made from
// what it reports, on a print server of the test's own. Its 3x5, 3.5x5, 4x6, 5x7 and A6 are
// borderless only; its other papers have margins, as its description gives them: 3.4 mm left and
// right on A4, 6.35 mm on A5 and Letter, and on each 1.02 mm at the top and 11.68 mm at the
// bottom. It prints at 600 dots per inch and keeps every page it receives as PWG raster; printed
// with "Full page stretching", the ink on that page is the printable area the program took for
// the paper.
//
// Each paper is chosen in the printer's properties as the user chooses it; what the properties
// show when they open (the current paper) and for the paper chosen (its margins), the panel's
// figures and the page the printer received are checked for each. Also here: the printer's
// settings last from photo to photo.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSettings.h"
#include "support/IppEverywhere.h"
#include "support/PwgRaster.h"
#include "support/TestSupport.h"
#include "support/WholeStacks.h"
#include "tst_printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>

using namespace corvane;
using namespace corvane::test;

namespace {

LoopbackPrintServer* server = nullptr;
IppEverywherePrinter* simulator = nullptr;

const QString photoQueue = QStringLiteral("paper-photo"); // 4x6 borderless by default
const QString pdfQueue = QStringLiteral("paper-pdf");
const QString jobTitle = QStringLiteral("Corvane Job");
constexpr double dotsPerMm = 600 / 25.4;
constexpr double slackMm = 0.5;

// A paper of the simulator: its size and margins in millimetres.
struct Paper {
    const char* name;
    QSizeF mm;
    bool borderless;
    QMarginsF margins;
};

const Paper a4{"A4", QSizeF(210, 297), false, QMarginsF(3.4, 1.02, 3.4, 11.68)};
const Paper a5{"A5", QSizeF(148, 210), false, QMarginsF(6.35, 1.02, 6.35, 11.68)};
const Paper letter{"Letter", QSizeF(215.9, 279.4), false, QMarginsF(6.35, 1.02, 6.35, 11.68)};
const Paper borderless4x6{"4x6.Borderless", QSizeF(101.6, 152.4), true, QMarginsF()};

bool near(double a, double b, double slack) {
    return std::abs(a - b) <= slack;
}

// Whether a paper offered in the properties is this one: its size, and borderless or not.
bool isPaper(const QComboBox* sizes, int i, const Paper& paper) {
    const QSizeF mm = sizes->itemData(i).value<QPageSize>().size(QPageSize::Millimeter);
    return near(mm.width(), paper.mm.width(), slackMm) &&
           near(mm.height(), paper.mm.height(), slackMm) &&
           sizes->itemText(i).contains(QStringLiteral("borderless"), Qt::CaseInsensitive) ==
               paper.borderless;
}

// What the printer's properties showed.
struct PropertiesSeen {
    bool opened = false;
    bool onPaper = false;   // the paper shown when they opened was the one expected
    QString shownPaper;     // its name
    QString margins;        // of the paper chosen, as shown: left, top, right, bottom
    QString printerOptions; // the printer option offering "High": its choice when they opened
};

// The margins the properties show, in millimetres: left, top, right, bottom.
QString marginsText(const QDialog* properties) {
    QStringList texts;
    for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"}) {
        auto* box = properties->findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
        texts << (box && box->suffix().contains(QStringLiteral("mm"))
                      ? QString::number(box->value(), 'f', 2)
                      : QStringLiteral("?"));
    }
    return texts.join(QLatin1Char(' '));
}

QString marginsText(const QMarginsF& mm) {
    return QStringLiteral("%1 %2 %3 %4")
        .arg(mm.left(), 0, 'f', 2)
        .arg(mm.top(), 0, 'f', 2)
        .arg(mm.right(), 0, 'f', 2)
        .arg(mm.bottom(), 0, 'f', 2);
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TstPaperCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;

    // A window with photos, walked to the print-options page with "Full page stretching", on the
    // photo printer started from its own defaults.
    void openOptions(int photos) {
        w = std::make_unique<TFMain>();
        w->show();
        for (int i = 0; i < photos; ++i)
            putPhoto(*w, QStringLiteral("/photos/%1.bmp").arg(i), quartersPhoto(400, 300, i));
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        w->JvWizard1->pressButton(bkNext);
        w->RadioButton2->click();
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        QTRY_VERIFY(w->ComboBox1->findText(photoQueue) >= 0 &&
                    w->ComboBox1->findText(pdfQueue) >= 0);
        QVERIFY(choosePrinterIn(*w, pdfQueue));
        QVERIFY(choosePrinterIn(*w, photoQueue));
        QCOMPARE(Printer::instance().printerName(), photoQueue);
    }

    // Presses "Printer Settings...", opens the printer's properties, notes what they show, lets
    // `change` work them and accepts both.
    PropertiesSeen inProperties(const Paper& expectedOpen,
                                const std::function<void(QDialog*)>& change) {
        PropertiesSeen seen;
        throughProperties(*w, [&](QDialog* dialog, QDialog* p) {
            seen.opened = true;
            if (auto* sizes = p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
                seen.shownPaper = sizes->currentText();
                seen.onPaper = isPaper(sizes, sizes->currentIndex(), expectedOpen);
            }
            for (QComboBox* box : p->findChildren<QComboBox*>())
                if (box->findText(QStringLiteral("High")) >= 0)
                    seen.printerOptions = box->currentText();
            change(p);
            seen.margins = marginsText(p);
            p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        return seen;
    }

    static void choosePaper(QDialog* properties, const Paper& paper) {
        auto* sizes = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        QVERIFY(sizes);
        for (int i = 0; i < sizes->count(); ++i)
            if (isPaper(sizes, i, paper)) {
                sizes->setCurrentIndex(i);
                return;
            }
        QFAIL(qPrintable(QStringLiteral("not offered: ") + QString::fromLatin1(paper.name)));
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
    PwgPage printOnSimulator(int* id = nullptr) {
        const int known = int(simulator->jobFiles().size());
        const int job = print();
        if (id)
            *id = job;
        const QString file = simulator->waitForJob(known);
        QString error;
        const QList<PwgPage> pages = readPwgRaster(file, &error);
        [&] { QVERIFY2(pages.size() == 1, qPrintable(file + QLatin1Char(' ') + error)); }();
        return pages.value(0);
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY2(server->answers(), qPrintable(server->errorLog()));
        QVERIFY2(simulator->answers(), qPrintable(simulator->log()));
        QString said;
        QVERIFY2(server->addIppQueue(
                     photoQueue, simulator->uri(),
                     {QStringLiteral("PageSize=4x6.Borderless"), QStringLiteral("ColorModel=RGB")},
                     &said),
                 qPrintable(said));
        QVERIFY(server->addPdfQueue(pdfQueue));
    }
    void cleanup() {
        w.reset();
        QVERIFY(waitForIdleServer());
    }

    void descriptionGivesPapersAndOptions();
    void chosenPaperIsPrintedOn();
    void settingsLastFromPhotoToPhoto();
};

void TstPaperCups::descriptionGivesPapersAndOptions() {
    // A description with a bordered paper of four different margins, a borderless one, a custom
    // size, options of its own and what the printer has installed.
    const QByteArray ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEST.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Test"
*ShortNickName: "Test"
*NickName: "Test"
*PSVersion: "(3010.000) 0"
*OpenGroup: InstallableOptions/Installed
*OpenUI *Tray2/Second tray: Boolean
*DefaultTray2: False
*Tray2 True/Installed: ""
*Tray2 False/Not installed: ""
*CloseUI: *Tray2
*CloseGroup: InstallableOptions
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: 4x6.Borderless
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize 4x6.Borderless/4 x 6 in (borderless): "<</PageSize[288 432]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: 4x6.Borderless
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion 4x6.Borderless/4 x 6 in (borderless): "<</PageSize[288 432]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: 4x6.Borderless
*ImageableArea A4/A4: "10 33 580 839"
*ImageableArea 4x6.Borderless/4 x 6 in (borderless): "0 0 288 432"
*DefaultPaperDimension: 4x6.Borderless
*PaperDimension A4/A4: "595 842"
*PaperDimension 4x6.Borderless/4 x 6 in (borderless): "288 432"
*VariablePaperSize: True
*MaxMediaWidth: "1000"
*MaxMediaHeight: "1000"
*CustomPageSize True: "pop pop pop <</PageSize[5 -2 roll]>>setpagedevice"
*OpenUI *cupsPrintQuality/Print Quality: PickOne
*DefaultcupsPrintQuality: Normal
*cupsPrintQuality Draft/Draft: ""
*cupsPrintQuality Normal/Normal: ""
*cupsPrintQuality High/High: ""
*CloseUI: *cupsPrintQuality
*OpenUI *ColorModel/Color Mode: PickOne
*DefaultColorModel: Gray
*ColorModel Gray/Grayscale: ""
*ColorModel RGB/Color: ""
*CloseUI: *ColorModel
)ppd";
    const PrinterDescription d = describePrinter(ppd);
    QCOMPARE(d.defaultPaper, QStringLiteral("4x6.Borderless"));
    QCOMPARE(d.papers.size(), 2);
    const PaperChoice a4Found = paperNamed(d, QStringLiteral("A4"));
    const PaperChoice* a4Paper = &a4Found;
    QCOMPARE(a4Paper->key, QStringLiteral("A4"));
    QCOMPARE(a4Paper->text, QStringLiteral("A4"));
    QCOMPARE(a4Paper->size, QSizeF(595, 842));
    // Left, top, right, bottom of the paper in portrait: the area's corners are given from the
    // bottom left.
    QCOMPARE(a4Paper->margins, QMarginsF(10, 3, 15, 33));
    const PaperChoice photoFound = paperNamed(d, QStringLiteral("4x6.Borderless"));
    const PaperChoice* photo = &photoFound;
    QCOMPARE(photo->key, QStringLiteral("4x6.Borderless"));
    QCOMPARE(photo->text, QStringLiteral("4 x 6 in (borderless)"));
    QCOMPARE(photo->margins, QMarginsF());
    QVERIFY(paperNamed(d, QStringLiteral("Custom")).key.isEmpty());
    // The options of a job: neither the paper nor what is installed.
    QStringList keywords;
    for (const PrinterOption& o : d.options)
        keywords << o.keyword;
    QCOMPARE(keywords, (QStringList{"cupsPrintQuality", "ColorModel"}));
    const PrinterOption& quality = d.options[0];
    QCOMPARE(quality.texts, (QStringList{"Draft", "Normal", "High"}));
    QCOMPARE(chosenValue(quality, {}), QStringLiteral("Normal"));
    QCOMPARE(chosenValue(quality, {"ColorModel", "RGB", "cupsPrintQuality", "High"}),
             QStringLiteral("High"));
    QCOMPARE(chosenValue(quality, {"cupsPrintQuality", "Best"}), QStringLiteral("Normal"));
    // A job carries only what differs from the printer's defaults, in the description's order.
    QCOMPARE(jobOptionsOf(d, {{"ColorModel", "RGB"}, {"cupsPrintQuality", "Normal"}}),
             (QStringList{"ColorModel", "RGB"}));
    QCOMPARE(jobOptionsOf(d, {{"ColorModel", "RGB"}, {"cupsPrintQuality", "High"}}),
             (QStringList{"cupsPrintQuality", "High", "ColorModel", "RGB"}));
    QVERIFY(greyColourModel(QStringLiteral("Gray")));
    QVERIFY(!greyColourModel(QStringLiteral("RGB")));
    // No description, nothing offered.
    QVERIFY(describePrinter(QByteArray()).papers.isEmpty());
    QVERIFY(describePrinter("not a description").options.isEmpty());
}

void TstPaperCups::chosenPaperIsPrintedOn() {
    openOptions(1);
    // From the queue's 4x6 borderless to bordered papers and back.
    const Paper* order[] = {&a4, &a5, &letter, &borderless4x6, &a4};
    const Paper* current = &borderless4x6;
    for (const Paper* paper : order) {
        const QString name = QString::fromLatin1(paper->name);
        const PropertiesSeen seen =
            inProperties(*current, [&](QDialog* p) { choosePaper(p, *paper); });
        QVERIFY2(seen.opened, qPrintable(name));
        // The properties open on the paper the printer has.
        QVERIFY2(seen.onPaper,
                 qPrintable(name + QStringLiteral(": opened on ") + seen.shownPaper +
                            QStringLiteral(", not ") + QString::fromLatin1(current->name)));
        // And show the margins of the paper chosen.
        QCOMPARE(seen.margins, marginsText(paper->margins));
        // The panel: the printable area at 600 dots per inch.
        const QMarginsF& m = paper->margins;
        const QSizeF printable((paper->mm.width() - m.left() - m.right()) * dotsPerMm,
                               (paper->mm.height() - m.top() - m.bottom()) * dotsPerMm);
        const QStringList labels = panelLabels(*w);
        const QSize shown(labels[0].section(QLatin1Char(' '), 0, 0).toInt(),
                          labels[3].section(QLatin1Char(' '), 0, 0).toInt());
        const double slack = slackMm * dotsPerMm;
        QVERIFY2(near(shown.width(), printable.width(), slack) &&
                     near(shown.height(), printable.height(), slack),
                 qPrintable(name + QStringLiteral(": ") + labels.join(QStringLiteral(", "))));
        QCOMPARE(labels[1], QStringLiteral("600 pixels per inch"));
        QCOMPARE(labels[4], QStringLiteral("600 pixels per inch"));
        // The page the printer received: the paper, the photo stretched over its printable area,
        // as large as the panel says.
        const PwgPage page = printOnSimulator();
        const QString printed = name + QStringLiteral(": %1 %2 x %3, ink ")
                                           .arg(page.mediaName)
                                           .arg(page.image.width())
                                           .arg(page.image.height());
        QVERIFY2(near(page.image.width(), paper->mm.width() * dotsPerMm, slack) &&
                     near(page.image.height(), paper->mm.height() * dotsPerMm, slack),
                 qPrintable(printed));
        const QRect ink = inkBox(page.image);
        QVERIFY2(near(ink.left(), m.left() * dotsPerMm, slack) &&
                     near(ink.top(), m.top() * dotsPerMm, slack) &&
                     near(page.image.width() - 1 - ink.right(), m.right() * dotsPerMm, slack) &&
                     near(page.image.height() - 1 - ink.bottom(), m.bottom() * dotsPerMm, slack),
                 qPrintable(printed + rectText(ink)));
        QVERIFY2(near(ink.width(), shown.width(), 2) && near(ink.height(), shown.height(), 2),
                 qPrintable(printed + rectText(ink)));
        current = paper;
    }
}

void TstPaperCups::settingsLastFromPhotoToPhoto() {
    openOptions(2);
    inProperties(borderless4x6, [](QDialog* p) {
        for (QComboBox* box : p->findChildren<QComboBox*>())
            if (const int i = box->findText(QStringLiteral("High")); i >= 0)
                box->setCurrentIndex(i);
    });
    // Each photo of the walk prints with the settings chosen once.
    for (int photo = 0; photo < 2; ++photo) {
        int id = 0;
        const PwgPage page = printOnSimulator(&id);
        const QString attributes = jobAttributes(id);
        QVERIFY2(attributes.contains(QStringLiteral("cupsPrintQuality=High")) ||
                     attributes.contains(QStringLiteral("print-quality=high")),
                 qPrintable(QStringLiteral("photo %1: ").arg(photo) + attributes));
        QVERIFY2(
            near(page.image.width(), borderless4x6.mm.width() * dotsPerMm, slackMm * dotsPerMm),
            qPrintable(page.mediaName));
        if (photo == 0) {
            // To the next photo and its print-options page.
            w->JvWizard1->pressButton(bkNext);
            QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
            w->JvWizard1->pressButton(bkNext);
            QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        }
    }
    // The properties open on them too.
    const PropertiesSeen seen = inProperties(borderless4x6, [](QDialog*) {});
    QVERIFY(seen.onPaper);
    QCOMPARE(seen.printerOptions, QStringLiteral("High"));
}

int main(int argc, char** argv) {
    // The server and the printer of this test, before anything asks libcups for printers. The
    // jobs are numbered apart from the system server's, whose PDF files land in the same folder.
    LoopbackPrintServer ownServer(100000 + QRandomGenerator::global()->bounded(800000));
    IppEverywherePrinter ownPrinter(QStringLiteral(CORVANE_SOURCE_DIR),
                                    QStringLiteral("Corvane Paper Printer"),
                                    {QStringLiteral("-s"), QStringLiteral("10,5")});
    server = &ownServer;
    simulator = &ownPrinter;
    ownServer.useAsServer();
    QApplication app(argc, argv);
    TstPaperCups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paper_cups.moc"
