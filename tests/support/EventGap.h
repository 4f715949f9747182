#pragma once
// The longest time the calling thread's event loop went without handling events, measured by a
// zero-interval timer that fires whenever the loop is free: a handler that holds the loop shows
// as a long gap between two of its ticks.

#include "platform/widgets/BesideWindow.h"
#include "platform/widgets/Cursor.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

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
            if (screenCursor() == ScreenCursor::HourGlass)
                ++hourglassTicks_;
            if (besideWindowRuns() > 0)
                ++besideTicks_;
        });
    }
    // Starts measuring afresh.
    void start() {
        longest_ = 0;
        ticks_ = 0;
        hourglassTicks_ = 0;
        besideTicks_ = 0;
        last_ = -1;
        clock_.start();
        tick_.start();
    }
    void stop() { tick_.stop(); }
    // The longest gap so far, in milliseconds, and the ticks seen.
    double longestMs() const { return double(longest_) / 1e6; }
    long ticks() const { return ticks_; }
    // The ticks that saw the hourglass up.
    long hourglassTicks() const { return hourglassTicks_; }
    // The ticks that came while work beside the window was waited for
    // (platform/widgets/BesideWindow.h).
    long besideTicks() const { return besideTicks_; }

private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 longest_ = 0;
    long ticks_ = 0;
    long hourglassTicks_ = 0;
    long besideTicks_ = 0;
};

// What the event loop did while one step ran (a click on a button, a call of a handler): a
// step that holds the loop all the while shows no tick; one whose work runs beside the window
// shows ticks while that work is waited for, with the hourglass up.
struct StepTicks {
    long ticks = 0;
    long hourglassTicks = 0;
    long besideTicks = 0;
};

inline StepTicks ticksDuring(const std::function<void()>& step) {
    EventGap gap;
    gap.start();
    // Ticks counted from here on come only from event loops that run inside the step.
    const long before = gap.ticks();
    const long hourglassBefore = gap.hourglassTicks();
    const long besideBefore = gap.besideTicks();
    step();
    return {gap.ticks() - before, gap.hourglassTicks() - hourglassBefore,
            gap.besideTicks() - besideBefore};
}

} // namespace corvane::test
