#include "platform/printing/ServerCall.h"

#include "platform/widgets/BesideWindow.h"
#include "platform/widgets/Cursor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace corvane {

namespace {

std::atomic<int> runningCalls{0};
std::atomic<int> startedCalls{0};

// What a question's thread and its asker share. The asker may be gone long before the thread
// ends: the thread then finds no one to tell.
struct Call {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool ok = false;
    // Told when the work has ended; lives on the asker's thread. Null once the asker has stopped
    // waiting.
    QObject* waker = nullptr;
    // Runs on the waker's thread, told whether the work ended well.
    std::function<void(bool ok)> wake;
};

// Starts work on a thread of its own; false when no thread could be started.
bool launch(const std::shared_ptr<Call>& call, std::function<void()> work) {
    ++startedCalls;
    ++runningCalls;
    try {
        std::thread([call, work = std::move(work)]() mutable {
            bool ok = true;
            try {
                work();
            } catch (...) {
                ok = false;
            }
            // What the work held goes with it, here, whether anyone still waits or not.
            work = nullptr;
            {
                const std::lock_guard lock(call->mutex);
                call->done = true;
                call->ok = ok;
                if (call->waker)
                    QMetaObject::invokeMethod(
                        call->waker, [wake = call->wake, ok] { wake(ok); }, Qt::QueuedConnection);
            }
            call->ended.notify_all();
            --runningCalls;
        }).detach();
    } catch (const std::system_error&) {
        --runningCalls;
        return false;
    }
    return true;
}

// The asker's end of an asynchronous question: a child of the asker's context object, so it
// goes when the context goes; the thread is told so before it is gone.
class Relay : public QObject {
public:
    Relay(QObject* context, std::shared_ptr<Call> call) : QObject(context), call_(std::move(call)) {
        const std::lock_guard lock(call_->mutex);
        call_->waker = this;
    }
    ~Relay() override { letGo(); }
    // Stops listening for the thread's end.
    void letGo() {
        const std::lock_guard lock(call_->mutex);
        call_->waker = nullptr;
    }

private:
    std::shared_ptr<Call> call_;
};

bool onWindowThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

namespace detail {

bool awaitWork(int limitMs, std::function<void()> work) {
    auto call = std::make_shared<Call>();
    if (!onWindowThread()) {
        if (!launch(call, std::move(work)))
            return false;
        std::unique_lock lock(call->mutex);
        call->ended.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return call->done; });
        return call->done && call->ok;
    }

    // The window waits in an event loop of its own: it repaints, its timers run, and answers
    // that other questions bring are taken in. The user's input (mouse, keyboard, and the
    // window system's request to close the window) is dropped while the window is busy, as for
    // every piece of work beside the window, not kept for later. So no second printer choice,
    // page move or closing of the window can start while a handler is half-way: the handler that
    // waits finds the window as it left it, and nothing it refers to has been freed. The wait is
    // short (its limit), and the hourglass shows meanwhile.
    QEventLoop loop;
    call->wake = [&loop](bool) { loop.quit(); };
    {
        const std::lock_guard lock(call->mutex);
        call->waker = &loop;
    }
    if (!launch(call, std::move(work)))
        return false;
    QTimer limit;
    limit.setSingleShot(true);
    // Not early: a coarse timer may fire a twentieth of its time before.
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    bool done = false;
    {
        const std::lock_guard lock(call->mutex);
        done = call->done;
    }
    if (!done) {
        const CursorGuard hourglass;
        const BusyWindow busy;
        loop.exec();
    }
    // The loop may also have ended because the application is quitting; either way, an answer
    // that is not there now does not count.
    const std::lock_guard lock(call->mutex);
    call->waker = nullptr;
    return call->done && call->ok;
}

void askWork(QObject* context, int limitMs, std::function<void()> work,
             std::function<void()> arrived) {
    auto call = std::make_shared<Call>();
    auto* relay = new Relay(context, call);
    call->wake = [relay, arrived = std::move(arrived)](bool ok) {
        relay->letGo();
        relay->deleteLater();
        if (ok)
            arrived();
    };
    if (!launch(call, std::move(work))) {
        delete relay;
        return;
    }
    // Too late: the answer is not waited for any more.
    QTimer::singleShot(limitMs, Qt::PreciseTimer, relay, [relay] {
        relay->letGo();
        relay->deleteLater();
    });
}

} // namespace detail

int serverCallsRunning() {
    return runningCalls.load();
}

int serverCallsStarted() {
    return startedCalls.load();
}

} // namespace corvane
