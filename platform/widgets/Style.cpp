#include "platform/widgets/Style.h"

#include "platform/widgets/Ui.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

double luminance(const QColor& c) {
    const auto channel = [](double s) {
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// Draws an outline along the edge of r in the dark palette's outline colour: a circle, a
// rounded or a square rectangle, its line one device pixel inside the edge.
void outline(QPainter* painter, const QStyleOption* option, const QRect& r, qreal radius,
             bool circle = false) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(darkOutline(option->palette));
    pen.setCosmetic(true);
    pen.setWidthF(1.0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const qreal half = 0.5 / std::max<qreal>(1.0, painter->device()->devicePixelRatioF());
    const QRectF edge = QRectF(r).adjusted(half, half, -half, -half);
    if (circle)
        painter->drawEllipse(edge);
    else
        painter->drawRoundedRect(edge, radius, radius);
    painter->restore();
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDarkPalette(const QPalette& palette) {
    return luminance(palette.color(QPalette::WindowText)) >
           luminance(palette.color(QPalette::Window));
}

QColor darkOutline(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // A little above 3:1, so that the line's smoothing at its ends still reads.
    for (int step = 1; step < 20; ++step) {
        const QColor c = mixed(window, text, step / 20.0);
        if (contrastRatio(c, window) >= 3.4)
            return c;
    }
    return text;
}

FixedGround::FixedGround(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FixedGround::paintEvent(QPaintEvent*) {
    if (!isDarkPalette(palette()))
        return;
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}

Style::Style() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int Style::pixelMetric(PixelMetric metric, const QStyleOption* option,
                       const QWidget* widget) const {
    switch (metric) {
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return scaled(4);
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return scaled(13);
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                     QStyleHintReturn* returnData) const {
    // Hints carry data here and are never shown as tooltips.
    if (hint == SH_ToolTip_WakeUpDelay)
        return 1 << 30;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!isDarkPalette(option->palette) || !(option->state & State_Enabled))
        return;
    switch (element) {
    case PE_IndicatorRadioButton:
        outline(painter, option, option->rect, 0, true);
        break;
    case PE_IndicatorCheckBox:
        outline(painter, option, option->rect, 1);
        break;
    case PE_PanelButtonCommand:
        outline(painter, option, option->rect, 2);
        break;
    default:
        break;
    }
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                               QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (!isDarkPalette(option->palette) || !(option->state & State_Enabled))
        return;
    if (control == CC_ComboBox || control == CC_SpinBox)
        outline(painter, option, option->rect, 2);
}

} // namespace corvane
