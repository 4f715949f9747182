#include "platform/widgets/Style.h"

#include "platform/widgets/Ui.h"

#include <QStyleFactory>

namespace corvane {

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

} // namespace corvane
