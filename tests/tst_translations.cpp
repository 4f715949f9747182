// The program in its other languages: which catalogue a desktop's languages choose, the program's
// and Qt's texts loaded for each language, and every translated text fitting its control in the
// window's fixed layout (the program's own texts, and those it makes at run time with the longest
// realistic values).
//
// CORVANE_TEST_CATALOGUES=DIR checks the catalogues DIR/corvane_LANG.qm instead of the ones built
// in (a translator's work in progress).

#include "app/About.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "app/Translations.h"
#include "photos/LoadPhoto.h"
#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Wizard.h"
#include "print/PanelTexts.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>

using namespace corvane;
using corvane::test::pathOf;

namespace {

// Qt's own word for "Cancel" in each language, as its file dialog shows it.
const QMap<QString, QString> qtCancel = {
    {QStringLiteral("de"), QStringLiteral("Abbrechen")},
    {QStringLiteral("es"), QStringLiteral("Cancelar")},
    {QStringLiteral("fr"), QStringLiteral("Annuler")},
    {QStringLiteral("it"), QStringLiteral("Annulla")},
    {QStringLiteral("ja"), QStringLiteral("キャンセル")},
    {QStringLiteral("nl"), QStringLiteral("Annuleren")},
    {QStringLiteral("pl"), QStringLiteral("Anuluj")},
    {QStringLiteral("pt_BR"), QStringLiteral("Cancelar")},
    {QStringLiteral("ru"), QStringLiteral("Отмена")},
    {QStringLiteral("zh_CN"), QStringLiteral("取消")},
};

// Puts a language in place: the program's own way, or a translator's catalogues beside Qt's.
struct Language {
    explicit Language(const QString& language) {
        const QString folder = qEnvironmentVariable("CORVANE_TEST_CATALOGUES");
        if (folder.isEmpty()) {
            loaded = installTranslations(language);
            return;
        }
        own = std::make_unique<QTranslator>();
        qt = std::make_unique<QTranslator>();
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (qt->load(QStringLiteral("qt_") + language, qtFolder) ||
            qt->load(QStringLiteral("qtbase_") + language, qtFolder))
            QCoreApplication::installTranslator(qt.get());
        // The program's catalogue is asked first, as the program has it.
        loaded = own->load(QStringLiteral("corvane_") + language, folder) &&
                 QCoreApplication::installTranslator(own.get());
        setMessageLanguage(language);
    }
    ~Language() { installTranslations(QString()); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
    bool loaded = false;
    std::unique_ptr<QTranslator> own, qt;
};

QString withoutMnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// One text in its control: the room it needs and the room it has, in pixels.
struct Fit {
    QString control;
    QString text;
    int needed = 0;
    int room = 0;
    QString how; // what was measured
    bool fits() const { return needed <= room; }
};

// The place of a widget in its parent, and how it lies against each sibling: inside it, or clear
// of it. A text that grows its label must keep each of these.
struct Place {
    QRect rect;
    QStringList inside, clear;
};

// Where a label's text is drawn, in its parent: the box of its pixels. A label's box is taller
// than its text where a face for other characters stands taller; what must not overlap is what
// is drawn.
QRect inkOf(const QLabel* l) {
    QImage image(l->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const_cast<QLabel*>(l)->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(l->pos());
}

// What a widget covers in its parent: a label its text, anything else its box.
QRect coverOf(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w); l && l->pixmap().isNull())
        return inkOf(l);
    return w->geometry();
}

Place placeOf(const QWidget* w) {
    Place p;
    p.rect = coverOf(w);
    if (!w->parentWidget() || p.rect.isEmpty())
        return p;
    for (const QWidget* s : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (s == w || s->isWindow() || s->objectName().isEmpty())
            continue;
        const QRect other = coverOf(s);
        if (other.isEmpty())
            continue;
        if (other.contains(p.rect))
            p.inside.append(s->objectName());
        else if (!other.intersects(p.rect))
            p.clear.append(s->objectName());
    }
    return p;
}

// Every window of the program whose texts the fitting looks at: the main window, with the texts
// it shows at run time set to their longest realistic values, and the About dialog.
struct Windows {
    Windows() {
        main.show();
        about.show();
        // The printer panel on a 14-inch page at 2400 dpi, and a 40-inch page at 600 dpi.
        main.Label15->setText(pagePixelsText(33600));
        main.Label16->setText(resolutionText(2400));
        main.Label17->setText(inchesText(24000, 600));
        main.Label19->setText(pagePixelsText(33600));
        main.Label20->setText(resolutionText(2400));
        main.Label21->setText(inchesText(24000, 600));
        // The photo's size under its file name.
        main.Label28->setText(QStringLiteral("30000 x 30000") +
                              QCoreApplication::translate("corvane::TFMain", " pixels"));
        for (QLabel* l : {main.Label15, main.Label16, main.Label17, main.Label19, main.Label20,
                          main.Label21, main.Label28})
            l->adjustSize();
    }
    QList<QWidget*> all() {
        QList<QWidget*> widgets = {&main, &about};
        widgets += main.findChildren<QWidget*>();
        widgets += about.findChildren<QWidget*>();
        return widgets;
    }
    TFMain main;
    TFDAbout about;
};

int contentsWidth(const QLabel* l) {
    return l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
}

// A label of fixed size that wraps its text: every line within it, and no word broken where a
// blank was available.
void fitWrapped(const QLabel* l, const QString& text, QList<Fit>& fits) {
    QLabel probe;
    probe.setFont(l->font());
    probe.setWordWrap(true);
    probe.setTextFormat(l->textFormat());
    probe.setText(text);
    const QString name = pathOf(l);
    const int needed = probe.heightForWidth(l->width());
    // A label one line high holds one line, though the line's layout is a pixel taller.
    probe.setText(QStringLiteral("X"));
    const int oneLine = probe.heightForWidth(l->width());
    fits.append({name, text, needed, std::max(l->height(), oneLine), QStringLiteral("height")});
    // The pieces between the places a line may end: words between blanks, and in Japanese or
    // Chinese the characters themselves.
    const QFontMetrics m(l->font());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        const QString piece = text.mid(from, at - from).trimmed();
        from = at;
        if (!piece.isEmpty())
            fits.append({name, piece, m.horizontalAdvance(piece), contentsWidth(l),
                         QStringLiteral("word")});
    }
}

void fitLabel(const QLabel* l, const QMap<QString, Place>& english, QList<Fit>& fits) {
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    if (l->wordWrap() || l->property("fixedSize").toBool()) {
        fitWrapped(l, l->text(), fits);
        return;
    }
    const QString name = pathOf(l);
    // A label that sizes itself to its text: it holds it on one line, stays in its parent, and
    // keeps clear of what the English kept clear of.
    fits.append({name, l->text(), l->sizeHint().width(), l->width(), QStringLiteral("one line")});
    if (const QWidget* parent = l->parentWidget()) {
        const int right = parent->contentsRect().right();
        fits.append({name, l->text(), l->geometry().right(), right,
                     QStringLiteral("right edge in ") + parent->objectName()});
    }
    const auto it = english.find(name);
    if (it == english.end())
        return;
    const Place now = placeOf(l);
    for (const QString& s : it->inside)
        fits.append(
            {name, l->text(), now.inside.contains(s) ? 0 : 1, 0, QStringLiteral("inside ") + s});
    for (const QString& s : it->clear)
        fits.append(
            {name, l->text(), now.clear.contains(s) ? 0 : 1, 0, QStringLiteral("clear of ") + s});
}

void fitButton(QAbstractButton* b, const QString& text, QList<Fit>& fits) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = b->rect();
    opt.text = text;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton*>(b))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox*>(b))
        contents = QStyle::SE_CheckBoxContents;
    const int room = b->style()->subElementRect(contents, &opt, b).width();
    fits.append({pathOf(b), text, b->fontMetrics().horizontalAdvance(withoutMnemonic(text)), room,
                 QStringLiteral("width")});
}

void fitGroup(const QGroupBox* g, QList<Fit>& fits) {
    // The title sits in the frame's top edge, inset from the left and padded on both sides.
    const int inset = 10 + 2 * 2;
    fits.append({pathOf(g), g->title(), g->fontMetrics().horizontalAdvance(g->title()),
                 g->width() - 2 * inset, QStringLiteral("title")});
}

void fitCombo(const QComboBox* c, QList<Fit>& fits) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.rect = c->rect();
    const int room =
        c->style()
            ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c)
            .width();
    for (int i = 0; i < c->count(); ++i)
        fits.append({pathOf(c), c->itemText(i), c->fontMetrics().horizontalAdvance(c->itemText(i)),
                     room, QStringLiteral("item")});
}

void fitHeader(const ListView* list, QList<Fit>& fits) {
    const QHeaderView* h = list->header();
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < list->columnCount(); ++i) {
        const QString text = list->headerItem()->text(i);
        fits.append({pathOf(list) + QStringLiteral("/header"), text,
                     h->fontMetrics().horizontalAdvance(text) + 2 * margin, h->sectionSize(i),
                     QStringLiteral("column")});
    }
    // The photo's mark, in the options column.
    const QString mark = QCoreApplication::translate("corvane::TFMain", "Duplicated");
    fits.append({pathOf(list) + QStringLiteral("/Options"), mark,
                 list->fontMetrics().horizontalAdvance(mark) + 2 * margin, h->sectionSize(2),
                 QStringLiteral("column")});
}

QList<Fit> fitsOf(Windows& windows, const QMap<QString, Place>& english) {
    QList<Fit> fits;
    for (QWidget* w : windows.all()) {
        if (auto* l = qobject_cast<QLabel*>(w))
            fitLabel(l, english, fits);
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
            fitButton(b, b->text(), fits);
        else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty())
            fitGroup(g, fits);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            fitCombo(c, fits);
        else if (auto* v = qobject_cast<ListView*>(w))
            fitHeader(v, fits);
    }
    // Texts a control shows at other times: the photo button's other caption, and the
    // description of each print type.
    TFMain& m = windows.main;
    fitButton(m.Button4, QCoreApplication::translate("corvane::TFMain", "Un-duplicate"), fits);
    for (QRadioButton* r : {m.RadioButton1, m.RadioButton2, m.RadioButton3})
        fitWrapped(m.Label7, r->property("Hint").toString(), fits);
    return fits;
}

QMap<QString, Place> placesOf(Windows& windows) {
    QMap<QString, Place> places;
    for (QWidget* w : windows.all())
        if (qobject_cast<QLabel*>(w) && !w->objectName().isEmpty())
            places.insert(pathOf(w), placeOf(w));
    return places;
}

// Runs the program with an environment of its own and gives what it wrote to stdout.
QString runProgram(const QStringList& arguments, const QMap<QString, QString>& environment) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {QStringLiteral("LANGUAGE"), QStringLiteral("LC_ALL"),
                                QStringLiteral("LC_MESSAGES"), QStringLiteral("LANG")})
        env.remove(name);
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CORVANE_BINARY_DIR "/corvane"), arguments);
    if (!p.waitForFinished(30000))
        return QStringLiteral("(did not end)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A message of a translation file: its context, source text, disambiguation and translation.
struct Message {
    QString context, source, comment, translation;
};

QList<Message> catalogueOf(const QString& language) {
    QList<Message> messages;
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/translations/corvane_") + language +
               QStringLiteral(".ts"));
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message"))
            m = Message{context, {}, {}, {}};
        else if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            m.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            m.comment = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            m.translation = xml.readElementText();
            messages.append(m);
        }
    }
    return messages;
}

// The messages of a translation file: each source text with its translation.
QList<std::pair<QString, QString>> messagesOf(const QString& language) {
    QList<std::pair<QString, QString>> messages;
    for (const Message& m : catalogueOf(language))
        messages.append({m.source, m.translation});
    return messages;
}

// Sets the C library's language list and its locale for a test, as a session has them, and puts
// back what was there.
class CLibraryLanguage {
public:
    CLibraryLanguage(const char* languages, const char* locale)
        : languages_(qgetenv("LANGUAGE")), hadLanguages_(qEnvironmentVariableIsSet("LANGUAGE")),
          locale_(std::setlocale(LC_MESSAGES, nullptr)) {
        qputenv("LANGUAGE", languages);
        ok_ = std::setlocale(LC_MESSAGES, locale) != nullptr;
    }
    ~CLibraryLanguage() {
        if (hadLanguages_)
            qputenv("LANGUAGE", languages_);
        else
            qunsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, locale_.constData());
    }
    CLibraryLanguage(const CLibraryLanguage&) = delete;
    CLibraryLanguage& operator=(const CLibraryLanguage&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray languages_;
    bool hadLanguages_;
    QByteArray locale_;
    bool ok_ = false;
};

// The C library's reason for an error, in the first of the languages it is given.
QString cLibraryReason(int error, const char* languages) {
    const CLibraryLanguage language(languages, "de_DE.UTF-8");
    return QString::fromLocal8Bit(std::strerror(error));
}

// The mnemonic letter of a caption ("&Next >" has n), empty for none.
QString mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text.mid(i + 1, 1).toLower();
        ++i;
    }
    return {};
}

} // namespace

class TstTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initApplication(); } // the program's style and fonts
    void languageChosen_data();
    void languageChosen();
    void cLocaleIsEnglish();
    void helpInTheSessionLanguage_data();
    void helpInTheSessionLanguage();
    void cataloguesLoad_data();
    void cataloguesLoad();
    void errorMessagesTranslated();
    void errorMessagesInOneLanguage_data();
    void errorMessagesInOneLanguage();
    void punctuationOfTheLanguage_data();
    void punctuationOfTheLanguage();
    void textsKeepTheirForm_data();
    void textsKeepTheirForm();
    void mnemonicsUniqueInTheirWindow_data();
    void mnemonicsUniqueInTheirWindow();
    void textsFit_data();
    void textsFit();
};

// The first of the desktop's languages that is English or has a catalogue decides.
void TstTranslations::languageChosen_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("Austrian German") << QStringList{"de-AT"} << "de";
    QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << "";
    QTest::newRow("untranslated, then French") << QStringList{"eo", "cs-CZ", "fr-FR"} << "fr";
    QTest::newRow("untranslated only") << QStringList{"cs-CZ", "cs"} << "";
    QTest::newRow("Brazilian Portuguese") << QStringList{"pt-BR"} << "pt_BR";
    QTest::newRow("Portuguese of Portugal") << QStringList{"pt-PT"} << "";
    QTest::newRow("Simplified Chinese") << QStringList{"zh-Hans-CN", "zh-CN"} << "zh_CN";
    QTest::newRow("Traditional Chinese") << QStringList{"zh-Hant-TW", "zh-TW"} << "";
    QTest::newRow("Japanese") << QStringList{"ja-JP"} << "ja";
    QTest::newRow("none") << QStringList{} << "";
}

void TstTranslations::languageChosen() {
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);
    QCOMPARE(languageFor(languages), chosen);
}

// In the C locale nothing is loaded, and every text is the English the program has always had.
void TstTranslations::cLocaleIsEnglish() {
    QCOMPARE(QLocale::system().language(), QLocale::C); // the suites run in C.UTF-8
    QCOMPARE(installSystemTranslations(), QString());
    TFMain window;
    QCOMPARE(window.Button1->text(), QStringLiteral("Add..."));
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("ButtonNext"))->text(),
             QStringLiteral("&Next >"));
    QCOMPARE(window.GroupBox2->title(), QStringLiteral("Paper informations "));
    QCOMPARE(runProgram({QStringLiteral("--help")}, {{"LANG", "C"}, {"LANGUAGE", "de"}})
                 .section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Usage: corvane [OPTION]... [FILE]..."));
}

// The session's language reaches the program through the usual variables.
void TstTranslations::helpInTheSessionLanguage_data() {
    QTest::addColumn<QStringList>("environment"); // name, value, name, value, ...
    QTest::addColumn<bool>("german");
    QTest::newRow("LANG") << QStringList{"LANG", "de_DE.UTF-8"} << true;
    QTest::newRow("LANGUAGE before LANG")
        << QStringList{"LANG", "fr_FR.UTF-8", "LANGUAGE", "de:fr"} << true;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{"LANG", "en_US.UTF-8", "LC_MESSAGES", "de_DE.UTF-8"} << true;
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << QStringList{"LC_MESSAGES", "de_DE.UTF-8", "LC_ALL", "en_US.UTF-8"} << false;
    QTest::newRow("English") << QStringList{"LANG", "en_US.UTF-8"} << false;
}

void TstTranslations::helpInTheSessionLanguage() {
    QFETCH(QStringList, environment);
    QFETCH(bool, german);
    QMap<QString, QString> env;
    for (int i = 0; i + 1 < environment.size(); i += 2)
        env.insert(environment[i], environment[i + 1]);
    const QString help = runProgram({QStringLiteral("--help")}, env);
    const QString englishHelp = usageText();
    const Language de(QStringLiteral("de"));
    QVERIFY(de.loaded);
    const QString germanHelp = usageText();
    QVERIFY(germanHelp != englishHelp);
    QCOMPARE(help, german ? germanHelp : englishHelp);
}

void TstTranslations::cataloguesLoad_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : translatedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

// The program's texts and Qt's own dialogs in each language.
void TstTranslations::cataloguesLoad() {
    QFETCH(QString, language);
    const Language installed(language);
    QVERIFY(installed.loaded);
    TFMain window;
    QVERIFY2(window.Button1->text() != QStringLiteral("Add..."), qPrintable(language));
    QVERIFY(window.Button1->text().endsWith(QStringLiteral("...")));
    const auto* title = window.findChild<QLabel*>(QStringLiteral("JvWizardInteriorPage1Title"));
    QVERIFY(title);
    QVERIFY(!title->text().isEmpty());
    QVERIFY(title->text() != QStringLiteral("Please open image(s)"));
    // Qt's file dialog (its own widgets, as the program shows it) says Cancel in the language.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    QVERIFY(cancel);
    QCOMPARE(withoutMnemonic(cancel->text()), qtCancel.value(language));
    // Its list names a folder's type in the language, and its words are the program's ("archivo",
    // never "fichero").
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFileIconProvider().type(QFileInfo(folder.path())) != QStringLiteral("Folder"));
    QVERIFY(QFileIconProvider().type(QFileInfo(folder.filePath(QStringLiteral("a.jpg")))) !=
            QStringLiteral("jpg File"));
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        QVERIFY2(!l->text().contains(QStringLiteral("fichero"), Qt::CaseInsensitive),
                 qPrintable(l->text()));
}

// Errors carry their English message; the report shows it translated, with its parts as they
// were given, and the parts that are messages of the program's own or reasons of the C library's
// translated in turn. A file's name is never translated, whatever it reads.
void TstTranslations::errorMessagesTranslated() {
    const Language de(QStringLiteral("de"));
    QVERIFY(de.loaded);
    const auto tr = [](const char* source) {
        return QCoreApplication::translate("Corvane", source);
    };
    const QString path = QStringLiteral("/tmp/50%1 off/Is a socket, not a file.jpg");
    const QString reason = tr("Is %1, not a file").arg(tr("a named pipe"));
    QVERIFY(reason != QStringLiteral("Is a named pipe, not a file"));
    const QString expected = tr("Cannot open file \"%1\". %2").arg(path, reason);
    QCOMPARE(translatedMessage(
                 QStringLiteral("Cannot open file \"%1\". Is a named pipe, not a file").arg(path)),
             expected);
    QCOMPARE(
        translatedMessage(QStringLiteral("Not enough memory for a bitmap of 4000 x 3000 pixels")),
        tr("Not enough memory for a bitmap of %1 x %2 pixels").arg(4000).arg(3000));
    // Names that read as messages stay as they are.
    for (const QString& name : {QStringLiteral("Out of memory"), QStringLiteral("a socket"),
                                QStringLiteral("No such file or directory")}) {
        QVERIFY(translatedMessage(name) != name);
        QCOMPARE(
            translatedMessage(QStringLiteral("Cannot open file \"%1\". Out of memory").arg(name)),
            tr("Cannot open file \"%1\". %2").arg(name, tr("Out of memory")));
    }
    // The C library's reason, in English or as the C library gave it in the session's language,
    // is shown in the program's language; a message of another library's stays as it is.
    const QString german = cLibraryReason(EACCES, "de");
    QVERIFY(german != QStringLiteral("Permission denied"));
    QCOMPARE(translatedMessage(QStringLiteral("Permission denied")), german);
    {
        const CLibraryLanguage ukrainian("uk", "de_DE.UTF-8");
        QVERIFY(ukrainian.ok());
        const QString given = QString::fromLocal8Bit(std::strerror(EACCES));
        QVERIFY(given != german && given != QStringLiteral("Permission denied"));
        QCOMPARE(translatedMessage(given), german);
    }
    QCOMPARE(translatedMessage(QStringLiteral("Unsupported marker type 0x%1")),
             QStringLiteral("Unsupported marker type 0x%1"));
    // The report shows it so, with its full stop.
    test::BoxSeen seen;
    const auto answer = test::answerBox(QStringLiteral("OK"), &seen);
    showErrorReport(QStringLiteral("Printer selected is not valid"));
    QCOMPARE(seen.text, errorReportText(tr("Printer selected is not valid")));
    QVERIFY(seen.text != QStringLiteral("Printer selected is not valid."));
}

void TstTranslations::errorMessagesInOneLanguage_data() {
    QTest::addColumn<QByteArray>("session"); // the desktop's language list
    QTest::addColumn<QString>("program");    // the program's language it chooses
    QTest::newRow("Ukrainian, then Russian") << QByteArray("uk:ru") << "ru";
    QTest::newRow("Swedish, then German") << QByteArray("sv:de") << "de";
    QTest::newRow("Catalan, then Spanish") << QByteArray("ca:es") << "es";
    QTest::newRow("Portuguese of Portugal, then Portuguese") << QByteArray("pt_PT:pt") << "pt_BR";
    QTest::newRow("Ukrainian only") << QByteArray("uk") << "";
}

// A photo that is not there, in a session whose first language the program has no catalogue
// for: the sentence and the C library's reason in it are both in the language the program
// chose (English where it chose none).
void TstTranslations::errorMessagesInOneLanguage() {
    QFETCH(QByteArray, session);
    QFETCH(QString, program);
    QStringList languages;
    for (const QByteArray& l : session.split(':'))
        languages.append(QString::fromLatin1(l).replace(QLatin1Char('_'), QLatin1Char('-')));
    QCOMPARE(languageFor(languages), program);
    const QString chosenReason =
        cLibraryReason(ENOENT, program.isEmpty() ? "en" : program.toLatin1().constData());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("beach.jpg"));

    const CLibraryLanguage desktop(session.constData(), "de_DE.UTF-8");
    QVERIFY(desktop.ok());
    const Language installed(program);
    QCOMPARE(installed.loaded, !program.isEmpty());
    const QString given = QString::fromLocal8Bit(std::strerror(ENOENT));
    QVERIFY2(given != chosenReason, qPrintable(given)); // the C library speaks another language
    QString shown;
    try {
        readPhotoFile(path);
    } catch (const Error& e) {
        QVERIFY(e.message().endsWith(given));
        shown = translatedMessage(e.message());
    }
    QCOMPARE(shown, QCoreApplication::translate("Corvane", "Cannot open file \"%1\". %2")
                        .arg(path, chosenReason));
}

void TstTranslations::textsKeepTheirForm_data() {
    cataloguesLoad_data();
}

// A translation keeps what the English's form says: its parts (%1, ...), its mnemonic, its
// ellipsis and colon, its leading and trailing blanks, and no full stop ends an error message
// (the report adds its own).
void TstTranslations::textsKeepTheirForm() {
    QFETCH(QString, language);
    const auto messages = messagesOf(language);
    QVERIFY(messages.size() > 100);
    static const QRegularExpression part(QStringLiteral("%\\d"));
    static const QRegularExpression blanks(QStringLiteral("^(\\s*).*?(\\s*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto partsOf = [](const QString& t) {
        QStringList parts;
        for (auto it = part.globalMatch(t); it.hasNext();)
            parts.append(it.next().captured());
        parts.sort();
        return parts;
    };
    QStringList faults;
    for (const auto& [english, translated] : messages) {
        const auto fault = [&](const char* what) {
            faults.append(QStringLiteral("\"%1\" -> \"%2\": %3")
                              .arg(english, translated, QLatin1String(what)));
        };
        if (translated.trimmed().isEmpty()) {
            fault("not translated");
            continue;
        }
        if (partsOf(english) != partsOf(translated))
            fault("its parts differ");
        if (mnemonicOf(english).isEmpty() != mnemonicOf(translated).isEmpty())
            fault("mnemonic");
        const QString englishEnd = english.trimmed(), end = translated.trimmed();
        if (englishEnd.endsWith(QStringLiteral("...")) && !end.endsWith(QStringLiteral("...")))
            fault("ellipsis");
        if (englishEnd.endsWith(QLatin1Char(':')) && !end.endsWith(QLatin1Char(':')) &&
            !end.endsWith(QChar(0xFF1A)))
            fault("colon");
        const auto e = blanks.match(english), t = blanks.match(translated);
        if (e.captured(1) != t.captured(1) || e.captured(2) != t.captured(2))
            fault("leading or trailing blanks");
        if (errorMessages().contains(english) &&
            ((end.endsWith(QLatin1Char('.')) && !end.endsWith(QStringLiteral("..."))) ||
             end.endsWith(QChar(0x3002))))
            fault("a full stop the English does not have");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstTranslations::punctuationOfTheLanguage_data() {
    cataloguesLoad_data();
}

// Each language's punctuation: no blank before a colon or a question mark where the language
// writes none, French a no-break space before them (and inside its guillemets). The two "Width :"
// labels are messages of their own, each shown by its label.
void TstTranslations::punctuationOfTheLanguage() {
    QFETCH(QString, language);
    const bool french = language == QLatin1String("fr");
    static const QRegularExpression blankBefore(QStringLiteral("\\s[:?!;\\x{FF1A}\\x{FF1F}]"));
    static const QRegularExpression frenchMark(QStringLiteral("(.)[:?!;]"));
    static const QRegularExpression guillemets(QStringLiteral("«[^\\x{A0}]|[^\\x{A0}]»"));
    QStringList faults;
    QStringList widths; // the disambiguations of "Width :"
    for (const Message& m : catalogueOf(language)) {
        const QString& t = m.translation;
        if (m.source == QLatin1String("Width :"))
            widths.append(m.comment);
        if (!french) {
            if (const auto hit = blankBefore.match(t); hit.hasMatch())
                faults.append(QStringLiteral("\"%1\": a blank before \"%2\"")
                                  .arg(t, hit.captured().right(1)));
            continue;
        }
        for (auto it = frenchMark.globalMatch(t); it.hasNext();) {
            const auto hit = it.next();
            if (hit.captured(1) != QChar(0xA0))
                faults.append(QStringLiteral("\"%1\": no no-break space before \"%2\"")
                                  .arg(t, hit.captured().right(1)));
        }
        if (guillemets.match(t).hasMatch())
            faults.append(QStringLiteral("\"%1\": guillemets without no-break spaces").arg(t));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    const char* const paper = "paper panel, above its values";
    const char* const custom = "custom size, beside its field";
    widths.sort();
    QCOMPARE(widths, (QStringList{QLatin1String(custom), QLatin1String(paper)}));
    const Language installed(language);
    QVERIFY(installed.loaded);
    TFMain window;
    QCOMPARE(window.Label14->text(),
             QCoreApplication::translate("corvane::TFMain", "Width :", paper));
    QCOMPARE(window.Label22->text(),
             QCoreApplication::translate("corvane::TFMain", "Width :", custom));
}

void TstTranslations::mnemonicsUniqueInTheirWindow_data() {
    cataloguesLoad_data();
}

// Each window's mnemonic letters stay unique: the wizard's buttons, and the confirmation's Yes and
// No.
void TstTranslations::mnemonicsUniqueInTheirWindow() {
    QFETCH(QString, language);
    const Language installed(language);
    QVERIFY(installed.loaded);
    TFMain window;
    QStringList letters;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (const QString m = mnemonicOf(b->text()); !m.isEmpty())
            letters.append(m + QStringLiteral(" (") + b->text() + QLatin1Char(')'));
    QCOMPARE(letters.size(), 6);
    QStringList unique;
    for (const QString& l : letters)
        if (!unique.contains(l.left(1)))
            unique.append(l.left(1));
    QVERIFY2(unique.size() == letters.size(), qPrintable(letters.join(QStringLiteral(", "))));
    const QString yes = QCoreApplication::translate("Corvane", "&Yes");
    const QString no = QCoreApplication::translate("Corvane", "&No");
    QVERIFY(!mnemonicOf(yes).isEmpty() && !mnemonicOf(no).isEmpty());
    QVERIFY2(mnemonicOf(yes) != mnemonicOf(no), qPrintable(yes + QStringLiteral(" / ") + no));
}

void TstTranslations::textsFit_data() {
    cataloguesLoad_data();
}

// Every translated text fits its control, in a window whose layout is the English one.
void TstTranslations::textsFit() {
    QFETCH(QString, language);
    QMap<QString, Place> english;
    QList<Fit> englishFits;
    {
        Windows windows;
        english = placesOf(windows);
        englishFits = fitsOf(windows, english);
    }
    for (const Fit& f : englishFits)
        QVERIFY2(f.fits(), qPrintable(QStringLiteral("English %1 \"%2\" (%3): %4 > %5")
                                          .arg(f.control, f.text, f.how)
                                          .arg(f.needed)
                                          .arg(f.room)));
    const Language installed(language);
    QVERIFY(installed.loaded);
    Windows windows;
    const QList<Fit> fits = fitsOf(windows, english);
    QStringList misfits;
    const Fit* tightest = nullptr;
    for (const Fit& f : fits) {
        if (!f.fits())
            misfits.append(QStringLiteral("%1 \"%2\" (%3): needs %4, has %5")
                               .arg(f.control, f.text, f.how)
                               .arg(f.needed)
                               .arg(f.room));
        else if (f.room > 0 && f.how != QLatin1String("one line") &&
                 f.how != QLatin1String("height") &&
                 (!tightest || f.room - f.needed < tightest->room - tightest->needed))
            tightest = &f;
    }
    if (tightest)
        qInfo("%s tightest: %s \"%s\" %d of %d px", qPrintable(language),
              qPrintable(tightest->control), qPrintable(tightest->text), tightest->needed,
              tightest->room);
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
