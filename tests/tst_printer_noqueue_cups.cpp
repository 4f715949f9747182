// With no printer installed: a CUPS server of the test's own, without a single queue, stands in
// for the system's. The panel, the moves to the print-options page, the set-up dialog and
// printing report "There is no default printer currently selected" and leave everything as it
// was; a queue that appears later is taken up. Needs root, like any cupsd.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/Errors.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/Cursor.h"
#include "support/TestSupport.h"
#include "tst_printing.h"
#include "tst_printserver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString noPrinter = QStringLiteral("There is no default printer currently selected");

OwnPrintServer* server = nullptr;

} // namespace

class TstPrinterNoQueueCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;

    // Runs a handler as the window's events do; returns what the error report showed.
    BoxSeen reportOf(const std::function<void()>& press) {
        BoxSeen seen;
        const auto answer = answerBox(QStringLiteral("OK"), &seen);
        press(); // the report is shown and closed before the handler returns
        return seen;
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
        QVERIFY(QPrinterInfo::defaultPrinterName().isEmpty());
    }
    void init() {
        w = std::make_unique<TFMain>();
        w->show();
        w->JvWizard1->button(bkNext)->click();
        putPhoto(*w, QStringLiteral("/photos/one.jpg"), quartersPhoto(40, 30));
    }
    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
    }

    void enteringTheOptionsPageFailsAndChangesNothing();
    void panelAndPrinterObjectReportNoPrinter();
    void setupDialogAndPrintingReportNoPrinter();
    void aQueueThatAppearsIsTakenUp();
    void everyQueueGoneEmptiesTheList();
};

void TstPrinterNoQueueCups::enteringTheOptionsPageFailsAndChangesNothing() {
    w->JvWizard1->button(bkNext)->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
    const bool noteHidden = w->Panel3->isHidden();
    const ButtonSet optionsButtons = w->JvWizardInteriorPage4->enabledButtons();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const BoxSeen seen = reportOf([&] { w->JvWizard1->button(bkNext)->click(); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Corvane"));
        QCOMPARE(seen.text, noPrinter + QLatin1Char('.'));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        // The page stays; the image information, the note and Next of the next page as before.
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
        QCOMPARE(w->ComboBox1->count(), 0);
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        QVERIFY(!w->Image6->hasPicture());
        QCOMPARE(w->Label26->text(), QString());
        QCOMPARE(w->Label28->text(), QString());
        QCOMPARE(w->Panel3->isHidden(), noteHidden);
        QVERIFY(w->JvWizardInteriorPage4->enabledButtons() == optionsButtons);
    }
}

void TstPrinterNoQueueCups::panelAndPrinterObjectReportNoPrinter() {
    w->ComboBox1->addItem(QStringLiteral("left over"));
    try {
        w->RefreshPrinterInfo();
        QFAIL("the panel was filled without a printer");
    } catch (const Error& e) {
        QCOMPARE(e.message(), noPrinter);
    }
    QCOMPARE(w->ComboBox1->count(), 0);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    Printer& printer = Printer::instance();
    QVERIFY(printer.printers().isEmpty());
    const std::function<void()> uses[] = {
        [&] { printer.printerIndex(); }, [&] { printer.orientation(); },
        [&] { printer.pageWidth(); },    [&] { printer.resolutionY(); },
        [&] { printer.beginJob(); },     [&] { printer.setOrientation(Orientation::Landscape); },
    };
    for (const auto& use : uses) {
        try {
            use();
            QFAIL("the printer was used without a printer");
        } catch (const Error& e) {
            QCOMPARE(e.message(), noPrinter);
        }
    }
    QVERIFY(!printer.printing());
}

void TstPrinterNoQueueCups::setupDialogAndPrintingReportNoPrinter() {
    const int jobsBefore = int(serverJobs().size());
    BoxSeen seen = reportOf([&] { w->Button8->click(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, noPrinter + QLatin1Char('.'));
    // Printing: the question is asked, Yes answered, and the report follows.
    BoxSeen question;
    ModalAnswer reportAnswer;
    const auto answer = whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        question = readBox(box);
        reportAnswer = answerBox(QStringLiteral("OK"), &seen);
        pressBoxButton(box, QStringLiteral("&Yes"));
    });
    seen = BoxSeen();
    w->Button9->click();
    QVERIFY(seen.shown);
    QCOMPARE(question.title, QStringLiteral("Confirm"));
    QCOMPARE(seen.text, noPrinter + QLatin1Char('.'));
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY(!Printer::instance().printing());
    QCOMPARE(int(serverJobs().size()), jobsBefore);
}

void TstPrinterNoQueueCups::aQueueThatAppearsIsTakenUp() {
    // Installed without being made the default: the first installed printer is taken.
    QString out;
    QVERIFY2(server->addPdfQueue(QStringLiteral("late"), &out), qPrintable(out));
    QVERIFY(QPrinterInfo::defaultPrinterName().isEmpty());
    w->JvWizard1->button(bkNext)->click();
    w->JvWizard1->button(bkNext)->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    QCOMPARE(w->ComboBox1->count(), 1);
    QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("late"));
    QCOMPARE(w->Label16->text(), QStringLiteral("300 pixels per inch"));
    QCOMPARE(w->Label26->text(), QStringLiteral("one.jpg :"));
}

// The printers were listed and one chosen; then every queue goes. The next refresh empties the
// printer box, whatever list was read before, and says there is no printer; a queue installed
// after that is taken up as on first use.
void TstPrinterNoQueueCups::everyQueueGoneEmptiesTheList() {
    QString out;
    QVERIFY2(server->addPdfQueue(QStringLiteral("brief"), &out), qPrintable(out));
    w->JvWizard1->button(bkNext)->click();
    w->JvWizard1->button(bkNext)->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    QTRY_VERIFY(w->ComboBox1->findText(QStringLiteral("brief")) >= 0);
    for (int i = 0; i < w->ComboBox1->count(); ++i)
        QVERIFY2(server->admin(QStringLiteral("lpadmin"),
                               {QStringLiteral("-x"), w->ComboBox1->itemText(i)}, &out),
                 qPrintable(out));
    w->JvWizard1->button(bkBack)->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
    const BoxSeen seen = reportOf([&] { w->JvWizard1->button(bkNext)->click(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, noPrinter + QLatin1Char('.'));
    QCOMPARE(w->ComboBox1->count(), 0);
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY2(server->addPdfQueue(QStringLiteral("again"), &out), qPrintable(out));
    w->JvWizard1->button(bkNext)->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("again"));
}

int main(int argc, char** argv) {
    // The server must be in place before anything asks for printers.
    OwnPrintServer empty;
    if (!empty.setUp())
        return 1;
    server = &empty;
    // Its queues only, whatever printers the network announces.
    empty.useOnly();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstPrinterNoQueueCups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printer_noqueue_cups.moc"
