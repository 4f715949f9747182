/*
 * Converts design pixels, counted at 96 dpi, into the screen's pixels, and orders how widgets take
 * the keyboard focus. uiScale() settles one factor for the whole run; positions, sizes and fonts
 * get it through scaled(). The tab order comes from an index stored on each widget as a dynamic
 * property, which collect() sorts by at each level of the widget tree before applyTabOrder() links
 * the result.
 */
#include "platform/widgets/Ui.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace corvane {

// Worked out at the first call and then kept, so the first call has to come once the application
// has its screen; without one the factor stays 1.
double uiScale() {
    static const double scale = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        return dpi > 0 ? dpi / 96.0 : 1.0;
    }();
    return scale;
}

// Halves round away from zero: 13 gives 16 at a scale of 1.25 and 20 at 1.5.
int scaled(int designPixels) {
    return int(std::lround(designPixels * uiScale()));
}

// Wayland does not let a client position its own top-level windows. The prefix also matches
// platform names such as wayland-egl.
bool windowsCanBePlaced() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void centreOnScreen(QWidget* window) {
    if (!windowsCanBePlaced())
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window's position is that of its frame; the frame's size is known once the window has a
    // native window (before that it is the window's own size).
    QRect frame(QPoint(0, 0), window->frameGeometry().size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

namespace {

// Takes the focus policy from the covered widgets while the cover is shown and gives each its own
// back afterwards. The cover owns the filter; the covered widgets are held by plain pointers and
// must still exist whenever the cover is shown or hidden.
class CoverFilter : public QObject {
public:
    CoverFilter(QWidget* cover, const QList<QWidget*>& covered)
        : QObject(cover), cover_(cover), covered_(covered) {
        // Read before the first apply(), which may overwrite them; policies_[i] belongs to
        // covered_[i].
        for (QWidget* w : covered_)
            policies_.append(w->focusPolicy());
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == cover_ &&
            (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            apply();
        return false;
    }

private:
    void apply() {
        // isHidden() tells the cover's own state, so a cover in a window not yet on the screen can
        // already count as shown.
        const bool shown = !cover_->isHidden();
        for (int i = 0; i < covered_.size(); ++i)
            covered_[i]->setFocusPolicy(shown ? Qt::NoFocus : policies_[i]);
    }
    QWidget* cover_;
    QList<QWidget*> covered_;
    QList<Qt::FocusPolicy> policies_;
};

} // namespace

void keepFocusFromCovered(QWidget* cover, const QList<QWidget*>& covered) {
    cover->installEventFilter(new CoverFilter(cover, covered));
}

void place(QWidget* widget, int left, int top, int width, int height) {
    // Each number is rounded on its own, so edges can differ by a pixel: at 1.25 a left and a
    // width of 2 end at 3 + 3 = 6, while scaled(4) is 5.
    widget->setGeometry(scaled(left), scaled(top), scaled(width), scaled(height));
}

void placeAt(QWidget* widget, int left, int top) {
    widget->move(scaled(left), scaled(top));
}

QString familyFor(Face face) {
    return face == Face::Tahoma ? QStringLiteral("DejaVu Sans Condensed")
                                : QStringLiteral("Liberation Sans");
}

QFont uiFont(Face face, int pixelHeight, int style) {
    QFont font(familyFor(face));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(scaled(pixelHeight));
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setUnderline(style & Underline);
    return font;
}

QFont inPoints(const QFont& font) {
    if (font.pixelSize() <= 0)
        return font;
    QFont points = font;
    // 96 * uiScale() is the screen's dpi: 16 pixels at a scale of 1.25 are 16 * 72 / 120 = 9.6
    // points.
    points.setPointSizeF(font.pixelSize() * 72.0 / (96.0 * uiScale()));
    return points;
}

static const char* const tabIndexProperty = "tabIndex";

void setTabIndex(QWidget* widget, int index) {
    widget->setProperty(tabIndexProperty, index);
}

int tabIndex(const QWidget* widget) {
    const QVariant v = widget->property(tabIndexProperty);
    // Widgets without an index sort as 1000, behind those with a lower one.
    return v.isValid() ? v.toInt() : 1000;
}

static void collect(QWidget* parent, QList<QWidget*>& out) {
    QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // A stable sort keeps siblings of equal index in their child order.
    std::stable_sort(children.begin(), children.end(),
                     [](QWidget* a, QWidget* b) { return tabIndex(a) < tabIndex(b); });
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        if (child->focusPolicy() & Qt::TabFocus)
            out.append(child);
        // A widget with a focus proxy hands its focus on, so its children get no places of their
        // own in the order.
        if (child->focusProxy() == nullptr)
            collect(child, out);
    }
}

QList<QWidget*> tabOrderOf(QWidget* root) {
    QList<QWidget*> order;
    collect(root, order);
    return order;
}

void applyTabOrder(QWidget* root) {
    const QList<QWidget*> order = tabOrderOf(root);
    // Linked from front to back, as each call puts the second widget right after the first; fewer
    // than two widgets need no link.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace corvane
