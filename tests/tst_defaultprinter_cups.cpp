// The printer the program starts on is the print server's default printer, though the server
// lists another one first: a CUPS server of the test's own with two PDF queues, the default set
// there (never on the machine's own server). Needs root, like any cupsd.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/Cursor.h"
#include "support/TestSupport.h"
#include "tst_ownserver.h"
#include "tst_printing.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace corvane;
using namespace corvane::test;

namespace {

// Listed first (by name), Letter; the server's default prints A4.
const QString firstQueue = QStringLiteral("first-letter");
const QString defaultQueue = QStringLiteral("second-a4");
const QString jobTitle = QStringLiteral("Corvane Job");

OwnPrintServer* server = nullptr;

} // namespace

class TstDefaultPrinterCups : public QObject {
    Q_OBJECT

    QList<int> printed;

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QString out;
        QVERIFY2(server->addPdfQueue(firstQueue, &out, {QStringLiteral("PageSize=Letter")}),
                 qPrintable(out));
        QVERIFY(server->admin(QStringLiteral("lpstat"), {QStringLiteral("-d")}, &out));
        QCOMPARE(out.trimmed(), QStringLiteral("system default destination: ") + defaultQueue);
    }
    void cleanupTestCase() { removePdfsOfJobs(printed); }

    void windowStartsOnTheDefaultPrinterAndPrintsThere();
};

void TstDefaultPrinterCups::windowStartsOnTheDefaultPrinterAndPrintsThere() {
    TFMain w;
    w.show();
    w.JvWizard1->pressButton(bkNext);
    putPhoto(w, QStringLiteral("/photos/one.jpg"), quartersPhoto(40, 30));
    w.JvWizard1->pressButton(bkNext);
    w.JvWizard1->pressButton(bkNext);
    QCOMPARE(w.JvWizard1->activePage(), w.JvWizardInteriorPage4);
    QCOMPARE(w.ComboBox1->currentText(), defaultQueue);
    // Once the box lists both, the default is still the one chosen, listed second.
    QTRY_COMPARE(w.ComboBox1->count(), 2);
    QCOMPARE(w.ComboBox1->itemText(0), firstQueue);
    QCOMPARE(w.ComboBox1->currentText(), defaultQueue);
    // Its A4 at 300 dots per inch, not the first queue's Letter.
    QCOMPARE(w.Label15->text(), QStringLiteral("2479 pixels"));
    QCOMPARE(w.Label19->text(), QStringLiteral("3508 pixels"));

    const int before = lastServerJobId();
    const PrintBoxes seen = pressPrint(w, QStringLiteral("&Yes"));
    QVERIFY2(!seen.report.shown, qPrintable(seen.report.text));
    QVERIFY(waitForIdleServer());
    const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
    QCOMPARE(done.size(), 1);
    printed.append(done[0].id);
    QCOMPARE(done[0].printer, defaultQueue);
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {pdfOfJob(done[0].id)})
                .contains(QStringLiteral("595 x 842 pts")));
    QCOMPARE(screenCursor(), ScreenCursor::Default);
}

int main(int argc, char** argv) {
    // The default queue is made by the set-up; the first one by the suite.
    return runWithOwnServer<TstDefaultPrinterCups>(argc, argv, server, defaultQueue,
                                                   jobIdsApart(7000000));
}

#include "tst_defaultprinter_cups.moc"
