#pragma once
// Questions to the print server, asked on a thread of their own with a time limit, so that a
// server that answers slowly or not at all cannot hold the window.
//
// The work given here runs on a new thread and must own everything it touches: it is handed its
// inputs by value and returns its answer by value. When it does not end within its limit the
// caller goes on without it; the thread is left to end whenever the server lets it (or never, if
// the server never answers), and its late answer is freed there, unseen.
//
// - awaitServer: the caller needs the answer before it can go on (choosing a printer, the
//   panel's look-ups). On the window's thread it waits in an event loop of its own, so the window
//   keeps repainting and its timers run; on any other thread it simply blocks.
// - askServer: the caller goes on at once and is told later (the printer list).

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace corvane {

// How long the window waits for each kind of question, in milliseconds. A printer is chosen by
// reading its description (PPD) twice and its defaults once; the list includes a short DNS-SD
// browse for network printers; a look-up is one small question. A job the user has confirmed is
// waited for longer: its look-ups, which the window waits for, take job. Its hand-over to the
// server runs on the job's own thread, not holding the window, and waits for a silent server as
// long as lp does, handOver (a busy server on a slow network may keep silent for many seconds,
// and still take the job). A driverless printer's strings are read as it is chosen, within
// printerStrings, which is part of choosing.
namespace serverLimit {
constexpr int listing = 5000;
constexpr int choosing = 5000;
constexpr int lookUp = 3000;
constexpr int job = 5000;
constexpr int handOver = 60000;
// A driverless printer's own strings, read with the printer (the printer itself is asked, and the
// file it names fetched): all of it within this, else the printer is shown without them.
constexpr int printerStrings = 1000;
} // namespace serverLimit

namespace detail {
// Runs work on a thread of its own; true when it ended within limitMs (false as well when it
// threw).
bool awaitWork(int limitMs, std::function<void()> work);
// Runs work on a thread of its own; arrived runs on context's thread once work has ended, unless
// limitMs passed first or context is gone by then.
void askWork(QObject* context, int limitMs, std::function<void()> work,
             std::function<void()> arrived);
} // namespace detail

// The answer of work, or nothing when it did not come within limitMs.
template <typename Work>
auto awaitServer(int limitMs, Work work) -> std::optional<std::invoke_result_t<Work&>> {
    using Answer = std::invoke_result_t<Work&>;
    // Shared with the thread, which may outlive this call.
    auto answer = std::make_shared<std::optional<Answer>>();
    if (!detail::awaitWork(limitMs,
                           [answer, work = std::move(work)]() mutable { answer->emplace(work()); }))
        return std::nullopt;
    return std::move(*answer);
}

// Asks work's answer and hands it to arrived on context's thread when it comes within limitMs;
// nothing happens when it does not.
template <typename Work, typename Arrived>
void askServer(QObject* context, int limitMs, Work work, Arrived arrived) {
    using Answer = std::invoke_result_t<Work&>;
    auto answer = std::make_shared<std::optional<Answer>>();
    detail::askWork(
        context, limitMs, [answer, work = std::move(work)]() mutable { answer->emplace(work()); },
        [answer, arrived = std::move(arrived)]() mutable {
            if (*answer)
                arrived(std::move(**answer));
        });
}

// How many threads of these questions are still running (ended or abandoned ones that the server
// still holds). For tests and benchmarks.
int serverCallsRunning();
// How many questions have been started since the program began. For tests and benchmarks.
int serverCallsStarted();

} // namespace corvane
