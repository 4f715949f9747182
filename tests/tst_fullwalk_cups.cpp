// One user's whole session with the real window and the system's CUPS server (scripts/start-cups):
// photos added through the file dialog, one turned into a tile sheet and back, the wizard walked
// and two photos printed on the PDF queue chosen in the printer box, one photo removed, the list
// cleared, and the program quit. Run in the
// sanitizer build, it also shows that nothing of the session is left unfreed.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/Cursor.h"
#include "support/SystemQueue.h"
#include "tst_photofiles.h"
#include "tst_printing.h"
#include "tst_store.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString jobTitle = QStringLiteral("Corvane Job");

// Whether a page shows anything but white paper.
bool hasInk(const QImage& page) {
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200)
                return true;
    return false;
}

} // namespace

class TstFullWalkCups : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QList<int> printed;

    QString path(const QString& name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY2(systemPdfQueueMissing().isEmpty(), qPrintable(systemPdfQueueMissing()));
        QVERIFY(dir_.isValid());
        QVERIFY(!makeJpeg(dir_.path(), QStringLiteral("beach.jpg"), 60, 40, {}).isEmpty());
        QVERIFY(patternImage(30, 20, 2).save(path(QStringLiteral("boat.bmp")), "BMP"));
        QVERIFY(!makeJpeg(dir_.path(), QStringLiteral("dune.JPG"), 32, 48,
                          {QStringLiteral("-grayscale")}, 3)
                     .isEmpty());
    }
    void cleanupTestCase() { removePdfsOfJobs(printed); }

    void aWholeSession();
};

void TstFullWalkCups::aWholeSession() {
    auto w = std::make_unique<TFMain>();
    int terminations = 0;
    w->TerminateApplication = [&terminations] { ++terminations; };
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    Wizard& wizard = *w->JvWizard1;

    // Welcome page, then three photos through the file dialog.
    wizard.pressButton(bkNext);
    QCOMPARE(wizard.activePage(), w->JvWizardInteriorPage1);
    const QStringList files{path(QStringLiteral("beach.jpg")), path(QStringLiteral("boat.bmp")),
                            path(QStringLiteral("dune.JPG"))};
    const auto choosing = chooseFiles(FileChoice(files, true));
    w->Button1->click();
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(w->PhotoPaths, files);
    QCOMPARE(storeMismatch(*w), QString());
    QCOMPARE(w->ListView1->selectedIndex(), 2);

    // The first photo becomes a sheet of 2 x 1 copies, then is put back from its file.
    w->ListView1->selectRow(0);
    w->Button4->click();
    QCOMPARE(wizard.activePage(), w->JvWizardInteriorPage2);
    w->JvSpinEdit1->setValue(2);
    w->JvSpinEdit2->setValue(1);
    w->JvSpinEdit4->setValue(10);
    w->Button5->click();
    w->Button6->click();
    QCOMPARE(wizard.activePage(), w->JvWizardInteriorPage1);
    QCOMPARE(w->ListView1->subItems(0),
             (QStringList{QStringLiteral("130 x 40"), QStringLiteral("Duplicated")}));
    QCOMPARE(w->Button4->text(), QStringLiteral("Un-duplicate"));
    w->Button4->click();
    QCOMPARE(w->ListView1->subItems(0), QStringList{QStringLiteral("60 x 40")});
    QCOMPARE(w->Button4->text(), QStringLiteral("Duplicate this photo..."));
    QCOMPARE(storeMismatch(*w), QString());

    // The print walk: the first two photos, each printed with Yes.
    const int before = lastServerJobId();
    wizard.pressButton(bkNext);
    QCOMPARE(wizard.activePage(), w->JvWizardInteriorPage3);
    for (int photo = 0; photo < 2; ++photo) {
        if (photo > 0) {
            wizard.pressButton(bkNext); // to the print-type page of the next photo
            QCOMPARE(w->ComboBox4->currentIndex(), photo);
        }
        wizard.pressButton(bkNext);
        QCOMPARE(wizard.activePage(), w->JvWizardInteriorPage4);
        QCOMPARE(w->PrintIndex, photo);
        QCOMPARE(w->Label26->text(), photoFileName(files[photo]) + QStringLiteral(" :"));
        if (photo == 0) // the printer, chosen once, stays for the next photo
            QTRY_VERIFY(choosePrinterIn(*w, systemPdfQueue()));
        QCOMPARE(w->ComboBox1->currentText(), systemPdfQueue());
        BoxSeen question;
        const auto answer = answerBox(QStringLiteral("&Yes"), &question);
        w->Button9->click();
        QVERIFY(waitForPrintJob(*w));
        QCOMPARE(question.text,
                 QStringLiteral("Do you want to print the image with theses settings ?"));
        QVERIFY(!Printer::instance().printing());
    }
    QVERIFY(waitForIdleServer());
    const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
    QCOMPARE(done.size(), 2);
    for (const ServerJob& job : done) {
        printed.append(job.id);
        QCOMPARE(job.printer, systemPdfQueue());
        const QString pdf = pdfOfJob(job.id);
        QCOMPARE(pdfPageCount(pdf), 1);
        QVERIFY(hasInk(rasterise(pdf, 20)));
    }

    // Back to the photo page: one photo removed, then the list cleared.
    wizard.pressButton(bkBack);
    wizard.pressButton(bkBack);
    QCOMPARE(wizard.activePage(), w->JvWizardInteriorPage1);
    w->ListView1->selectRow(1);
    w->Button2->click();
    QCOMPARE(w->PhotoPaths, (QStringList{files[0], files[2]}));
    QCOMPARE(storeMismatch(*w), QString());
    QCOMPARE(w->ListView1->selectedIndex(), 1);
    w->Button3->click();
    QCOMPARE(w->PhotoBitmaps.count(), 0);
    QCOMPARE(storeMismatch(*w), QString());
    QVERIFY(!w->Button4->isEnabled());

    // Quit, answered Yes: the application is told to end, and the window goes with its store.
    BoxSeen quit;
    const auto answer = answerBox(QStringLiteral("&Yes"), &quit);
    wizard.pressButton(bkCancel);
    QCOMPARE(quit.text, QStringLiteral("Do you want to quit ?"));
    QCOMPARE(terminations, 1);
    QVERIFY(w->TerminateRequested);
    w.reset();
    QCOMPARE(screenCursor(), ScreenCursor::Default);
}

QTEST_MAIN(TstFullWalkCups)
#include "tst_fullwalk_cups.moc"
