#pragma once
// A CUPS server of the test's own: a cupsd in a temporary folder, listening on a local socket
// there (and, for a server reached as another machine's, on a loopback TCP port), for tests that
// need a server without queues, change the state of its queues or stop it, without touching the
// system's server that the other printing tests use. The test makes it the only server the
// program sees (useOnly) before anything asks for printers. Needs root, like any cupsd.

#include "support/Processes.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvane::test {

// The lpadmin arguments that add a cups-pdf queue, enabled and accepting jobs, with default
// options (name=value) of its own.
inline QStringList pdfQueueArgs(const QString& name, const QStringList& options = {}) {
    QStringList args{QStringLiteral("-p"),
                     name,
                     QStringLiteral("-E"),
                     QStringLiteral("-v"),
                     QStringLiteral("cups-pdf:/"),
                     QStringLiteral("-P"),
                     QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")};
    for (const QString& o : options)
        args << QStringLiteral("-o") << o;
    return args;
}

class OwnPrintServer {
public:
    // Writes the configuration and starts the server. firstJobId numbers its jobs from there, so
    // the files its PDF queues write (named after the job number) do not meet those of the
    // system's server in the same folder.
    // tcp: the server also listens on a free TCP port of 127.0.0.1, and is reached there.
    explicit OwnPrintServer(int firstJobId = 1, bool tcp = false)
        : OwnPrintServer(firstJobId, Listening{true, tcp, false}) {}
    ~OwnPrintServer() { stop(SIGTERM); }
    OwnPrintServer(const OwnPrintServer&) = delete;
    OwnPrintServer& operator=(const OwnPrintServer&) = delete;

    // Starts the server (again, with the queues it had); true once it answers.
    bool start() {
        if (pid_ > 0)
            return answers();
        const QString d = dir_.path();
        pid_ = startDaemon(QStringLiteral("/usr/sbin/cupsd"),
                           {QStringLiteral("-f"), QStringLiteral("-c"), d + "/cupsd.conf",
                            QStringLiteral("-s"), d + "/cups-files.conf"},
                           d + QStringLiteral("/log/stderr"));
        for (int i = 0; i < 200 && pid_ > 0 && !answers(); ++i)
            usleep(50000);
        return answers();
    }

    // Ends the server with a signal (SIGKILL: it gets no chance to tidy up) and waits for it.
    void stop(int signal = SIGKILL) { endDaemon(pid_, signal); }

    bool answers() const {
        if (port_ > 0 && !loopbackPortAnswers(port_))
            return false;
        if (socket_.isEmpty())
            return port_ > 0;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socket_);
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.constData());
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }
    QString socket() const { return socket_; }
    // Where the program reaches the server: host and port, or the socket.
    QString address() const {
        return port_ > 0 ? QStringLiteral("localhost:%1").arg(port_) : socket_;
    }
    int port() const { return port_; }

    // Makes libcups in this process, and the programs it starts, reach this server and nothing
    // the machine keeps for the system's server:
    // - CUPS_SERVER names it;
    // - CUPS_SERVERROOT names its folder: libcups reads the description (PPD) of a queue on a
    //   server it reaches as "localhost" (a local socket too) straight from the ppd folder of
    //   that root, /etc/cups by default, so a queue of the same name on the system's server
    //   would be read instead of this server's (and /etc/cups/lpoptions would apply);
    // - HOME names an empty folder of its own: the user's ~/.cups/lpoptions keeps options (the
    //   paper, say) and a default printer by queue name, whatever the server.
    // Files that cups-pdf writes are found through the user's entry in the password database.
    void useAsServer() const {
        const QString home = dir_.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        qputenv("CUPS_SERVER", QFile::encodeName(address()));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(dir_.path()));
        qputenv("HOME", QFile::encodeName(home));
    }
    // Makes this server the only one libcups in this process sees (useAsServer), and points the
    // system's D-Bus nowhere, so libcups cannot browse the network (DNS-SD through avahi) for
    // printers that other machines announce. Call before anything asks for printers.
    void useOnly() const {
        useAsServer();
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", noBus());
    }
    // A D-Bus address where no bus is.
    QByteArray noBus() const {
        return "unix:path=" + QFile::encodeName(dir_.path() + QStringLiteral("/no-system-bus"));
    }
    QString errorLog() const { return read(QStringLiteral("/log/error_log")); }

    // Runs one of the CUPS administration tools (lpadmin, cupsenable, cupsreject...) against this
    // server, reading its queues' descriptions from its folder (see useAsServer); true when it
    // succeeded. What it printed goes to *output.
    bool admin(const QString& tool, const QStringList& args, QString* output = nullptr) const {
        int code = -1;
        const QString said = runTool(
            tool, QStringList{QStringLiteral("-h"), socket_.isEmpty() ? address() : socket_} + args,
            &code, 60000, {{QStringLiteral("CUPS_SERVERROOT"), dir_.path()}});
        if (output)
            *output = said;
        return code == 0;
    }

    // Adds a cups-pdf queue, enabled and accepting jobs, with default options (name=value) of
    // its own.
    bool addPdfQueue(const QString& name, QString* output = nullptr,
                     const QStringList& options = {}) const {
        return admin(QStringLiteral("lpadmin"), pdfQueueArgs(name, options), output);
    }

    // For a test's main(): true when the server answers and, unless queue is empty, has a PDF
    // queue of that name as its default, with the given lpadmin options (name=value); otherwise
    // says why on standard error.
    bool setUp(const QString& queue = {}, const QStringList& options = {}) const {
        QString out;
        QStringList extra;
        for (const QString& o : options)
            extra << QStringLiteral("-o") << o;
        const bool ok =
            answers() &&
            (queue.isEmpty() ||
             (addPdfQueue(queue, &out) &&
              (extra.isEmpty() || admin(QStringLiteral("lpadmin"),
                                        QStringList{QStringLiteral("-p"), queue} + extra, &out)) &&
              admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}, &out)));
        if (!ok)
            std::fprintf(stderr, "The test's own cupsd did not start (it needs root).\n%s\n%s\n",
                         qPrintable(out), qPrintable(errorLog()));
        return ok;
    }

protected:
    // Where the server listens: on a local socket in its folder, on a free TCP port of
    // 127.0.0.1, or both; everyRequest: its access log has a line for every request it answers;
    // drivers: its queues may print to files (file: URIs), and its error log tells everything
    // (the filters' command lines and what they say), for queues of real printer drivers.
    struct Listening {
        bool socket = true;
        bool tcp = false;
        bool everyRequest = false;
        bool drivers = false;
    };

    OwnPrintServer(int firstJobId, Listening listening) {
        const QString d = dir_.path();
        // Filters and backends run as the server's own user, and must reach the spooled files.
        ::chmod(QFile::encodeName(d).constData(), 0755);
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd"})
            QDir(d).mkpath(QString::fromLatin1(sub));
        // The filters write their temporary files there.
        ::chmod(QFile::encodeName(d + QStringLiteral("/tmp")).constData(), 01777);
        QString conf;
        if (listening.socket) {
            socket_ = d + QStringLiteral("/cups.sock");
            conf += QStringLiteral("Listen %1\n").arg(socket_);
        }
        if (listening.tcp) {
            port_ = freeLoopbackPort();
            conf += QStringLiteral("Listen 127.0.0.1:%1\n").arg(port_);
        }
        // A debug log is kept whole (never rotated), so each job's lines stay in it.
        conf += listening.drivers ? QStringLiteral("LogLevel debug\nMaxLogSize 0\n")
                                  : QStringLiteral("LogLevel warn\n");
        if (listening.everyRequest)
            conf += QStringLiteral("AccessLogLevel all\n");
        // DirtyCleanInterval 0: queues are written down at once, so they outlive a killed server.
        write(d + QStringLiteral("/cupsd.conf"),
              conf + QStringLiteral("Browsing No\nDefaultAuthType None\nDirtyCleanInterval 0\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n"
                                    "</Location>\n"));
        write(d + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                             "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n%2")
                  .arg(d, listening.drivers ? QStringLiteral("FileDevice Yes\n") : QString()));
        if (firstJobId > 1)
            write(d + QStringLiteral("/cache/job.cache"),
                  QStringLiteral("# Job cache file for CUPS\nNextJobId %1\n").arg(firstJobId));
        start();
    }

    // A file of the server's folder (name from the folder on, "/log/access_log").
    QString read(const QString& name) const {
        QFile f(dir_.path() + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }
    pid_t pid() const { return pid_; }

private:
    static void write(const QString& path, const QString& text) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toLocal8Bit());
    }

    QTemporaryDir dir_;
    QString socket_;
    int port_ = 0;
    pid_t pid_ = -1;
};

// Job numbers that start at base plus a part of this process's own, so that the files cups-pdf
// names after the job number in the one folder meet neither the system server's nor those of
// another run of the same suite.
inline int jobIdsApart(int base) {
    return base + int(getpid() % 100000) * 100;
}

} // namespace corvane::test
