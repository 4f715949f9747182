// scripts/start-cups against a CUPS server of the test's own (CUPS_SERVER and CUPS_SERVERROOT
// name it), never the machine's: the server is started when it does not answer, the PDF queue is
// there afterwards, enabled and accepting jobs, and the default printer is the one the server had
// before (or none). No lpoptions file is written. Needs root, like any cupsd.

#include "tst_printserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane::test;

namespace {

const QString otherQueue = QStringLiteral("someone-else");

// The cupsd processes whose parent is this process: a daemon that detached from a program this
// test ran comes to this process (a subreaper), not to the system's first process.
QList<pid_t> cupsdChildren() {
    QList<pid_t> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so it is read up to the last ')'.
        const QByteArray text = stat.readAll();
        const qsizetype open = text.indexOf('(');
        const qsizetype close = text.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = text.mid(close + 2).split(' ');
        if (text.mid(open + 1, close - open - 1) == "cupsd" && rest.size() > 1 &&
            rest[1].toInt() == getpid())
            found.append(pid);
    }
    return found;
}

// The test's own server, whose process id the test compares with those it finds.
struct Server : OwnPrintServer {
    using OwnPrintServer::pid;
};

// Ends the cupsd processes this process adopted, all but the server's own.
void endAdoptedServers(const Server& server) {
    for (pid_t pid : cupsdChildren())
        if (pid != server.pid()) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
}

} // namespace

class TstStartCupsCups : public QObject {
    Q_OBJECT

    QTemporaryDir home_; // HOME of the script: an lpoptions file of the user would land here

    // Runs the script against the server; its exit code, what it said in *said.
    int startCups(const OwnPrintServer& server, const QString& queue, QString* said) const {
        QList<QPair<QString, QString>> env{
            {QStringLiteral("CUPS_SERVER"), server.socket()},
            {QStringLiteral("CUPS_SERVERROOT"), QFileInfo(server.socket()).path()},
            {QStringLiteral("HOME"), home_.path()}};
        if (!queue.isEmpty())
            env.append({QStringLiteral("CORVANE_CUPS_QUEUE"), queue});
        int code = -1;
        *said = runTool(QStringLiteral(CORVANE_SOURCE_DIR "/scripts/start-cups"), {}, &code, 120000,
                        env);
        return code;
    }

    static QString ask(const OwnPrintServer& server, const QStringList& args) {
        QString out;
        server.admin(QStringLiteral("lpstat"), args, &out);
        return out.trimmed();
    }
    static QString defaultOf(const OwnPrintServer& server) {
        return ask(server, {QStringLiteral("-d")});
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.isValid());
        QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }
    void cleanup() { QVERIFY(!QFile::exists(home_.filePath(QStringLiteral(".cups/lpoptions")))); }

    void keepsTheDefaultPrinter_data();
    void keepsTheDefaultPrinter();
};

void TstStartCupsCups::keepsTheDefaultPrinter_data() {
    QTest::addColumn<bool>("running");      // whether the server answers before the script runs
    QTest::addColumn<bool>("queueThere");   // the queue is there already, stopped and rejecting
    QTest::addColumn<QString>("defaultIs"); // the server's default printer before; empty: none
    QTest::addColumn<QString>("queue");     // CORVANE_CUPS_QUEUE; empty: not set

    const QString own = QStringLiteral("startcups-pdf");
    QTest::newRow("running, another printer the default") << true << false << otherQueue << own;
    QTest::newRow("running, no default") << true << false << QString() << own;
    QTest::newRow("not running, no default") << false << false << QString() << own;
    QTest::newRow("not running, another printer the default")
        << false << false << otherQueue << own;
    QTest::newRow("queue stopped and rejecting, another printer the default")
        << true << true << otherQueue << own;
    QTest::newRow("queue stopped and rejecting, itself the default, not running")
        << false << true << own << own;
    QTest::newRow("queue name not given") << true << false << otherQueue << QString();
}

void TstStartCupsCups::keepsTheDefaultPrinter() {
    QFETCH(bool, running);
    QFETCH(bool, queueThere);
    QFETCH(QString, defaultIs);
    QFETCH(QString, queue);
    const QString name = queue.isEmpty() ? QStringLiteral("corvane-pdf") : queue;

    Server server;
    // A server the script starts ends with the test, before its folder goes.
    const auto ending = qScopeGuard([&] { endAdoptedServers(server); });
    QVERIFY2(server.answers(), qPrintable(server.errorLog()));
    QString out;
    if (defaultIs == otherQueue)
        QVERIFY2(server.addPdfQueue(otherQueue, &out), qPrintable(out));
    if (queueThere) {
        QVERIFY2(server.addPdfQueue(name, &out), qPrintable(out));
        QVERIFY2(server.admin(QStringLiteral("cupsdisable"), {name}, &out), qPrintable(out));
        QVERIFY2(server.admin(QStringLiteral("cupsreject"), {name}, &out), qPrintable(out));
    }
    if (!defaultIs.isEmpty())
        QVERIFY2(server.admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), defaultIs}, &out),
                 qPrintable(out));
    const QString defaultBefore = defaultOf(server);
    QCOMPARE(defaultBefore, defaultIs.isEmpty()
                                ? QStringLiteral("no system default destination")
                                : QStringLiteral("system default destination: ") + defaultIs);
    if (!running) {
        server.stop(SIGTERM); // its queues are kept in its folder
        QVERIFY(!server.answers());
    }

    // Twice: the second run finds everything in place.
    for (int run = 1; run <= 2; ++run) {
        QString said;
        QVERIFY2(startCups(server, queue, &said) == 0, qPrintable(said));
        QVERIFY(server.answers());
        QCOMPARE(defaultOf(server), defaultBefore);
        const QString state = ask(server, {QStringLiteral("-p"), name});
        QVERIFY2(state.startsWith(QStringLiteral("printer %1 is idle.").arg(name)) &&
                     state.contains(QStringLiteral("enabled")),
                 qPrintable(state));
        QCOMPARE(ask(server, {QStringLiteral("-a"), name}).section(QLatin1Char(' '), 0, 2),
                 QStringLiteral("%1 accepting requests").arg(name));
    }
    // As root the CUPS tools keep lpoptions in the server's folder.
    QVERIFY(!QFile::exists(QFileInfo(server.socket()).path() + QStringLiteral("/lpoptions")));
    // One server: the one that ran, or the one the script started.
    const QList<pid_t> servers = cupsdChildren();
    QCOMPARE(servers.size(), 1);
    QCOMPARE(servers.first() == server.pid(), running);
}

QTEST_GUILESS_MAIN(TstStartCupsCups)
#include "tst_startcups_cups.moc"
