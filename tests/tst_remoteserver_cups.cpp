// A print server on another machine: a cupsd of the test's own, reached over a loopback TCP port
// as libcups reaches a shared server that CUPS_SERVER names. Its one queue prints Letter, where
// the system's queue prints A4. The printer list, the panel and the job all come from that server:
// the system's server and its queues are not seen. Needs root, like any cupsd.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/Cursor.h"
#include "support/TestSupport.h"
#include "tst_ownserver.h"
#include "tst_printing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString queue = QStringLiteral("remote-letter");
const QString jobTitle = QStringLiteral("Corvane Job");

OwnPrintServer* server = nullptr;

} // namespace

class TstRemoteServerCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    QList<int> printed;
    BoxSeen report;

private Q_SLOTS:
    void initTestCase() { initApplication(); }
    void init() {
        w = std::make_unique<TFMain>();
        w->show();
        w->JvWizard1->pressButton(bkNext);
        putPhoto(*w, QStringLiteral("/photos/one.jpg"), quartersPhoto(40, 30));
    }
    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        removePdfsOfJobs(printed);
    }

    void listIsThatServersQueues();
    void panelShowsThatServersPrinter();
    void jobCompletesOnThatServer();
};

void TstRemoteServerCups::listIsThatServersQueues() {
    // What the server itself lists, asked over its socket: the same one queue.
    QString out;
    QVERIFY(server->admin(QStringLiteral("lpstat"), {QStringLiteral("-e")}, &out));
    QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList{queue});
    QCOMPARE(Printer::instance().printers(), QStringList{queue});
    QCOMPARE(Printer::instance().printerIndex(), 0);
    QCOMPARE(QPrinterInfo::defaultPrinterName(), queue);
}

void TstRemoteServerCups::panelShowsThatServersPrinter() {
    w->JvWizard1->pressButton(bkNext);
    w->JvWizard1->pressButton(bkNext);
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    QCOMPARE(w->ComboBox1->count(), 1);
    QCOMPARE(w->ComboBox1->currentText(), queue);
    // US Letter, 8.5 x 11 inches, at the queue's 300 dots per inch.
    QCOMPARE(w->Label15->text(), QStringLiteral("2550 pixels"));
    QCOMPARE(w->Label16->text(), QStringLiteral("300 pixels per inch"));
    QCOMPARE(w->Label17->text(), QStringLiteral("8 inches = about 20 cms"));
    QCOMPARE(w->Label19->text(), QStringLiteral("3300 pixels"));
    QCOMPARE(w->Label20->text(), QStringLiteral("300 pixels per inch"));
    QCOMPARE(w->Label21->text(), QStringLiteral("11 inches = about 28 cms"));
}

void TstRemoteServerCups::jobCompletesOnThatServer() {
    w->JvWizard1->pressButton(bkNext);
    w->JvWizard1->pressButton(bkNext);
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    const int before = lastServerJobId();
    // An error report, if one came, is read into a member: the box may come after this test.
    report = BoxSeen();
    auto reportAnswer = std::make_shared<ModalAnswer>();
    const auto answer = whenModal([&](QWidget* modal) {
        *reportAnswer = answerBox(QStringLiteral("OK"), &report);
        pressBoxButton(qobject_cast<QMessageBox*>(modal), QStringLiteral("&Yes"));
    });
    w->Button9->click();
    QVERIFY(waitForPrintJob(*w));
    QVERIFY2(!report.shown, qPrintable(report.text));
    const int id = Printer::instance().lastJobId();
    QVERIFY(id > before);
    QVERIFY(waitForIdleServer());
    // The server's own job list, asked over its socket.
    QString out;
    QVERIFY(server->admin(
        QStringLiteral("lpstat"),
        {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue}, &out));
    QVERIFY2(out.contains(QStringLiteral("%1-%2 ").arg(queue).arg(id)), qPrintable(out));
    const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
    QCOMPARE(done.size(), 1);
    QCOMPARE(done[0].id, id);
    QCOMPARE(done[0].printer, queue);
    printed.append(id);
    const QString pdf = pdfOfJob(id);
    QCOMPARE(pdfPageCount(pdf), 1);
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("612 x 792 pts")));
}

int main(int argc, char** argv) {
    // Reached over TCP as a server on another machine is; its queues only.
    return runWithOwnServer<TstRemoteServerCups>(
        argc, argv, server, queue, jobIdsApart(2000000), true,
        {QStringLiteral("PageSize=Letter"), QStringLiteral("TitlePref=1")});
}

#include "tst_remoteserver_cups.moc"
