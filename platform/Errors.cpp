#include "platform/Errors.h"

#include <QApplication>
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

QString errorReportText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void showErrorReport(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    errorReportText(message), QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.exec();
}

} // namespace corvane
