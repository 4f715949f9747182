/*
 * Treats Qt's stack of override cursors as one setting, which a count of background work holds at
 * the hourglass.
 */
#include "platform/Cursor.h"

#include <QApplication>
#include <QCursor>

namespace corvane {

namespace {

// How many pieces of work beside the window keep the hourglass up.
int backgroundWork = 0;

} // namespace

void setScreenCursor(ScreenCursor cursor) {
    if (cursor == ScreenCursor::HourGlass || backgroundWork > 0) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        // One restore would only uncover any override beneath, so the whole stack is emptied.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

ScreenCursor screenCursor() {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor ? ScreenCursor::HourGlass : ScreenCursor::Default;
}

BackgroundHourGlass::BackgroundHourGlass() {
    ++backgroundWork;
    setScreenCursor(ScreenCursor::HourGlass);
}

BackgroundHourGlass::~BackgroundHourGlass() {
    // Counted down before the call: going from 2 to 1 keeps the hourglass up, going from 1 to 0
    // clears it.
    --backgroundWork;
    setScreenCursor(ScreenCursor::Default);
}

} // namespace corvane
