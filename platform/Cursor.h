#pragma once
// The application-wide mouse cursor: normal or the hourglass. It is one setting, not a stack:
// setting it to normal ends the hourglass whoever set it.

namespace corvane {

enum class ScreenCursor { Default, HourGlass };

void setScreenCursor(ScreenCursor cursor);
ScreenCursor screenCursor();

// Shows the hourglass while it lives and the normal cursor again on every way out.
class CursorGuard {
public:
    CursorGuard() { setScreenCursor(ScreenCursor::HourGlass); }
    ~CursorGuard() { setScreenCursor(ScreenCursor::Default); }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;
};

} // namespace corvane
