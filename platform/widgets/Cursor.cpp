#include "platform/widgets/Cursor.h"

#include <QApplication>
#include <QCursor>

#include <vector>

namespace corvane {

namespace {

// How many pieces of work keep the hourglass up.
int work = 0;

// The hourglass goes on the application's stack of override cursors when the first piece of work
// begins, on top of whatever is there (a drag's cursor), and comes off when the last one ends.
// Another cursor set meanwhile (a drag begun while the hourglass showed) stays: the ones above
// the hourglass are taken off and put back in their order.
void takeHourglassOff() {
    std::vector<QCursor> above;
    while (const QCursor* top = QApplication::overrideCursor()) {
        if (top->shape() == Qt::WaitCursor) {
            QApplication::restoreOverrideCursor();
            break;
        }
        above.push_back(*top);
        QApplication::restoreOverrideCursor();
    }
    for (auto c = above.rbegin(); c != above.rend(); ++c)
        QApplication::setOverrideCursor(*c);
}

} // namespace

ScreenCursor screenCursor() {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor ? ScreenCursor::HourGlass : ScreenCursor::Default;
}

CursorGuard::CursorGuard() {
    if (work++ == 0)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CursorGuard::~CursorGuard() {
    if (--work == 0)
        takeHourglassOff();
}

} // namespace corvane
