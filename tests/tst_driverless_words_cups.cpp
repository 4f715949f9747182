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
#include "support/DriverlessWords.h"
#include "support/IppEverywhere.h"
#include "support/TestSupport.h"
#include "support/WholeStacks.h"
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

using namespace corvane;
using namespace corvane::test;

namespace {

LoopbackPrintServer* server = nullptr;
IppEverywherePrinter* speaking = nullptr;
IppEverywherePrinter* silent = nullptr;
QString outputDir;
DriverlessWordsFiles files;

const QString wordsQueue = QStringLiteral("dlw-words");
const QString silentQueue = QStringLiteral("dlw-silent");
const QString vendorQueue = QStringLiteral("dlw-vendor");

// What the printer's properties showed: each option's label (as its label holds it), accessible
// name and choice texts, by the option's keyword; the papers; the groups' titles.
struct Shown {
    QHash<QString, QString> labels;
    QHash<QString, Qt::TextFormat> formats;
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
        if (label->buddy()) {
            s.labels.insert(label->buddy()->objectName(), label->text());
            s.formats.insert(label->buddy()->objectName(), label->textFormat());
        }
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
        QVERIFY2(server->admin(QStringLiteral("lpadmin"),
                               {QStringLiteral("-p"), vendorQueue, QStringLiteral("-E"),
                                QStringLiteral("-v"),
                                QStringLiteral("file://") + outputDir + QStringLiteral("/vendor"),
                                QStringLiteral("-P"), files.vendorPpd},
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
        // Its markup shown as it is written.
        {"OutputBin",
         "<b>Ablage</b>",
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
        QCOMPARE(shown.formats.value(keyword), Qt::PlainText);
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
    QTemporaryDir folder;
    ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
    outputDir = folder.path();
    if (!files.write(folder.path()))
        return 1;
    LoopbackPrintServer ownServer(100000 + QRandomGenerator::global()->bounded(800000), true);
    IppEverywherePrinter speakingPrinter(
        QStringLiteral(CORVANE_SOURCE_DIR), QStringLiteral("Corvane Words Photo"),
        {QStringLiteral("-a"), files.attributes, QStringLiteral("-S"), files.strings});
    IppEverywherePrinter silentPrinter(
        QStringLiteral(CORVANE_SOURCE_DIR), QStringLiteral("Corvane Silent Words Photo"),
        {QStringLiteral("-a"), files.attributes, QStringLiteral("-S"), files.neverStrings});
    server = &ownServer;
    speaking = &speakingPrinter;
    silent = &silentPrinter;
    ownServer.useOnly();
    QApplication app(argc, argv);
    TstDriverlessWordsCups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_driverless_words_cups.moc"
