// Printers that other machines announce on the network must not reach the tests that count
// printers. libcups browses DNS-SD (avahi, over the system's D-Bus) whenever its server is on this
// machine, and lists what it finds beside the server's queues. Here a D-Bus and an avahi-daemon of
// the test's own (in a network namespace of their own, so nothing is announced anywhere else)
// announce an IPP printer: the program lists it when it can reach that D-Bus, and lists exactly
// its server's queues when the system's D-Bus points nowhere, as every printing test has it.
// Needs root.

#include "platform/printing/Printer.h"
#include "support/TestSupport.h"
#include "tst_ownserver.h"
#include "tst_printing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <csignal>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString queue = QStringLiteral("own-pdf");
const QString announced = QStringLiteral("Corvane Network Printer");
// The queue name libcups makes of the announced service name.
const QString announcedQueue = QStringLiteral("Corvane_Network_Printer");
const char listMode[] = "--list-printers";

OwnPrintServer* server = nullptr;

void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
}

bool waitFor(const std::function<bool()>& ready, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!ready()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

class TstNetworkPrintersCups : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QProcess bus, avahi, publish;
    QByteArray busAddress;
    QString setupProblem; // why no printer could be announced here; empty when one is

    void stop(QProcess& p) {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }

    // The printers the program lists, run as its own process with the system's D-Bus at an
    // address.
    QStringList listedWithBus(const QByteArray& address) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QString::fromLocal8Bit(address));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(listMode)});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return {QStringLiteral("(failed: %1)")
                        .arg(QString::fromLocal8Bit(p.readAllStandardError()))};
        return QString::fromUtf8(p.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString announce() {
        for (const char* tool : {"dbus-daemon", "avahi-daemon", "avahi-publish", "unshare", "ip"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty() &&
                QStandardPaths::findExecutable(
                    QString::fromLatin1(tool),
                    {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                    .isEmpty())
                return QStringLiteral("%1 is missing").arg(QString::fromLatin1(tool));
        const QString socket = dir.filePath(QStringLiteral("system_bus_socket"));
        busAddress = "unix:path=" + QFile::encodeName(socket);
        // A system bus of the test's own that lets everyone do everything.
        writeFile(dir.filePath(QStringLiteral("bus.conf")),
                  QStringLiteral(
                      "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration "
                      "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                      "<busconfig><type>system</type><listen>unix:path=%1</listen>"
                      "<auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
                      "<allow own=\"*\"/><allow send_destination=\"*\"/>"
                      "<allow receive_sender=\"*\"/></policy></busconfig>\n")
                      .arg(socket));
        bus.setProcessChannelMode(QProcess::MergedChannels);
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + dir.filePath(QStringLiteral("bus.conf")),
                   QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
        if (!waitFor([&] { return QFile::exists(socket) || bus.state() == QProcess::NotRunning; },
                     10000) ||
            bus.state() == QProcess::NotRunning)
            return QStringLiteral("dbus-daemon: ") + QString::fromLocal8Bit(bus.readAll());

        // avahi on the loopback interface of a network namespace of its own, publishing; its
        // pid file in a /run of its own.
        writeFile(dir.filePath(QStringLiteral("avahi.conf")),
                  QStringLiteral("[server]\nhost-name=corvane-test\nuse-ipv4=yes\nuse-ipv6=no\n"
                                 "allow-interfaces=lo\nenable-dbus=yes\n"
                                 "[wide-area]\nenable-wide-area=no\n"
                                 "[publish]\ndisable-publishing=no\n"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QString::fromLocal8Bit(busAddress));
        avahi.setProcessEnvironment(env);
        avahi.setProcessChannelMode(QProcess::MergedChannels);
        avahi.start(QStringLiteral("unshare"),
                    {QStringLiteral("-m"), QStringLiteral("-n"), QStringLiteral("sh"),
                     QStringLiteral("-c"),
                     QStringLiteral("ip link set lo up && ip link set lo multicast on && "
                                    "mount --make-rprivate / && mount -t tmpfs tmpfs /run && "
                                    "mkdir /run/avahi-daemon && exec avahi-daemon --no-drop-root "
                                    "--no-chroot --no-rlimits -f %1")
                         .arg(dir.filePath(QStringLiteral("avahi.conf")))});
        publish.setProcessEnvironment(env);
        publish.setProcessChannelMode(QProcess::MergedChannels);
        // An IPP printer as printers announce themselves; nothing listens on its port.
        const auto startPublish = [&] {
            publish.start(QStringLiteral("avahi-publish"),
                          {QStringLiteral("-s"), announced, QStringLiteral("_ipp._tcp"),
                           QStringLiteral("8631"), QStringLiteral("txtvers=1"),
                           QStringLiteral("qtotal=1"), QStringLiteral("rp=ipp/print"),
                           QStringLiteral("ty=Example Photo 5000"),
                           QStringLiteral("pdl=application/pdf,image/pwg-raster"),
                           QStringLiteral("Color=T"), QStringLiteral("printer-type=0x801046")});
        };
        // avahi takes a moment to register on the bus: publish until it is established.
        QString said;
        const bool established = waitFor(
            [&] {
                if (avahi.state() == QProcess::NotRunning)
                    return true;
                if (publish.state() == QProcess::NotRunning) {
                    said += QString::fromLocal8Bit(publish.readAll());
                    startPublish();
                    publish.waitForStarted();
                }
                said += QString::fromLocal8Bit(publish.readAll());
                return said.contains(QStringLiteral("Established under name"));
            },
            20000);
        if (avahi.state() == QProcess::NotRunning)
            return QStringLiteral("avahi-daemon: ") + QString::fromLocal8Bit(avahi.readAll());
        if (!established)
            return QStringLiteral("avahi-publish: ") + said.right(500);
        return {};
    }

private Q_SLOTS:
    void initTestCase() { setupProblem = announce(); }
    void cleanupTestCase() {
        stop(publish);
        stop(avahi);
        stop(bus);
    }

    // Where the system's D-Bus cannot be reached, the program lists what its server lists.
    void listIsTheServersQueuesWithoutTheBus() {
        QString out;
        QVERIFY(server->admin(QStringLiteral("lpstat"), {QStringLiteral("-e")}, &out));
        const QStringList own = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(own, QStringList{queue});
        QCOMPARE(listedWithBus(server->noBus()), own);
        // So does this process, set up as every printing test is.
        QCOMPARE(Printer::instance().printers(), own);
    }

    // The announced printer is there to be found: through the bus it is listed, without the
    // bus it is not.
    void announcedPrinterIsListedOnlyThroughTheBus() {
        if (!setupProblem.isEmpty())
            SKIP_OR_FAIL(QStringLiteral("no printer can be announced here: ") + setupProblem);
        QStringList seen;
        QVERIFY(waitFor(
            [&] {
                seen = listedWithBus(busAddress);
                return seen.contains(announcedQueue);
            },
            20000));
        QVERIFY2(seen.contains(queue), qPrintable(seen.join(QLatin1Char(','))));
        QCOMPARE(listedWithBus(server->noBus()), QStringList{queue});
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], listMode) == 0) {
        // The program's printer list, one name a line, as the process's environment lets it see.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        for (const QString& name : Printer::instance().printers())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    return runWithOwnServer<TstNetworkPrintersCups>(argc, argv, server, queue, 1, false, {}, false);
}

#include "tst_networkprinters_cups.moc"
