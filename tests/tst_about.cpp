// The About dialog and the web links: the dialog's window and controls, a fresh dialog for each
// press, the hover underline, the targets handed to the desktop, and the main window blocked while
// the dialog is shown.

#include "app/About.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Ui.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <memory>

using namespace corvane;

namespace {

// These are compared with `opened`, which holds QUrl::toString() of each request, so they must be
// spelled as QUrl writes them. webSite serves twice in controls(): as the caption of Label32 and
// as its Hint.
const QString mailTarget = QStringLiteral("mailto:corvane@example.org");
const QString webSite = QStringLiteral("http://example.org/corvane");
const QString donationPage = QStringLiteral("http://example.org/corvane/donate");

// Each number is scaled on its own, so the right edge expected is scaled(left) + scaled(width),
// which may differ from scaled(left + width) where scaling rounds.
QRect designRect(int left, int top, int width, int height) {
    return QRect(scaled(left), scaled(top), scaled(width), scaled(height));
}

// Mouse input as the window system delivers it, so a window blocked by a modal dialog does not
// get it, and the widget under the pointer gets its enter and leave events.
QPoint inWindow(QWidget* widget, QPoint at) {
    return widget->mapTo(widget->window(), at);
}
// Needs a widget whose window has been shown: windowHandle() is null until the native window
// exists.
void clickOn(QWidget* widget) {
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      inWindow(widget, widget->rect().center()));
}
void moveTo(QWidget* widget, QPoint at) {
    QTest::mouseMove(widget->window()->windowHandle(), inWindow(widget, at));
}

} // namespace

// init() gives each test function a new main window and an empty `opened`, and the URL handlers
// turn whatever would reach the desktop into entries of that list. Tests of the shown dialog go
// through whileShown(): its callback only copies what it sees into locals, and the checks follow
// once the dialog is closed. A QVERIFY inside the callback would return from the lambda alone and
// let the test function run on.
class TstAbout : public QObject {
    Q_OBJECT
public Q_SLOTS:
    // Receives what the program asks the desktop to open.
    void openUrl(const QUrl& url) { opened.append(url.toString()); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void dialogWindow();
    void controls();
    void freshDialogAtEachPress();
    void hoverUnderline();
    void linkTargets();
    void mainWindowBlockedWhileShown();
    void opensWithNoLinkFocused();

private:
    // Presses "About...", runs inspect on the dialog once it is shown, then closes it by its close
    // box. Returns whether the dialog was seen.
    bool whileShown(const std::function<void(TFDAbout*)>& inspect);

    std::unique_ptr<TFMain> main;
    QStringList opened;
};

void TstAbout::initTestCase() {
    initApplication();
    // The handler is called by name through the meta-object system, so openUrl must stay a slot
    // taking a QUrl; renaming it would not fail to compile.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
}

// Gives the schemes back to the desktop, so no handler still names this object once it is
// destroyed.
void TstAbout::cleanupTestCase() {
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TstAbout::init() {
    main = std::make_unique<TFMain>();
    main->show();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    // Cleared last, so a test counts only what is opened after the window is up.
    opened.clear();
}

// Qt Test calls this after a failed test function too, so a window left by an early return from
// QVERIFY does not reach the next one.
void TstAbout::cleanup() {
    main.reset();
}

// The click opens the dialog, and the armed answer runs from its polling timer while the dialog is
// up: it waits for exposure, calls inspect and closes the dialog. inspect runs even if exposure
// times out, but the result is then false, so callers wrap the call in QVERIFY.
bool TstAbout::whileShown(const std::function<void(TFDAbout*)>& inspect) {
    bool seen = false;
    // The guard must be kept in a variable until the click is over, since destroying it disarms
    // the answer. It is declared after `seen`, so it goes first and the callback cannot outlive
    // what it refers to.
    const auto answer = test::whenModal([&](QWidget* modal) {
        if (auto* about = qobject_cast<TFDAbout*>(modal)) {
            seen = QTest::qWaitForWindowExposed(about);
            inspect(about);
        }
        // Closes whatever modal widget came up, an unexpected one included; that case returns
        // false.
        modal->close();
    });
    clickOn(main->Button10);
    return seen;
}

void TstAbout::dialogWindow() {
    // A QPointer turns null when its object is deleted, which is how the end of this test tells a
    // freed dialog from a hidden one.
    QPointer<TFDAbout> shown;
    bool heldInGlobal = false;
    QString title;
    QPoint position;
    QSize size, minimum, maximum;
    Qt::WindowFlags flags;
    bool modal = false;
    QRgb corner = 0;
    QVERIFY(whileShown([&](TFDAbout* about) {
        shown = about;
        heldInGlobal = FDAbout == about;
        title = about->windowTitle();
        position = about->pos();
        size = about->size();
        minimum = about->minimumSize();
        maximum = about->maximumSize();
        flags = about->windowFlags();
        modal = about->isModal() && QApplication::activeModalWidget() == about;
        // A point 6 design pixels inside the right edge of the 346-wide dialog, where the
        // background shows; it must be white.
        corner = about->grab().toImage().pixel(scaled(340), scaled(100));
    }));
    QVERIFY(heldInGlobal);
    QCOMPARE(title, QStringLiteral("Corvane 2.0"));
    QCOMPARE(position, QPoint(scaled(190), scaled(106)));
    QCOMPARE(size, QSize(scaled(346), scaled(190)));
    // Minimum and maximum both equal to the size mean that the dialog cannot be resized.
    QCOMPARE(minimum, size);
    QCOMPARE(maximum, size);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(modal);
    QCOMPARE(corner, qRgb(255, 255, 255));
    // Closed means gone: the dialog is freed and FDAbout no longer names it.
    QVERIFY(shown.isNull());
    QCOMPARE(FDAbout, nullptr);
}

// The dialog is built directly and never shown, so these are the values it has from construction,
// before any event reaches it.
void TstAbout::controls() {
    TFDAbout about;
    QCOMPARE(about.objectName(), QStringLiteral("FDAbout"));
    // `at` and `pixelHeight` are in design units and scaled when compared; `name` is also the
    // message when a label does not fit.
    struct Expected {
        QLabel* label;
        const char* name;
        QString text;
        QPoint at;
        int pixelHeight;
        bool bold;
        QColor color;
    };
    const Expected labels[] = {
        {about.Label1, "Label1", QStringLiteral("Corvane 2.0"), {164, 10}, 13, true, Qt::black},
        {about.Label12, "Label12", QStringLiteral("Credits :"), {175, 35}, 11, true, Qt::black},
        {about.Label29,
         "Label29",
         QStringLiteral("Corvane team"),
         {183, 51},
         13,
         false,
         QColor(255, 128, 0)},
        {about.Label30,
         "Label30",
         QStringLiteral("Contributors"),
         {183, 70},
         13,
         false,
         QColor(0, 128, 192)},
        {about.Label13, "Label13", QStringLiteral("Contacts :"), {172, 92}, 11, true, Qt::black},
        {about.Label31,
         "Label31",
         QStringLiteral("corvane@example.org"),
         {184, 110},
         13,
         false,
         QColor(255, 0, 0)},
        {about.Label32, "Label32", webSite, {182, 131}, 13, false, QColor(191, 191, 0)},
    };
    for (const Expected& e : labels) {
        QVERIFY(e.label);
        QCOMPARE(e.label->objectName(), QString::fromLatin1(e.name));
        QCOMPARE(about.findChild<QLabel*>(QString::fromLatin1(e.name)), e.label);
        QCOMPARE(e.label->text(), e.text);
        QCOMPARE(e.label->pos(), QPoint(scaled(e.at.x()), scaled(e.at.y())));
        QCOMPARE(e.label->font().pixelSize(), scaled(e.pixelHeight));
        QCOMPARE(e.label->font().bold(), e.bold);
        QVERIFY(!e.label->font().underline());
        QCOMPARE(e.label->palette().color(QPalette::WindowText), e.color);
        // Every label fits in the dialog.
        QVERIFY2(about.rect().contains(e.label->geometry()), e.name);
        QVERIFY(e.label->toolTip().isEmpty());
    }
    // The link labels keep their targets in their Hint, never shown as a tooltip.
    QCOMPARE(about.Label31->property("Hint").toString(), mailTarget);
    QCOMPARE(about.Label32->property("Hint").toString(), webSite);
    for (QLabel* link : {about.Label31, about.Label32, about.Label2})
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    // Label2 is checked apart from the table because it is italic and wraps inside a fixed area,
    // so its whole geometry matters and not just its position.
    QCOMPARE(about.Label2->objectName(), QStringLiteral("Label2"));
    QCOMPARE(about.Label2->text(),
             QStringLiteral(
                 "If you liked this Freeware, please make a small donation to the author..."));
    QCOMPARE(about.Label2->geometry(), designRect(11, 151, 309, 34));
    QVERIFY(about.Label2->wordWrap());
    QVERIFY(about.Label2->font().italic());
    QCOMPARE(about.Label2->font().pixelSize(), scaled(13));
    // The wrapped text needs no more height than the label has, so its last line is not cut off.
    QVERIFY(about.Label2->heightForWidth(about.Label2->width()) <= about.Label2->height());

    // The picture: scaled to fit with its proportions, anchored top-left.
    QCOMPARE(about.Image1->objectName(), QStringLiteral("Image1"));
    QCOMPARE(about.Image1->geometry(), designRect(4, 2, 148, 142));
    QCOMPARE(about.Image1->picture().width(), 291);
    QCOMPARE(about.Image1->picture().height(), 273);
    // The width is the limiting side. Unscaled, 291 x 273 fitted into 148 x 142 gives 148 x 138
    // (148 * 273 / 291, rounded down), leaving 4 rows free at the bottom.
    const QSize fitted = QSize(291, 273).scaled(about.Image1->size(), Qt::KeepAspectRatio);
    QCOMPARE(about.Image1->pictureRect(), QRect(QPoint(0, 0), fitted));
    QCOMPARE(fitted.width(), about.Image1->width());
}

void TstAbout::freshDialogAtEachPress() {
    QPointer<TFDAbout> first;
    bool firstUnderlined = false;
    QVERIFY(whileShown([&](TFDAbout* about) {
        first = about;
        // Leave it changed: link underlined, dialog moved.
        about->Label31MouseEnter(about->Label32);
        // Recorded to prove that the change took effect; otherwise the second half would pass
        // without showing anything.
        firstUnderlined = about->Label32->font().underline();
        about->move(about->pos() + QPoint(50, 40));
    }));
    QVERIFY(firstUnderlined);
    QVERIFY(first.isNull());

    QPoint position;
    // Starts as the failing value, so the check cannot pass unless the second callback ran.
    bool underlined = true;
    QVERIFY(whileShown([&](TFDAbout* about) {
        position = about->pos();
        underlined = about->Label31->font().underline() || about->Label32->font().underline();
    }));
    QCOMPARE(position, QPoint(scaled(190), scaled(106)));
    QVERIFY(!underlined);
}

void TstAbout::hoverUnderline() {
    struct Seen {
        // Each default is the opposite of what is expected, so a step that never ran fails.
        bool before = true, on = false, off = true, italicKept = false;
    };
    Seen mail, web;
    QVERIFY(whileShown([&](TFDAbout* about) {
        auto hover = [about](QLabel* link, Seen& seen) {
            // Made italic first to show that the hover changes only the underline and does not put
            // a stock font in place of the label's own.
            QFont italic = link->font();
            italic.setItalic(true);
            link->setFont(italic);
            seen.before = link->font().underline();
            // Starts from a spot off the links, so the next move really enters the label, wherever
            // the pointer was before.
            moveTo(about, QPoint(scaled(340), scaled(100)));
            moveTo(link, link->rect().center());
            seen.on = link->font().underline();
            moveTo(about, QPoint(scaled(340), scaled(100)));
            seen.off = link->font().underline();
            seen.italicKept = link->font().italic();
        };
        hover(about->Label31, mail);
        hover(about->Label32, web);
    }));
    for (const Seen* seen : {&mail, &web}) {
        QVERIFY(!seen->before);
        QVERIFY(seen->on);
        QVERIFY(!seen->off);
        QVERIFY(seen->italicKept);
    }
}

void TstAbout::linkTargets() {
    QStringList fromDialog;
    QVERIFY(whileShown([&](TFDAbout* about) {
        clickOn(about->Label31);
        // The target is the Hint, whatever the caption says.
        about->Label31->setText(QStringLiteral("someone@elsewhere.example"));
        clickOn(about->Label31);
        clickOn(about->Label32);
        clickOn(about->Label2);
        // Headings and names are no links.
        clickOn(about->Label1);
        clickOn(about->Label29);
        // Copied while the dialog is still up, so only the clicks made in it are compared.
        fromDialog = opened;
    }));
    QCOMPARE(fromDialog, (QStringList{mailTarget, mailTarget, webSite, donationPage}));

    opened.clear();
    // The main window's button leads to the same page as Label2 in the dialog.
    clickOn(main->Button11);
    QCOMPARE(opened, QStringList{donationPage});
}

void TstAbout::mainWindowBlockedWhileShown() {
    // The expected result is an empty list, so it starts non-empty to tell "nothing opened" from
    // "never ran".
    QStringList openedWhileShown = {QStringLiteral("not run")};
    bool activeIsDialog = false;
    QVERIFY(whileShown([&](TFDAbout* about) {
        opened.clear();
        clickOn(main->Button11);
        openedWhileShown = opened;
        activeIsDialog = QApplication::activeModalWidget() == about;
    }));
    QVERIFY(openedWhileShown.isEmpty());
    QVERIFY(activeIsDialog);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Afterwards the main window takes input again.
    clickOn(main->Button11);
    QCOMPARE(opened, QStringList{donationPage});
}

// The dialog opens with no link focused, so Enter pressed as it opens starts nothing; Tab then
// reaches each link in turn, and Enter or Space opens the one that has the focus.
void TstAbout::opensWithNoLinkFocused() {
    QString focusedAtOpen = QStringLiteral("not run");
    QStringList openedByEnterAtOnce = {QStringLiteral("not run")};
    QStringList reached;
    QStringList openedByKeys;
    QVERIFY(whileShown([&](TFDAbout* about) {
        // whileShown() still returns true after this early return, as the dialog was exposed; the
        // "not run" left in openedByEnterAtOnce is what fails the test.
        if (!QTest::qWaitForWindowActive(about))
            return;
        QWindow* window = about->windowHandle();
        QWidget* focus = QApplication::focusWidget();
        focusedAtOpen = focus ? focus->objectName() : QString();
        opened.clear();
        QTest::keyClick(window, Qt::Key_Return);
        openedByEnterAtOnce = opened;
        // One key for each link in tab order: Return on Label31, Space on Label32, keypad Enter on
        // Label2. `opened` is not cleared between them, so openedByKeys also shows that each key
        // opened exactly one target.
        const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter};
        for (Qt::Key key : keys) {
            QTest::keyClick(window, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            reached << (focus ? focus->objectName() : QString());
            QTest::keyClick(window, key);
        }
        openedByKeys = opened;
    }));
    // Focus on nothing, or on some other widget, is accepted; only the three links are ruled out.
    for (const char* link : {"Label31", "Label32", "Label2"})
        QVERIFY2(focusedAtOpen != QLatin1String(link), qPrintable(focusedAtOpen));
    QVERIFY(openedByEnterAtOnce.isEmpty());
    QCOMPARE(reached, (QStringList{"Label31", "Label32", "Label2"}));
    QCOMPARE(openedByKeys, (QStringList{mailTarget, webSite, donationPage}));
}

// Creates the QApplication before any test slot runs, so initApplication() finds one in place.
QTEST_MAIN(TstAbout)
#include "tst_about.moc"
