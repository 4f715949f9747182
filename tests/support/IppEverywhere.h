#pragma once
// Real printers for the tests and benchmarks, each run by the test that needs it:
// - LoopbackPrintServer: a cupsd of its own on a free loopback TCP port, with its own folders and
//   an access log of every request it answers. Programs reach it with CUPS_SERVER=address().
// - IppEverywherePrinter: CUPS's IPP Everywhere simulator (ippeveprinter) on a free loopback
//   port, keeping every job it receives as PWG raster in a folder of its own. It needs DNS-SD,
//   which scripts/start-dnssd provides without announcing anything.
// Both need root (cupsd; the D-Bus system bus).

#include "../tst_printserver.h"
#include "Processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace corvane::test {

// The test's own cupsd, reached only on its loopback port, noting every request in its access log.
class LoopbackPrintServer : public OwnPrintServer {
public:
    // firstJobId numbers its jobs from there, so the files its PDF queues write (named after the
    // job number) do not meet those of another server in the same folder.
    // drivers: for queues of real printer drivers printing to files (see Listening).
    explicit LoopbackPrintServer(int firstJobId = 1, bool drivers = false)
        : OwnPrintServer(firstJobId, Listening{false, true, true, drivers}) {}

    // The requests it has answered so far (HTTP and IPP), one per access-log line, not counting
    // the marks below. The server may write a request's line after its client has the whole
    // answer (a file's last bytes go out before the server notes the request), so the count sends
    // a request of its own, a mark, and waits for the mark's line: the server turns to every
    // connection between the steps of one request, so by the time it has taken, read and noted
    // the mark, it has noted the requests it had answered before.
    int requestCount() const {
        const QString mark = QStringLiteral("/corvane-count-%1").arg(++marks_);
        const QString log = QStringLiteral("/log/access_log");
        if (!askFor(mark))
            return -1;
        QElapsedTimer t;
        t.start();
        QString lines = read(log);
        while (!lines.contains(QLatin1Char(' ') + mark + QLatin1Char(' ')) && t.elapsed() < 10000) {
            usleep(10000);
            lines = read(log);
        }
        int count = 0;
        for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.contains(QStringLiteral(" /corvane-count-")))
                ++count;
        return count;
    }
    // Freezes the server (it takes connections but answers nothing) or lets it go on.
    void pause() const { kill(pid(), SIGSTOP); }
    void resume() const { kill(pid(), SIGCONT); }

    // A queue for an IPP Everywhere printer, made from what the printer reports, with default
    // options (name=value) of its own.
    bool addIppQueue(const QString& name, const QString& uri, const QStringList& options = {},
                     QString* output = nullptr) const {
        // The options are set once the queue is there: lpadmin does not apply them to the
        // description it has only just made. Even so, a busy server may keep the description's
        // own defaults after the options were set (seen under load: the default paper stayed
        // Letter after "-o PageSize=A4" had succeeded): they are set until the description
        // shows them, or a minute has passed.
        if (!admin(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), uri,
                    QStringLiteral("-m"), QStringLiteral("everywhere")},
                   output))
            return false;
        if (options.isEmpty())
            return true;
        QStringList args{QStringLiteral("-p"), name};
        for (const QString& o : options)
            args << QStringLiteral("-o") << o;
        QElapsedTimer clock;
        clock.start();
        do {
            if (!admin(QStringLiteral("lpadmin"), args, output))
                return false;
            if (defaultsShow(name, options))
                return true;
            usleep(200000);
        } while (clock.elapsed() < 60000);
        if (output)
            *output = QStringLiteral("the defaults of %1 did not become %2")
                          .arg(name, options.join(QLatin1Char(' ')));
        return false;
    }
    // Whether the queue's description has these defaults (name=value), as lpoptions lists its
    // options ("PageSize/Media Size: A4 *Letter ..."); options it does not list are not looked at.
    bool defaultsShow(const QString& queue, const QStringList& options) const {
        QString listed;
        if (!admin(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue, QStringLiteral("-l")},
                   &listed))
            return false;
        for (const QString& option : options) {
            const QString key = option.section(QLatin1Char('='), 0, 0);
            const QString value = option.section(QLatin1Char('='), 1);
            for (const QString& line : listed.split(QLatin1Char('\n'))) {
                if (!line.startsWith(key + QLatin1Char('/')) &&
                    !line.startsWith(key + QLatin1Char(':')))
                    continue;
                const QStringList choices =
                    line.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (!choices.contains(QLatin1Char('*') + value))
                    return false;
            }
        }
        return true;
    }
    // A cups-pdf queue (its jobs land in ~/PDF of the user who printed).
    bool addPdfQueue(const QString& name, const QStringList& options = {}) const {
        return OwnPrintServer::addPdfQueue(name, nullptr, options);
    }

private:
    // Asks the server for a page it does not have, and reads its whole answer (the server closes
    // the connection after an error); false when it could not be asked.
    bool askFor(const QString& path) const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(quint16(port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const timeval limit{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        const QByteArray request =
            "GET " + path.toLatin1() + " HTTP/1.0\r\nHost: localhost\r\n\r\n";
        bool ok =
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size();
        char buffer[4096];
        ssize_t got = 0;
        while (ok && (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        }
        ok = ok && got == 0;
        ::close(fd);
        return ok;
    }

    mutable int marks_ = 0;
};

class IppEverywherePrinter {
public:
    // sourceDir: the project's top folder, for scripts/start-dnssd. extra: further arguments of
    // the simulator's own, before the name ({"-s", "10,5"}: a colour photo printer with
    // borderless paper; {"-a", FILE}: a printer described by an attributes file, which then names
    // its formats, make and model too).
    IppEverywherePrinter(const QString& sourceDir, const QString& name,
                         const QStringList& extra = {})
        : port_(freeLoopbackPort()) {
        int code = -1;
        setupLog_ = runTool(sourceDir + QStringLiteral("/scripts/start-dnssd"), {}, &code, 60000);
        if (code != 0)
            return;
        QDir(dir_.path()).mkpath(QStringLiteral("jobs"));
        QStringList args{QStringLiteral("-p"), QString::number(port_),
                         QStringLiteral("-n"), QStringLiteral("localhost"),
                         QStringLiteral("-k"), QStringLiteral("-d"),
                         jobFolder()};
        if (!extra.contains(QStringLiteral("-a")))
            args << QStringLiteral("-f") << QStringLiteral("image/pwg-raster")
                 << QStringLiteral("-m") << QStringLiteral("Photo 5000") << QStringLiteral("-M")
                 << QStringLiteral("Example");
        pid_ = startDaemon(QStringLiteral("/usr/sbin/ippeveprinter"),
                           args + extra + QStringList{name}, dir_.path() + QStringLiteral("/log"));
        waitForPort(port_);
    }
    ~IppEverywherePrinter() { stop(); }
    IppEverywherePrinter(const IppEverywherePrinter&) = delete;
    IppEverywherePrinter& operator=(const IppEverywherePrinter&) = delete;

    bool answers() const { return pid_ > 0 && loopbackPortAnswers(port_); }
    void stop() { endDaemon(pid_); }
    QString uri() const { return QStringLiteral("ipp://localhost:%1/ipp/print").arg(port_); }
    QString jobFolder() const { return dir_.path() + QStringLiteral("/jobs"); }
    // What went wrong when it did not start.
    QString log() const {
        QFile f(dir_.path() + QStringLiteral("/log"));
        return setupLog_ +
               (f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString());
    }
    // The raster files of the jobs it has received, oldest first (the simulator numbers them
    // afresh when it restarts, so they are ordered by time).
    QStringList jobFiles() const {
        QStringList files;
        for (const QFileInfo& f : QDir(jobFolder())
                                      .entryInfoList({QStringLiteral("*.pwg")}, QDir::Files,
                                                     QDir::Time | QDir::Reversed))
            files << f.filePath();
        return files;
    }
    // Waits for a job file beyond the first `known` ones that has stopped growing; its path, or
    // empty. (Wait for the server to report the job completed first: the file is whole then.)
    QString waitForJob(int known, int timeoutMs = 60000) const {
        QElapsedTimer t;
        t.start();
        qint64 lastSize = -1;
        while (t.elapsed() < timeoutMs) {
            const QStringList files = jobFiles();
            if (files.size() > known) {
                const qint64 size = QFileInfo(files.last()).size();
                if (size > 0 && size == lastSize)
                    return files.last();
                lastSize = size;
            }
            usleep(200000);
        }
        return {};
    }

private:
    QTemporaryDir dir_;
    int port_;
    pid_t pid_ = -1;
    QString setupLog_;
};

} // namespace corvane::test
