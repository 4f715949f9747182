#include "platform/widgets/Cursor.h"

#include <QApplication>
#include <QCursor>

namespace corvane {

namespace {

// How many pieces of work keep the hourglass up.
int work = 0;

void show() {
    if (work > 0) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

} // namespace

ScreenCursor screenCursor() {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor ? ScreenCursor::HourGlass : ScreenCursor::Default;
}

CursorGuard::CursorGuard() {
    ++work;
    show();
}

CursorGuard::~CursorGuard() {
    --work;
    show();
}

} // namespace corvane
