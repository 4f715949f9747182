// The main walk on a Wayland desktop: run by tests/wayland/run-under-weston.sh under a headless
// weston of its own, with Qt's Wayland plugin. Headless weston has no input devices, so the test
// drives the window from inside: a photo is added, the pages are walked, one page is printed to a
// queue of the suite's own print server, the About dialog is opened, and the program is quit.
// Every window appears on the compositor (it is exposed), every box and dialog belongs to the
// main window (a transient child the compositor keeps over it), and Qt's Wayland plugin reports
// nothing.

#include "app/About.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "support/TestSupport.h"
#include "support/WholeStacks.h"
#include "tst_ownserver.h"
#include "tst_printing.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString queue = QStringLiteral("wayland-pdf");
const QString jobTitle = QStringLiteral("Corvane Job");
OwnPrintServer* server = nullptr;

// What Qt's Wayland plugin said (warnings and worse), as "category: message".
QStringList pluginMessages;
QtMessageHandler previousHandler = nullptr;

void collectMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (category.startsWith(QLatin1String("qt.qpa.wayland")) ||
         message.contains(QLatin1String("wayland"), Qt::CaseInsensitive)))
        pluginMessages << category + QStringLiteral(": ") + message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// What a box or dialog looked like on the compositor while it was open.
struct WindowSeen {
    bool seen = false;
    bool exposed = false;
    bool overMain = false; // a transient child of the main window
    QString title;
};

WindowSeen look(QWidget* window, QWidget* main) {
    WindowSeen seen;
    seen.seen = true;
    seen.exposed = QTest::qWaitForWindowExposed(window);
    seen.overMain =
        window->windowHandle() && window->windowHandle()->transientParent() == main->windowHandle();
    seen.title = window->windowTitle();
    return seen;
}

} // namespace

class TstWaylandWalkCups : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QList<int> printed;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("wayland"),
                 "not on Wayland: run it through tests/wayland/run-under-weston.sh");
        previousHandler = qInstallMessageHandler(collectMessages);
        initApplication();
        QVERIFY(dir_.isValid());
    }
    void cleanupTestCase() {
        qInstallMessageHandler(previousHandler);
        for (int id : std::as_const(printed))
            QFile::remove(pdfOfJob(id));
    }

    void walkPrintAndQuit();
};

void TstWaylandWalkCups::walkPrintAndQuit() {
    const QString photo = dir_.filePath(QStringLiteral("Summer holiday.bmp"));
    QVERIFY(quartersPhoto(120, 80).save(photo, "BMP"));

    TFMain w;
    bool quit = false;
    w.TerminateApplication = [&quit] { quit = true; };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowHandle()->title(), QStringLiteral("Corvane 2.0"));

    // The photo page: the photo added as "Add..." adds it.
    w.JvWizard1->pressButton(bkNext);
    QCOMPARE(w.JvWizard1->activePage(), w.JvWizardInteriorPage1);
    w.addPhotoFiles({photo});
    QTRY_VERIFY(!w.isLoadingPhotos() && w.ListView1->count() == 1);
    QCOMPARE(w.ListView1->caption(0), QStringLiteral("Summer holiday.bmp"));

    // The print-type page, then the print-options page with the suite's queue.
    w.JvWizard1->pressButton(bkNext);
    QCOMPARE(w.JvWizard1->activePage(), w.JvWizardInteriorPage3);
    w.RadioButton1->click();
    w.JvWizard1->pressButton(bkNext);
    QCOMPARE(w.JvWizard1->activePage(), w.JvWizardInteriorPage4);
    QCOMPARE(w.ComboBox1->currentText(), queue);

    // Print...: the question comes over the main window; Yes prints the page.
    const int before = lastServerJobId();
    WindowSeen question;
    {
        const auto answer = whenModal([&](QWidget* modal) {
            question = look(modal, &w);
            pressBoxButton(qobject_cast<QMessageBox*>(modal), QStringLiteral("&Yes"));
        });
        w.Button9->click();
        QVERIFY(answer.answered());
        QVERIFY(waitForPrintJob(w));
    }
    QVERIFY(question.exposed);
    QVERIFY(question.overMain);
    QCOMPARE(question.title, QStringLiteral("Confirm"));
    QVERIFY(waitForIdleServer());
    const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
    QCOMPARE(done.size(), 1);
    printed << done[0].id;
    QCOMPARE(done[0].printer, queue);
    QCOMPARE(pdfPageCount(pdfOfJob(done[0].id)), 1);

    // About...: the dialog comes over the main window.
    WindowSeen about;
    {
        const auto answer = whenModal([&](QWidget* modal) {
            if (qobject_cast<TFDAbout*>(modal))
                about = look(modal, &w);
            modal->close();
        });
        w.Button10->click();
        QVERIFY(answer.answered());
    }
    QVERIFY(about.exposed);
    QVERIFY(about.overMain);

    // Quit: its question comes over the main window too; Yes ends the program.
    WindowSeen quitQuestion;
    {
        const auto answer = whenModal([&](QWidget* modal) {
            quitQuestion = look(modal, &w);
            pressBoxButton(qobject_cast<QMessageBox*>(modal), QStringLiteral("&Yes"));
        });
        w.JvWizard1->pressButton(bkCancel);
        QVERIFY(answer.answered());
    }
    QVERIFY(quitQuestion.exposed);
    QVERIFY(quitQuestion.overMain);
    QVERIFY(quit);
    QVERIFY(w.TerminateRequested);
    w.close();
    test::drainEvents();

    // Qt's Wayland plugin had nothing to say about any of it.
    QCOMPARE(pluginMessages, QStringList());
}

int main(int argc, char** argv) {
    return runWithOwnServer<TstWaylandWalkCups>(argc, argv, server, queue, jobIdsApart(6000000));
}

#include "tst_waylandwalk_cups.moc"
