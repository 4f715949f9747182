#include "platform/widgets/BesideWindow.h"

#include "platform/widgets/Cursor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace corvane {

namespace {

int waitedFor = 0;

bool onWindowThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The user's input: what a person does with the mouse, the keyboard, a touch screen or a pen,
// and asking the window system to close a window.
bool isUserInput(const QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Drops the user's input to every widget but those of the allowed windows while the window is
// busy. Installed on the application for as long as a busy guard lives.
class InputDrop : public QObject {
public:
    std::vector<QPointer<QWidget>> allowed;
    int guards = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> later;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Only what comes from the window system: the program's own closing of a window, or a
        // key it sends itself, acts. A shortcut is always a key the user pressed (the shortcut
        // map sends it, not the window system).
        if (!isUserInput(e) || (!e->spontaneous() && e->type() != QEvent::Shortcut))
            return false;
        // The widget it is meant for: a shortcut's (or an action's) is the one that holds it.
        QObject* owner = watched;
        while (owner && !owner->isWidgetType())
            owner = owner->parent();
        // Input for a window (the window system's object, not a widget) goes on to its widget
        // and is looked at there; a shortcut of no widget's is dropped.
        if (!owner)
            return e->type() == QEvent::Shortcut;
        const auto* widget = static_cast<const QWidget*>(owner);
        for (const QPointer<QWidget>& window : allowed)
            if (window && (window == widget || window->isAncestorOf(widget)))
                return false;
        e->ignore(); // (a close refused)
        return true;
    }
};

InputDrop* inputDrop() {
    static InputDrop* drop = new InputDrop;
    return drop;
}

} // namespace

void WindowWaker::wake() {
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

bool WindowWaker::event(QEvent* e) {
    if (e->type() == QEvent::User)
        return true;
    return QObject::event(e);
}

BusyWindow::BusyWindow() {
    InputDrop* drop = inputDrop();
    if (drop->guards++ == 0 && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(drop);
}

BusyWindow::~BusyWindow() {
    InputDrop* drop = inputDrop();
    if (allowed_)
        drop->allowed.erase(std::remove(drop->allowed.begin(), drop->allowed.end(), allowed_),
                            drop->allowed.end());
    std::erase_if(drop->allowed, [](const QPointer<QWidget>& w) { return w.isNull(); });
    if (--drop->guards > 0)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(drop);
    // What waited for the window runs once the present event has been handled, in its order.
    for (auto& [context, f] : std::exchange(drop->later, {}))
        if (context)
            QMetaObject::invokeMethod(context.data(), std::move(f), Qt::QueuedConnection);
}

void BusyWindow::allow(QWidget* window) {
    allowed_ = window;
    inputDrop()->allowed.emplace_back(window);
}

bool windowBusy() {
    return inputDrop()->guards > 0;
}

void whenWindowFree(QObject* context, std::function<void()> f) {
    if (!windowBusy()) {
        f();
        return;
    }
    inputDrop()->later.emplace_back(context, std::move(f));
}

void waitForEvents() {
    const BusyWindow busy;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void runBesideWindow(const std::function<void()>& work) {
    if (!onWindowThread()) {
        work();
        return;
    }
    WindowWaker waker;
    std::mutex mutex;
    bool done = false;
    std::exception_ptr failure;
    const CursorGuard hourglass;
    const BusyWindow busy;
    std::thread thread;
    try {
        thread = std::thread([&] {
            std::exception_ptr thrown;
            try {
                work();
            } catch (...) {
                thrown = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            failure = thrown;
            done = true;
            // Posted before the thread is joined, so the waker is still there.
            waker.wake();
        });
    } catch (const std::system_error&) {
        work();
        return;
    }
    ++waitedFor;
    for (;;) {
        {
            const std::lock_guard lock(mutex);
            if (done)
                break;
        }
        // The wake-up that follows the end returns this soon after it, never sleeping through it.
        waitForEvents();
    }
    --waitedFor;
    thread.join();
    // The wake-up is not left behind for a waker that is gone.
    QCoreApplication::removePostedEvents(&waker, QEvent::User);
    if (failure)
        std::rethrow_exception(failure);
}

int besideWindowRuns() {
    return waitedFor;
}

} // namespace corvane
