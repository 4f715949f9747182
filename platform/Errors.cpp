#include "platform/Errors.h"

#include "platform/ErrorTexts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <new>

namespace corvane {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()) {}

QString Error::message() const {
    return QString::fromStdString(what());
}

QString messageOf(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Out of memory");
    return QString::fromUtf8(e.what());
}

QString errorReportText(const QString& message, const QString& fullStop) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + fullStop;
    return message;
}

namespace {

// The window the report belongs to: the active one, or else the box or dialog open now, or else
// the program's main window, so that the report is never a window on its own (a compositor
// places a box over the window it belongs to).
QWidget* reportParent() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !top->parentWidget() && top->objectName() == QLatin1String("FMain"))
            return top;
    return nullptr;
}

} // namespace

void showErrorReport(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    errorReportText(translatedMessage(message),
                                    //: The full stop the error report ends a message with.
                                    QCoreApplication::translate("Corvane", ".")),
                    QMessageBox::Ok, reportParent());
    box.setObjectName(QStringLiteral("ErrorReport"));
    // The message may carry a file name or a library's words: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace corvane
