// The main window as built: every control in its place with its starting state, the print-type
// picker, quitting, and the error report for what escapes a handler.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/Errors.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/Ui.h"
#include "support/TestSupport.h"
#include "wizard/Captions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

using namespace corvane;
using namespace corvane::test;

namespace {

// One expected control. everyControlInItsPlace() finds both names by object name and passes the
// coordinates through scaled(), so the numbers here are unscaled units. The parent may be a
// distant ancestor, not just the direct container.
struct ControlRow {
    const char* name;
    const char* parent;           // the control its position is measured from
    // The size check is skipped as a whole when width is negative, so the -1 that such rows give
    // for height is not read.
    int left, top, width, height; // width -1: sizes itself to its text
    const char* text;             // caption, or nullptr when it has none to check
    bool enabled;
    // Compared with tabIndex() when it is 0 or more; a row with -1 gets no tab check.
    int tab; // place among its siblings in the tab order, -1 when it takes no focus
};

// clang-format off
const ControlRow controls[] = {
    {"Label12", "JvWizardWelcomePage1", 203, 176, -1, -1, "Please click on the \"next\" button...", true, -1},
    {"Image3", "JvWizardWelcomePage1", 127, 29, 38, 32, nullptr, true, -1},
    {"Button1", "JvWizardInteriorPage1", 14, 80, 75, 25, "Add...", true, 1},
    {"Button2", "JvWizardInteriorPage1", 100, 80, 110, 25, "Remove selected", true, 3},
    {"Button3", "JvWizardInteriorPage1", 222, 80, 75, 25, "Clear", true, 4},
    {"ProgressBar1", "JvWizardInteriorPage1", 355, 85, 204, 16, nullptr, true, 2},
    {"ListView1", "JvWizardInteriorPage1", 8, 116, 342, 204, nullptr, true, 0},
    {"Bevel1", "JvWizardInteriorPage1", 349, 117, 213, 171, nullptr, true, -1},
    {"Image1", "JvWizardInteriorPage1", 354, 121, 203, 163, nullptr, true, -1},
    {"Bevel3", "JvWizardInteriorPage1", 350, 288, 212, 32, nullptr, true, -1},
    {"Button4", "JvWizardInteriorPage1", 397, 291, 126, 25, "Duplicate this photo...", false, 5},
    {"Image5", "JvWizardInteriorPage2", 8, 31, 16, 16, nullptr, true, -1},
    {"Bevel4", "JvWizardInteriorPage2", 5, 74, 148, 240, nullptr, true, -1},
    {"Label1", "JvWizardInteriorPage2", 13, 76, -1, -1, "Number of photos (X)", true, -1},
    {"JvSpinEdit1", "JvWizardInteriorPage2", 24, 95, 63, 21, "4", true, 0},
    {"Label2", "JvWizardInteriorPage2", 13, 125, -1, -1, "Number of photos (Y)", true, -1},
    {"JvSpinEdit2", "JvWizardInteriorPage2", 24, 144, 63, 21, "2", true, 1},
    {"Label4", "JvWizardInteriorPage2", 13, 174, -1, -1, "Margin between photos (X)", true, -1},
    {"JvSpinEdit4", "JvWizardInteriorPage2", 24, 193, 63, 21, "20", true, 2},
    {"Label5", "JvWizardInteriorPage2", 94, 197, -1, -1, "pixels", true, -1},
    {"Label3", "JvWizardInteriorPage2", 13, 224, -1, -1, "Margin between photos (Y)", true, -1},
    {"JvSpinEdit3", "JvWizardInteriorPage2", 24, 242, 63, 21, "20", true, 3},
    {"Label6", "JvWizardInteriorPage2", 94, 245, -1, -1, "pixels", true, -1},
    {"Button5", "JvWizardInteriorPage2", 23, 273, 112, 25, "Duplicate", true, 4},
    {"Bevel2", "JvWizardInteriorPage2", 154, 74, 412, 207, nullptr, true, -1},
    {"Image2", "JvWizardInteriorPage2", 159, 78, 402, 197, nullptr, true, -1},
    {"Bevel5", "JvWizardInteriorPage2", 154, 280, 411, 34, nullptr, true, -1},
    {"Button6", "JvWizardInteriorPage2", 282, 285, 75, 25, "Done", false, 5},
    {"Button7", "JvWizardInteriorPage2", 374, 285, 75, 25, "Cancel", true, 6},
    {"Bevel7", "JvWizardInteriorPage3", 7, 79, 264, 237, nullptr, true, -1},
    {"Label8", "JvWizardInteriorPage3", 11, 81, -1, -1, "Picture :", true, -1},
    {"ComboBox4", "JvWizardInteriorPage3", 25, 111, 226, 21, nullptr, true, 1},
    {"Label27", "JvWizardInteriorPage3", 11, 143, -1, -1, "Print Type :", true, -1},
    {"Panel1", "JvWizardInteriorPage3", 24, 174, 226, 121, nullptr, true, 0},
    {"RadioButton1", "Panel1", 37, 21, 145, 17, "Maximum size (center)", true, 0},
    {"RadioButton2", "Panel1", 37, 52, 113, 17, "Full page stretching", true, 1},
    {"RadioButton3", "Panel1", 37, 84, 113, 17, "Custom dimensions", true, 2},
    {"Bevel6", "JvWizardInteriorPage3", 271, 79, 288, 237, nullptr, true, -1},
    {"Image4", "JvWizardInteriorPage3", 298, 86, 229, 163, nullptr, true, -1},
    {"Label7", "JvWizardInteriorPage3", 302, 255, 220, 55, "Will print the photo with the maximum size on the page without stretching it. It is the most used option.", true, -1},
    {"GroupBox1", "JvWizardInteriorPage4", 9, 83, 242, 224, "Printer Options ", true, 0},
    {"GroupBox2", "JvWizardInteriorPage4", 249, 83, 187, 178, "Paper informations ", true, 1},
    {"Panel2", "JvWizardInteriorPage4", 249, 259, 314, 48, nullptr, true, 2},
    {"GroupBox3", "JvWizardInteriorPage4", 434, 83, 129, 178, "Image Informations", true, 3},
    {"Label9", "GroupBox1", 15, 18, -1, -1, "Printer name :", true, -1},
    {"ComboBox1", "GroupBox1", 14, 34, 212, 21, nullptr, true, 0},
    {"Label10", "GroupBox1", 13, 64, -1, -1, "Page orientation :", true, -1},
    {"RadioButton4", "GroupBox1", 20, 83, 113, 17, "Portrait", true, 1},
    {"RadioButton5", "GroupBox1", 19, 105, 113, 17, "Landscape", true, 2},
    {"Label25", "GroupBox1", 126, 65, -1, -1, "Other :", true, -1},
    {"CheckBox2", "GroupBox1", 130, 84, 102, 17, "Center the image", true, 8},
    {"Label24", "GroupBox1", 11, 129, -1, -1, "Custom Dimension", true, -1},
    {"Label22", "GroupBox1", 19, 153, -1, -1, "Width :", true, -1},
    {"JvSpinEdit5", "GroupBox1", 61, 149, 65, 21, "1.000", true, 3},
    {"ComboBox2", "GroupBox1", 134, 149, 58, 21, nullptr, true, 4},
    {"Label23", "GroupBox1", 17, 185, -1, -1, "Height :", true, -1},
    {"JvSpinEdit6", "GroupBox1", 61, 181, 65, 21, "1.000", true, 6},
    {"ComboBox3", "GroupBox1", 134, 181, 58, 21, nullptr, true, 5},
    {"Panel3", "GroupBox1", 8, 127, 216, 85, nullptr, true, 7},
    {"Label11", "Panel3", 5, 19, 211, 55, "Note : you can also set these options in the printer settings dialog...", true, -1},
    {"Label13", "GroupBox2", 16, 21, -1, -1, "Page Dimensions :", true, -1},
    {"Label14", "GroupBox2", 25, 39, -1, -1, "Width :", true, -1},
    {"Label15", "GroupBox2", 36, 54, -1, -1, nullptr, true, -1},
    {"Label16", "GroupBox2", 36, 71, -1, -1, nullptr, true, -1},
    {"Label17", "GroupBox2", 36, 89, -1, -1, nullptr, true, -1},
    {"Label18", "GroupBox2", 27, 105, -1, -1, "Heigth :", true, -1},
    {"Label19", "GroupBox2", 38, 120, -1, -1, nullptr, true, -1},
    {"Label20", "GroupBox2", 38, 137, -1, -1, nullptr, true, -1},
    {"Label21", "GroupBox2", 38, 155, -1, -1, nullptr, true, -1},
    {"Button8", "Panel2", 15, 10, 92, 25, "Printer Settings...", true, 0},
    {"Button9", "Panel2", 119, 10, 75, 25, "Print...", true, 1},
    {"Label26", "GroupBox3", 7, 15, 110, 28, "", true, -1},
    {"Label28", "GroupBox3", 7, 44, -1, -1, "", true, -1},
    {"Image6", "GroupBox3", 5, 63, 117, 110, nullptr, true, -1},
    {"Button10", "JvWizard1", 14, 337, 75, 25, "About...", true, 12},
    {"Button11", "JvWizard1", 96, 337, 75, 25, "Donate...", true, 13},
};

// One expected wizard page. pages() matches the rows to the wizard's page list by index, so the
// order here has to be the wizard's own page order, and the loop there counts to 5.
const struct PageRow {
    const char* name;
    const char* title;
    const char* subtitle;
    // The buttons that are enabled, whether shown or not: bkHelp stands in each row although
    // pages() expects just Back, Next and Cancel to be visible. Interior page 1 lacks bkNext
    // because the window starts without photos.
    ButtonSet enabled;
} pagesTable[] = {
    {"JvWizardWelcomePage1", "Welcome to Corvane 2.0", "You will now be able to master your photo prints.",
     {bkStart, bkLast, bkNext, bkFinish, bkCancel, bkHelp}},
    {"JvWizardInteriorPage1", "Please open image(s)", "Please open one or more images to print...",
     {bkStart, bkLast, bkBack, bkFinish, bkCancel, bkHelp}},
    {"JvWizardInteriorPage2", "Duplicate a photo", "Here you can duplicate a photo",
     {bkStart, bkLast, bkFinish, bkCancel, bkHelp}},
    {"JvWizardInteriorPage3", "Print Type", "Please select how you want your image to be print",
     ButtonSet::all()},
    {"JvWizardInteriorPage4", "Print Options", "Please select your final print options.",
     {bkStart, bkLast, bkBack, bkFinish, bkCancel, bkHelp}},
};
// clang-format on

QString textOf(QWidget* w) {
    // QWidget has no text of its own, so the kinds of control are tried in turn until a cast
    // succeeds.
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    // The common base class covers push buttons, radio buttons and check boxes in one cast.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    // Gives the number as it is displayed, so a row such as "1.000" checks the decimals shown as
    // well as the value.
    if (auto* s = qobject_cast<SpinEdit*>(w))
        return s->text();
    // A control of another kind gives a null string, so a table row that expects a caption for it
    // fails instead of passing unnoticed.
    return QString();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. The tests share only the window, which init() rebuilds for each run, so
// one may change pages, photos or visibility without upsetting the next. Where a click or key
// opens a message box, the object that will answer it is created first, and what it saw is checked
// afterwards.
class TstMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> window;

private Q_SLOTS:
    // Runs once, after QTEST_MAIN has created the QApplication and before the first window is
    // built.
    void initTestCase() { initApplication(); }
    // Runs before each test function and again before each of its data rows.
    void init() {
        window = std::make_unique<TFMain>();
        window->TerminateApplication = [] {}; // the test goes on after a Yes
        window->show();
        // Focus, frame size and screen position depend on the window really being on the screen,
        // so no test starts before it is.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Destroys the window before the next init(). Left to the assignment there, the new window
    // would be built while the old one still existed, because make_unique runs before the old
    // pointer is released.
    void cleanup() { window.reset(); }

    void theWindow() {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Corvane"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Corvane 2.0"));
        QCOMPARE(window->size(), QSize(scaled(571), scaled(371)));
        // Equal minimum and maximum sizes are what fix the window's size in Qt.
        QCOMPARE(window->minimumSize(), window->maximumSize()); // no resizing
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!window->windowIcon().isNull());
        // pixelSize() is -1 for a font set in points, so this also shows that the window's font is
        // set in pixels, unlike the application font in applicationFontInPoints().
        QCOMPARE(window->font().pixelSize(), scaled(11));
        QCOMPARE(window->font().family(), familyFor(Face::MsSansSerif));
        QCOMPARE(window->PrintIndex, 0);
        QCOMPARE(window->PhotoBitmaps.count(), 0);
        QVERIFY(window->PhotoPaths.isEmpty());
        // Opens on the welcome page, with the focus on the page itself.
        QCOMPARE(window->JvWizard1->activePage(), window->JvWizardWelcomePage1);
        QCOMPARE(QApplication::focusWidget(), window->JvWizardWelcomePage1);
    }

    // Tab walks the print-options page; while the note covers the custom-size fields, it never
    // lands in them.
    void tabSkipsTheFieldsTheNoteCovers_data() {
        QTest::addColumn<bool>("noteShown");
        QTest::newRow("note shown") << true;
        QTest::newRow("note hidden") << false;
    }
    void tabSkipsTheFieldsTheNoteCovers() {
        QFETCH(bool, noteShown);
        TFMain& w = *window;
        w.JvWizard1->setActivePage(w.JvWizardInteriorPage4);
        // The test changes nothing but the note's visibility, so the tab path has to follow Panel3
        // being shown or hidden without further help.
        w.Panel3->setVisible(noteShown);
        QApplication::setActiveWindow(&w);
        // QApplication::focusWidget() is null while no window of the program has the focus, and
        // the key presses below are sent to whatever it returns.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.ComboBox1->setFocus(Qt::TabFocusReason);
        QSet<QWidget*> reached;
        // 40 presses are more than the control table has tab places for this page, so the focus
        // goes right round; the set absorbs the repeats.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        // Has to hold in both rows. Without it, a focus that never moved would pass the "note
        // shown" row simply by reaching nothing.
        QVERIFY(reached.contains(w.CheckBox2));
        // The inequality of two bools covers both rows: with the note shown a field must not have
        // been reached, with it hidden the field must have been.
        for (QWidget* field :
             {static_cast<QWidget*>(w.JvSpinEdit5), static_cast<QWidget*>(w.ComboBox2),
              static_cast<QWidget*>(w.JvSpinEdit6), static_cast<QWidget*>(w.ComboBox3)})
            QVERIFY2(reached.contains(field) != noteShown, qPrintable(field->objectName()));
    }

    // The file name above the photo on the print-options page is never cut at the label's edge:
    // wrapped anywhere, or shortened in the middle, always with its " :".
    void fileCaptionFitsItsLabel_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short") << "beach.jpg" << false;
        QTest::newRow("camera name") << "IMG_20240615_143022_HDR_edited.jpg" << false;
        QTest::newRow("with blanks") << "Summer holiday at the lake 2024.jpg" << false;
        // 124 characters without a blank, far more than the lines of the label can hold, so the
        // middle has to go.
        QTest::newRow("very long") << QString(QStringLiteral("a").repeated(120) + ".jpg") << true;
        // Letters of very different widths and no blank to break at: a fit that counted characters
        // instead of measuring them would pass the edge.
        QTest::newRow("non-ASCII, long")
            << QString(QStringLiteral("Fotoüberblick-日本-").repeated(8) + ".jpg") << true;
    }
    // Calls fitFileCaption() with the real label's font and size, then checks the result for
    // height, for the width of each line, and for content by joining the lines again.
    void fileCaptionFitsItsLabel() {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        QLabel* label = window->Label26;
        const QFontMetrics metrics = label->fontMetrics();
        const QString text = fitFileCaption(name, metrics, label->width(), label->height());
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The line count follows from the font: in a label 28 high, a line spacing of 14 leaves
        // room for two lines, since 2 * 14 = 28 and a third would need 42.
        QVERIFY2(lines.size() * metrics.lineSpacing() <= label->height(), qPrintable(text));
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= label->width(), qPrintable(line));
        QVERIFY(text.endsWith(QStringLiteral(" :")));
        // The blank and the colon count as one piece; a break between them would leave a bare ":"
        // at the start of the last line.
        QVERIFY(!lines.last().startsWith(QLatin1Char(':')));
        // Joined with nothing in between, so a blank dropped at a line break, or a character added
        // there, shows up in the comparisons below.
        const QString joined = lines.join(QString());
        if (shortened) {
            // U+2026 is the single-character ellipsis that marks the cut.
            QVERIFY(joined.contains(QChar(0x2026)));
            // Together with the next check this puts the cut in the middle: for the long row the
            // text must start with "aaa" and end with ".jpg :", which keeps the file extension
            // readable.
            QVERIFY(joined.startsWith(name.left(3)));
            QVERIFY(joined.endsWith(name.right(4) + QStringLiteral(" :")));
        } else {
            QCOMPARE(joined, name + QStringLiteral(" :"));
        }
        // The label shows it all: its text needs no more room than it has.
        label->setText(text);
        // QLabel lays the text out by itself. If it wrapped one of the lines a second time, the
        // height would grow even though the measured lines fit.
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
    }

    // The file name wraps at blanks first: a line ends inside a word only when that word alone
    // is wider than the label, and a line ends at a blank only when the next word would not fit
    // on it. Measured with the label's own font.
    void fileCaptionBreaksAtBlanks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("words that two lines hold")
            << "Summer holiday at the lake 2024.jpg" << false;
        QTest::newRow("two words") << "Beach and sunset.jpg" << false;
        QTest::newRow("one long word") << "IMG_20240615_143022_HDR_edited.jpg" << false;
        QTest::newRow("short word then a long one") << "a IMG_20240615_143022_HDR.jpg" << false;
        QTest::newRow("double blanks") << "Wedding  day  photo  2024.jpg" << false;
        QTest::newRow("non-ASCII words") << "Fotoüberblick Århus Reise.jpg" << false;
        QTest::newRow("too long for two lines")
            << "The long walk along the northern shore of the lake in the summer of 2024.jpg"
            << true;
    }
    // Checks where the breaks fall, not just that the text fits. For each pair of neighbouring
    // lines it works out whether the break is at a blank or inside a word, then measures that the
    // piece moved down really had no room.
    void fileCaptionBreaksAtBlanks() {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        QLabel* label = window->Label26;
        const QFontMetrics metrics = label->fontMetrics();
        const int width = label->width();
        const QString text = fitFileCaption(name, metrics, width, label->height());
        const QStringList lines = text.split(QLatin1Char('\n'));
        QVERIFY2(lines.size() >= 2, qPrintable(text)); // none of these fits on one line
        QVERIFY2(lines.size() * metrics.lineSpacing() <= label->height(), qPrintable(text));
        label->setText(text);
        QVERIFY2(label->heightForWidth(width) <= label->height(), qPrintable(text));
        const QString joined = lines.join(QString());
        // The ellipsis has to be there for a shortened name and absent for one that fits whole.
        QCOMPARE(joined.contains(QChar(0x2026)), shortened);
        if (!shortened)
            QCOMPARE(joined, name + QStringLiteral(" :"));
        const QChar blank(QLatin1Char(' '));
        // Visits each line that has a successor; the check for at least two lines above ensures
        // that the body runs.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString& line = lines[i];
            const QString& next = lines[i + 1];
            QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
            // Both sides of the break, so that a failure message shows where the text was split.
            const QString why = line + QStringLiteral(" | ") + next;
            // A blank stays at the end of its line; only a word broken inside may leave its
            // " :" to the next one.
            QVERIFY2(!next.startsWith(blank) || (!line.endsWith(blank) && next == " :"),
                     qPrintable(why));
            if (line.endsWith(blank)) {
                // Broken at a blank: the next word, with the blank after it (or the " :" that
                // ends the name), would have passed the edge.
                qsizetype end = next.indexOf(blank);
                // Finds how much of the next line had to move together. If it is "the lake
                // 2024.jpg :", end goes from 3 to 4 and "the " is measured with its blank; the
                // loop takes in double blanks too. If it is "sunset.jpg :", the first blank
                // belongs to the closing " :", so the whole line counts, because the colon may not
                // be parted from the name.
                if (end < 0 || next.mid(end) == QStringLiteral(" :"))
                    end = next.size();
                else
                    while (end < next.size() && next[end] == blank)
                        ++end;
                // Were the two together no wider than the label, the word would have fitted and
                // the break came too early.
                QVERIFY2(metrics.horizontalAdvance(line + next.left(end)) > width, qPrintable(why));
            } else {
                // Broken inside a word: that word alone is wider than a line.
                const QString head = line.mid(line.lastIndexOf(blank) + 1);
                // The rest of the broken word, up to the next blank or the end of the line. When
                // the next line starts with " :", the break came just after the word's last
                // character, and the " :" counts as part of the word.
                const QString tail =
                    next.startsWith(QStringLiteral(" :"))
                        ? QStringLiteral(" :")
                        : next.left(next.indexOf(blank) < 0 ? next.size() : next.indexOf(blank));
                // A word that would fit on a line of its own has to move down whole, so breaking
                // it is right only when both parts together are too wide.
                QVERIFY2(metrics.horizontalAdvance(head + tail) > width, qPrintable(why));
            }
        }
    }

    // The window is centred on the screen by its frame, title bar included.
    void centredByItsFrame() {
        // The available area leaves out what the desktop reserves, such as a task bar.
        const QRect screen = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        // Without a frame the two rectangles are equal, and centring by the contents could not be
        // told from centring by the frame. The test then fails with this message instead of
        // passing without proof.
        QVERIFY2(frame != window->geometry(), "the platform gives windows no frame");
        QCOMPARE(frame.center(), screen.center());
    }

    // "Do you want to quit ?" comes up centred on the screen, wherever the window has been moved.
    void quitBoxCentredOnTheScreen() {
        // Puts the window in a corner, so a box centred on the window instead of the screen would
        // land somewhere else.
        window->move(0, 0);
        QRect box;
        const auto answer = whenModal([&box](QWidget* modal) {
            // Read before the button is pressed, while the box is still open.
            box = modal->frameGeometry();
            pressBoxButton(qobject_cast<QMessageBox*>(modal), QStringLiteral("&No"));
        });
        QTest::mouseClick(window->JvWizard1->button(bkCancel), Qt::LeftButton);
        // Comes before the comparison because box stays an empty rectangle if no message box
        // appeared.
        QVERIFY(answer.answered());
        QCOMPARE(box.center(), window->screen()->availableGeometry().center());
    }

    // Goes through the control table and checks existence, ancestry, position, size, caption,
    // enabled state and tab place. Controls on pages that are not showing are checked as well,
    // since none of these needs the page to be visible.
    void everyControlInItsPlace() {
        for (const ControlRow& row : controls) {
            const QString name = QString::fromLatin1(row.name);
            auto* w = window->findChild<QWidget*>(name);
            QVERIFY2(w, qPrintable(name));
            auto* parent = window->findChild<QWidget*>(QString::fromLatin1(row.parent));
            // mapTo() below is valid just for an ancestor, so this has to be settled first.
            QVERIFY2(parent && parent->isAncestorOf(w), qPrintable(name));
            // Adds up the offsets of the containers in between. Label11 is listed at 5, 19 inside
            // Panel3, and Panel3 at 8, 127 inside GroupBox1, so within GroupBox1 the label lies at
            // 13, 146.
            const QPoint at = w->mapTo(parent, QPoint(0, 0));
            QCOMPARE(at, QPoint(scaled(row.left), scaled(row.top)));
            if (row.width >= 0)
                QVERIFY2(w->size() == QSize(scaled(row.width), scaled(row.height)),
                         qPrintable(name));
            if (row.text)
                QCOMPARE(textOf(w), QString::fromUtf8(row.text));
            // isEnabled() is false as well when a container is disabled, so this also catches a
            // panel or page switched off by mistake.
            QVERIFY2(w->isEnabled() == row.enabled, qPrintable(name));
            if (row.tab >= 0)
                QVERIFY2(tabIndex(w) == row.tab, qPrintable(name));
        }
    }

    void noCaptionIsClipped() {
        for (auto* page : window->JvWizard1->pages())
            window->JvWizard1->setActivePage(page);
        for (auto* b : window->findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty() || !b->isVisibleTo(window.get()))
                continue;
            // The "&" marks the shortcut letter and is not drawn, so it is removed before
            // measuring.
            const int needed = b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'));
            int room = b->width() - 8; // a push button's frame and padding
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                // Check boxes and radio buttons give up part of their width to the mark. The style
                // is asked for the rectangle it leaves for the text, which differs from style to
                // style.
                QStyleOptionButton option;
                option.initFrom(b);
                const auto element = qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                                                                 : QStyle::SE_RadioButtonContents;
                room = b->style()->subElementRect(element, &option, b).width();
            }
            QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 needs %2, has %3")
                                                    .arg(b->objectName())
                                                    .arg(needed)
                                                    .arg(room)));
        }
        for (auto* l : window->findChildren<QLabel*>()) {
            // property() gives an invalid value, false as a bool, for a label that lacks
            // "fixedSize". Such a label is passed over, as is one without text.
            if (!l->property("fixedSize").toBool() || l->text().isEmpty())
                continue;
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->objectName()));
        }
    }

    void startingStates() {
        TFMain& w = *window;
        // RadioButton1 and RadioButton4 can both be checked because radio buttons exclude just
        // those with the same parent, here Panel1 and GroupBox1.
        QVERIFY(w.RadioButton1->isChecked());
        QVERIFY(w.RadioButton4->isChecked());
        QVERIFY(w.CheckBox2->isChecked());
        QCOMPARE(w.ComboBox2->currentText(), QStringLiteral("inches"));
        QCOMPARE(w.ComboBox3->currentText(), QStringLiteral("inches"));
        QCOMPARE(w.ComboBox2->count(), 2);
        QCOMPARE(w.ComboBox3->itemText(1), QStringLiteral("cms"));
        QCOMPARE(w.JvSpinEdit5->Tag, 0);
        QCOMPARE(w.JvSpinEdit6->Tag, 0);
        // QCOMPARE allows doubles a tiny relative difference, so 0.1 need not match bit for bit.
        QCOMPARE(w.JvSpinEdit5->minValue(), 0.1);
        QCOMPARE(w.JvSpinEdit5->maxValue(), 100.0);
        // The two photo counts and margins differ at the low end: a number of photos starts at 1,
        // while a margin may be 0.
        QCOMPARE(w.JvSpinEdit1->minValue(), 1.0);
        QCOMPARE(w.JvSpinEdit4->minValue(), 0.0);
        QCOMPARE(w.ComboBox4->count(), 0);
        QCOMPARE(w.ListView1->columnCount(), 3);
        QCOMPARE(w.ListView1->headerItem()->text(0), QStringLiteral("FileName"));
        QCOMPARE(w.ListView1->headerItem()->text(1), QStringLiteral("Size"));
        QCOMPARE(w.ListView1->headerItem()->text(2), QStringLiteral("Options"));
        QCOMPARE(w.ListView1->header()->sectionSize(0), scaled(135));
        QCOMPARE(w.ListView1->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(w.ListView1->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(w.ProgressBar1->value(), 0);
        QVERIFY(!w.Image1->hasPicture());
        QVERIFY(!w.Image2->hasPicture());
        QVERIFY(!w.Image6->hasPicture());
        QCOMPARE(w.Image4->size(), QSize(229, 163));
        // Asked relative to GroupBox1, because the window opens on the welcome page and plain
        // isVisible() would be false for a control on another page.
        QVERIFY(w.Panel3->isVisibleTo(w.GroupBox1));
        // Panel3 lies above the custom-dimension controls.
        const QWidgetList order = w.GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Qt keeps child widgets in stacking order, the later ones on top. With Panel3 earlier in
        // the list, the spin boxes and combo boxes would be drawn over the note.
        QVERIFY(order.indexOf(w.Panel3) > order.indexOf(w.JvSpinEdit5));
        QCOMPARE(w.ImageList1->count(), 3);
        QCOMPARE(w.ImageList1->width(), 229);
        QCOMPARE(w.ImageList1->height(), 153);
        // qtFilters() turns the dialog's filter string into the form Qt expects: one entry per
        // filter, its patterns separated by blanks.
        QCOMPARE(OpenDialog::qtFilters(w.OpenDialog1->Filter),
                 QStringList({"Bitmaps and JPEGs (*.bmp *.jpg *.jpeg)", "All Files (*)"}));
        QVERIFY(w.OpenDialog1->AllowMultiSelect);
        QCOMPARE(w.OpenDialog1->FilterIndex, 1);
        // WindowText is the palette role in which QLabel draws its text.
        QCOMPARE(w.Label15->palette().color(QPalette::WindowText), QColor(91, 91, 91));
        QCOMPARE(w.Label14->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(w.Label9->font().bold());
        QCOMPARE(w.Label8->font().family(), familyFor(Face::Tahoma));
        QCOMPARE(w.Label8->font().pixelSize(), scaled(19));
        QVERIFY(w.Label12->font().italic());
        // The hint text sits in a property named "Hint", which printTypePicker() expects to see in
        // Label7 after a click.
        QVERIFY(w.RadioButton2->toolTip().isEmpty()); // hints carry data, never shown
    }

    void pages() {
        const QList<WizardPage*>& pages = window->JvWizard1->pages();
        // Checked before the loop, which uses fixed indexes into the page list.
        QCOMPARE(pages.size(), 5);
        for (int i = 0; i < 5; ++i) {
            const PageRow& row = pagesTable[i];
            WizardPage* page = pages[i];
            QCOMPARE(page->objectName(), QString::fromLatin1(row.name));
            QCOMPARE(page->titleLabel()->text(), QString::fromLatin1(row.title));
            QCOMPARE(page->subtitleLabel()->text(), QString::fromLatin1(row.subtitle));
            QVERIFY2(page->enabledButtons() == row.enabled, row.name);
            QVERIFY(page->visibleButtons() == (ButtonSet{bkBack, bkNext, bkCancel}));
            QCOMPARE(page->header()->height(), scaled(70));
            // The page is 329 high in a window of 371, which leaves 42 for the strip of buttons
            // below it; Button10 and Button11 are listed there at 337.
            QCOMPARE(page->size(), QSize(scaled(571), scaled(329)));
        }
        // The welcome page's header starts where its watermark ends, at 120; on the second page,
        // checked below, it starts at 0.
        QCOMPARE(pages[0]->header()->x(), scaled(120));
        QVERIFY(pages[0]->watermark());
        QCOMPARE(pages[0]->watermark()->size(), QSize(scaled(120), scaled(329)));
        QCOMPARE(pages[1]->header()->x(), 0);
        // The subtitle of the welcome page: anchor 10, indent 40.
        QCOMPARE(pages[0]->subtitleLabel()->x(), scaled(50));
        QCOMPARE(pages[2]->subtitleLabel()->x(), scaled(28));
    }

    // Clicks the wizard's real buttons instead of calling setActivePage(), so the enabled state,
    // the page change and the focus are tested together.
    void welcomeNextAndPhotoBackUseTheDefaultMoves() {
        Wizard* wizard = window->JvWizard1;
        QVERIFY(!wizard->button(bkBack)->isEnabled());
        QTest::mouseClick(wizard->button(bkNext), Qt::LeftButton);
        QCOMPARE(wizard->activePage(), window->JvWizardInteriorPage1);
        QVERIFY(!wizard->button(bkNext)->isEnabled());            // no photos yet
        QCOMPARE(QApplication::focusWidget(), window->ListView1); // its first control in tab order
        QTest::mouseClick(wizard->button(bkBack), Qt::LeftButton);
        QCOMPARE(wizard->activePage(), window->JvWizardWelcomePage1);
        // Enter on the welcome page presses Next.
        QTest::keyClick(window->JvWizardWelcomePage1, Qt::Key_Return);
        QCOMPARE(wizard->activePage(), window->JvWizardInteriorPage1);
    }

    // The picture number is used twice: as the index into ImageList1 and as the index into the
    // types array, so both have to keep the same order.
    void printTypePicker_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("picture");
        QTest::newRow("full page") << "RadioButton2" << 1;
        QTest::newRow("custom") << "RadioButton3" << 2;
        QTest::newRow("maximum again") << "RadioButton1" << 0;
    }
    void printTypePicker() {
        QFETCH(QString, button);
        QFETCH(int, picture);
        TFMain& w = *window;
        w.JvWizard1->setActivePage(w.JvWizardInteriorPage3);
        // RadioButton1 is checked at the start. Choosing another button first makes the click
        // below a real change back, so the illustration and text have to be set again.
        if (button == QLatin1String("RadioButton1"))
            QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
        auto* radio = w.findChild<QRadioButton*>(button);
        // Clicks near the left end, on the round mark, and not in the middle of the widget, where
        // QTest would click by default.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
        QVERIFY(radio->isChecked());
        // The print type the rest of the program reads is the clicked button's, the one whose
        // illustration is shown.
        const PrintType types[3] = {PrintType::MaximumSize, PrintType::FullPage,
                                    PrintType::CustomDimensions};
        // Two routes to the same answer: this one from the button that is checked now, the next
        // one from a button handed in.
        QCOMPARE(w.checkedPrintType(), types[picture]);
        QCOMPARE(TFMain::printTypeOf(radio), types[picture]);
        // Draws the list's picture into a fresh bitmap, so the images are compared by content and
        // not by being the same object.
        Bitmap expected;
        w.ImageList1->draw(picture, expected);
        QCOMPARE(w.Image4->picture().image(), expected.image());
        // The control takes the picture's height of 153, the height of ImageList1, in place of the
        // 163 it starts with.
        QCOMPARE(w.Image4->size(), QSize(229, 153));
        QCOMPARE(w.Label7->text(), radio->property("Hint").toString());
        // The comparison above would still pass if the property itself held the wrong words, so
        // one hint is spelled out here.
        if (picture == 1)
            QCOMPARE(w.Label7->text(),
                     QStringLiteral("Will print the photo stretched over all the page. Be careful "
                                    "to the Portrait\\Landscape property..."));
    }

    void quitAsks_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("quits");
        QTest::newRow("Yes") << "&Yes" << true;
        QTest::newRow("No") << "&No" << false;
        // Leaving the box without choosing a button, by Esc or by closing it, has to count as No.
        QTest::newRow("Esc in the box") << "<Esc>" << false;
        QTest::newRow("box closed") << "<Close>" << false;
    }
    void quitAsks() {
        QFETCH(QString, answer);
        QFETCH(bool, quits);
        TFMain& w = *window;
        w.JvWizard1->setActivePage(w.JvWizardInteriorPage1);
        BoxSeen seen;
        const auto answering = answerBox(answer, &seen);
        QTest::mouseClick(w.JvWizard1->button(bkCancel), Qt::LeftButton);
        QCOMPARE(seen.title, QStringLiteral("Confirm"));
        QCOMPARE(seen.text, QStringLiteral("Do you want to quit ?"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, QStringList({"&Yes", "&No"}));
        // init() replaced TerminateApplication with an empty function, so a Yes is visible in this
        // flag while the test program keeps running.
        QCOMPARE(w.TerminateRequested, quits);
        // Neither answer may turn the page, although Cancel is one of the wizard's own buttons.
        QCOMPARE(w.JvWizard1->activePage(), w.JvWizardInteriorPage1);
    }

    void escOnAnyPageAsks() {
        TFMain& w = *window;
        for (WizardPage* page : w.JvWizard1->pages()) {
            w.JvWizard1->setActivePage(page);
            QApplication::setActiveWindow(&w);
            BoxSeen seen;
            // A new answer is prepared for each page, as the box comes up once per turn of the
            // loop.
            const auto answer = answerBox(QStringLiteral("&No"), &seen);
            // The key goes to the control that has the focus on this page, so one that kept Esc to
            // itself would make the test fail.
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(seen.shown, qPrintable(page->objectName()));
            QCOMPARE(seen.text, QStringLiteral("Do you want to quit ?"));
            QVERIFY(!w.TerminateRequested);
        }
    }

    // Esc on an open drop-down list closes the list and nothing else; the next Esc asks to quit.
    void escClosesAnOpenListOnly() {
        TFMain& w = *window;
        // Builds one loaded photo by hand, with an entry each in the bitmaps, the paths and the
        // list, which keeps the three in step, and then enables Next as the page starts with it
        // disabled.
        Bitmap* photo = w.PhotoBitmaps.appendNew();
        photo->setImage(QImage(40, 30, QImage::Format_RGB32), 24);
        w.PhotoPaths.append(QStringLiteral("/photos/one.jpg"));
        w.ListView1->appendRow(QStringLiteral("one.jpg"));
        w.JvWizardInteriorPage1->setButtonEnabled(bkNext, true);
        w.JvWizard1->setActivePage(w.JvWizardInteriorPage1);
        // Uses the Next button because ComboBox4 starts empty and has to have an entry by the time
        // its list is opened. The wizard goes from interior page 1 straight to page 3, past the
        // duplicating page.
        QTest::mouseClick(w.JvWizard1->button(bkNext), Qt::LeftButton);
        QCOMPARE(w.JvWizard1->activePage(), w.JvWizardInteriorPage3);
        const EscOnList esc = escOnOpenList(w.ComboBox4);
        QVERIFY(esc.opened);
        QVERIFY(esc.closed);
        QVERIFY2(!esc.box.shown, qPrintable(esc.box.text));
        // Esc must leave the choice as it was, on the single photo.
        QCOMPARE(w.ComboBox4->currentIndex(), 0);
        QCOMPARE(w.JvWizard1->activePage(), w.JvWizardInteriorPage3);
        // With no list open, Esc asks to quit as before.
        BoxSeen seen;
        const auto answer = answerBox(QStringLiteral("&No"), &seen);
        // Sent to the window and not to a widget, so Qt itself decides who receives the key once
        // the list has closed.
        QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("Do you want to quit ?"));
        QVERIFY(!w.TerminateRequested);
    }

    // The application's font, which the platform's dialogs take, has a point size and the size
    // on the screen of the window's font.
    void applicationFontInPoints() {
        const QFont font = QApplication::font();
        // pointSizeF() is -1 for a font set in pixels.
        QVERIFY2(font.pointSizeF() > 0, qPrintable(QString::number(font.pointSizeF())));
        // One font is set in points and the other in pixels, so their own sizes cannot be compared
        // directly. QFontInfo gives the size of the font actually used, in pixels for both.
        QCOMPARE(QFontInfo(font).pixelSize(), QFontInfo(uiFont()).pixelSize());
        QCOMPARE(font.family(), uiFont().family());
    }

    void closeBoxEndsWithoutAsking() {
        BoxSeen seen;
        // An answer is prepared although no box is expected: if one did appear, it would be
        // recorded in seen and fail the check below.
        const auto answer = answerBox(QStringLiteral("&No"), &seen);
        QVERIFY(window->close());
        // Lets pending events run first, so a box opened with a delay would be noticed too.
        drainEvents();
        QVERIFY(!seen.shown);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!window->isVisible());
    }

    void errorFromARealHandlerIsReportedAndTheProgramGoesOn() {
        // "Remove selected" with no photo selected fails on the store's index check.
        TFMain& w = *window;
        // With no row selected the index is -1. The click makes the index check fail, the error
        // leaves the handler, and the program shows it in a message box instead of ending.
        w.JvWizard1->setActivePage(w.JvWizardInteriorPage1);
        BoxSeen seen;
        const auto answer = answerBox(QStringLiteral("OK"), &seen);
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Corvane"));
        QCOMPARE(seen.text, QStringLiteral("List index out of bounds (-1)"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        // The window still works.
        QTest::mouseClick(w.JvWizard1->button(bkBack), Qt::LeftButton);
        QCOMPARE(w.JvWizard1->activePage(), w.JvWizardWelcomePage1);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
