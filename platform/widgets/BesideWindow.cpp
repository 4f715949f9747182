#include "platform/widgets/BesideWindow.h"

#include "platform/widgets/Cursor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace corvane {

namespace {

int waitedFor = 0;

bool onWindowThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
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

void waitForEventsButInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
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
        waitForEventsButInput();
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
