// Questions asked on threads of their own with a time limit (platform/printing/ServerCall.h): the
// answer in time, the one that comes too late (dropped, and freed where it was made), the window's
// event loop going on while it waits, and an asker that is gone before the answer comes.

#include "platform/printing/ServerCall.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

using namespace corvane;
using namespace corvane::test;

namespace {

// A gate a question's work waits at until the test opens it (or a second passes).
class Gate {
public:
    void open() { promise_.set_value(); }
    void pass() const { future_.wait_for(std::chrono::seconds(10)); }

private:
    std::promise<void> promise_;
    std::shared_future<void> future_ = promise_.get_future().share();
};

// Where an answer was freed.
struct FreedOn {
    std::mutex mutex;
    std::optional<std::thread::id> thread;
};

// An answer that notes the thread it is freed on.
struct Noted {
    std::shared_ptr<FreedOn> freed;
    explicit Noted(std::shared_ptr<FreedOn> f) : freed(std::move(f)) {}
    Noted(Noted&& other) noexcept : freed(std::move(other.freed)) {}
    ~Noted() {
        if (freed) {
            const std::lock_guard lock(freed->mutex);
            freed->thread = std::this_thread::get_id();
        }
    }
};

bool allEnded() {
    return serverCallsRunning() == 0;
}

} // namespace

class TstServerCall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QTRY_VERIFY(allEnded()); }

    void answerInTime();
    void lateAnswerIsDroppedAndFreedOnItsThread();
    void windowGoesOnWhileWaiting();
    void offTheWindowThreadTheCallerBlocks();
    void askedAnswerArrivesOnTheAskersThread();
    void askedAnswerTooLateChangesNothing();
    void askerGoneBeforeTheAnswer();
};

void TstServerCall::answerInTime() {
    const std::optional<QString> answer =
        awaitServer(5000, [] { return QStringLiteral("corvane-pdf"); });
    QVERIFY(answer.has_value());
    QCOMPARE(*answer, QStringLiteral("corvane-pdf"));
    // Work that throws gives no answer, and the caller goes on.
    const std::optional<int> thrown =
        awaitServer(5000, []() -> int { throw std::runtime_error("x"); });
    QVERIFY(!thrown.has_value());
}

void TstServerCall::lateAnswerIsDroppedAndFreedOnItsThread() {
    auto freed = std::make_shared<FreedOn>();
    auto gate = std::make_shared<Gate>();
    std::promise<std::thread::id> workThread;
    std::future<std::thread::id> workThreadId = workThread.get_future();
    const std::optional<Noted> answer = awaitServer(100, [gate, freed, &workThread] {
        workThread.set_value(std::this_thread::get_id());
        gate->pass();
        return Noted(freed);
    });
    QVERIFY(!answer.has_value());
    QCOMPARE(serverCallsRunning(), 1);
    // The work ends later; its answer goes with its thread, never seen here.
    gate->open();
    QTRY_VERIFY(allEnded());
    const std::thread::id worker = workThreadId.get();
    QVERIFY(worker != std::this_thread::get_id());
    const std::lock_guard lock(freed->mutex);
    QVERIFY(freed->thread.has_value());
    QCOMPARE(*freed->thread, worker);
}

void TstServerCall::windowGoesOnWhileWaiting() {
    // A timer of the window's thread fires while the answer is awaited: the work waits for it.
    std::atomic<bool> fired{false};
    QTimer::singleShot(50, [&] { fired = true; });
    const std::optional<bool> sawTimer = awaitServer(5000, [&fired] {
        for (int i = 0; i < 400 && !fired; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return fired.load();
    });
    QVERIFY(sawTimer.has_value());
    QVERIFY(*sawTimer);
}

void TstServerCall::offTheWindowThreadTheCallerBlocks() {
    // A job thread asks as the window does; it waits without an event loop, within the limit.
    auto gate = std::make_shared<Gate>();
    std::optional<int> late = 0;
    std::optional<int> inTime;
    std::thread asker([&] {
        late = awaitServer(100, [gate] {
            gate->pass();
            return 1;
        });
        inTime = awaitServer(5000, [] { return 2; });
    });
    asker.join();
    gate->open();
    QVERIFY(!late.has_value());
    QCOMPARE(inTime, std::optional<int>(2));
}

void TstServerCall::askedAnswerArrivesOnTheAskersThread() {
    QObject context;
    QStringList got;
    QThread* arrivedOn = nullptr;
    askServer(
        &context, 5000,
        [] {
            return QStringList{QStringLiteral("a"), QStringLiteral("b")};
        },
        [&](QStringList list) {
            got = list;
            arrivedOn = QThread::currentThread();
        });
    // Not at once: the asker goes on first.
    QVERIFY(got.isEmpty());
    QTRY_COMPARE(got, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(arrivedOn, QThread::currentThread());
}

void TstServerCall::askedAnswerTooLateChangesNothing() {
    QObject context;
    auto gate = std::make_shared<Gate>();
    bool arrived = false;
    askServer(
        &context, 100,
        [gate] {
            gate->pass();
            return 1;
        },
        [&](int) { arrived = true; });
    QTest::qWait(300);
    gate->open();
    QTRY_VERIFY(allEnded());
    drainEvents();
    QVERIFY(!arrived);
    // The relay of the question is gone too.
    QCOMPARE(context.children().size(), 0);
}

void TstServerCall::askerGoneBeforeTheAnswer() {
    auto* context = new QObject;
    auto gate = std::make_shared<Gate>();
    bool arrived = false;
    askServer(
        context, 5000,
        [gate] {
            gate->pass();
            return 1;
        },
        [&](int) { arrived = true; });
    delete context;
    gate->open();
    QTRY_VERIFY(allEnded());
    drainEvents();
    QVERIFY(!arrived);
}

QTEST_MAIN(TstServerCall)
#include "tst_servercall.moc"
