#pragma once
// The wizard control: pages shown one at a time above a button bar with the navigation buttons.
//
// Seven button kinds exist; each page says which of them are enabled and which are visible. A
// press of a button runs, in order, the active page's handler for that kind with Stop false; if
// the handler set Stop nothing more happens; otherwise the button's own click (for Quit the
// wizard's cancel handler) and then the default move: Back goes to the nearest enabled page
// before the active one, Next to the nearest enabled page after it. A disabled or hidden button
// cannot be pressed. Enter presses Next when it is shown and enabled; Esc presses Quit.

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QFrame;

namespace corvane {

enum ButtonKind {
    bkStart = 0,
    bkLast = 1,
    bkBack = 2,
    bkNext = 3,
    bkFinish = 4,
    bkCancel = 5,
    bkHelp = 6
};

// A set of button kinds.
class ButtonSet {
public:
    constexpr ButtonSet() = default;
    constexpr ButtonSet(std::initializer_list<ButtonKind> kinds) {
        for (ButtonKind k : kinds)
            bits_ |= bit(k);
    }
    static constexpr ButtonSet all() {
        return {bkStart, bkLast, bkBack, bkNext, bkFinish, bkCancel, bkHelp};
    }
    constexpr bool contains(ButtonKind k) const { return bits_ & bit(k); }
    constexpr void insert(ButtonKind k) { bits_ |= bit(k); }
    constexpr void remove(ButtonKind k) { bits_ &= ~bit(k); }
    constexpr bool operator==(const ButtonSet&) const = default;
    constexpr unsigned bits() const { return bits_; }

private:
    static constexpr unsigned bit(ButtonKind k) { return 1u << unsigned(k); }
    unsigned bits_ = 0;
};

class Wizard;

// Handler of a navigation button on a page; setting stop to true ends the press.
using PageButtonHandler = std::function<void(QObject* sender, bool& stop)>;

class WizardPage : public QWidget {
    Q_OBJECT
public:
    enum Kind { Welcome, Interior };
    WizardPage(Wizard* wizard, Kind kind, const QString& objectName);

    Kind kind() const { return kind_; }
    Wizard* wizard() const { return wizard_; }

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle, int anchorDistance = 4, int indent = 0);
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    QWidget* header() const { return header_; }
    // The welcome page's picture down its left side.
    // The welcome page's band: its picture, and the program's drawing of it at a size in pixels
    // for a screen of more device pixels than layout pixels.
    void setWatermark(const QImage& picture, std::function<QImage(QSize)> drawing = {});
    QWidget* watermark() const { return watermark_; }

    ButtonSet enabledButtons() const { return enabled_; }
    ButtonSet visibleButtons() const { return visible_; }
    void setEnabledButtons(ButtonSet set);
    void setVisibleButtons(ButtonSet set);
    // Adds the kind to or removes it from EnabledButtons; the buttons follow at once when the
    // page is active.
    void setButtonEnabled(ButtonKind kind, bool enabled);

    PageButtonHandler OnNextButtonClick;
    PageButtonHandler OnBackButtonClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Wizard;
    void layoutHeader();

    Wizard* wizard_;
    Kind kind_;
    QWidget* header_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QFrame* divider_ = nullptr;
    QWidget* watermark_ = nullptr;
    int anchor_ = 4;
    int indent_ = 0;
    ButtonSet enabled_ = ButtonSet::all();
    ButtonSet visible_ = {bkBack, bkNext, bkCancel};
};

class Wizard : public QWidget {
    Q_OBJECT
public:
    explicit Wizard(QWidget* parent = nullptr);

    // Adds a page at the end of the page order.
    void addPage(WizardPage* page);
    const QList<WizardPage*>& pages() const { return pages_; }
    WizardPage* activePage() const { return active_; }
    // Shows the page: the keyboard focus goes to its first control in tab order that can take
    // it (or to the page itself) and the buttons follow its sets. Nothing happens when it is
    // already active.
    void setActivePage(WizardPage* page);

    QPushButton* button(ButtonKind kind) const { return buttons_[kind]; }
    // Presses a button as a user would; nothing happens when it is hidden or disabled.
    void pressButton(ButtonKind kind);
    // Sets the buttons from the active page's sets (with the first-page rule).
    void updateButtons();

    // The cancel button's click.
    std::function<void(QObject* sender)> OnCancelButtonClick;

    static constexpr int buttonBarHeight = 42;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutButtons();
    WizardPage* nearestEnabledPage(int from, int step) const;

    QList<WizardPage*> pages_;
    WizardPage* active_ = nullptr;
    QPushButton* buttons_[7] = {};
    QFrame* barDivider_ = nullptr;
};

// Gives the keyboard focus to the first widget of root, in tab order, that can take it; to root
// itself when none can. Returns the widget that got it.
QWidget* focusFirstControl(QWidget* root);

} // namespace corvane
