// "Printer Settings..." against real printer drivers, as photo users have them: Gutenprint's Epson
// Stylus Photo R2000 and hpcups' Photosmart 8200, each a queue printing to a file on a print
// server of the test's own (which logs the filters' command lines), and a driverless photo
// printer (CUPS's IPP Everywhere simulator) whose papers are described here, a bordered and a
// borderless 4 x 6 in among them, as such printers report them.
//
// What is chosen in the printer's properties is what reaches the job and the driver: the paper
// by its own name (never another of the same size), the media type and the quality; the driver's
// rules are checked in the dialog; duplex only with a duplexer; the user's saved defaults
// (lpoptions in the test's own home folder) come first; the dialog fits the screen and every
// option in it is reachable.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "app/Translations.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSettings.h"
#include "support/IppEverywhere.h"
#include "support/PwgRaster.h"
#include "support/TestSupport.h"
#include "support/WholeStacks.h"
#include "tst_printing.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <array>
#include <clocale>

using namespace corvane;
using namespace corvane::test;

namespace {

LoopbackPrintServer* server = nullptr;
IppEverywherePrinter* simulator = nullptr;
IppEverywherePrinter* rollSimulator = nullptr;
QString outputDir;

const QString r2000 = QStringLiteral("drv-r2000");
const QString hp8200 = QStringLiteral("drv-hp8200");
const QString hpDuplex = QStringLiteral("drv-hp8200-duplex");
const QString photo = QStringLiteral("drv-photo");
const QString translated = QStringLiteral("drv-translated");
const QString roll = QStringLiteral("drv-roll");
const QString subgroups = QStringLiteral("drv-subgroups");
const QString jobTitle = QStringLiteral("Corvane Job");

// What the driverless photo printers of this test can do besides their papers.
const char* photoCapabilities = R"(
ATTR mimeMediaType document-format-supported application/octet-stream,image/pwg-raster
ATTR mimeMediaType document-format-default application/octet-stream
ATTR keyword media-source-supported auto
ATTR keyword media-type-supported stationery,photographic-glossy
ATTR keyword print-color-mode-supported auto,color,monochrome
ATTR keyword print-color-mode-default auto
ATTR keyword pwg-raster-document-type-supported sgray_8,srgb_8
ATTR resolution pwg-raster-document-resolution-supported 300dpi,600dpi
ATTR enum print-quality-supported 3,4,5
)";

// A paper as media-col-database and media-col-default list it: its size in hundredths of a
// millimetre ("7620-33020": a range) and its margins at the sides and at the ends.
QByteArray mediaCol(const char* x, const char* y, int sides, int ends) {
    const auto dimension = [](const char* name, const char* value) {
        return QByteArray("MEMBER ") +
               (QByteArray(value).contains('-') ? "rangeOfInteger " : "integer ") + name + ' ' +
               value;
    };
    return "{\n  MEMBER collection media-size { " + dimension("x-dimension", x) + ' ' +
           dimension("y-dimension", y) + " }\n  MEMBER integer media-bottom-margin " +
           QByteArray::number(ends) + " MEMBER integer media-left-margin " +
           QByteArray::number(sides) + "\n  MEMBER integer media-right-margin " +
           QByteArray::number(sides) + " MEMBER integer media-top-margin " +
           QByteArray::number(ends) + "\n}";
}

// The attributes file of a driverless photo printer: its make and model, its papers (from
// media-supported to the margins it supports), what it can do, and its papers with their
// margins, the first its default.
QByteArray printerAttributes(const char* model, const char* papers,
                             const QList<QByteArray>& database) {
    return QByteArray("\nATTR text printer-make-and-model \"") + model + "\"" + papers +
           photoCapabilities + "ATTR collection media-col-database " + database.join(',') +
           "\nATTR collection media-col-default " + database.first() + '\n';
}

// The simulator's papers as a photo printer reports them: A4 with margins, and 4 x 6 in both
// with 3.18 mm margins and without.
const QByteArray photoAttributes =
    printerAttributes("Example Photo 4000", R"(
ATTR keyword media-supported na_index-4x6_4x6in,iso_a4_210x297mm
ATTR keyword media-default iso_a4_210x297mm
ATTR keyword media-ready iso_a4_210x297mm,na_index-4x6_4x6in
ATTR collection media-size-supported {
  MEMBER integer x-dimension 21000 MEMBER integer y-dimension 29700
},{
  MEMBER integer x-dimension 10160 MEMBER integer y-dimension 15240
}
ATTR integer media-bottom-margin-supported 0,318,423
ATTR integer media-left-margin-supported 0,318
ATTR integer media-right-margin-supported 0,318
ATTR integer media-top-margin-supported 0,318,423
)",
                      {mediaCol("21000", "29700", 318, 423), mediaCol("10160", "15240", 318, 318),
                       mediaCol("10160", "15240", 0, 0)});

// A driverless printer that takes paper of any size within its range, as roll and sheet-fed photo
// printers report it: 3 to 13 in wide, 4 in to 1 m long, besides A4 and 4 x 6 in.
const QByteArray rollAttributes =
    printerAttributes("Example Photo Roll", R"(
ATTR keyword media-supported iso_a4_210x297mm,na_index-4x6_4x6in,custom_min_76.2x101.6mm,custom_max_330.2x1000mm
ATTR keyword media-default iso_a4_210x297mm
ATTR keyword media-ready iso_a4_210x297mm
ATTR collection media-size-supported {
  MEMBER integer x-dimension 21000 MEMBER integer y-dimension 29700
},{
  MEMBER integer x-dimension 10160 MEMBER integer y-dimension 15240
},{
  MEMBER rangeOfInteger x-dimension 7620-33020 MEMBER rangeOfInteger y-dimension 10160-100000
}
ATTR integer media-bottom-margin-supported 318
ATTR integer media-left-margin-supported 318
ATTR integer media-right-margin-supported 318
ATTR integer media-top-margin-supported 318
)",
                      {mediaCol("21000", "29700", 318, 318), mediaCol("10160", "15240", 318, 318),
                       mediaCol("7620-33020", "10160-100000", 318, 318)});

// A description whose groups have subgroups (none of the drivers installed here has any): a
// group with two subgroups between options of its own, texts with an ampersand, then a group
// without subgroups.
const char* subgroupsPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "SUBGRP.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Test Subgroups"
*ShortNickName: "Test Subgroups"
*NickName: "Test Subgroups"
*PSVersion: "(3010.000) 0"
*cupsFilter: "application/vnd.cups-postscript 0 -"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "8.5 8.5 586.78 833.39"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595.28 841.89"
*OpenGroup: Colour/Colour & Tone
*OpenUI *Saturation/Saturation: PickOne
*DefaultSaturation: Normal
*Saturation Normal/Normal: ""
*Saturation Vivid/Vivid: ""
*CloseUI: *Saturation
*OpenSubGroup: Shadows/Shadows & Highlights
*OpenUI *ShadowDetail/Shadow Detail: PickOne
*DefaultShadowDetail: Normal
*ShadowDetail Normal/Normal: ""
*ShadowDetail High/High: ""
*CloseUI: *ShadowDetail
*OpenUI *HighlightRecovery/Highlight Recovery: PickOne
*DefaultHighlightRecovery: Off
*HighlightRecovery Off/Off: ""
*HighlightRecovery On/On: ""
*CloseUI: *HighlightRecovery
*CloseSubGroup: Shadows
*OpenSubGroup: Skin/Skin Tones
*OpenUI *SkinTone/Skin Tone: PickOne
*DefaultSkinTone: Natural
*SkinTone Natural/Natural: ""
*SkinTone Warm/Warm: ""
*CloseUI: *SkinTone
*CloseSubGroup: Skin
*OpenUI *Sharpness/Sharpness: PickOne
*DefaultSharpness: Normal
*Sharpness Normal/Normal: ""
*Sharpness Crisp/Crisp: ""
*CloseUI: *Sharpness
*CloseGroup: Colour
*OpenGroup: Finish/Finish
*OpenUI *Coating/Coating: PickOne
*DefaultCoating: None
*Coating None/None: ""
*Coating Gloss/Gloss: ""
*CloseUI: *Coating
*CloseGroup: Finish
)ppd";

// A description with translations into German, texts holding an ampersand, and a choice with
// no text of its own.
const char* translatedPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*cupsLanguages: "de"
*PCFileName: "TRANS.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Test Translated"
*ShortNickName: "Test Translated"
*NickName: "Test Translated"
*PSVersion: "(3010.000) 0"
*cupsFilter: "application/vnd.cups-postscript 0 -"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[419.53 595.28]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*PageRegion A5/A5: "<</PageSize[419.53 595.28]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "8.5 8.5 586.78 833.39"
*ImageableArea A5/A5: "8.5 8.5 411.03 586.78"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595.28 841.89"
*PaperDimension A5/A5: "419.53 595.28"
*OpenGroup: Quality/Quality & Paper
*OpenUI *PaperFinish/Paper & Finish: PickOne
*DefaultPaperFinish: Plain
*PaperFinish Plain/Plain Paper: ""
*PaperFinish Glossy/Glossy & Bright: ""
*PaperFinish Satin: ""
*CloseUI: *PaperFinish
*CloseGroup: Quality
*de.Translation Quality/Qualität & Papier: ""
*de.Translation PaperFinish/Papier & Oberfläche: ""
*de.PaperFinish Plain/Normalpapier: ""
*de.PaperFinish Glossy/Glänzend & hell: ""
*de.PageSize A5/A5 (quer geschnitten): ""
)ppd";

// The options a queue's description offers, as lpoptions -l lists them (one line each).
int listedOptions(const QString& queue) {
    QString listed;
    server->admin(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue, QStringLiteral("-l")},
                  &listed);
    return int(listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

// The error log's lines of one job.
QStringList jobLog(int id) {
    const QString mark = QStringLiteral("[Job %1] ").arg(id);
    QStringList lines;
    for (const QString& line : server->errorLog().split(QLatin1Char('\n')))
        if (line.contains(mark))
            lines << line.mid(line.indexOf(mark) + mark.size());
    return lines;
}

// The options the driver's filters were started with (their fifth argument), as "name=value"
// words; empty until the job's filters have started.
QStringList filterOptions(int id) {
    static const QRegularExpression argv5(QStringLiteral("^argv\\[5\\]=\"(.*)\"$"));
    for (const QString& line : jobLog(id))
        if (const QRegularExpressionMatch m = argv5.match(line); m.hasMatch())
            return m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return {};
}

// The margins the printer was sent for the job's paper, as the IPP backend logs its request
// (media-col), in hundredths of a millimetre: "left top right bottom"; empty when it logged none.
QString sentMargins(int id) {
    static const QRegularExpression margin(
        QStringLiteral("media-(left|top|right|bottom)-margin=(\\d+)"));
    for (const QString& line : jobLog(id)) {
        if (!line.contains(QStringLiteral("media-col collection {")))
            continue;
        QHash<QString, QString> m;
        for (auto it = margin.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch found = it.next();
            m.insert(found.captured(1), found.captured(2));
        }
        if (m.size() == 4)
            return QStringList{m[QStringLiteral("left")], m[QStringLiteral("top")],
                               m[QStringLiteral("right")], m[QStringLiteral("bottom")]}
                .join(QLatin1Char(' '));
    }
    return {};
}

// The value of a name=value word of a list; a null string when it has none.
QString valueIn(const QStringList& words, const QString& name) {
    for (const QString& w : words)
        if (w.startsWith(name + QLatin1Char('=')))
            return w.mid(name.size() + 1);
    return {};
}

} // namespace

class TstDriversCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;

    // A window with a photo walked to the print-options page with "Full page stretching", on the
    // given queue.
    void openOptions(const QString& queue) {
        w = std::make_unique<TFMain>();
        w->show();
        putPhoto(*w, QStringLiteral("/photos/0.bmp"), quartersPhoto(300, 200));
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        w->JvWizard1->pressButton(bkNext);
        w->RadioButton2->click();
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        QTRY_VERIFY(w->ComboBox1->findText(queue) >= 0);
        // Another printer first, so the queue is read afresh (its saved defaults too).
        QVERIFY(choosePrinterIn(*w, queue == photo ? r2000 : photo));
        QVERIFY(choosePrinterIn(*w, queue));
        QCOMPARE(Printer::instance().printerName(), queue);
    }

    // What one round of the set-up dialog saw: the time each window took to open.
    struct Round {
        bool opened = false;
        qint64 setupMs = -1;
        qint64 propertiesMs = -1;
    };

    // Presses "Printer Settings...", opens the printer's properties, lets `work` work them (and
    // say whether to accept them) and accepts or cancels both.
    Round inProperties(const std::function<bool(QDialog*)>& work) {
        Round round;
        throughProperties(
            *w,
            [&](QDialog* dialog, QDialog* p) {
                round.opened = true;
                const bool accept = work(p);
                auto* ok = p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
                if (accept && ok->isEnabled())
                    ok->click();
                else
                    p->reject();
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            },
            &round.setupMs, &round.propertiesMs);
        return round;
    }

    // Chooses the choice of an option (by its keyword in the description) in the properties.
    static bool choose(QDialog* p, const QString& keyword, const QString& choice) {
        auto* box = p->findChild<QComboBox*>(keyword);
        const int at = box ? box->findData(choice) : -1;
        if (at < 0)
            return false;
        box->setCurrentIndex(at);
        return true;
    }
    // The paper of that name in the description, chosen in the properties.
    static bool choosePaper(QDialog* p, const PrinterDescription& d, const QString& key) {
        auto* sizes = p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        for (int i = 0; sizes && i < d.papers.size(); ++i)
            if (d.papers[i].key == key) {
                sizes->setCurrentIndex(i);
                return true;
            }
        return false;
    }

    // Prints with Yes; the job's id at the server (0 when none was made).
    int print() {
        const int before = lastServerJobId();
        const BoxSeen report = pressPrint(*w, QStringLiteral("&Yes")).report;
        [&] { QVERIFY2(!report.shown, qPrintable(report.text)); }();
        return lastServerJobId() > before ? lastServerJobId() : 0;
    }
    // The options the job's filters were started with, once they have; the job is then cancelled
    // unless it is to complete (a photo page at the driver's finest quality takes long).
    QStringList driverOptions(int id, bool complete = false) {
        QStringList options;
        QElapsedTimer t;
        t.start();
        while ((options = filterOptions(id)).isEmpty() && t.elapsed() < 60000)
            QTest::qWait(100);
        if (!complete)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, nullptr, id, 0);
        [&] { QVERIFY(waitForIdleServer()); }();
        return options;
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY2(server->answers(), qPrintable(server->errorLog()));
        QVERIFY2(simulator->answers(), qPrintable(simulator->log()));
        QString said;
        const auto fileQueue = [&](const QString& name, const QString& driver,
                                   const QStringList& options = {}) {
            QStringList args{QStringLiteral("-p"),
                             name,
                             QStringLiteral("-E"),
                             QStringLiteral("-v"),
                             QStringLiteral("file://") + outputDir + QLatin1Char('/') + name,
                             QStringLiteral("-m"),
                             driver};
            for (const QString& o : options)
                args << QStringLiteral("-o") << o;
            return server->admin(QStringLiteral("lpadmin"), args, &said);
        };
        QVERIFY2(fileQueue(r2000, QStringLiteral("gutenprint.5.3://escp2-r2000/expert")),
                 qPrintable(said));
        QVERIFY2(
            fileQueue(hp8200, QStringLiteral("drv:///hpcups.drv/hp-photosmart_8200_series.ppd")),
            qPrintable(said));
        QVERIFY2(fileQueue(hpDuplex,
                           QStringLiteral("drv:///hpcups.drv/hp-photosmart_8200_series.ppd"),
                           {QStringLiteral("OptionDuplex=True")}),
                 qPrintable(said));
        QVERIFY2(server->addIppQueue(photo, simulator->uri(), {}, &said), qPrintable(said));
        QVERIFY2(rollSimulator->answers(), qPrintable(rollSimulator->log()));
        QVERIFY2(server->addIppQueue(roll, rollSimulator->uri(), {}, &said), qPrintable(said));
        // Queues of descriptions of the test's own, printing to files.
        for (const auto& [queue, text] :
             {std::pair{translated, translatedPpd}, std::pair{subgroups, subgroupsPpd}}) {
            const QString ppdFile = outputDir + QLatin1Char('/') + queue + QStringLiteral(".ppd");
            QFile f(ppdFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
            f.close();
            QVERIFY2(server->admin(QStringLiteral("lpadmin"),
                                   {QStringLiteral("-p"), queue, QStringLiteral("-E"),
                                    QStringLiteral("-v"),
                                    QStringLiteral("file://") + outputDir + QLatin1Char('/') +
                                        queue + QStringLiteral(".out"),
                                    QStringLiteral("-P"), ppdFile},
                                   &said),
                     qPrintable(said));
        }
    }
    void cleanup() {
        w.reset();
        QFile::remove(qEnvironmentVariable("HOME") + QStringLiteral("/.cups/lpoptions"));
        QVERIFY(waitForIdleServer());
    }

    void exactChoicesReachTheDriver_data();
    void exactChoicesReachTheDriver();
    void dialogFitsAndEveryOptionIsReachable_data();
    void dialogFitsAndEveryOptionIsReachable();
    void conflictsAreMarkedAndResolved();
    void duplexOnlyWithADuplexer();
    void savedDefaultsComeFirst();
    void textsInTheUsersLanguage();
    void customSizeLandscapeAndResolution();
    void customSizeInTheWindowsUnits_data();
    void customSizeInTheWindowsUnits();
    void customSizeUnitSwitchKeepsTheLength();
    void subgroupsInsideTheirGroup();
    void subgroupsAsTheDescriptionNestsThem();
    void choicesKeptWhenPrinterChosenBack();
};

void TstDriversCups::exactChoicesReachTheDriver_data() {
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("paper");
    // keyword=choice of the printer's own options
    QTest::addColumn<QStringList>("options");
    // The Gutenprint R2000's KG is a 4 x 6 in of its own (w288h432J), beside its 4x6 (w288h432).
    QTest::newRow("R2000 KG") << r2000 << "w288h432J"
                              << QStringList{"MediaType=GlossyPhoto", "StpQuality=Best"};
    QTest::newRow("R2000 A4") << r2000 << "A4" << QStringList{"MediaType=Photo", "StpQuality=Best"};
    QTest::newRow("HP 4x6 borderless")
        << hp8200 << "Photo4x6.FB" << QStringList{"MediaType=Glossy", "OutputMode=Best"};
    QTest::newRow("HP A4") << hp8200 << "A4" << QStringList{"MediaType=Glossy", "OutputMode=Best"};
    // The driverless printer's 4x6 and 4x6.Borderless are both 288 x 432 points.
    QTest::newRow("driverless 4x6 borderless")
        << photo << "4x6.Borderless"
        << QStringList{"MediaType=PhotographicGlossy", "cupsPrintQuality=High"};
    QTest::newRow("driverless 4x6") << photo << "4x6" << QStringList{"cupsPrintQuality=High"};
    QTest::newRow("driverless A4")
        << photo << "A4" << QStringList{"MediaType=PhotographicGlossy", "cupsPrintQuality=High"};
}

void TstDriversCups::exactChoicesReachTheDriver() {
    QFETCH(QString, queue);
    QFETCH(QString, paper);
    QFETCH(QStringList, options);
    openOptions(queue);
    const PrinterDescription d = Printer::instance().describe(queue);
    const PaperChoice chosen = paperNamed(d, paper);
    QCOMPARE(chosen.key, paper);
    QString shown;
    const Round round = inProperties([&](QDialog* p) {
        [&] { QVERIFY2(choosePaper(p, d, paper), qPrintable(paper)); }();
        for (const QString& o : options)
            [&] {
                QVERIFY2(
                    choose(p, o.section(QLatin1Char('='), 0, 0), o.section(QLatin1Char('='), 1)),
                    qPrintable(o));
            }();
        shown = p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))->currentText();
        return true;
    });
    QVERIFY(round.opened);
    // The panel measures the paper from the description's exact size and margins.
    const Resolution dpi{w->Label16->text().section(QLatin1Char(' '), 0, 0).toInt(),
                         w->Label20->text().section(QLatin1Char(' '), 0, 0).toInt()};
    const QRect printable = printableArea(chosen.size, chosen.margins, Orientation::Portrait, dpi,
                                          LandscapeTurn::Clockwise);
    QCOMPARE(w->Label15->text(), QStringLiteral("%1 pixels").arg(printable.width()));
    QCOMPARE(w->Label19->text(), QStringLiteral("%1 pixels").arg(printable.height()));

    const int known = int(simulator->jobFiles().size());
    const int id = print();
    QVERIFY(id > 0);
    const QString attributes = jobAttributes(id);
    const QStringList received = driverOptions(id, queue == photo);
    const QString seen = QStringLiteral("job: %1\ndriver: %2").arg(attributes, received.join(' '));
    // The job names the paper by its own name, and so does what the driver received.
    QVERIFY2(attributes.contains(QStringLiteral("\nPageSize=") + paper + QLatin1Char('\n')) ||
                 attributes.startsWith(QStringLiteral("PageSize=") + paper + QLatin1Char('\n')),
             qPrintable(seen));
    QVERIFY2(!attributes.contains(QStringLiteral("landscape=")), qPrintable(seen));
    QCOMPARE(valueIn(received, QStringLiteral("PageSize")), paper);
    for (const QString& o : options)
        QVERIFY2(received.contains(o), qPrintable(o + QLatin1Char('\n') + seen));
    // The driver was not told of another paper.
    const QString media = valueIn(received, QStringLiteral("media"));
    QVERIFY2(media.isNull() || media == paper || media.startsWith(paper + QLatin1Char(',')),
             qPrintable(seen));
    qInfo("%s: chose %s %s; job media=%s; driver PageSize=%s %s", qPrintable(queue),
          qPrintable(paper), qPrintable(options.join(' ')),
          qPrintable(attributes.section(QStringLiteral("\nmedia="), 1).section('\n', 0, 0)),
          qPrintable(valueIn(received, QStringLiteral("PageSize"))), qPrintable(options.join(' ')));

    if (queue == photo) {
        // The printer was told the paper's own margins.
        const auto hundredths = [](double points) {
            return QString::number(std::lround(points * 2540 / 72));
        };
        const QString margins =
            QStringList{hundredths(chosen.margins.left()), hundredths(chosen.margins.top()),
                        hundredths(chosen.margins.right()), hundredths(chosen.margins.bottom())}
                .join(QLatin1Char(' '));
        // The server may write the backend's lines to its log after the job has ended.
        QString sent;
        QElapsedTimer logged;
        logged.start();
        while ((sent = sentMargins(id)).isEmpty() && logged.elapsed() < 10000)
            QTest::qWait(100);
        qInfo("%s: margins sent to the printer %s (hundredths of a mm)", qPrintable(paper),
              qPrintable(sent));
        QCOMPARE(sent, margins);
        // What the printer received: the page of that paper, its margins as the paper's own.
        const QString file = simulator->waitForJob(known);
        QString error;
        const QList<PwgPage> pages = readPwgRaster(file, &error);
        QVERIFY2(pages.size() == 1, qPrintable(file + QLatin1Char(' ') + error + QLatin1Char('\n') +
                                               jobLog(id).join(QLatin1Char('\n')).right(3000)));
        const QRect ink = inkBox(pages[0].image);
        const QRect expected =
            printableArea(chosen.size, chosen.margins, Orientation::Portrait,
                          {pages[0].resolutionX, pages[0].resolutionY}, LandscapeTurn::Clockwise);
        qInfo("%s: printer's page %d x %d, ink (%d, %d) %d x %d, printable (%d, %d) %d x %d",
              qPrintable(paper), pages[0].image.width(), pages[0].image.height(), ink.x(), ink.y(),
              ink.width(), ink.height(), expected.x(), expected.y(), expected.width(),
              expected.height());
        QCOMPARE(pages[0].image.size(),
                 QSize(int(std::lround(chosen.size.width() * pages[0].resolutionX / 72)),
                       int(std::lround(chosen.size.height() * pages[0].resolutionY / 72))));
        // Exact to the device pixel: the photo stretched over the printable area.
        QCOMPARE(ink, expected);
    }

    // A reopened dialog is on the same paper and choices.
    QString reopened;
    QStringList reopenedChoices;
    inProperties([&](QDialog* p) {
        reopened = p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))->currentText();
        for (const QString& o : options)
            if (auto* box = p->findChild<QComboBox*>(o.section(QLatin1Char('='), 0, 0)))
                reopenedChoices << o.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') +
                                       box->currentData().toString();
        return false;
    });
    QCOMPARE(reopened, shown);
    QCOMPARE(reopenedChoices, options);
}

void TstDriversCups::dialogFitsAndEveryOptionIsReachable_data() {
    QTest::addColumn<QString>("queue");
    // What lpoptions lists that is not offered as an option: the paper (offered as the paper),
    // what is installed, and what needs what is not installed.
    QTest::addColumn<int>("notOffered");
    QTest::addColumn<int>("searchable");
    QTest::newRow("R2000") << r2000 << 1 << 32;
    // OptionDuplex is installed equipment; Duplex needs it installed.
    QTest::newRow("HP") << hp8200 << 3 << 0;
    QTest::newRow("driverless") << photo << 1 << 0;
}

void TstDriversCups::dialogFitsAndEveryOptionIsReachable() {
    QFETCH(QString, queue);
    QFETCH(int, notOffered);
    QFETCH(int, searchable);
    openOptions(queue);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QSize size;
    int offered = 0;
    int labelled = 0;
    QStringList bare;
    int searched = 0;
    int tabsToLast = -1;
    int tabsToOk = -1;
    bool lastShownByScrolling = false;
    const Round round = inProperties([&](QDialog* p) {
        size = p->frameGeometry().size();
        const QList<QComboBox*> boxes = p->findChildren<QComboBox*>();
        for (QComboBox* box : boxes) {
            if (box->objectName() == QLatin1String("pageSizeCombo") ||
                box->objectName() == QLatin1String("customUnit"))
                continue;
            ++offered;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            const QString name = a ? a->text(QAccessible::Name) : QString();
            // Named for a screen reader by the option's text, never by its bare keyword (every
            // option of these descriptions has a text, some only in a translation), and labelled
            // by its label (on Linux a box's name is its choice, its label says what it is).
            const bool hasLabel = a && !a->relations(QAccessible::Label).isEmpty();
            if (!name.isEmpty() && name != box->objectName() && hasLabel)
                ++labelled;
            else
                bare << box->objectName();
            if (box->count() > 30 && box->isEditable() &&
                box->completer()->filterMode() == Qt::MatchContains)
                ++searched;
        }
        // The last option, reached by keyboard from the first control: Tab moves on, and the
        // scrolling area brings it into view.
        auto* scroll = p->findChild<QScrollArea*>(QStringLiteral("propertiesScroll"));
        QComboBox* last = nullptr;
        for (QComboBox* box : boxes)
            if (box->objectName() != QLatin1String("pageSizeCombo"))
                last = box;
        p->activateWindow();
        p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))->setFocus();
        QAbstractButton* ok = p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        for (int tabs = 1; tabs < 1000 && tabsToOk < 0 && p->focusWidget(); ++tabs) {
            QTest::keyClick(p->focusWidget(), Qt::Key_Tab);
            QWidget* focus = p->focusWidget();
            if ((focus == last || last->isAncestorOf(focus)) && tabsToLast < 0) {
                tabsToLast = tabs;
                const QRect inView(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
                lastShownByScrolling = scroll->viewport()->rect().contains(inView);
            }
            if (focus == ok)
                tabsToOk = tabs;
        }
        return false;
    });
    QVERIFY(round.opened);
    const int listed = listedOptions(queue);
    qInfo("%s: %d options offered (lpoptions -l lists %d, the paper among them); dialog %d x %d "
          "on an available %d x %d; Print Setup opened in %lld ms, Properties in %lld ms; Tab "
          "reaches the last option in %d presses, OK in %d; %d searchable",
          qPrintable(queue), offered, listed, size.width(), size.height(), available.width(),
          available.height(), round.setupMs, round.propertiesMs, tabsToLast, tabsToOk, searched);
    QVERIFY2(size.width() <= available.width() && size.height() <= available.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QCOMPARE(offered, listed - notOffered);
    QVERIFY2(labelled == offered, qPrintable(bare.join(' ')));
    // Options of many choices (257 for Feed Sequence, Print Method, Platen Gap) are searched too.
    QCOMPARE(searched, searchable);
    QVERIFY(tabsToLast > 0);
    QVERIFY(lastShownByScrolling);
    QVERIFY(tabsToOk > tabsToLast);
}

void TstDriversCups::conflictsAreMarkedAndResolved() {
    openOptions(hp8200);
    QString explained;
    bool okBlocked = false;
    bool marked = false;
    bool resolvedOk = false;
    QStringList resolvedChoices;
    inProperties([&](QDialog* p) {
        // Plain paper with High-Resolution Photo and Black Only Grayscale.
        [&] {
            QVERIFY(choose(p, QStringLiteral("MediaType"), QStringLiteral("Plain")));
            QVERIFY(choose(p, QStringLiteral("OutputMode"), QStringLiteral("Photo")));
            QVERIFY(choose(p, QStringLiteral("ColorModel"), QStringLiteral("KGray")));
        }();
        auto* text = p->findChild<QLabel*>(QStringLiteral("conflicts"));
        explained = text->isVisible() ? text->text() : QString();
        okBlocked = !p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
        // Each option in the conflict marked by a sign beside it, and said so to a screen reader.
        const auto signShown = [p](const char* keyword) {
            auto* box = p->findChild<QComboBox*>(QString::fromLatin1(keyword));
            auto* sign = p->findChild<QLabel*>(QStringLiteral("conflictMark:") +
                                               QString::fromLatin1(keyword));
            return sign && sign->isVisibleTo(p) && !box->accessibleDescription().isEmpty();
        };
        marked = signShown("MediaType") && signShown("OutputMode") && signShown("ColorModel") &&
                 !signShown("InputSlot");
        p->findChild<QPushButton*>(QStringLiteral("resolveConflicts"))->click();
        resolvedOk = p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled() &&
                     !text->isVisible() && !signShown("MediaType") && !signShown("ColorModel");
        for (const char* k : {"MediaType", "OutputMode", "ColorModel"})
            resolvedChoices
                << QString::fromLatin1(k) + QLatin1Char('=') +
                       p->findChild<QComboBox*>(QString::fromLatin1(k))->currentData().toString();
        return true;
    });
    qInfo("HP conflict: \"%s\"; resolved to %s", qPrintable(explained),
          qPrintable(resolvedChoices.join(' ')));
    QVERIFY(marked);
    QVERIFY(okBlocked);
    QVERIFY2(explained.contains(QStringLiteral("Plain Paper")) &&
                 explained.contains(QStringLiteral("High-Resolution Photo")),
             qPrintable(explained));
    QVERIFY(resolvedOk);
    // The resolved set is what the job carries, and the driver prints it.
    const int id = print();
    QVERIFY(id > 0);
    const QStringList received = driverOptions(id, true);
    for (const QString& c : resolvedChoices)
        if (!c.endsWith(QLatin1String("=Automatic")) && !c.endsWith(QLatin1String("=Normal")) &&
            !c.endsWith(QLatin1String("=RGB")))
            QVERIFY2(received.contains(c), qPrintable(c + QLatin1Char(' ') + received.join(' ')));
    QCOMPARE(completedJobsAfter(id - 1, jobTitle).size(), 1);
}

void TstDriversCups::duplexOnlyWithADuplexer() {
    for (const QString& queue : {hp8200, hpDuplex}) {
        openOptions(queue);
        bool offered = false;
        inProperties([&](QDialog* p) {
            offered = choose(p, QStringLiteral("Duplex"), QStringLiteral("DuplexNoTumble"));
            return true;
        });
        QCOMPARE(offered, queue == hpDuplex);
        const int id = print();
        QVERIFY(id > 0);
        const QString attributes = jobAttributes(id);
        const QStringList received = driverOptions(id);
        qInfo("%s: duplex offered %d; job sides=%s; driver Duplex=%s sides=%s", qPrintable(queue),
              int(offered),
              qPrintable(attributes.section(QStringLiteral("\nsides="), 1).section('\n', 0, 0)),
              qPrintable(valueIn(received, QStringLiteral("Duplex"))),
              qPrintable(valueIn(received, QStringLiteral("sides"))));
        const bool twoSided = queue == hpDuplex;
        QVERIFY2(attributes.contains(twoSided ? QStringLiteral("sides=two-sided-long-edge")
                                              : QStringLiteral("sides=one-sided")),
                 qPrintable(attributes));
        QCOMPARE(valueIn(received, QStringLiteral("Duplex")) == QLatin1String("DuplexNoTumble"),
                 twoSided);
        QVERIFY(!received.contains(QStringLiteral("sides=one-sided")) || !twoSided);
        w.reset();
    }
}

void TstDriversCups::savedDefaultsComeFirst() {
    // The user's own defaults, as lpoptions -p QUEUE -o ... would have saved them.
    const QString home = qEnvironmentVariable("HOME");
    QDir().mkpath(home + QStringLiteral("/.cups"));
    QFile lpoptions(home + QStringLiteral("/.cups/lpoptions"));
    QVERIFY(lpoptions.open(QIODevice::WriteOnly));
    // Two sides besides, on a printer without a duplexer: not taken.
    const QByteArray saved = "Dest " + hp8200.toUtf8() +
                             " MediaType=Glossy OutputMode=Best PageSize=A4 Duplex=DuplexTumble\n";
    lpoptions.write(saved);
    lpoptions.close();
    QString listed;
    server->admin(QStringLiteral("lpoptions"), {QStringLiteral("-p"), hp8200, QStringLiteral("-l")},
                  &listed);
    QVERIFY2(listed.contains(QStringLiteral("*Glossy")) && listed.contains(QStringLiteral("*Best")),
             qPrintable(listed));
    // A job printed without opening the dialog carries them.
    openOptions(hp8200);
    const int id = print();
    QVERIFY(id > 0);
    const QStringList received = driverOptions(id);
    for (const char* o : {"MediaType=Glossy", "OutputMode=Best", "PageSize=A4"})
        QVERIFY2(received.contains(QString::fromLatin1(o)), qPrintable(received.join(' ')));
    QVERIFY2(!received.contains(QStringLiteral("Duplex=DuplexTumble")) &&
                 received.contains(QStringLiteral("sides=one-sided")),
             qPrintable(received.join(' ')));
    // And the dialog opens on them.
    QStringList shown;
    inProperties([&](QDialog* p) {
        shown << p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))->currentText()
              << p->findChild<QComboBox*>(QStringLiteral("MediaType"))->currentData().toString()
              << p->findChild<QComboBox*>(QStringLiteral("OutputMode"))->currentData().toString();
        return false;
    });
    QCOMPARE(shown, (QStringList{"A4 210x297mm", "Glossy", "Best"}));
    // The file is the user's: it is read, never written.
    QVERIFY(lpoptions.open(QIODevice::ReadOnly));
    QCOMPARE(lpoptions.readAll(), saved);
}

void TstDriversCups::textsInTheUsersLanguage() {
    // A German session: the description's translations.
    const QByteArray before = std::setlocale(LC_MESSAGES, nullptr);
    const auto restore = qScopeGuard([&] { std::setlocale(LC_MESSAGES, before.constData()); });
    if (!std::setlocale(LC_MESSAGES, "de_DE.UTF-8"))
        QSKIP("The de_DE.UTF-8 locale is not made (scripts/install-deps test makes it).");
    QVERIFY(installTranslations(QStringLiteral("de")));
    const auto english = qScopeGuard([] { installTranslations(QString()); });
    openOptions(translated);
    QStringList papers;
    QString label;
    QString group;
    QStringList choices;
    QString cancel;
    QString resolve;
    inProperties([&](QDialog* p) {
        cancel = p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
        resolve = p->findChild<QPushButton*>(QStringLiteral("resolveConflicts"))->text();
        auto* sizes = p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        for (int i = 0; i < sizes->count(); ++i)
            papers << sizes->itemText(i);
        auto* box = p->findChild<QComboBox*>(QStringLiteral("PaperFinish"));
        for (int i = 0; box && i < box->count(); ++i)
            choices << box->itemText(i);
        for (QLabel* l : p->findChildren<QLabel*>())
            if (l->buddy() == box)
                label = l->text();
        for (QGroupBox* g : p->findChildren<QGroupBox*>())
            if (g->isAncestorOf(box))
                group = g->title();
        return false;
    });
    QCOMPARE(papers, (QStringList{"A4", "A5 (quer geschnitten)"}));
    QCOMPARE(choices, (QStringList{"Normalpapier", "Glänzend & hell", "Satin"}));
    // The label's ampersand is shown as it is, not taken for a mnemonic.
    QCOMPARE(label, QStringLiteral("Papier && Oberfläche:"));
    // So is the group's.
    QCOMPARE(group, QStringLiteral("Qualität && Papier"));
    // The dialog's own texts in the program's catalogue, its buttons in Qt's.
    QCOMPARE(resolve, QStringLiteral("Konflikte auflösen"));
    QCOMPARE(cancel, QStringLiteral("Abbrechen"));
}

void TstDriversCups::customSizeLandscapeAndResolution() {
    openOptions(r2000);
    QString marginsShown;
    inProperties([&](QDialog* p) {
        auto* sizes = p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        sizes->setCurrentIndex(sizes->count() - 1); // the custom size
        p->findChild<QComboBox*>(QStringLiteral("customUnit"))->setCurrentIndex(1); // cms
        p->findChild<QDoubleSpinBox*>(QStringLiteral("customWidth"))->setValue(10);
        p->findChild<QDoubleSpinBox*>(QStringLiteral("customHeight"))->setValue(30);
        p->findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
        [&] { QVERIFY(choose(p, QStringLiteral("Resolution"), QStringLiteral("1442x720dpi"))); }();
        return true;
    });
    // The panel: the driver's declared resolution of the choice ("2880 x 1440 DPI"), the
    // custom paper turned.
    QCOMPARE(w->Label16->text(), QStringLiteral("2880 pixels per inch"));
    QCOMPARE(w->Label20->text(), QStringLiteral("1440 pixels per inch"));
    QCOMPARE(w->Label15->text(), QStringLiteral("%1 pixels").arg(std::lround(300 / 25.4 * 2880)));
    QCOMPARE(w->Label19->text(), QStringLiteral("%1 pixels").arg(std::lround(100 / 25.4 * 1440)));
    const int id = print();
    QVERIFY(id > 0);
    const QString attributes = jobAttributes(id);
    const QStringList received = driverOptions(id);
    qInfo("R2000 custom: driver PageSize=%s Resolution=%s",
          qPrintable(valueIn(received, QStringLiteral("PageSize"))),
          qPrintable(valueIn(received, QStringLiteral("Resolution"))));
    // Landscape is the page's shape alone: no empty or contradicting value besides.
    QVERIFY2(!attributes.contains(QStringLiteral("landscape=")) &&
                 !attributes.contains(QStringLiteral("orientation-requested=portrait")),
             qPrintable(attributes));
    QVERIFY(!received.contains(QStringLiteral("landscape")) &&
            !received.contains(QStringLiteral("landscape=false")));
    const QString size = valueIn(received, QStringLiteral("PageSize"));
    QVERIFY2(size.startsWith(QLatin1String("Custom.")), qPrintable(received.join(' ')));
    const QSizeF points(size.mid(7).section('x', 0, 0).toDouble(),
                        size.mid(7).section('x', 1).toDouble());
    QVERIFY2(std::abs(points.width() - 100 * 72 / 25.4) < 0.01 &&
                 std::abs(points.height() - 300 * 72 / 25.4) < 0.01,
             qPrintable(size));
    QCOMPARE(valueIn(received, QStringLiteral("Resolution")), QStringLiteral("1442x720dpi"));
}

void TstDriversCups::choicesKeptWhenPrinterChosenBack() {
    openOptions(r2000);
    auto inner = std::make_shared<ModalAnswer>();
    QString kept;
    const auto outer = whenModal([&, inner](QWidget* modal) {
        auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* properties = modal->findChild<QAbstractButton*>(QStringLiteral("properties"));
        *inner = whenModal([&, inner, modal, printers, properties](QWidget* open) {
            auto* p = qobject_cast<QDialog*>(open);
            choose(p, QStringLiteral("MediaType"), QStringLiteral("Luster"));
            p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            // Once the properties have closed: to another printer and back, and the properties
            // again.
            QTimer::singleShot(50, modal, [&, inner, modal, printers, properties] {
                printers->setCurrentIndex(printers->findText(hp8200));
                printers->setCurrentIndex(printers->findText(r2000));
                *inner = whenModal([&, modal](QWidget* again) {
                    kept = again->findChild<QComboBox*>(QStringLiteral("MediaType"))
                               ->currentData()
                               .toString();
                    qobject_cast<QDialog*>(again)->reject();
                    qobject_cast<QDialog*>(modal)->reject();
                });
                properties->click();
            });
        });
        properties->click();
    });
    w->Button8->click();
    QCOMPARE(kept, QStringLiteral("Luster"));
}

namespace {

// Enters a number in a field of the dialog as the user does: typed over what it shows, then Tab
// (">" and "<": its arrows pressed on past its limit).
void enterLength(QDoubleSpinBox* box, const QString& what) {
    if (what == QLatin1String(">") || what == QLatin1String("<")) {
        box->stepBy(what == QLatin1String(">") ? 100000 : -100000);
        return;
    }
    box->window()->activateWindow();
    QVERIFY(QTest::qWaitFor([box] { return box->window()->isActiveWindow(); }));
    box->setFocus();
    box->selectAll();
    QLocale notation = box->locale();
    notation.setNumberOptions(QLocale::OmitGroupSeparator);
    QTest::keyClicks(box, notation.toString(what.toDouble(), 'g', 12));
    QTest::keyClick(box, Qt::Key_Tab);
}

// The size of a "Custom.WxH" paper name in points.
QSizeF customPoints(const QString& key) {
    return QSizeF(key.mid(7).section(QLatin1Char('x'), 0, 0).toDouble(),
                  key.mid(7).section(QLatin1Char('x'), 1).toDouble());
}

} // namespace

void TstDriversCups::customSizeInTheWindowsUnits_data() {
    QTest::addColumn<QString>("queue");
    // The unit of the window's width (0 inches, 1 cms), which the dialog starts on.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // The numbers the dialog then shows, and the paper the driver is given.
    QTest::addColumn<double>("shownWidth");
    QTest::addColumn<double>("shownHeight");
    QTest::addColumn<QString>("paper");
    // The R2000 takes 2 to 13 in (5.08 to 33.02 cm) by 2 to 1200 in.
    QTest::newRow("R2000 inches") << r2000 << 0 << "4"
                                  << "6" << 4.0 << 6.0 << "Custom.288x432";
    QTest::newRow("R2000 cms") << r2000 << 1 << "10.16"
                               << "15.24" << 10.16 << 15.24 << "Custom.288x432";
    QTest::newRow("R2000 cms, no whole points") << r2000 << 1 << "10"
                                                << "15" << 10.0 << 15.0 << "Custom.283.46x425.2";
    QTest::newRow("R2000 inches past the limits") << r2000 << 0 << ">"
                                                  << "<" << 13.0 << 2.0 << "Custom.936x144";
    // A number below the limit typed in becomes the limit when the field is left.
    QTest::newRow("R2000 cms past the limits") << r2000 << 1 << ">"
                                               << "1" << 33.02 << 5.08 << "Custom.936x144";
    QTest::newRow("R2000 inches typed below the limit")
        << r2000 << 0 << "0.5"
        << "1200" << 2.0 << 1200.0 << "Custom.144x86400";
    // The driverless printer's range of sizes: 3 to 13 in by 4 in to 1 m.
    QTest::newRow("driverless range inches") << roll << 0 << "5"
                                             << "7" << 5.0 << 7.0 << "Custom.360x504";
    QTest::newRow("driverless range cms at the least") << roll << 1 << "<"
                                                       << "<" << 7.62 << 10.16 << "Custom.216x288";
}

void TstDriversCups::customSizeInTheWindowsUnits() {
    QFETCH(QString, queue);
    QFETCH(int, unit);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(double, shownWidth);
    QFETCH(double, shownHeight);
    QFETCH(QString, paper);
    openOptions(queue);
    w->ComboBox2->setCurrentIndex(unit);
    Q_EMIT w->ComboBox2->activated(unit);
    bool offered = false;
    int startUnit = -1;
    QStringList unitNames;
    QString suffix;
    double shown[2] = {-1, -1};
    QString limits;
    const Round round = inProperties([&](QDialog* p) {
        auto* sizes = p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        auto* units = p->findChild<QComboBox*>(QStringLiteral("customUnit"));
        const auto fields =
            std::array{p->findChild<QDoubleSpinBox*>(QStringLiteral("customWidth")),
                       p->findChild<QDoubleSpinBox*>(QStringLiteral("customHeight"))};
        offered = units && fields[0] && fields[1] &&
                  sizes->itemText(sizes->count() - 1) == QLatin1String("Custom size");
        if (!offered)
            return false;
        startUnit = units->currentIndex();
        for (int i = 0; i < units->count(); ++i)
            unitNames << units->itemText(i);
        sizes->setCurrentIndex(sizes->count() - 1);
        p->activateWindow();
        enterLength(fields[0], width);
        enterLength(fields[1], height);
        for (int k = 0; k < 2; ++k)
            shown[k] = fields[k]->value();
        suffix = fields[0]->suffix();
        limits = QStringLiteral("%1-%2 x %3-%4")
                     .arg(fields[0]->minimum())
                     .arg(fields[0]->maximum())
                     .arg(fields[1]->minimum())
                     .arg(fields[1]->maximum());
        return true;
    });
    QVERIFY(round.opened);
    QVERIFY2(offered, qPrintable(queue + QStringLiteral(": no size of the user's own")));
    // The dialog's units are the window's, starting on the width's.
    QCOMPARE(startUnit, unit);
    QCOMPARE(unitNames, (QStringList{w->ComboBox2->itemText(0), w->ComboBox2->itemText(1)}));
    QCOMPARE(suffix, QLatin1Char(' ') + w->ComboBox2->itemText(unit));
    qInfo("%s in %s: limits %s; entered %s x %s, shown %.3f x %.3f", qPrintable(queue),
          qPrintable(unitNames.value(unit)), qPrintable(limits), qPrintable(width),
          qPrintable(height), shown[0], shown[1]);
    QCOMPARE(shown[0], shownWidth);
    QCOMPARE(shown[1], shownHeight);

    const int known = int(rollSimulator->jobFiles().size());
    const int id = print();
    QVERIFY(id > 0);
    const QStringList received = driverOptions(id, queue == roll);
    qInfo("%s: driver PageSize=%s", qPrintable(queue),
          qPrintable(valueIn(received, QStringLiteral("PageSize"))));
    QCOMPARE(valueIn(received, QStringLiteral("PageSize")), paper);
    if (queue == roll) {
        // The printer received a page of that size.
        const QString file = rollSimulator->waitForJob(known);
        QString error;
        const QList<PwgPage> pages = readPwgRaster(file, &error);
        QVERIFY2(pages.size() == 1, qPrintable(file + QLatin1Char(' ') + error + QLatin1Char('\n') +
                                               jobLog(id).join(QLatin1Char('\n')).right(3000)));
        const QSizeF points = customPoints(paper);
        qInfo("%s: printer's page %d x %d at %d dpi", qPrintable(paper), pages[0].image.width(),
              pages[0].image.height(), pages[0].resolutionX);
        QCOMPARE(pages[0].image.size(),
                 QSize(int(std::lround(points.width() * pages[0].resolutionX / 72)),
                       int(std::lround(points.height() * pages[0].resolutionY / 72))));
        // The photo stretched over the page within the margins the printer keeps.
        const QRect ink = inkBox(pages[0].image);
        const QRect expected = printableArea(
            points, Printer::instance().describe(roll).custom.margins, Orientation::Portrait,
            {pages[0].resolutionX, pages[0].resolutionY}, LandscapeTurn::Clockwise);
        QCOMPARE(ink, expected);
    }
}

void TstDriversCups::customSizeUnitSwitchKeepsTheLength() {
    openOptions(r2000);
    w->ComboBox2->setCurrentIndex(1);
    Q_EMIT w->ComboBox2->activated(1);
    // The numbers shown in each unit after each switch, and the limits of the width.
    QList<std::array<double, 4>> seen;
    QStringList suffixes;
    inProperties([&](QDialog* p) {
        auto* sizes = p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        auto* units = p->findChild<QComboBox*>(QStringLiteral("customUnit"));
        auto* width = p->findChild<QDoubleSpinBox*>(QStringLiteral("customWidth"));
        auto* height = p->findChild<QDoubleSpinBox*>(QStringLiteral("customHeight"));
        sizes->setCurrentIndex(sizes->count() - 1);
        p->activateWindow();
        enterLength(width, QStringLiteral("6"));
        enterLength(height, QStringLiteral("12.7"));
        const auto note = [&] {
            seen.append({width->value(), height->value(), width->minimum(), width->maximum()});
            suffixes << width->suffix();
        };
        note();
        for (int to : {0, 1, 0}) {
            units->setCurrentIndex(to);
            note();
        }
        return true;
    });
    QCOMPARE(seen.size(), 4);
    const QString inches = QLatin1Char(' ') + w->ComboBox2->itemText(0);
    const QString cms = QLatin1Char(' ') + w->ComboBox2->itemText(1);
    QCOMPARE(suffixes, (QStringList{cms, inches, cms, inches}));
    // 6 cm are 2.362 in as the window shows them; back in cms the length is 6 cm again, not the
    // 5.999 the rounded inches would give.
    const std::array<double, 4> inCms{6.0, 12.7, 5.08, 33.02};
    const std::array<double, 4> inInches{2.362, 5.0, 2.0, 13.0};
    QCOMPARE(seen[0], inCms);
    QCOMPARE(seen[1], inInches);
    QCOMPARE(seen[2], inCms);
    QCOMPARE(seen[3], inInches);
    // Accepted while it shows inches: the driver is given 6 x 12.7 cm (not 2.362 in, 170.06).
    const int id = print();
    QVERIFY(id > 0);
    const QStringList received = driverOptions(id);
    qInfo("R2000: 6 x 12.7 cm switched to inches and back and again: driver PageSize=%s",
          qPrintable(valueIn(received, QStringLiteral("PageSize"))));
    QCOMPARE(valueIn(received, QStringLiteral("PageSize")), QStringLiteral("Custom.170.08x360"));
    // The window's own unit and number are left as they were.
    QCOMPARE(w->ComboBox2->currentIndex(), 1);
}

void TstDriversCups::subgroupsInsideTheirGroup() {
    openOptions(subgroups);
    // keyword: group title, subgroup title (none: in the group itself), in the order shown: a
    // group's own options before its subgroups.
    const QList<std::array<QString, 3>> expected{
        {"Saturation", "Colour && Tone", ""},
        {"Sharpness", "Colour && Tone", ""},
        {"ShadowDetail", "Colour && Tone", "Shadows && Highlights"},
        {"HighlightRecovery", "Colour && Tone", "Shadows && Highlights"},
        {"SkinTone", "Colour && Tone", "Skin Tones"},
        {"Coating", "Finish", ""}};
    QList<std::array<QString, 3>> found;
    QStringList names;
    QStringList tabbed;
    QStringList subsectionNames;
    bool inView = true;
    inProperties([&](QDialog* p) {
        for (const auto& [keyword, group, subgroup] : expected) {
            auto* box = p->findChild<QComboBox*>(keyword);
            if (!box)
                continue;
            // The titled boxes around the option, the nearest first.
            QList<QGroupBox*> around;
            for (QWidget* up = box->parentWidget(); up; up = up->parentWidget())
                if (auto* g = qobject_cast<QGroupBox*>(up))
                    around << g;
            QGroupBox* inner = around.value(0);
            QGroupBox* outer = around.value(1);
            if (inner && inner->objectName().startsWith(QLatin1String("group:")))
                found.append({keyword, inner->title(), QString()});
            else if (inner && outer)
                found.append({keyword, outer->title(), inner->title()});
            // Named by the option's text, and labelled by it and by its (sub)section.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            QStringList labelledBy;
            for (const auto& [label, relation] : a->relations(QAccessible::Label))
                labelledBy << label->text(QAccessible::Name);
            names << box->accessibleName() + QLatin1Char('|') + labelledBy.join(QLatin1Char(','));
            if (inner && inner->objectName().startsWith(QLatin1String("subgroup:"))) {
                QAccessibleInterface* g = QAccessible::queryAccessibleInterface(inner);
                const QString seen =
                    g->text(QAccessible::Name) + QLatin1Char('/') + QString::number(int(g->role()));
                if (!subsectionNames.contains(seen))
                    subsectionNames << seen;
            }
        }
        // Tab goes through the options in the order they are shown, each brought into view.
        auto* scroll = p->findChild<QScrollArea*>(QStringLiteral("propertiesScroll"));
        p->activateWindow();
        p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))->setFocus();
        QAbstractButton* ok = p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        for (int tabs = 0; tabs < 100 && p->focusWidget() && p->focusWidget() != ok; ++tabs) {
            QTest::keyClick(p->focusWidget(), Qt::Key_Tab);
            for (const auto& e : expected)
                if (p->focusWidget() == p->findChild<QComboBox*>(e[0]) && !tabbed.contains(e[0])) {
                    tabbed << e[0];
                    QWidget* f = p->focusWidget();
                    inView = inView && scroll->viewport()->rect().contains(QRect(
                                           f->mapTo(scroll->viewport(), QPoint(0, 0)), f->size()));
                }
        }
        choose(p, QStringLiteral("ShadowDetail"), QStringLiteral("High"));
        choose(p, QStringLiteral("SkinTone"), QStringLiteral("Warm"));
        return true;
    });
    qInfo("subgroups: %s; Tab order %s; subsections %s", qPrintable(names.join(", ")),
          qPrintable(tabbed.join(' ')), qPrintable(subsectionNames.join(", ")));
    QCOMPARE(found, expected);
    QCOMPARE(names, (QStringList{"Saturation|Saturation:,Colour & Tone",
                                 "Sharpness|Sharpness:,Colour & Tone",
                                 "Shadow Detail|Shadow Detail:,Shadows & Highlights",
                                 "Highlight Recovery|Highlight Recovery:,Shadows & Highlights",
                                 "Skin Tone|Skin Tone:,Skin Tones", "Coating|Coating:,Finish"}));
    QCOMPARE(tabbed, (QStringList{"Saturation", "Sharpness", "ShadowDetail", "HighlightRecovery",
                                  "SkinTone", "Coating"}));
    QVERIFY(inView);
    // Each subsection is a group of its own for a screen reader, named by its plain text.
    const QString grouping = QString::number(int(QAccessible::Grouping));
    QCOMPARE(subsectionNames,
             (QStringList{"Shadows & Highlights/" + grouping, "Skin Tones/" + grouping}));
    // A subgroup's choice reaches the driver.
    const int id = print();
    QVERIFY(id > 0);
    const QStringList received = driverOptions(id);
    QVERIFY2(received.contains(QStringLiteral("ShadowDetail=High")) &&
                 received.contains(QStringLiteral("SkinTone=Warm")),
             qPrintable(received.join(' ')));
}

void TstDriversCups::subgroupsAsTheDescriptionNestsThem() {
    // A subgroup in a subgroup, a text in ISO Latin-1, a subgroup without a text, and options
    // after a subgroup has closed.
    QByteArray ppd = subgroupsPpd;
    ppd.replace("*OpenSubGroup: Skin/Skin Tones\n", "*OpenSubGroup: Skin/Skin Tones\n"
                                                    "*OpenSubGroup: Faces/Visages \xe9"
                                                    "clair\xe9s\n"
                                                    "*OpenUI *FaceLight/Face Light: PickOne\n"
                                                    "*DefaultFaceLight: Off\n"
                                                    "*FaceLight Off/Off: \"\"\n"
                                                    "*FaceLight On/On: \"\"\n"
                                                    "*CloseUI: *FaceLight\n"
                                                    "*CloseSubGroup: Faces\n"
                                                    "*OpenSubGroup: Plain\n"
                                                    "*OpenUI *PlainTone/Plain Tone: PickOne\n"
                                                    "*DefaultPlainTone: Off\n"
                                                    "*PlainTone Off/Off: \"\"\n"
                                                    "*PlainTone On/On: \"\"\n"
                                                    "*CloseUI: *PlainTone\n"
                                                    "*CloseSubGroup: Plain\n");
    QStringList seen;
    for (const PrinterOption& o : describePrinter(ppd).options)
        seen << o.keyword + QLatin1Char(':') + o.group + QLatin1Char('|') + o.subgroup;
    QCOMPARE(seen, (QStringList{"Saturation:Colour & Tone|",
                                "ShadowDetail:Colour & Tone|Shadows & Highlights",
                                "HighlightRecovery:Colour & Tone|Shadows & Highlights",
                                "FaceLight:Colour & Tone|Skin Tones / Visages éclairés",
                                "PlainTone:Colour & Tone|Skin Tones / Plain",
                                "SkinTone:Colour & Tone|Skin Tones", "Sharpness:Colour & Tone|",
                                "Coating:Finish|"}));
}

int main(int argc, char** argv) {
    // The server, its output folder and the driverless printer of this test, before anything asks
    // libcups for printers; jobs numbered apart from other servers'.
    QTemporaryDir outputs;
    ::chmod(QFile::encodeName(outputs.path()).constData(), 0777);
    outputDir = outputs.path();
    QFile attributes(outputs.path() + QStringLiteral("/photo-printer.attrs"));
    if (!attributes.open(QIODevice::WriteOnly))
        return 1;
    attributes.write(photoAttributes);
    attributes.close();
    LoopbackPrintServer ownServer(100000 + QRandomGenerator::global()->bounded(800000), true);
    IppEverywherePrinter ownPrinter(QStringLiteral(CORVANE_SOURCE_DIR),
                                    QStringLiteral("Corvane Driverless Photo"),
                                    {QStringLiteral("-a"), attributes.fileName()});
    QFile rollFile(outputs.path() + QStringLiteral("/roll-printer.attrs"));
    if (!rollFile.open(QIODevice::WriteOnly))
        return 1;
    rollFile.write(rollAttributes);
    rollFile.close();
    IppEverywherePrinter ownRoll(QStringLiteral(CORVANE_SOURCE_DIR),
                                 QStringLiteral("Corvane Driverless Roll"),
                                 {QStringLiteral("-a"), rollFile.fileName()});
    server = &ownServer;
    simulator = &ownPrinter;
    rollSimulator = &ownRoll;
    ownServer.useOnly();
    // Off the screen, a screen of 1280 x 800 pixels.
    QFile screens(outputs.path() + QStringLiteral("/screens.json"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open(QIODevice::WriteOnly)) {
        screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280,
                          "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstDriversCups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drivers_cups.moc"
