#pragma once
// Programs the tests run: tools run to their end, daemons kept in the background for the length
// of a test, and the loopback ports those daemons listen on.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace corvane::test {

// Runs a program to its end: its standard output and error, and its exit code (-1 when it did
// not end normally within timeoutMs). environment: variables (name, value) set for it alone.
inline QString runTool(const QString& program, const QStringList& args, int* exitCode = nullptr,
                       int timeoutMs = 120000,
                       const QList<QPair<QString, QString>>& environment = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : environment)
            env.insert(name, value);
        p.setProcessEnvironment(env);
    }
    p.start(program, args);
    const bool done = p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit;
    if (exitCode)
        *exitCode = done ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

// A loopback TCP port that nothing listens on now.
inline int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

inline bool loopbackPortAnswers(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// Starts a program in the background, ended with the test however the test ends. Its standard
// output and error go to the file log.
inline pid_t startDaemon(const QString& program, const QStringList& args, const QString& log) {
    QList<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString& a : args)
        bytes.append(a.toLocal8Bit());
    const QByteArray logPath = QFile::encodeName(log);
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (FILE* f = std::fopen(logPath.constData(), "a")) {
            dup2(fileno(f), 1);
            dup2(fileno(f), 2);
        }
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Ends a daemon with a signal (waking it first, should it be stopped) and waits for it.
inline void endDaemon(pid_t& pid, int signal = SIGTERM) {
    if (pid <= 0)
        return;
    kill(pid, SIGCONT);
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Waits up to timeoutMs for a loopback port to take connections.
inline bool waitForPort(int port, int timeoutMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (!loopbackPortAnswers(port)) {
        if (t.elapsed() > timeoutMs)
            return false;
        usleep(20000);
    }
    return true;
}

} // namespace corvane::test
