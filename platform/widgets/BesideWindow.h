#pragma once
// Heavy work of a handler (decoding a photo again, building a tile sheet, scaling a large picture
// for the screen) run on a thread of its own while the window's thread waits for it, the way
// photos are loaded: the window repaints and its timers run, the user's input (mouse, keyboard,
// the window system's request to close the window) is held back until the work has ended and is
// then handled in order, and the hourglass shows meanwhile. The handler goes on only once the
// work has ended, so it finds the window as it left it.
//
// The work may touch no widget and nothing that a handler run meanwhile may change; what it
// reads stays alive until it ends. What it throws is thrown by runBesideWindow.

#include <QObject>

#include <functional>

class QEvent;

namespace corvane {

// Ends a wait of its thread for events (waitForEventsButInput) from any thread: wake() posts it
// an event that does nothing but end the wait.
class WindowWaker : public QObject {
public:
    // Safe from any thread while the waker lives.
    void wake();
    bool event(QEvent* e) override;
};

// The window's thread waits for events and handles those that come, except the user's input,
// which is held back until a later event loop takes it.
void waitForEventsButInput();

// Runs work beside the window and returns once it has ended. Off the window's thread, or when no
// thread can be started, work simply runs here.
void runBesideWindow(const std::function<void()>& work);

// How many runs are waited for now (nested ones count each). For tests and benchmarks.
int besideWindowRuns();

} // namespace corvane
