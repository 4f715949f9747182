#pragma once
// Heavy work of a handler (decoding a photo again, building a tile sheet, scaling a large picture
// for the screen, loading photos) run on a thread of its own while the window's thread waits for
// it: the window repaints and its timers run, and the hourglass shows meanwhile. The window is
// busy all the while: the user's clicks and keys meant for it (and the window system's request to
// close it) are dropped, not kept for later, so nothing the user did while it was busy acts once
// it is free again; only a window the busy piece of work allows (its progress window) takes
// input. The handler goes on only once the work has ended, so it finds the window as it left it.
//
// The work may touch no widget and nothing that a handler run meanwhile may change; what it
// reads stays alive until it ends. What it throws is thrown by runBesideWindow.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QEvent;

namespace corvane {

// Ends a wait of its thread for events (waitForEvents) from any thread: wake() posts it an event
// that does nothing but end the wait.
class WindowWaker : public QObject {
public:
    // Safe from any thread while the waker lives.
    void wake();
    bool event(QEvent* e) override;
};

// The window is busy while a guard lives (guards nest): the user's input is dropped, except what
// is meant for the windows a guard allows. For the user-interface thread only.
class BusyWindow {
public:
    BusyWindow();
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

    // Input for this window and everything in it acts while the guard lives.
    void allow(QWidget* window);

private:
    QPointer<QWidget> allowed_;
};

// Whether a busy guard lives.
bool windowBusy();

// Runs f on context's thread once the window is not busy: at once when it is not, otherwise just
// after the last busy guard has gone (not at all when context has gone by then). What must not
// happen inside a wait of the window (a box that asks for an answer) waits for it this way.
void whenWindowFree(QObject* context, std::function<void()> f);

// The window's thread waits for events and handles those that come, the window busy meanwhile
// (the user's input dropped but for the allowed windows).
void waitForEvents();

// Runs work beside the window and returns once it has ended. Off the window's thread, or when no
// thread can be started, work simply runs here.
void runBesideWindow(const std::function<void()>& work);

// How many runs are waited for now (nested ones count each). For tests and benchmarks.
int besideWindowRuns();

} // namespace corvane
