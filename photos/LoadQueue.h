#pragma once
// The photo files of one selection decoded on a pool of worker threads and handed over in the
// selection's order, one at a time, to the thread that appends them to the store.

#include "platform/pixels/Bitmap.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace corvane {

class LoadQueue {
public:
    // Fills a bitmap from a file; runs on the worker threads, so it may touch no widget and no
    // state shared with anything else. Failures are thrown.
    using LoadFunction = std::function<void(const QString& path, Bitmap& target)>;

    // Starts decoding. threads 0 takes the pool size in use (see setPoolSize). The load function
    // is LoadPhotoFile unless one is given. When a worker thread cannot be started
    // (std::system_error), those started already are stopped and joined, and the error is thrown.
    explicit LoadQueue(const QStringList& paths, int threads = 0, LoadFunction load = {});
    // Stops starting files, throws away what was decoded and not taken, and waits for work in
    // progress to end (handling events meanwhile on the GUI thread, the window busy).
    ~LoadQueue();
    LoadQueue(const LoadQueue&) = delete;
    LoadQueue& operator=(const LoadQueue&) = delete;

    int count() const;
    int threads() const;
    // How many files may be claimed by workers beyond the next one to be taken: this many
    // decoded photos at most wait while one is being appended.
    int ahead() const;

    // The photo of the next file in order. While it is not decoded yet the GUI thread handles
    // events with the window busy (it repaints; the user's input is dropped but for the windows a
    // busy guard allows, BesideWindow.h); any other thread simply waits. A file that failed
    // throws its failure here, in its turn, and no later file is started from then on.
    Bitmap take();
    // The same, unless stop() says so while the photo is waited for (it is asked after every
    // event handled meanwhile): then nothing, and the file is left untaken.
    std::optional<Bitmap> take(const std::function<bool()>& stop);

    // The most decoded photos that were ever waiting, untaken, at one time.
    int mostWaiting() const;

    // The number of worker threads a selection is decoded on: the machine's cores unless set
    // (n 0 goes back to the cores).
    static void setPoolSize(int n);
    static int poolSize();

    // The load function of queues made without one: LoadPhotoFile unless set (an empty function
    // goes back to that). Tests set one that decodes as LoadPhotoFile does but waits at a file,
    // as a slow disk or network folder would.
    static void setDefaultLoad(LoadFunction load);

    // How a worker thread is started: as a std::thread, unless set (nullptr goes back to that).
    // Tests set one that fails as the system does when it has no thread left to give.
    using ThreadStart = std::thread (*)(std::function<void()> body);
    static void setThreadStart(ThreadStart start);

private:
    struct Shared;
    void wait();
    std::shared_ptr<Shared> shared_;
};

} // namespace corvane
