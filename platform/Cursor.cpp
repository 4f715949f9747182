/*
 * Maps a two-state cursor onto Qt's stack of override cursors: the hourglass replaces the top
 * entry if there is one, and the normal cursor empties the stack.
 */
#include "platform/Cursor.h"

#include <QApplication>
#include <QCursor>

namespace corvane {

void setScreenCursor(ScreenCursor cursor) {
    if (cursor == ScreenCursor::HourGlass) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

ScreenCursor screenCursor() {
    // Null when nothing overrides the cursor, which counts as Default.
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor ? ScreenCursor::HourGlass : ScreenCursor::Default;
}

} // namespace corvane
