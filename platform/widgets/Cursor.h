#pragma once
// The application-wide mouse cursor: the hourglass while any piece of work that set it goes on
// (a long operation of a handler, a question to the print server that the window waits for, a
// print job beside the window), the normal cursor once none does. Each piece holds a guard of its
// own, so one that ends takes away its own hourglass, not another's. For the user-interface
// thread only.

namespace corvane {

enum class ScreenCursor { Default, HourGlass };

ScreenCursor screenCursor();

// Shows the hourglass while it lives; on every way out its own share of it goes, and the normal
// cursor comes back when no other guard is left.
class CursorGuard {
public:
    CursorGuard();
    ~CursorGuard();
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;
};

} // namespace corvane
