// The print server failing under the print-options page: the server stopped while the page is
// shown, then "Print..." or another printer chosen; the queue stopped or refusing jobs when
// "Print..." is pressed. Each time the store stays in step, the window stays usable, the user sees
// what went wrong, and once the server is back printing works again. The server is a cupsd of the
// test's own, which it kills and starts again; the system's server is not touched.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/Cursor.h"
#include "support/TestSupport.h"
#include "tst_ownserver.h"
#include "tst_printing.h"
#include "tst_store.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString queue = QStringLiteral("faults-pdf");
const QString jobTitle = QStringLiteral("Corvane Job");
const QString notValid = QStringLiteral("Printer selected is not valid");

OwnPrintServer* server = nullptr;

} // namespace

class TstFaultsCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    QList<int> printed; // jobs whose PDF is removed after the test

    WizardPage* page() const { return w->JvWizard1->activePage(); }

    // Presses "Print..." and answers Yes; returns the error report that followed (read and
    // closed), if any.
    BoxSeen printWithYes(bool reportExpected) {
        BoxSeen report;
        ModalAnswer reportAnswer;
        const auto answer = whenModal([&, reportExpected](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                modal->close();
                return;
            }
            if (reportExpected)
                reportAnswer = answerBox(QStringLiteral("OK"), &report);
            pressBoxButton(box, QStringLiteral("&Yes"));
        });
        w->Button9->click();
        [&] { QVERIFY(waitForPrintJob(*w)); }();
        return report;
    }

    // Chooses the printer of a row of ComboBox1 as the user does.
    void choosePrinter(int row) {
        w->ComboBox1->setCurrentIndex(row);
        Q_EMIT w->ComboBox1->activated(row);
    }

    // Prints with Yes, expecting no report, and returns the one job that completed.
    int printOneJob() {
        const int before = lastServerJobId();
        const BoxSeen report = printWithYes(false);
        [&] { QVERIFY2(!report.shown, qPrintable(report.text)); }();
        [&] { QVERIFY(waitForIdleServer()); }();
        const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
        [&] { QCOMPARE(done.size(), 1); }();
        const int id = done.value(0).id;
        printed.append(id);
        [&] { QCOMPARE(pdfPageCount(pdfOfJob(id)), 1); }();
        return id;
    }

    // The window after a failure: the report showed the message, the page and the store are as
    // they were, no job is open and the cursor is normal.
    void checkGoesOn(const BoxSeen& report, const QString& message) {
        QVERIFY(report.shown);
        QCOMPARE(report.title, QStringLiteral("Corvane"));
        QCOMPARE(report.icon, QMessageBox::Critical);
        QCOMPARE(report.text, message + QLatin1Char('.'));
        QCOMPARE(page(), w->JvWizardInteriorPage4);
        QCOMPARE(storeMismatch(*w), QString());
        QCOMPARE(w->PhotoBitmaps.count(), 3);
        QCOMPARE(w->PrintIndex, 1);
        QCOMPARE(w->Label26->text(), QStringLiteral("two.jpg :"));
        QVERIFY(!Printer::instance().printing());
        QCOMPARE(screenCursor(), ScreenCursor::Default);
    }

private Q_SLOTS:
    void initTestCase() { initApplication(); }

    // Three photos; the second is on the print-options page, the panel filled from the server.
    void init() {
        QVERIFY2(server->start(), qPrintable(server->errorLog()));
        w = std::make_unique<TFMain>();
        w->show();
        w->JvWizard1->pressButton(bkNext);
        putPhoto(*w, QStringLiteral("/photos/one.jpg"), quartersPhoto(40, 30));
        putPhoto(*w, QStringLiteral("/photos/two.jpg"), quartersPhoto(30, 40, 1));
        putPhoto(*w, QStringLiteral("/photos/three.bmp"), quartersPhoto(20, 20, 2));
        w->JvWizard1->pressButton(bkNext);
        w->ComboBox4->setCurrentIndex(1);
        Q_EMIT w->ComboBox4->activated(1);
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(page(), w->JvWizardInteriorPage4);
        QCOMPARE(w->ComboBox1->currentText(), queue);
    }

    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        // The queue as the next test expects it, whatever this one did to it.
        QVERIFY2(server->start(), qPrintable(server->errorLog()));
        QVERIFY(server->admin(QStringLiteral("cupsenable"), {queue}));
        QVERIFY(server->admin(QStringLiteral("cupsaccept"), {queue}));
        QVERIFY(server->admin(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}));
        QVERIFY(waitForIdleServer());
        removePdfsOfJobs(printed);
    }

    void serverStoppedOnTheOptionsPage_data();
    void serverStoppedOnTheOptionsPage();
    void queueStopped();
    void queueRefusingJobs();
};

void TstFaultsCups::serverStoppedOnTheOptionsPage_data() {
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("message");
    // The printer cannot be opened for the job; its settings cannot be read for the panel.
    QTest::newRow("Print...") << true << notValid;
    QTest::newRow("printer chosen")
        << false << QStringLiteral("Operation not supported on selected printer");
}

void TstFaultsCups::serverStoppedOnTheOptionsPage() {
    QFETCH(bool, print);
    QFETCH(QString, message);
    const int jobsBefore = lastServerJobId();
    server->stop(SIGKILL);
    QVERIFY(!server->answers());

    BoxSeen report;
    if (print) {
        report = printWithYes(true);
    } else {
        const auto answer = answerBox(QStringLiteral("OK"), &report);
        choosePrinter(0);
    }
    checkGoesOn(report, message);

    // "Print..." while the server is still gone: the printer cannot be opened, nothing piles up.
    report = printWithYes(true);
    checkGoesOn(report, notValid);

    // The server comes back: the walk refreshes the panel, and the photo prints.
    QVERIFY2(server->start(), qPrintable(server->errorLog()));
    QCOMPARE(lastServerJobId(), jobsBefore);
    w->JvWizard1->pressButton(bkBack);
    w->JvWizard1->pressButton(bkNext);
    QCOMPARE(page(), w->JvWizardInteriorPage4);
    QCOMPARE(w->ComboBox1->count(), 1);
    QCOMPARE(w->ComboBox1->currentText(), queue);
    QCOMPARE(w->Label16->text(), QStringLiteral("300 pixels per inch"));
    choosePrinter(0);
    printOneJob();
    QCOMPARE(storeMismatch(*w), QString());
}

// A stopped queue still takes the job: it waits in the queue, no message is shown, and it prints
// once the queue is started again.
void TstFaultsCups::queueStopped() {
    QVERIFY(server->admin(QStringLiteral("cupsdisable"), {queue}));
    const int before = lastServerJobId();
    const BoxSeen report = printWithYes(false);
    QVERIFY2(!report.shown, qPrintable(report.text));
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY(!Printer::instance().printing());
    const QList<ServerJob> waiting = serverJobs(true);
    QCOMPARE(waiting.size(), 1);
    QVERIFY(waiting[0].id > before);
    QCOMPARE(waiting[0].title, jobTitle);
    QCOMPARE(waiting[0].printer, queue);
    // Held by the stopped queue: pending, not being printed, while the server shows the queue
    // stopped.
    QCOMPARE(waiting[0].state, int(IPP_JSTATE_PENDING));
    QString status;
    QVERIFY(server->admin(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}, &status));
    QVERIFY2(status.contains(QStringLiteral("disabled")), qPrintable(status));
    QCOMPARE(storeMismatch(*w), QString());

    QVERIFY(server->admin(QStringLiteral("cupsenable"), {queue}));
    QVERIFY(waitForIdleServer());
    QCOMPARE(completedJobsAfter(before, jobTitle).size(), 1);
    printed.append(waiting[0].id);
    QCOMPARE(pdfPageCount(pdfOfJob(waiting[0].id)), 1);
}

// A queue that refuses jobs: the job cannot be started, the user is told so, and nothing reaches
// the server; once it accepts jobs again the photo prints.
void TstFaultsCups::queueRefusingJobs() {
    QVERIFY(server->admin(QStringLiteral("cupsreject"), {queue}));
    const int before = lastServerJobId();
    const BoxSeen report = printWithYes(true);
    checkGoesOn(report, notValid);
    QCOMPARE(lastServerJobId(), before);

    QVERIFY(server->admin(QStringLiteral("cupsaccept"), {queue}));
    printOneJob();
    QCOMPARE(storeMismatch(*w), QString());
}

int main(int argc, char** argv) {
    // Its queues only, whatever printers the network announces.
    return runWithOwnServer<TstFaultsCups>(argc, argv, server, queue, jobIdsApart(1000000));
}

#include "tst_faults_cups.moc"
