#pragma once
// The application-wide mouse cursor: normal or the hourglass. It is one setting, not a stack:
// setting it to normal ends the hourglass whoever set it, except that work going on beside the
// window (a print job) keeps the hourglass up until it ends.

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

// Shows the hourglass while work goes on beside the window: while one lives, setting the normal
// cursor (a handler's CursorGuard ending) leaves the hourglass up. The last one to go sets the
// normal cursor. For the user-interface thread only.
class BackgroundHourGlass {
public:
    BackgroundHourGlass();
    ~BackgroundHourGlass();
    BackgroundHourGlass(const BackgroundHourGlass&) = delete;
    BackgroundHourGlass& operator=(const BackgroundHourGlass&) = delete;
};

} // namespace corvane
