#pragma once
// The longest time the calling thread's event loop went without handling events, measured by a
// zero-interval timer that fires whenever the loop is free: a handler that holds the loop shows
// as a long gap between two of its ticks.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace corvane::test {

class EventGap {
public:
    EventGap() {
        tick_.setInterval(0);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0)
                longest_ = std::max(longest_, now - last_);
            last_ = now;
            ++ticks_;
        });
    }
    // Starts measuring afresh.
    void start() {
        longest_ = 0;
        ticks_ = 0;
        last_ = -1;
        clock_.start();
        tick_.start();
    }
    void stop() { tick_.stop(); }
    // The longest gap so far, in milliseconds, and the ticks seen.
    double longestMs() const { return double(longest_) / 1e6; }
    long ticks() const { return ticks_; }

private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 longest_ = 0;
    long ticks_ = 0;
};

} // namespace corvane::test
