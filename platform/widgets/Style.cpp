/*
 * Draws as Fusion does, then adds stronger outlines in dark palettes and sharp frame lines at
 * fractional screen scales. drawPrimitive() and drawComplexControl() let the base style paint
 * first and lay outline() over the result, in the colour that darkOutline() finds by contrast.
 * drawControl() takes over only shaped frames at a fractional scale: it has the base style paint a
 * small template at scale 1 and enlarges that by whole device pixels. Both ways work in device
 * pixels, so they first take the painter's own transforms into account.
 */
#include "platform/widgets/Style.h"

#include "platform/widgets/ImageView.h"
#include "platform/widgets/Ui.h"

#include <QFrame>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The relative luminance of an sRGB colour: each channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white 1.
double luminance(const QColor& c) {
    const auto channel = [](double s) {
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

// Mixes the stored channel values, not linear light: t = 0 gives from and t = 1 gives to. The
// result is opaque, whatever the alpha of the two colours.
QColor mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// Draws an outline along the edge of r in the dark palette's outline colour: a circle, a
// rounded or a square rectangle, its line on the device pixels just inside the edge, as wide as a
// layout pixel rounds to.
void outline(QPainter* painter, const QStyleOption* option, const QRect& r, qreal radius,
             bool circle = false) {
    const QRect pixels = ImageView::deviceRect(*painter, r);
    // deviceTransform() includes the world transform. Taking that out leaves the step from world
    // coordinates to device pixels, whose m11 is the horizontal scale.
    const QTransform device = painter->worldTransform().inverted() * painter->deviceTransform();
    const qreal ratio = std::max<qreal>(1.0, device.m11());
    const qreal width = std::max(1, qRound(ratio));
    painter->save();
    // Cancels the painter's later step to device pixels, so that one unit is one device pixel and
    // the origin is the top left corner of pixels.
    painter->setWorldTransform(QTransform::fromTranslate(pixels.left(), pixels.top()) *
                               device.inverted());
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(darkOutline(option->palette));
    pen.setCosmetic(true);
    pen.setWidthF(width);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A stroke lies half on each side of its path, so the path is set in by half the width. At
    // ratio 1.5 the width is 2: across 20 pixels the path runs from 1 to 19 and the line covers 0
    // to 20.
    const QRectF edge(width / 2, width / 2, pixels.width() - width, pixels.height() - width);
    if (circle)
        painter->drawEllipse(edge);
    else
        painter->drawRoundedRect(edge, radius * ratio, radius * ratio);
    painter->restore();
}

} // namespace

// The order of the two colours does not matter. Black and white give 1.05 / 0.05 = 21, two equal
// colours 1.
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
    // Well above 3:1, so that the line still reads where smoothing spreads it over two device
    // pixels (a circle, a fractional scale).
    for (int step = 1; step < 20; ++step) {
        // A black window with white text stops at step 9, a 45% grey at about 4.4:1; step 8 gives
        // only about 3.7:1.
        const QColor c = mixed(window, text, step / 20.0);
        if (contrastRatio(c, window) >= 4.2)
            return c;
    }
    // Reached when no mixture gets to 4.2:1; the text colour is then the end of the way, even if
    // its own contrast is lower.
    return text;
}

FixedGround::FixedGround(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    // Lets clicks through to what lies beneath, so that the ground stays a mere backdrop.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FixedGround::paintEvent(QPaintEvent*) {
    // Decided at each paint from the widget's current palette, so a switch between light and dark
    // needs no other state to be updated.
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

// The delay is in milliseconds: 1 << 30 is about twelve days, which in practice keeps a tooltip
// from waking up.
int Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                     QStyleHintReturn* returnData) const {
    // Hints carry data here and are never shown as tooltips.
    if (hint == SH_ToolTip_WakeUpDelay)
        return 1 << 30;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
    // The base style goes first, since the outline has to lie over Fusion's own edge. Disabled
    // controls and light palettes keep what Fusion drew.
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

void Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                        const QWidget* widget) const {
    const QTransform device = painter->deviceTransform();
    const qreal ratio = device.m11();
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const bool line =
        frame && (frame->frameShape == QFrame::HLine || frame->frameShape == QFrame::VLine);
    // The base style draws directly whatever needs no enlarging or cannot be mapped axis by axis:
    // other elements, whole-number scales, rotated or sheared painters, unequal scales and frames
    // without a shape.
    if (element != CE_ShapedFrame || !frame || device.type() > QTransform::TxScale ||
        ratio == std::floor(ratio) || device.m22() != ratio ||
        frame->frameShape == QFrame::NoFrame) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The frame as it is drawn at one device pixel per layout pixel, each of its pixels then
    // drawn as a square of `band` device pixels: its corners and lines, each line as wide on
    // every side; a box's inside and a divider's length stretched to the device pixels of its
    // place.
    const int band = std::max(1, qRound(ratio));
    const QRect pixels = ImageView::deviceRect(*painter, frame->rect);
    // The number of template pixels kept at each end. A line width of 1 without a mid line gives
    // 4, so a box's template is 9 by 9 and its pixel 4 is the one stretched.
    const int depth = 2 * (frame->lineWidth + frame->midLineWidth) + 2;
    const QSize templateSize =
        line ? (frame->frameShape == QFrame::HLine ? QSize(2 * depth + 1, frame->rect.height())
                                                   : QSize(frame->rect.width(), 2 * depth + 1))
             : QSize(2 * depth + 1, 2 * depth + 1);
    QImage one(templateSize, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    {
        // The image has one device pixel per layout pixel, so the lines fall on whole pixels. The
        // block ends this painter before the image is read.
        QPainter p(&one);
        QStyleOptionFrame o(*frame);
        o.rect = one.rect();
        QProxyStyle::drawControl(element, &o, &p, widget);
    }
    // Template pixel for a device pixel along one axis: the first and last `edge` template
    // pixels repeated `band` times, the middle one stretched; a divider's across-axis centred.
    const auto along = [band](int x, int devicePixels, int templatePixels, int edge) {
        // With band 2, edge 4, a template of 9 and 100 device pixels, 0 to 7 read template pixels
        // 0 to 3, 92 to 99 read 5 to 8, and all between read pixel 4.
        if (x < edge * band)
            return x / band;
        if (x >= devicePixels - edge * band)
            return templatePixels - 1 - (devicePixels - 1 - x) / band;
        return edge;
    };
    const auto across = [band](int x, int devicePixels, int templatePixels) {
        const int from = (devicePixels - templatePixels * band) / 2;
        // The sign is tested before dividing because integer division rounds toward zero: -1 / 2
        // would give row 0 instead of a place outside. Five rows at band 2 in 12 device rows start
        // at row 1, leaving rows 0 and 11 at -1.
        const int t = (x - from) >= 0 ? (x - from) / band : -1;
        return t < templatePixels ? t : -1;
    };
    QImage drawn(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    for (int y = 0; y < drawn.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(drawn.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            int tx, ty;
            if (frame->frameShape == QFrame::HLine) {
                tx = along(x, drawn.width(), one.width(), depth);
                ty = across(y, drawn.height(), one.height());
            } else if (frame->frameShape == QFrame::VLine) {
                tx = across(x, drawn.width(), one.width());
                ty = along(y, drawn.height(), one.height(), depth);
            } else {
                tx = along(x, drawn.width(), one.width(), depth);
                ty = along(y, drawn.height(), one.height(), depth);
            }
            // A coordinate of -1 lies beside the divider; the pixel there stays transparent and
            // the page shows through.
            if (tx >= 0 && ty >= 0)
                out[x] = one.pixel(tx, ty);
        }
    }
    drawOnDevicePixels(*painter, pixels.topLeft(), drawn);
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                               QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (!isDarkPalette(option->palette) || !(option->state & State_Enabled))
        return;
    // Only these two get the outline here, around the whole control, arrows included.
    if (control == CC_ComboBox || control == CC_SpinBox)
        outline(painter, option, option->rect, 2);
}

} // namespace corvane
