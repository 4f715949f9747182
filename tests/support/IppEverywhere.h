#pragma once
// Real printers for the tests and benchmarks, each run by the test that needs it:
// - LoopbackPrintServer: a cupsd of its own on a free loopback TCP port, with its own folders and
//   an access log of every request it answers. Programs reach it with CUPS_SERVER=address().
// - IppEverywherePrinter: CUPS's IPP Everywhere simulator (ippeveprinter) on a free loopback
//   port, keeping every job it receives as PWG raster in a folder of its own. It needs DNS-SD,
//   which scripts/start-dnssd provides without announcing anything.
// Both need root (cupsd; the D-Bus system bus).

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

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

// Starts a program in the background, ended with the test however the test ends.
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

inline QString runProgram(const QString& program, const QStringList& args, int* exitCode) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
    *exitCode = done ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

class LoopbackPrintServer {
public:
    // firstJobId numbers its jobs from there, so the files its PDF queues write (named after the
    // job number) do not meet those of another server in the same folder.
    explicit LoopbackPrintServer(int firstJobId = 1) : port_(freeLoopbackPort()) {
        const QString d = dir_.path();
        // The filters and backends run as the server's own user and reach into these folders.
        ::chmod(QFile::encodeName(d).constData(), 0755);
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd"})
            QDir(d).mkpath(QString::fromLatin1(sub));
        ::chmod(QFile::encodeName(d + QStringLiteral("/tmp")).constData(), 01777);
        write(d + QStringLiteral("/cupsd.conf"),
              QStringLiteral("Listen 127.0.0.1:%1\nLogLevel warn\nAccessLogLevel all\n"
                             "Browsing No\nDefaultAuthType None\nDirtyCleanInterval 0\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                  .arg(port_));
        write(d + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                             "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                  .arg(d));
        if (firstJobId > 1)
            write(d + QStringLiteral("/cache/job.cache"),
                  QStringLiteral("# Job cache file for CUPS\nNextJobId %1\n").arg(firstJobId));
        pid_ = startDaemon(QStringLiteral("/usr/sbin/cupsd"),
                           {QStringLiteral("-f"), QStringLiteral("-c"), d + "/cupsd.conf",
                            QStringLiteral("-s"), d + "/cups-files.conf"},
                           d + QStringLiteral("/log/stderr"));
        waitForPort(port_);
    }
    ~LoopbackPrintServer() { endDaemon(pid_); }
    LoopbackPrintServer(const LoopbackPrintServer&) = delete;
    LoopbackPrintServer& operator=(const LoopbackPrintServer&) = delete;

    bool answers() const { return loopbackPortAnswers(port_); }
    // What CUPS_SERVER names it by.
    QString address() const { return QStringLiteral("localhost:%1").arg(port_); }
    QString errorLog() const { return read(QStringLiteral("/log/error_log")); }
    // The requests it has answered so far (HTTP and IPP), one per access-log line. The server
    // writes a line once it has answered, so a moment is given to the last answer's line.
    int requestCount() const {
        usleep(300000);
        return int(read(QStringLiteral("/log/access_log")).count(QLatin1Char('\n')));
    }
    // Freezes the server (it takes connections but answers nothing) or lets it go on.
    void pause() const { kill(pid_, SIGSTOP); }
    void resume() const { kill(pid_, SIGCONT); }

    // Runs one of the CUPS administration tools against this server; true when it succeeded.
    bool admin(const QString& tool, const QStringList& args, QString* output = nullptr) const {
        int code = -1;
        const QString said =
            runProgram(tool, QStringList{QStringLiteral("-h"), address()} + args, &code);
        if (output)
            *output = said;
        return code == 0;
    }
    // A queue for an IPP Everywhere printer, made from what the printer reports, with default
    // options (name=value) of its own.
    bool addIppQueue(const QString& name, const QString& uri, const QStringList& options = {},
                     QString* output = nullptr) const {
        // The options are set once the queue is there: lpadmin does not apply them to the
        // description it has only just made.
        QStringList args{QStringLiteral("-p"), name};
        for (const QString& o : options)
            args << QStringLiteral("-o") << o;
        return admin(QStringLiteral("lpadmin"),
                     {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), uri,
                      QStringLiteral("-m"), QStringLiteral("everywhere")},
                     output) &&
               (options.isEmpty() || admin(QStringLiteral("lpadmin"), args, output));
    }
    // A cups-pdf queue (its jobs land in ~/PDF of the user who printed).
    bool addPdfQueue(const QString& name, const QStringList& options = {}) const {
        QStringList args{QStringLiteral("-p"),
                         name,
                         QStringLiteral("-E"),
                         QStringLiteral("-v"),
                         QStringLiteral("cups-pdf:/"),
                         QStringLiteral("-P"),
                         QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")};
        for (const QString& o : options)
            args << QStringLiteral("-o") << o;
        return admin(QStringLiteral("lpadmin"), args);
    }

private:
    static void write(const QString& path, const QString& text) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toLocal8Bit());
    }
    QString read(const QString& name) const {
        QFile f(dir_.path() + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    QTemporaryDir dir_;
    int port_;
    pid_t pid_ = -1;
};

class IppEverywherePrinter {
public:
    // sourceDir: the project's top folder, for scripts/start-dnssd.
    IppEverywherePrinter(const QString& sourceDir, const QString& name)
        : port_(freeLoopbackPort()) {
        int code = -1;
        setupLog_ = runProgram(sourceDir + QStringLiteral("/scripts/start-dnssd"), {}, &code);
        if (code != 0)
            return;
        QDir(dir_.path()).mkpath(QStringLiteral("jobs"));
        pid_ = startDaemon(QStringLiteral("/usr/sbin/ippeveprinter"),
                           {QStringLiteral("-p"), QString::number(port_), QStringLiteral("-n"),
                            QStringLiteral("localhost"), QStringLiteral("-k"), QStringLiteral("-d"),
                            jobFolder(), QStringLiteral("-f"), QStringLiteral("image/pwg-raster"),
                            QStringLiteral("-m"), QStringLiteral("Photo 5000"),
                            QStringLiteral("-M"), QStringLiteral("Example"), name},
                           dir_.path() + QStringLiteral("/log"));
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
