#include "app/Application.h"

#include "platform/Style.h"
#include "platform/Ui.h"
#include "resources/Pictures.h"

#include <QApplication>

namespace corvane {

void initApplication() {
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.0.0"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setDesktopFileName(QStringLiteral("corvane"));
    QApplication::setWindowIcon(pictures::applicationIcon());
    QApplication::setStyle(new Style);
    QApplication::setFont(uiFont());
}

} // namespace corvane
