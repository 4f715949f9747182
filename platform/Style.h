#pragma once
// The program's widget style: Fusion, with the check box and radio button metrics of the design
// (a 13-pixel indicator and a 4-pixel gap before the caption), so captions fit the design widths.

#include <QProxyStyle>

namespace corvane {

class Style : public QProxyStyle {
public:
    Style();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace corvane
