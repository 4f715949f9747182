#pragma once
// A print server that keeps silent at the hand-over of a job, as a busy server on a slow network
// does: a loopback proxy in front of a server of the test's own that passes every request at once
// in both directions, but holds the first request that makes a job (Create-Job or Print-Job) for
// a while before the server sees it. The program reaches it with CUPS_SERVER=localhost:port().
// SIGSTOP on the server comes too late for a small job: it is handed over within a tenth of a
// second of the Yes.
// Or, as a server that never finishes its answer: the held request is answered at once with a
// status line and then header lines, one every few milliseconds, for as long as it is held, so
// the client is never without news and never sees the end of the answer.

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane::test {

// Milliseconds of the steady clock, for times told apart across threads and processes' polls.
inline qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class HoldingProxy {
public:
    // What the client hears while its job request is held.
    enum class Held { Silence, EndlessAnswer };
    // Proxies to 127.0.0.1:serverPort, holding the first job request for holdMs.
    HoldingProxy(int serverPort, int holdMs, Held held = Held::Silence)
        : serverPort_(serverPort), holdMs_(holdMs), held_(held) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { accept(); });
    }
    ~HoldingProxy() {
        stop_ = true;
        if (acceptor_.joinable())
            acceptor_.join();
        const std::lock_guard lock(mutex_);
        for (std::thread& t : relays_)
            t.join();
        if (listener_ >= 0)
            ::close(listener_);
    }
    HoldingProxy(const HoldingProxy&) = delete;
    HoldingProxy& operator=(const HoldingProxy&) = delete;

    // 0 when it could not listen.
    int port() const { return port_; }
    // How long the job request was held, in milliseconds; -1 while none has come.
    qint64 heldMs() const { return heldMs_; }
    // When the job request came, and when its client closed the connection, in steadyMs(); -1
    // until then.
    qint64 jobRequestAt() const { return jobRequestAt_; }
    qint64 jobClientGoneAt() const { return jobClientGoneAt_; }
    // The longest time between two lines of the endless answer, in milliseconds.
    qint64 longestAnswerGapMs() const { return longestAnswerGapMs_; }

private:
    void accept() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(uint16_t(serverPort_));
            if (server < 0 ||
                ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(client);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            const std::lock_guard lock(mutex_);
            relays_.emplace_back([this, client, server] { relay(client, server); });
        }
    }

    // Whether the client's bytes so far hold the start of a job request: an HTTP POST whose IPP
    // body's operation (its 3rd and 4th bytes) is Print-Job (2) or Create-Job (5).
    static bool holdsJobRequest(const std::vector<char>& sent) {
        const std::string text(sent.begin(), sent.end());
        for (size_t at = text.find("POST "); at != std::string::npos;
             at = text.find("POST ", at + 1)) {
            const size_t body = text.find("\r\n\r\n", at);
            if (body == std::string::npos || body + 8 > text.size())
                return false;
            const auto op = (uchar(text[body + 6]) << 8) | uchar(text[body + 7]);
            if (op == 0x0002 || op == 0x0005)
                return true;
        }
        return false;
    }

    static bool forward(int to, const char* data, size_t n) {
        while (n > 0) {
            const ssize_t w = ::send(to, data, n, MSG_NOSIGNAL);
            if (w <= 0)
                return false;
            data += w;
            n -= size_t(w);
        }
        return true;
    }

    void relay(int client, int server) {
        std::vector<char> seen; // what the client sent, until the job request was held
        std::vector<char> held; // what waits for the end of the hold
        QElapsedTimer holding;
        QElapsedTimer lastLine; // of the endless answer
        bool watching = true;
        bool jobClient = false;
        char buffer[65536];
        while (!stop_) {
            if (holding.isValid() && holding.elapsed() >= holdMs_) {
                heldMs_ = holding.elapsed();
                holding.invalidate();
                if (!forward(server, held.data(), held.size()))
                    break;
                held.clear();
            }
            const bool answering = holding.isValid() && held_ == Held::EndlessAnswer;
            if (answering && (!lastLine.isValid() || lastLine.elapsed() >= answerLineMs)) {
                if (lastLine.isValid())
                    longestAnswerGapMs_ = std::max<qint64>(longestAnswerGapMs_, lastLine.elapsed());
                static const char status[] = "HTTP/1.1 200 OK\r\n";
                static const char line[] = "X-Wait: 1\r\n";
                const bool first = !lastLine.isValid();
                lastLine.start();
                if (!(first ? forward(client, status, sizeof status - 1)
                            : forward(client, line, sizeof line - 1)))
                    break;
            }
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(p, 2, answering ? answerLineMs : 20) <= 0)
                continue;
            if (p[0].revents) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    if (jobClient)
                        jobClientGoneAt_ = steadyMs();
                    break;
                }
                if (holding.isValid()) {
                    held.insert(held.end(), buffer, buffer + n);
                    continue;
                }
                if (watching && !claimed_) {
                    seen.insert(seen.end(), buffer, buffer + n);
                    if (holdsJobRequest(seen) && !claimed_.exchange(true)) {
                        // Everything of this request, and what follows, waits.
                        jobRequestAt_ = steadyMs();
                        jobClient = true;
                        holding.start();
                        held.insert(held.end(), buffer, buffer + n);
                        watching = false;
                        continue;
                    }
                }
                if (!forward(server, buffer, size_t(n)))
                    break;
            }
            if (p[1].revents) {
                const ssize_t n = ::recv(server, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                if (!forward(client, buffer, size_t(n)))
                    break;
            }
        }
        ::close(client);
        ::close(server);
    }

    static constexpr int answerLineMs = 5;

    const int serverPort_;
    const int holdMs_;
    const Held held_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> claimed_{false};
    std::atomic<qint64> heldMs_{-1};
    std::atomic<qint64> jobRequestAt_{-1};
    std::atomic<qint64> jobClientGoneAt_{-1};
    std::atomic<qint64> longestAnswerGapMs_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> relays_;
};

} // namespace corvane::test
