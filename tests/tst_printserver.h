#pragma once
// A CUPS server of the test's own: a cupsd in a temporary folder, listening on a local socket
// there (and, for a server reached as another machine's, on a loopback TCP port), for tests that
// need a server without queues, change the state of its queues or stop it, without touching the
// system's server that the other printing tests use. The test makes it the only server the
// program sees (useOnly) before anything asks for printers. Needs root, like any cupsd.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

class OwnPrintServer {
public:
    // Writes the configuration and starts the server. firstJobId numbers its jobs from there, so
    // the files its PDF queues write (named after the job number) do not meet those of the
    // system's server in the same folder.
    // tcp: the server also listens on a free TCP port of 127.0.0.1, and is reached there.
    explicit OwnPrintServer(int firstJobId = 1, bool tcp = false) {
        const QString d = dir_.path();
        // Filters run as the server's own user, and must reach the spooled files inside.
        ::chmod(QFile::encodeName(d).constData(), 0755);
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd"})
            QDir(d).mkpath(QString::fromLatin1(sub));
        // The filters write their temporary files there.
        ::chmod(QFile::encodeName(d + QStringLiteral("/tmp")).constData(), 01777);
        socket_ = d + QStringLiteral("/cups.sock");
        QString listen = QStringLiteral("Listen %1\n").arg(socket_);
        if (tcp) {
            port_ = freePort();
            listen += QStringLiteral("Listen 127.0.0.1:%1\n").arg(port_);
        }
        // DirtyCleanInterval 0: queues are written down at once, so they outlive a killed server.
        write(d + QStringLiteral("/cupsd.conf"),
              listen + QStringLiteral("LogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                                      "DirtyCleanInterval 0\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n"
                                      "</Location>\n"));
        write(d + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                             "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                  .arg(d));
        if (firstJobId > 1)
            write(d + QStringLiteral("/cache/job.cache"),
                  QStringLiteral("# Job cache file for CUPS\nNextJobId %1\n").arg(firstJobId));
        start();
    }
    ~OwnPrintServer() { stop(SIGTERM); }
    OwnPrintServer(const OwnPrintServer&) = delete;
    OwnPrintServer& operator=(const OwnPrintServer&) = delete;

    // Starts the server (again, with the queues it had); true once it answers.
    bool start() {
        if (pid_ > 0)
            return answers();
        const QByteArray conf = QFile::encodeName(dir_.path() + QStringLiteral("/cupsd.conf"));
        const QByteArray files =
            QFile::encodeName(dir_.path() + QStringLiteral("/cups-files.conf"));
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // gone with the test, however it ends
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.constData(), "-s", files.constData(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && pid_ > 0 && !answers(); ++i)
            usleep(50000);
        return answers();
    }

    // Ends the server with a signal (SIGKILL: it gets no chance to tidy up) and waits for it.
    void stop(int signal = SIGKILL) {
        if (pid_ <= 0)
            return;
        kill(pid_, signal);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    bool answers() const {
        if (port_ > 0) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(quint16(port_));
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
            ::close(fd);
            if (!ok)
                return false;
        }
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

    // Makes this server the only one libcups in this process sees: CUPS_SERVER names it, and
    // the system's D-Bus points nowhere, so libcups cannot browse the network (DNS-SD through
    // avahi) for printers that other machines announce. Call before anything asks for printers.
    void useOnly() const {
        qputenv("CUPS_SERVER", QFile::encodeName(address()));
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", noBus());
    }
    // A D-Bus address where no bus is.
    QByteArray noBus() const {
        return "unix:path=" + QFile::encodeName(dir_.path() + QStringLiteral("/no-system-bus"));
    }
    QString errorLog() const {
        QFile f(dir_.path() + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    // Runs one of the CUPS administration tools (lpadmin, cupsenable, cupsreject...) against this
    // server; true when it succeeded. What it printed goes to *output.
    bool admin(const QString& tool, const QStringList& args, QString* output = nullptr) const {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool, QStringList{QStringLiteral("-h"), socket_} + args);
        const bool done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
        if (output)
            *output = QString::fromLocal8Bit(p.readAll());
        return done && p.exitCode() == 0;
    }

    // Adds a cups-pdf queue, enabled and accepting jobs.
    bool addPdfQueue(const QString& name, QString* output = nullptr) const {
        return admin(QStringLiteral("lpadmin"),
                     {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                      QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                      QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")},
                     output);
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

private:
    // A TCP port of 127.0.0.1 that nothing listens on now.
    static int freePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
            port = ntohs(addr.sin_port);
        ::close(fd);
        return port;
    }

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

} // namespace corvane::test
