#include "photos/LoadQueue.h"

#include "photos/LoadPhoto.h"
#include "platform/pixels/PixelStore.h"
#include "platform/widgets/BesideWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane {

namespace {

std::atomic<int> configuredPoolSize{0};
std::atomic<LoadQueue::ThreadStart> threadStart{nullptr};

std::mutex defaultLoadMutex;
LoadQueue::LoadFunction defaultLoad;

std::thread startThread(std::function<void()> body) {
    if (const LoadQueue::ThreadStart start = threadStart.load())
        return start(std::move(body));
    return std::thread(std::move(body));
}

} // namespace

struct LoadQueue::Shared {
    struct Slot {
        // Made on the constructing thread (a new bitmap asks for the display's colour format),
        // filled by the worker that claims it.
        std::optional<Bitmap> photo;
        std::exception_ptr failure;
        bool ready = false;
    };

    QStringList paths; // read by every worker: only through const access, which never detaches
    LoadFunction load;
    int ahead = 1;

    std::mutex mutex;
    std::condition_variable workChanged; // workers wait for room ahead or the end
    std::condition_variable slotReady;   // a non-GUI taker waits for its file
    std::vector<Slot> slots;
    int next = 0;      // the next file a worker claims
    int taken = 0;     // files handed over so far
    int failedAt = -1; // the first file known to have failed; none is started past it
    int waiting = 0;   // decoded photos not taken yet
    int mostWaiting = 0;
    int running = 0; // workers that have not ended
    bool stopped = false;
    // The files' pixels are taken in the files' order (pixelstore::Turn): the file whose turn
    // it is, and the files that have had theirs.
    int turn = 0;
    std::vector<bool> hadTurn;
    std::condition_variable turnChanged;

    // Receives the wake-ups that workers post to the waiting GUI thread; lives on the thread that
    // takes the photos.
    QPointer<WindowWaker> waker;
    std::vector<std::thread> workers;

    void wake() {
        slotReady.notify_all();
        if (WindowWaker* target = waker.data())
            target->wake();
    }

    // The turn of one file to take its pixels.
    struct FileTurn : pixelstore::Turn {
        FileTurn(Shared& shared, int file) : shared(shared), file(file) {}
        void await() override {
            std::unique_lock lock(shared.mutex);
            shared.turnChanged.wait(lock, [&] { return shared.stopped || shared.turn >= file; });
        }
        void pass() override {
            if (std::exchange(passed, true))
                return;
            {
                std::lock_guard lock(shared.mutex);
                shared.hadTurn[size_t(file)] = true;
                while (shared.turn < int(shared.hadTurn.size()) &&
                       shared.hadTurn[size_t(shared.turn)])
                    ++shared.turn;
            }
            shared.turnChanged.notify_all();
        }
        Shared& shared;
        const int file;
        bool passed = false;
    };

    // Nothing is left to start: every file is claimed, or one before the next has failed.
    bool finished() const {
        return next >= int(slots.size()) || (failedAt >= 0 && next >= failedAt);
    }

    void work() {
        for (;;) {
            int i = 0;
            {
                std::unique_lock lock(mutex);
                workChanged.wait(lock,
                                 [&] { return stopped || finished() || next < taken + ahead; });
                if (stopped || finished())
                    break;
                i = next++;
            }
            std::exception_ptr failure;
            FileTurn fileTurn(*this, i);
            pixelstore::setThreadTurn(&fileTurn);
            try {
                Bitmap& photo = *slots[size_t(i)].photo;
                load(paths.at(i), photo);
                // Its pixels are whole, and only read from now on: once memory runs short they
                // start on their way to the disk (or move there from memory), so memory can drop
                // them without waiting for them to be written.
                photo.finishPixels();
            } catch (...) {
                failure = std::current_exception();
            }
            pixelstore::setThreadTurn(nullptr);
            fileTurn.pass(); // (a file that took no block of the store)
            {
                std::lock_guard lock(mutex);
                Slot& slot = slots[size_t(i)];
                if (stopped) {
                    slot.photo.reset(); // nobody takes it: its pixels go now
                } else {
                    slot.failure = failure;
                    slot.ready = true;
                    if (failure) {
                        if (failedAt < 0 || i < failedAt)
                            failedAt = i;
                    } else {
                        mostWaiting = std::max(mostWaiting, ++waiting);
                    }
                }
            }
            wake();
        }
        {
            std::lock_guard lock(mutex);
            --running;
        }
        wake();
    }
};

LoadQueue::LoadQueue(const QStringList& paths, int threads, LoadFunction load)
    : shared_(std::make_shared<Shared>()) {
    Shared& s = *shared_;
    s.paths = paths;
    if (!load) {
        const std::lock_guard lock(defaultLoadMutex);
        load = defaultLoad;
    }
    s.load = load ? std::move(load)
                  : [](const QString& path, Bitmap& target) { LoadPhotoFile(path, target); };
    s.slots.resize(size_t(paths.size()));
    s.hadTurn.assign(size_t(paths.size()), false);
    for (Shared::Slot& slot : s.slots)
        slot.photo.emplace();
    const int pool = std::max(1, threads > 0 ? threads : poolSize());
    const int workers = std::min<int>(pool, int(paths.size()));
    s.ahead = pool + 1;
    if (QCoreApplication::instance()) {
        auto* waker = new WindowWaker;
        s.waker = waker;
    }
    // Reserved first: a started thread is never lost to a growing vector.
    s.workers.reserve(size_t(workers));
    for (int i = 0; i < workers; ++i) {
        {
            std::lock_guard lock(s.mutex);
            ++s.running;
        }
        try {
            s.workers.push_back(startThread([shared = shared_] { shared->work(); }));
        } catch (...) {
            // The workers started so far would wait for ever for photos that nobody takes: they
            // are stopped (what they decoded is dropped) and joined before the error goes on.
            {
                std::lock_guard lock(s.mutex);
                --s.running;
                s.stopped = true;
            }
            s.workChanged.notify_all();
            s.turnChanged.notify_all();
            for (std::thread& t : s.workers)
                t.join();
            delete s.waker.data();
            throw;
        }
    }
}

LoadQueue::~LoadQueue() {
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.mutex);
        s.stopped = true;
        for (size_t i = size_t(s.taken); i < s.slots.size(); ++i)
            if (s.slots[i].ready)
                s.slots[i] = Shared::Slot();
        s.waiting = 0;
    }
    s.workChanged.notify_all();
    s.turnChanged.notify_all();
    for (;;) {
        {
            std::lock_guard lock(s.mutex);
            if (s.running == 0)
                break;
        }
        try {
            wait();
        } catch (...) {
            // Nothing thrown from a handler run meanwhile may escape a destructor.
        }
    }
    for (std::thread& t : s.workers)
        t.join();
    delete s.waker.data();
#ifdef __GLIBC__
    // What the workers freed (file contents, decoder buffers) stays in their own heaps unless
    // handed back: the store's memory would be that much larger than its photos.
    malloc_trim(0);
#endif
}

int LoadQueue::count() const {
    return int(shared_->slots.size());
}

int LoadQueue::threads() const {
    return int(shared_->workers.size());
}

int LoadQueue::ahead() const {
    return shared_->ahead;
}

int LoadQueue::mostWaiting() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->mostWaiting;
}

void LoadQueue::wait() {
    Shared& s = *shared_;
    QObject* waker = s.waker.data();
    if (waker && QThread::currentThread() == waker->thread()) {
        // Every change a worker makes is followed by a posted wake-up, so this returns soon
        // after one, and never sleeps through it.
        waitForEvents();
        return;
    }
    std::unique_lock lock(s.mutex);
    s.slotReady.wait_for(lock, std::chrono::milliseconds(20));
}

Bitmap LoadQueue::take() {
    return *take([] { return false; });
}

std::optional<Bitmap> LoadQueue::take(const std::function<bool()>& stop) {
    Shared& s = *shared_;
    for (;;) {
        if (stop())
            return std::nullopt;
        {
            std::lock_guard lock(s.mutex);
            if (s.taken >= int(s.slots.size()))
                throw std::logic_error("LoadQueue::take: every file was taken");
            Shared::Slot& slot = s.slots[size_t(s.taken)];
            if (slot.ready) {
                ++s.taken;
                const std::exception_ptr failure = slot.failure;
                Bitmap photo = *slot.photo;
                slot = Shared::Slot();
                if (failure) {
                    s.stopped = true; // later files are not wanted any more
                } else {
                    --s.waiting;
                }
                s.workChanged.notify_all();
                s.turnChanged.notify_all();
                if (failure)
                    std::rethrow_exception(failure);
                return photo;
            }
        }
        wait();
    }
}

void LoadQueue::setPoolSize(int n) {
    configuredPoolSize = std::max(0, n);
}

void LoadQueue::setDefaultLoad(LoadFunction load) {
    const std::lock_guard lock(defaultLoadMutex);
    defaultLoad = std::move(load);
}

void LoadQueue::setThreadStart(ThreadStart start) {
    threadStart = start;
}

int LoadQueue::poolSize() {
    const int n = configuredPoolSize;
    return n > 0 ? n : std::max(1, QThread::idealThreadCount());
}

} // namespace corvane
