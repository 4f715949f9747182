#pragma once
// The program's widget style: Fusion, with a 13-pixel check box and radio button indicator and a
// 4-pixel gap before the caption, so the captions fit the widths their controls are given.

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
