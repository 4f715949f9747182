/*
 * Builds a wizard out of plain widgets: a stack of pages of which one is active, and below it a
 * bar of seven buttons that follow the active page's enabled and visible sets. Each page registers
 * itself with its wizard when constructed, and the first one becomes active at once. Clicks, Enter
 * and Esc go through pressButton, which checks the page's sets, asks the page's handler, then
 * moves through setActivePage. That in turn calls updateButtons and layoutButtons. Geometry is
 * computed by hand from scaled layout pixels, so a resize repeats the arithmetic.
 */
#include "platform/widgets/Wizard.h"

#include "platform/Errors.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace corvane {

namespace {

// Both are in layout pixels and go through scaled() where they are used.
constexpr int headerHeight = 70;
constexpr int watermarkWidth = 120;

// The band down the left of the welcome page: a 1-pixel margin, then the picture stretched over
// the rest, on the active-caption colour.
class Watermark : public QWidget {
public:
    explicit Watermark(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Watermark"));
        setDecorative(this);
    }
    QImage picture;
    // Used only when the band's device size differs from its size in layout coordinates;
    // otherwise, or when empty, picture is stretched instead.
    std::function<QImage(QSize)> drawing;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The fill comes first and covers the whole band, so the margin left around the picture
        // shows the caption colour.
        p.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
        // Without a picture the band stays a plain colour, even if a drawing function was given.
        if (picture.isNull())
            return;
        const int m = scaled(1);
        const QRect inner = rect().adjusted(m, m, -m, -m);
        // At more device pixels than layout pixels the picture is drawn at the device pixels of
        // the band, not enlarged.
        const QRect device = ImageView::deviceRect(p, inner);
        if (drawing && device.size() != inner.size()) {
            if (drawn_.size() != device.size())
                drawn_ = drawing(device.size());
            drawOnDevicePixels(p, device.topLeft(), drawn_);
            return;
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(inner, picture);
    }

private:
    QImage drawn_;
};

QFrame* makeDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// A welcome page has a watermark and no divider, an interior page the reverse; the missing one
// stays null and layoutHeader tests for it.
WizardPage::WizardPage(Wizard* wizard, Kind kind, const QString& objectName)
    : QWidget(wizard), wizard_(wizard), kind_(kind) {
    setObjectName(objectName);
    setAccessibleRole(this, QAccessible::Pane); // named after its title
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Automatic filling paints with the Window role, so giving that role the Base colour gives the
    // page the background of an entry field. The header gets the same below, which sets it off
    // from the body on interior pages.
    if (kind == Welcome)
        pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);

    if (kind == Welcome)
        watermark_ = new Watermark(this);
    header_ = new QWidget(this);
    header_->setObjectName(objectName + QStringLiteral("Header"));
    header_->setAutoFillBackground(true);
    QPalette hp = header_->palette();
    hp.setColor(QPalette::Window, hp.color(QPalette::Base));
    header_->setPalette(hp);
    title_ = new QLabel(header_);
    // Plain text keeps a title containing markup-like characters from being read as rich text.
    title_->setTextFormat(Qt::PlainText);
    title_->setObjectName(objectName + QStringLiteral("Title"));
    title_->setFont(uiFont(Face::MsSansSerif, 16, Bold));
    title_->setWordWrap(true);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    subtitle_ = new QLabel(header_);
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setObjectName(objectName + QStringLiteral("Subtitle"));
    subtitle_->setFont(uiFont(Face::MsSansSerif, 11));
    subtitle_->setWordWrap(true);
    subtitle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (kind == Interior)
        divider_ = makeDivider(this);
    // Registration comes last: the first page is activated inside this call, and a resize event
    // from it would run layoutHeader, which uses the header and both labels without testing them.
    wizard->addPage(this);
}

void WizardPage::setTitle(const QString& title) {
    title_->setText(title);
    setAccessibleName(title);
    // The title's height depends on its characters, so new text needs a new layout.
    layoutHeader();
}

void WizardPage::setSubtitle(const QString& subtitle, int anchorDistance, int indent) {
    subtitle_->setText(subtitle);
    anchor_ = anchorDistance;
    indent_ = indent;
    layoutHeader();
}

void WizardPage::setWatermark(const QImage& picture, std::function<QImage(QSize)> drawing) {
    // On an interior page watermark_ is null, the cast gives null and the call does nothing.
    if (auto* w = dynamic_cast<Watermark*>(watermark_)) {
        w->picture = picture;
        w->drawing = std::move(drawing);
        w->update();
    }
}

void WizardPage::layoutHeader() {
    // On a welcome page the header starts right of the watermark; on an interior page it spans the
    // full width.
    const int left = kind_ == Welcome ? scaled(watermarkWidth) : 0;
    const int bandWidth = width() - left;
    const int bandHeight = scaled(headerHeight);
    header_->setGeometry(left, 0, bandWidth, bandHeight);
    if (watermark_)
        watermark_->setGeometry(0, 0, scaled(watermarkWidth), height());
    const int inset = scaled(4);
    // The title is one line of its font; a title whose characters come from a taller face (a
    // Japanese or Chinese one) gets the room of that face's line, while the subtitle keeps its
    // place under the title font's line.
    const QFontMetrics metrics = title_->fontMetrics();
    const int titleHeight = metrics.height();
    const int titleWidth = bandWidth - 2 * inset;
    const bool taller = metrics.boundingRect(title_->text()).height() > titleHeight;
    title_->setGeometry(inset, inset, titleWidth,
                        taller ? std::max(titleHeight, title_->heightForWidth(titleWidth))
                               : titleHeight);
    const int a = scaled(anchor_);
    const int side = scaled(anchor_ + indent_);
    const int top = inset + titleHeight + a;
    subtitle_->setGeometry(side, top, bandWidth - 2 * side, bandHeight - a - top);
    // The line straddles the header's lower edge: at scale 1 it takes rows 69 and 70. It shows
    // over the header because it was created later.
    if (divider_)
        divider_->setGeometry(0, bandHeight - 1, width(), 2);
}

void WizardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutHeader();
}

void WizardPage::setEnabledButtons(ButtonSet set) {
    enabled_ = set;
    // An inactive page just stores its set; setActivePage applies it through updateButtons when
    // the page's turn comes.
    if (wizard_->activePage() == this)
        wizard_->updateButtons();
}

void WizardPage::setVisibleButtons(ButtonSet set) {
    visible_ = set;
    if (wizard_->activePage() == this)
        wizard_->updateButtons();
}

void WizardPage::setButtonEnabled(ButtonKind kind, bool enabled) {
    ButtonSet set = enabled_;
    if (enabled)
        set.insert(kind);
    else
        set.remove(kind);
    setEnabledButtons(set);
}

Wizard::Wizard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("JvWizard1"));
    // Both arrays are indexed by ButtonKind, so their order must match the enum, as must the
    // widths in layoutButtons.
    static const char* const names[7] = {"ButtonStart",  "ButtonLast",   "ButtonBack", "ButtonNext",
                                         "ButtonFinish", "ButtonCancel", "ButtonHelp"};
    static const char* const captions[7] = {QT_TRANSLATE_NOOP("Corvane", "To &Start Page"),
                                            QT_TRANSLATE_NOOP("Corvane", "To &Last Page"),
                                            QT_TRANSLATE_NOOP("Corvane", "< &Back"),
                                            QT_TRANSLATE_NOOP("Corvane", "&Next >"),
                                            QT_TRANSLATE_NOOP("Corvane", "&Finish"),
                                            QT_TRANSLATE_NOOP("Corvane", "Quit"),
                                            QT_TRANSLATE_NOOP("Corvane", "&Help")};
    for (int k = 0; k < 7; ++k) {
        auto* b = new QPushButton(QCoreApplication::translate("Corvane", captions[k]), this);
        b->setObjectName(QString::fromLatin1(names[k]));
        // Inside a dialog an auto-default button would become the default on gaining focus;
        // switched off, the mark stays with Next, where updateButtons puts it.
        b->setAutoDefault(false);
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this,
                [this, k] { guarded([&] { pressButton(ButtonKind(k)); }); });
        buttons_[k] = b;
    }
    barDivider_ = makeDivider(this);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works only while the focus is on the wizard or a widget inside it.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { guarded([&] { pressButton(bkCancel); }); });
    // Esc on an open list (a drop-down box's) is the list's.
    qApp->installEventFilter(this);
}

void Wizard::addPage(WizardPage* page) {
    pages_.append(page);
    page->setGeometry(0, 0, width(), height() - scaled(buttonBarHeight));
    page->hide();
    if (!active_)
        setActivePage(page);
}

// A null pointer or a page that was not added is ignored. The new page is shown before the old one
// is hidden, and the focus is set last because hiding the widget that holds it makes Qt move the
// focus elsewhere.
void Wizard::setActivePage(WizardPage* page) {
    if (page == active_ || !pages_.contains(page))
        return;
    WizardPage* old = active_;
    active_ = page;
    page->show();
    page->raise();
    if (old)
        old->hide();
    updateButtons();
    focusFirstControl(page);
}

// Searches outward from a position without wrapping round: from 2 with step -1 it tries 1, then 0.
// Null means no enabled page lies that way, and the caller then stays where it is.
WizardPage* Wizard::nearestEnabledPage(int from, int step) const {
    for (int i = from + step; i >= 0 && i < pages_.size(); i += step)
        if (pages_[i]->isEnabled())
            return pages_[i];
    return nullptr;
}

void Wizard::pressButton(ButtonKind kind) {
    if (!active_)
        return;
    const QPushButton* b = buttons_[kind];
    // The button's own state is tested besides the sets because it is also disabled when the
    // wizard or a parent is.
    if (!active_->visibleButtons().contains(kind) || !active_->enabledButtons().contains(kind) ||
        !b->isEnabled())
        return;
    // The page is remembered before its handler runs, so the default move starts from the page
    // where the button was pressed, even if the handler activated another.
    WizardPage* page = active_;
    bool stop = false;
    if (kind == bkNext && page->OnNextButtonClick)
        page->OnNextButtonClick(buttons_[kind], stop);
    else if (kind == bkBack && page->OnBackButtonClick)
        page->OnBackButtonClick(buttons_[kind], stop);
    if (stop)
        return;
    const int index = int(pages_.indexOf(page));
    switch (kind) {
    case bkCancel:
        if (OnCancelButtonClick)
            OnCancelButtonClick(buttons_[kind]);
        break;
    case bkBack:
        if (WizardPage* p = nearestEnabledPage(index, -1))
            setActivePage(p);
        break;
    case bkNext:
        if (WizardPage* p = nearestEnabledPage(index, +1))
            setActivePage(p);
        break;
    case bkStart:
        if (!pages_.isEmpty())
            setActivePage(pages_.first());
        break;
    case bkLast:
        if (!pages_.isEmpty())
            setActivePage(pages_.last());
        break;
    // Finish and Help have no default move here.
    default:
        break;
    }
}

void Wizard::updateButtons() {
    if (!active_)
        return;
    // Back is removed from the page's own set, so enabledButtons() no longer reports it. A later
    // setEnabledButtons on the active first page comes back through here and loses it again.
    if (!pages_.isEmpty() && active_ == pages_.first()) {
        // The first page has nothing before it: Back is never enabled there.
        active_->enabled_.remove(bkBack);
    }
    for (int k = 0; k < 7; ++k) {
        buttons_[k]->setVisible(active_->visibleButtons().contains(ButtonKind(k)));
        buttons_[k]->setEnabled(active_->enabledButtons().contains(ButtonKind(k)));
    }
    // Next is drawn as the default button whenever Enter would press it.
    QPushButton* next = buttons_[bkNext];
    next->setDefault(next->isVisibleTo(this) && next->isEnabled());
    // Comes after the visibility changes, since the layout leaves no gap for hidden buttons.
    layoutButtons();
}

void Wizard::layoutButtons() {
    // Visible buttons sit at the right end of the bar, 10 pixels below its top edge: Quit's right
    // edge 8 pixels from the wizard's right edge, Next 10 pixels left of Quit, Back 1 pixel left
    // of Next. Start, Last, Finish and Help, when shown, take their places further left.
    const int barTop = height() - scaled(buttonBarHeight);
    // Inside the bar, above the pages whichever is raised.
    barDivider_->setGeometry(0, barTop, width(), 2);
    barDivider_->raise();
    const int top = barTop + scaled(10);
    const int h = scaled(25);
    // Runs from right to left, so Help and Finish, when shown, push Next and Back further left. In
    // a wizard 500 pixels wide at scale 1 with the usual three, Quit spans 417 to 492, Next 332 to
    // 407 and Back 256 to 331.
    static const ButtonKind order[7] = {bkCancel, bkHelp, bkFinish, bkNext,
                                        bkBack,   bkLast, bkStart};
    static const int widths[7] = {85, 85, 75, 75, 75, 75, 75}; // by kind
    int right = width() - scaled(8);
    ButtonKind previous = bkCancel;
    bool first = true;
    for (ButtonKind k : order) {
        QPushButton* b = buttons_[k];
        // isVisibleTo rather than isVisible: the latter is false for every button until the window
        // itself is shown.
        if (!b->isVisibleTo(this))
            continue;
        if (!first)
            right -= scaled(previous == bkNext && k == bkBack ? 1 : 10);
        const int w = scaled(widths[k]);
        b->setGeometry(right - w, top, w, h);
        right -= w;
        previous = k;
        first = false;
    }
}

void Wizard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Hidden pages are sized too, so each already fits when it becomes active.
    for (WizardPage* page : pages_)
        page->setGeometry(0, 0, width(), height() - scaled(buttonBarHeight));
    layoutButtons();
}

bool Wizard::eventFilter(QObject* watched, QEvent* event) {
    // While a list of one of the wizard's boxes is open, Esc is not the wizard's shortcut: the key
    // goes to the list, which closes, and nothing more happens.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        const QWidget* popup = QApplication::activePopupWidget();
        // The popup is a window of its own, and isAncestorOf only accepts widgets of the same
        // window, so the test is made on the box that owns the popup.
        if (popup && popup->parentWidget() && isAncestorOf(popup->parentWidget())) {
            // Accepting the override tells Qt to deliver Esc as an ordinary key press instead of
            // running the shortcut that would press Quit.
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Wizard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A focused button takes Enter itself; anywhere else Enter presses Next.
        if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            b && isAncestorOf(b) && b->isEnabled() && b->isVisible()) {
            // Only push buttons are clicked here; with the focus on a check box or radio button,
            // Enter goes on to press Next.
            if (qobject_cast<QPushButton*>(b)) {
                b->click();
                return;
            }
        }
        guarded([&] { pressButton(bkNext); });
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* focusFirstControl(QWidget* root) {
    for (QWidget* w : tabOrderOf(root)) {
        // Visibility is judged relative to root, so a control can be chosen before the window is
        // on screen.
        if (w->isVisibleTo(root) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return w;
        }
    }
    root->setFocus(Qt::OtherFocusReason);
    return root;
}

} // namespace corvane
