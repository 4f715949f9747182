// A driverless printer's options in the program's language. CUPS's IPP Everywhere simulator
// serves a German strings file of this test's own (its printer-strings-uri), behind a queue that
// a print server of the test's own generated with "-m everywhere", in its own language (C: bare
// keywords and English). The program speaks German while the C library's locale stays C, so the
// words must follow the program, not the environment.
//
// The printer's properties show the printer's own strings, CUPS's German words where the printer
// has none, never a keyword where either has a text; a printer text with "&" is plain text; the
// job still carries the description's keywords. A printer whose strings never come (its strings
// file is a pipe no one writes) still opens at once, in CUPS's words. A vendor's description with
// the same option names keeps its own texts.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "app/Translations.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSettings.h"
#include "platform/printing/PrinterWords.h"
#include "platform/printing/ServerCall.h"
#include "support/IppEverywhere.h"
#include "support/TestSupport.h"
#include "tst_printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QRandomGenerator>

#include <sys/stat.h>

using namespace corvane;
using namespace corvane::test;

namespace {

LoopbackPrintServer* server = nullptr;
IppEverywherePrinter* speaking = nullptr;
IppEverywherePrinter* silent = nullptr;
QString outputDir;

const QString wordsQueue = QStringLiteral("dlw-words");
const QString silentQueue = QStringLiteral("dlw-silent");
const QString vendorQueue = QStringLiteral("dlw-vendor");

// A photo printer (its papers below): two trays and two output bins; plain and glossy paper;
// three qualities; grey and colour.
const char* printerAttributes = R"(
ATTR text printer-make-and-model "Example Photo 4100"
ATTR mimeMediaType document-format-supported application/octet-stream,image/pwg-raster
ATTR mimeMediaType document-format-default application/octet-stream
ATTR keyword media-supported na_index-4x6_4x6in,iso_a4_210x297mm
ATTR keyword media-default iso_a4_210x297mm
ATTR keyword media-ready iso_a4_210x297mm,na_index-4x6_4x6in
ATTR integer media-bottom-margin-supported 0,318,423
ATTR integer media-left-margin-supported 0,318
ATTR integer media-right-margin-supported 0,318
ATTR integer media-top-margin-supported 0,318,423
ATTR keyword media-source-supported main,photo
ATTR keyword media-type-supported stationery,photographic-glossy
ATTR keyword output-bin-supported face-up,face-down
ATTR keyword output-bin-default face-down
ATTR keyword print-color-mode-supported auto,color,monochrome
ATTR keyword print-color-mode-default auto
ATTR keyword pwg-raster-document-type-supported sgray_8,srgb_8
ATTR resolution pwg-raster-document-resolution-supported 300dpi,600dpi
ATTR enum print-quality-supported 3,4,5
)";

// A paper as the printer reports it in media-col: its size and margins (bottom, left, right,
// top), in hundredths of a millimetre.
QByteArray mediaCol(int width, int height, int bottom, int left, int right, int top) {
    return QStringLiteral("{ MEMBER collection media-size { MEMBER integer x-dimension %1 MEMBER "
                          "integer y-dimension %2 } MEMBER integer media-bottom-margin %3 MEMBER "
                          "integer media-left-margin %4 MEMBER integer media-right-margin %5 "
                          "MEMBER integer media-top-margin %6 }")
        .arg(width)
        .arg(height)
        .arg(bottom)
        .arg(left)
        .arg(right)
        .arg(top)
        .toLatin1();
}

// The printer's attributes: A4 with margins (its default), 4 x 6 in with margins and without.
QByteArray attributesFile() {
    const QByteArray a4 = mediaCol(21000, 29700, 423, 318, 318, 423);
    return printerAttributes +
           ("ATTR collection media-col-database " + a4 + "," +
            mediaCol(10160, 15240, 318, 318, 318, 318) + "," + mediaCol(10160, 15240, 0, 0, 0, 0) +
            "\nATTR collection media-col-default " + a4 + "\n");
}

// The printer's own German words, for some of its options and choices only; one with an
// ampersand, one across two lines, one with quotes.
const char* printerStrings = "/* Die Wörter des Druckers */\n"
                             "\"media-type\" = \"Papiersorte & Art\";\n"
                             "\"media-type.stationery\" = \"Büropapier (Drucker)\";\n"
                             "\"media-type.photographic-glossy\" = \"Hochglanz & Foto\";\n"
                             "// Qualität\n"
                             "\"print-quality\" = \"Druckgüte\";\n"
                             "\"print-quality.4\" = \"Gewöhnlich,\n"
                             "zweizeilig\";\n"
                             "\"print-quality.5\" = \"Allerbeste\";\n"
                             "\"output-bin\" = \"Ablage\";\n"
                             "\"media-source.photo\" = \"\\\"Foto\\\"-Fach\";\n"
                             "\"media.na_index-4x6_4x6in\" = \"10 × 15 cm\";\n";

// A vendor's description whose options bear the names the server gives a driverless printer's.
const char* vendorPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VENDOR.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Test Vendor"
*ShortNickName: "Test Vendor"
*NickName: "Test Vendor"
*PSVersion: "(3010.000) 0"
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-postscript 0 -"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/Vendor A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/Vendor A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/Vendor A4: "8.5 8.5 586.78 833.39"
*DefaultPaperDimension: A4
*PaperDimension A4/Vendor A4: "595.28 841.89"
*OpenUI *MediaType/Paper Kind: PickOne
*DefaultMediaType: Stationery
*MediaType Stationery/Office Paper: ""
*MediaType PhotographicGlossy/Shiny Photo: ""
*CloseUI: *MediaType
)ppd";

// What the printer's properties showed: each option's label (as its label holds it), accessible
// name and choice texts, by the option's keyword; the papers; the groups' titles.
struct Shown {
    QHash<QString, QString> labels;
    QHash<QString, QString> names;
    QHash<QString, QStringList> choices;
    QHash<QString, QStringList> keywords;
    QStringList papers;
    QStringList groups;
};

Shown shownIn(QDialog* p) {
    Shown s;
    for (auto* box : p->findChildren<QComboBox*>()) {
        if (box->objectName() == QLatin1String("pageSizeCombo")) {
            for (int i = 0; i < box->count(); ++i)
                s.papers << box->itemText(i);
            continue;
        }
        s.names.insert(box->objectName(), box->accessibleName());
        for (int i = 0; i < box->count(); ++i) {
            s.choices[box->objectName()] << box->itemText(i);
            s.keywords[box->objectName()] << box->itemData(i).toString();
        }
    }
    for (auto* label : p->findChildren<QLabel*>())
        if (label->buddy())
            s.labels.insert(label->buddy()->objectName(), label->text());
    for (auto* group : p->findChildren<QGroupBox*>())
        s.groups << group->title();
    return s;
}

} // namespace

class TstDriverlessWordsCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;

    // What one visit of a printer's properties saw, and how long each step took in milliseconds:
    // choosing the printer, opening the set-up dialog, opening the properties.
    struct Visit {
        bool opened = false;
        Shown shown;
        qint64 chooseMs = -1;
        qint64 setupMs = -1;
        qint64 propertiesMs = -1;
    };

    // A window on the print-options page with a photo, the queue chosen as the user does, and its
    // properties opened: the choices given (keyword, choice...) are made there and accepted;
    // without any, the properties are cancelled.
    Visit visit(const QString& queue, const QStringList& choices = {}) {
        Visit v;
        w = std::make_unique<TFMain>();
        w->show();
        putPhoto(*w, QStringLiteral("/photos/0.bmp"), quartersPhoto(300, 200));
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        w->JvWizard1->pressButton(bkNext);
        w->RadioButton2->click();
        w->JvWizard1->pressButton(bkNext);
        [&] {
            QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
            QTRY_VERIFY(w->ComboBox1->findText(queue) >= 0);
            // Another printer first, so the queue is read afresh.
            QVERIFY(choosePrinterIn(*w, queue == vendorQueue ? wordsQueue : vendorQueue));
        }();
        QElapsedTimer clock;
        clock.start();
        if (!choosePrinterIn(*w, queue) || Printer::instance().printerName() != queue)
            return v;
        v.chooseMs = clock.elapsed();
        throughProperties(
            *w,
            [&](QDialog* dialog, QDialog* p) {
                v.opened = true;
                v.shown = shownIn(p);
                for (qsizetype i = 0; i + 1 < choices.size(); i += 2)
                    if (auto* box = p->findChild<QComboBox*>(choices[i]))
                        box->setCurrentIndex(box->findData(choices[i + 1]));
                if (choices.isEmpty())
                    p->reject();
                else
                    p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            },
            &v.setupMs, &v.propertiesMs);
        return v;
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY2(server->answers(), qPrintable(server->errorLog()));
        QVERIFY2(speaking->answers(), qPrintable(speaking->log()));
        QVERIFY2(silent->answers(), qPrintable(silent->log()));
        QString said;
        QVERIFY2(server->addIppQueue(wordsQueue, speaking->uri(), {}, &said), qPrintable(said));
        QVERIFY2(server->addIppQueue(silentQueue, silent->uri(), {}, &said), qPrintable(said));
        const QString ppdFile = outputDir + QStringLiteral("/vendor.ppd");
        QFile f(ppdFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(vendorPpd);
        f.close();
        QVERIFY2(server->admin(QStringLiteral("lpadmin"),
                               {QStringLiteral("-p"), vendorQueue, QStringLiteral("-E"),
                                QStringLiteral("-v"),
                                QStringLiteral("file://") + outputDir + QStringLiteral("/vendor"),
                                QStringLiteral("-P"), ppdFile},
                               &said),
                 qPrintable(said));
        // The program in German; the C library's locale (what libcups would go by) stays C.
        QVERIFY(installTranslations(QStringLiteral("de")));
    }
    void cleanupTestCase() { installTranslations(QString()); }
    void cleanup() {
        w.reset();
        QVERIFY(waitForIdleServer());
    }

    void stringsFiles_data();
    void stringsFiles();
    void printerWordsThenCupsWords();
    void promptWhenTheStringsNeverCome();
    void vendorDescriptionKeepsItsTexts();
};

void TstDriverlessWordsCups::stringsFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("escapes") << QByteArray("\"a\" = \"say \\\"hi\\\"\\\\\";")
                             << QStringList{"a", "say \"hi\"\\"};
    QTest::newRow("comments and no last semicolon")
        << QByteArray("/* c */ \"a\" = \"1\"; // \"x\" = \"2\";\n\"b\"=\"3\"")
        << QStringList{"a", "1", "b", "3"};
    QTest::newRow("stops at what is not one")
        << QByteArray("\"a\" = \"1\";\nb = \"2\";\n\"c\"=\"3\";") << QStringList{"a", "1"};
    QTest::newRow("empty text is none")
        << QByteArray("\"a\" = \"\"; \"b\" = \"x\";") << QStringList{"b", "x"};
    QTest::newRow("unclosed") << QByteArray("\"a\" = \"1") << QStringList{"a", "1"};
}

void TstDriverlessWordsCups::stringsFiles() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, pairs);
    QHash<QString, QString> expected;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        expected.insert(pairs[i], pairs[i + 1]);
    QCOMPARE(parseStrings(file), expected);
}

void TstDriverlessWordsCups::printerWordsThenCupsWords() {
    // The description as the server generated it has bare keywords and English only.
    QFile ppd(qEnvironmentVariable("CUPS_SERVERROOT") + QStringLiteral("/ppd/") + wordsQueue +
              QStringLiteral(".ppd"));
    QVERIFY(ppd.open(QIODevice::ReadOnly));
    const QByteArray generated = ppd.readAll();
    QVERIFY(generatedForDriverless(generated));
    QVERIFY2(generated.contains("*MediaType PhotographicGlossy:") &&
                 generated.contains("Translation cupsPrintQuality/Print Quality:"),
             generated.constData());

    const Visit v =
        visit(wordsQueue, {QStringLiteral("MediaType"), QStringLiteral("PhotographicGlossy"),
                           QStringLiteral("cupsPrintQuality"), QStringLiteral("High"),
                           QStringLiteral("InputSlot"), QStringLiteral("Photo")});
    QVERIFY(v.opened);
    const Shown& shown = v.shown;
    qInfo("words: chosen in %lld ms; set-up open in %lld ms, properties in %lld ms", v.chooseMs,
          v.setupMs, v.propertiesMs);

    struct Expected {
        const char* keyword;
        const char* label;
        QStringList keywords;
        QStringList choices;
    };
    const QList<Expected> expected = {
        // The printer's words, its ampersands plain.
        {"MediaType",
         "Papiersorte & Art",
         {"Stationery", "PhotographicGlossy"},
         {"Büropapier (Drucker)", "Hochglanz & Foto"}},
        // The printer's where it has them, CUPS's for the rest.
        {"cupsPrintQuality",
         "Druckgüte",
         {"Draft", "Normal", "High"},
         {"Entwurf", "Gewöhnlich, zweizeilig", "Allerbeste"}},
        {"InputSlot", "Medienquelle", {"Main", "Photo"}, {"Haupteinzug", "\"Foto\"-Fach"}},
        {"OutputBin",
         "Ablage",
         {"FaceUp", "FaceDown"},
         {"Schriftseite nach oben", "Schriftseite nach unten"}},
        // CUPS's alone.
        {"ColorModel", "Farbdruckmodus", {"Gray", "RGB"}, {"Monochrom", "Farbe"}},
    };
    for (const Expected& e : expected) {
        const QString keyword = QString::fromLatin1(e.keyword);
        QCOMPARE(shown.keywords.value(keyword), e.keywords);
        QCOMPARE(shown.choices.value(keyword), e.choices);
        const QString label = QString::fromUtf8(e.label);
        QCOMPARE(shown.names.value(keyword), label);
        // The label shows the text as it is: no mnemonic is made of an ampersand.
        const QString held = shown.labels.value(keyword);
        QCOMPARE(held,
                 QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")) + QLatin1Char(':'));
        QVERIFY2(QKeySequence::mnemonic(held).isEmpty(), qPrintable(held));
    }
    QCOMPARE(shown.papers,
             (QStringList{"10 × 15 cm", "10 × 15 cm (Randlos)", QStringLiteral("A4")}));
    QVERIFY2(shown.groups.contains(QStringLiteral("Allgemein")),
             qPrintable(shown.groups.join(QLatin1Char('|'))));

    // The job carries the description's keywords, not the words.
    const int before = lastServerJobId();
    const BoxSeen report = pressPrint(*w, QStringLiteral("&Ja")).report;
    QVERIFY2(!report.shown, qPrintable(report.text));
    QVERIFY(lastServerJobId() > before);
    const QString attributes = jobAttributes(lastServerJobId());
    for (const char* option :
         {"MediaType=PhotographicGlossy", "cupsPrintQuality=High", "InputSlot=Photo"})
        QVERIFY2(attributes.contains(QLatin1Char('\n') + QLatin1String(option) + QLatin1Char('\n')),
                 qPrintable(attributes));
}

void TstDriverlessWordsCups::promptWhenTheStringsNeverCome() {
    const Visit v = visit(silentQueue);
    QVERIFY(v.opened);
    const Shown& shown = v.shown;
    qInfo("strings never come: chosen in %lld ms (strings given up after %d ms); set-up open in "
          "%lld ms, properties in %lld ms",
          v.chooseMs, serverLimit::printerStrings, v.setupMs, v.propertiesMs);
    // The printer was chosen within its limit, the wait for its strings given up within theirs;
    // the dialog waited for none of it.
    QVERIFY2(v.chooseMs >= 0 && v.chooseMs < serverLimit::choosing,
             qPrintable(QString::number(v.chooseMs)));
    for (const qint64 ms : {v.setupMs, v.propertiesMs})
        QVERIFY2(ms >= 0 && ms < serverLimit::printerStrings, qPrintable(QString::number(ms)));
    // CUPS's words in the program's language.
    QCOMPARE(shown.names.value(QStringLiteral("MediaType")), QStringLiteral("Medientyp"));
    QCOMPARE(shown.choices.value(QStringLiteral("MediaType")),
             (QStringList{"Normalpapier", "Fotopapier glänzend"}));
    QCOMPARE(shown.choices.value(QStringLiteral("cupsPrintQuality")),
             (QStringList{"Entwurf", "Normal", "Hoch"}));
    QCOMPARE(shown.papers,
             (QStringList{"Index 4×6 inch", "Index 4×6 inch (Randlos)", QStringLiteral("A4")}));
}

void TstDriverlessWordsCups::vendorDescriptionKeepsItsTexts() {
    const Visit v = visit(vendorQueue);
    QVERIFY(v.opened);
    const Shown& shown = v.shown;
    QCOMPARE(shown.names.value(QStringLiteral("MediaType")), QStringLiteral("Paper Kind"));
    QCOMPARE(shown.choices.value(QStringLiteral("MediaType")),
             (QStringList{"Office Paper", "Shiny Photo"}));
    QCOMPARE(shown.papers, QStringList{QStringLiteral("Vendor A4")});
}

int main(int argc, char** argv) {
    QTemporaryDir files;
    ::chmod(QFile::encodeName(files.path()).constData(), 0777);
    outputDir = files.path();
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(files.path() + QLatin1Char('/') + name);
        return f.open(QIODevice::WriteOnly) && f.write(text) >= 0;
    };
    if (!write(QStringLiteral("printer.attrs"), attributesFile()) ||
        !write(QStringLiteral("de.strings"), printerStrings))
        return 1;
    // The silent printer's strings file is a pipe no one writes to: the printer answers every
    // question, but the strings it names never come.
    const QString pipe = files.path() + QStringLiteral("/never.strings");
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0644) != 0)
        return 1;
    const QString attrs = files.path() + QStringLiteral("/printer.attrs");
    LoopbackPrintServer ownServer(100000 + QRandomGenerator::global()->bounded(800000), true);
    IppEverywherePrinter speakingPrinter(
        QStringLiteral(CORVANE_SOURCE_DIR), QStringLiteral("Corvane Words Photo"),
        {QStringLiteral("-a"), attrs, QStringLiteral("-S"), files.path() + "/de.strings"});
    IppEverywherePrinter silentPrinter(QStringLiteral(CORVANE_SOURCE_DIR),
                                       QStringLiteral("Corvane Silent Words Photo"),
                                       {QStringLiteral("-a"), attrs, QStringLiteral("-S"), pipe});
    server = &ownServer;
    speaking = &speakingPrinter;
    silent = &silentPrinter;
    ownServer.useOnly();
    QApplication app(argc, argv);
    TstDriverlessWordsCups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_driverless_words_cups.moc"
