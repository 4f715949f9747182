#pragma once
// The program's widget style: Fusion, with a 13-pixel check box and radio button indicator and a
// 4-pixel gap before the caption, so the captions fit the widths their controls are given. In a
// dark palette every control's outline and indicator is drawn in a colour that stands out from
// the page (Fusion's own outline, a shade of the window colour, hardly does there); a light
// palette is drawn as Fusion draws it.

#include <QColor>
#include <QPalette>
#include <QProxyStyle>
#include <QWidget>

namespace corvane {

// The contrast of two colours, as WCAG reckons it (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

// Whether a palette is a dark one: its text lighter than its window.
bool isDarkPalette(const QPalette& palette);

// The colour of the outlines in a dark palette: the window colour taken toward the text colour
// until it reads at 4.2:1 against the window, so that a line smoothed over two device pixels
// still reads at 3:1.
QColor darkOutline(const QPalette& palette);

// A ground of a fixed colour behind texts of fixed colours (black, a fixed grey): drawn only in
// a dark palette, where the palette's own window would not carry them; in a light palette
// nothing of it is seen.
class FixedGround : public QWidget {
public:
    FixedGround(const QColor& colour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

class Style : public QProxyStyle {
public:
    Style();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // A frame's lines (bevels, panels, dividers) on a screen of a fractional number of device
    // pixels per layout pixel: each line a whole number of device pixels, the same on every side.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

} // namespace corvane
