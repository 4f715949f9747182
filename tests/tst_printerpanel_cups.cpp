// The printer panel of the print-options page against the real CUPS server: the printer list and
// choice, the orientation pair, the system's print set-up dialog, and the page size, resolution
// and size in inches and centimetres that the panel shows. The PDF queue of scripts/start-cups,
// which each test starts on, prints A4 at 300 dots per inch; its A4 is 595 x 842 points, 2479 x
// 3508 device pixels.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/Errors.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/Cursor.h"
#include "print/PanelTexts.h"
#include "support/SystemQueue.h"
#include "support/TestSupport.h"
#include "tst_printing.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace corvane;
using namespace corvane::test;

namespace {

// A second queue: US Letter at 600 dots per inch, landscape unless told otherwise.
const QString letterQueue = QStringLiteral("corvane-letter-600");

const QStringList a4Portrait = {QStringLiteral("2479 pixels"),
                                QStringLiteral("300 pixels per inch"),
                                QStringLiteral("8 inches = about 20 cms"),
                                QStringLiteral("3508 pixels"),
                                QStringLiteral("300 pixels per inch"),
                                QStringLiteral("11 inches = about 28 cms")};
const QStringList a4Landscape = {QStringLiteral("3508 pixels"),
                                 QStringLiteral("300 pixels per inch"),
                                 QStringLiteral("11 inches = about 28 cms"),
                                 QStringLiteral("2479 pixels"),
                                 QStringLiteral("300 pixels per inch"),
                                 QStringLiteral("8 inches = about 20 cms")};

} // namespace

class TstPrinterPanelCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;

    QStringList panel() const { return panelLabels(*w); }
    void choosePrinter(const QString& name) {
        QVERIFY2(choosePrinterIn(*w, name), qPrintable(name));
    }

    // Presses "Printer Settings..." and lets `choose` work the print dialog; then the dialog is
    // accepted or cancelled.
    void runSetupDialog(std::function<void(QDialog*)> choose, bool accept, QString* title = nullptr,
                        QString* okText = nullptr) {
        const auto answer = whenModal([=](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            if (title)
                *title = dialog->windowTitle();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (okText && buttons)
                *okText = buttons->button(QDialogButtonBox::Ok)->text();
            choose(dialog);
            if (accept)
                buttons->button(QDialogButtonBox::Ok)->click();
            else
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        w->Button8->click();
    }
    // In the print dialog: opens the printer's properties, lets `change` work them, and accepts
    // them.
    static void inProperties(QDialog* dialog, std::function<void(QDialog*)> change) {
        const auto answer = whenModal([=](QWidget* modal) {
            auto* properties = qobject_cast<QDialog*>(modal);
            change(properties);
            properties->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        dialog->findChild<QAbstractButton*>(QStringLiteral("properties"))->click();
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY2(systemPdfQueueMissing().isEmpty(), qPrintable(systemPdfQueueMissing()));
        QVERIFY(addPdfQueue(letterQueue,
                            {QStringLiteral("PageSize=Letter"), QStringLiteral("Resolution=600dpi"),
                             QStringLiteral("orientation-requested-default=4")}));
    }
    void cleanupTestCase() { removeQueue(letterQueue); }
    void init() {
        // The printer settings dialog's page preview scales the point size of its font: one
        // given without a point size would be scaled below zero.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QFont::setPointSizeF")));
        w = std::make_unique<TFMain>();
        w->show();
        QVERIFY(useSystemPdfQueue());
        w->RefreshPrinterInfo();
    }
    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
    }

    void panelTexts_data();
    void panelTexts();
    void refreshShowsTheCurrentPrinter();
    void anotherPrinterIsShownAtOnce();
    void orientationFollowsTheButtons();
    void cancelledSetupChangesNothing();
    void acceptedSetupWithLandscape();
    void acceptedSetupWithAnotherPrinterAndResolution();
    void printerGoneWhileShown();
};

void TstPrinterPanelCups::panelTexts_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("pixelsText");
    QTest::addColumn<QString>("dpiText");
    QTest::addColumn<QString>("inches");
    // 8.27 inches: the centimetres derive from the whole 8 inches, 20.32.
    QTest::newRow("A4 width at 600") << 4960 << 600 << "4960 pixels"
                                     << "600 pixels per inch"
                                     << "8 inches = about 20 cms";
    QTest::newRow("A4 height at 600") << 7016 << 600 << "7016 pixels"
                                      << "600 pixels per inch"
                                      << "11 inches = about 28 cms";
    QTest::newRow("just under 9 inches") << 5099 << 600 << "5099 pixels"
                                         << "600 pixels per inch"
                                         << "8 inches = about 20 cms";
    // 25 inches are 63.5 cm: the half goes to the even 64; 75 inches, 190.5, to 190.
    QTest::newRow("half up to even") << 15000 << 600 << "15000 pixels"
                                     << "600 pixels per inch"
                                     << "25 inches = about 64 cms";
    QTest::newRow("half down to even") << 45000 << 600 << "45000 pixels"
                                       << "600 pixels per inch"
                                       << "75 inches = about 190 cms";
    QTest::newRow("no resolution") << 2480 << 0 << "2480 pixels"
                                   << "0 pixels per inch"
                                   << "0 inches = about 0 cms";
    QTest::newRow("less than an inch") << 299 << 300 << "299 pixels"
                                       << "300 pixels per inch"
                                       << "0 inches = about 0 cms";
}

void TstPrinterPanelCups::panelTexts() {
    QFETCH(int, pixels);
    QFETCH(int, dpi);
    QFETCH(QString, pixelsText);
    QFETCH(QString, dpiText);
    QFETCH(QString, inches);
    QCOMPARE(pagePixelsText(pixels), pixelsText);
    QCOMPARE(resolutionText(dpi), dpiText);
    QCOMPARE(inchesText(pixels, dpi), inches);
}

void TstPrinterPanelCups::refreshShowsTheCurrentPrinter() {
    QStringList installed =
        runTool(QStringLiteral("lpstat"), {QStringLiteral("-e")}).split(QLatin1Char('\n'));
    installed.removeAll(QString());
    QStringList listed;
    for (int i = 0; i < w->ComboBox1->count(); ++i)
        listed << w->ComboBox1->itemText(i);
    installed.sort();
    listed.sort();
    QCOMPARE(listed, installed);
    QCOMPARE(w->ComboBox1->currentText(), systemPdfQueue());
    QVERIFY(w->RadioButton4->isChecked());
    QVERIFY(!w->RadioButton5->isChecked());
    QCOMPARE(panel(), a4Portrait);
}

void TstPrinterPanelCups::anotherPrinterIsShownAtOnce() {
    choosePrinter(letterQueue);
    // Its own paper, resolution and orientation: Letter, 11 x 8.5 inches at 600, landscape.
    QCOMPARE(Printer::instance().printerName(), letterQueue);
    QCOMPARE(panel(),
             (QStringList{QStringLiteral("6600 pixels"), QStringLiteral("600 pixels per inch"),
                          QStringLiteral("11 inches = about 28 cms"), QStringLiteral("5100 pixels"),
                          QStringLiteral("600 pixels per inch"),
                          QStringLiteral("8 inches = about 20 cms")}));
    QVERIFY(w->RadioButton5->isChecked());
    QVERIFY(!w->RadioButton4->isChecked());
    choosePrinter(systemPdfQueue());
    QCOMPARE(panel(), a4Portrait);
    QVERIFY(w->RadioButton4->isChecked());
}

void TstPrinterPanelCups::orientationFollowsTheButtons() {
    w->RadioButton5->click();
    QCOMPARE(Printer::instance().orientation(), Orientation::Landscape);
    // The panel follows at once: no figures of the other orientation are left.
    QCOMPARE(panel(), a4Landscape);
    w->RadioButton4->click();
    QCOMPARE(Printer::instance().orientation(), Orientation::Portrait);
    QCOMPARE(panel(), a4Portrait);
    // Another sender changes nothing.
    w->ChangeOrientation(w->Button8);
    QCOMPARE(Printer::instance().orientation(), Orientation::Portrait);
}

void TstPrinterPanelCups::cancelledSetupChangesNothing() {
    QString title;
    QString okText;
    runSetupDialog(
        [](QDialog* d) {
            inProperties(d, [](QDialog* properties) {
                properties->findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
            });
        },
        false, &title, &okText);
    QCOMPARE(title, QStringLiteral("Print Setup"));
    QCOMPARE(okText, QStringLiteral("OK"));
    QCOMPARE(Printer::instance().orientation(), Orientation::Portrait);
    QCOMPARE(Printer::instance().printerName(), systemPdfQueue());
    QCOMPARE(panel(), a4Portrait);
    QVERIFY(w->RadioButton4->isChecked());
}

void TstPrinterPanelCups::acceptedSetupWithLandscape() {
    runSetupDialog(
        [](QDialog* d) {
            inProperties(d, [](QDialog* properties) {
                properties->findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
            });
        },
        true);
    QCOMPARE(Printer::instance().orientation(), Orientation::Landscape);
    QVERIFY(w->RadioButton5->isChecked());
    QVERIFY(!w->RadioButton4->isChecked());
    QCOMPARE(panel(), a4Landscape);
}

void TstPrinterPanelCups::acceptedSetupWithAnotherPrinterAndResolution() {
    // Another printer chosen in the dialog becomes the current one.
    runSetupDialog(
        [](QDialog* d) {
            auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->findText(letterQueue));
        },
        true);
    QCOMPARE(Printer::instance().printerName(), letterQueue);
    QCOMPARE(w->ComboBox1->currentText(), letterQueue);
    QCOMPARE(w->Label16->text(), QStringLiteral("600 pixels per inch"));

    // The printer's own options: a resolution chosen among them is the printer's resolution.
    choosePrinter(systemPdfQueue());
    runSetupDialog(
        [](QDialog* d) {
            inProperties(d, [](QDialog* properties) {
                for (QComboBox* box : properties->findChildren<QComboBox*>())
                    if (const int i = box->findText(QStringLiteral("600 DPI")); i >= 0)
                        box->setCurrentIndex(i);
            });
        },
        true);
    QCOMPARE(Printer::instance().printerName(), systemPdfQueue());
    QCOMPARE(panel(),
             (QStringList{QStringLiteral("4958 pixels"), QStringLiteral("600 pixels per inch"),
                          QStringLiteral("8 inches = about 20 cms"), QStringLiteral("7017 pixels"),
                          QStringLiteral("600 pixels per inch"),
                          QStringLiteral("11 inches = about 28 cms")}));
    // Choosing the same printer again keeps what was set for it; choosing another and coming
    // back starts it from its own defaults.
    const QStringList chosen = panel();
    choosePrinter(systemPdfQueue());
    QCOMPARE(panel(), chosen);
    choosePrinter(letterQueue);
    choosePrinter(systemPdfQueue());
    QCOMPARE(panel(), a4Portrait);
}

void TstPrinterPanelCups::printerGoneWhileShown() {
    const QString gone = QStringLiteral("corvane-panel-gone");
    QVERIFY(addPdfQueue(gone));
    // Opening the box lists the printers afresh; the list comes a moment later.
    w->ComboBox1DropDown(w->ComboBox1);
    QTRY_VERIFY(w->ComboBox1->findText(gone) >= 0);
    choosePrinter(gone);
    QCOMPARE(Printer::instance().printerName(), gone);
    removeQueue(gone);
    // Its settings cannot be read.
    try {
        w->RefreshPrinterInfo();
        QFAIL("the refresh went through");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Operation not supported on selected printer"));
    }
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    // The list read when the box is opened no longer holds it, and nothing is selected.
    w->ComboBox1DropDown(w->ComboBox1);
    QTRY_COMPARE(w->ComboBox1->findText(gone), -1);
    QCOMPARE(w->ComboBox1->currentIndex(), -1);
    try {
        Printer::instance().pageWidth();
        QFAIL("the page of a printer that is gone was read");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Printer selected is not valid"));
    }
    // Another printer can be chosen and the panel is whole again.
    choosePrinter(systemPdfQueue());
    QCOMPARE(panel(), a4Portrait);
}

QTEST_MAIN(TstPrinterPanelCups)
#include "tst_printerpanel_cups.moc"
