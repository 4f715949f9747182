// The wizard's moves and the walk through the photos on the print pages: the photo chooser, the
// image information, the custom-dimension panel and Next on the print-options page. Entering the
// print-options page reads the printer, so the CUPS server of scripts/start-cups must run; the
// suite's printer is that script's queue, chosen by name.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/widgets/Cursor.h"
#include "support/SystemQueue.h"
#include "support/TestSupport.h"
#include "tst_printing.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace corvane;
using namespace corvane::test;

class TstPrintWalkCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;

    // A new window with `count` photos of different sizes, on the photo page.
    void openWindow(int count, const QSize& size = QSize(8, 6)) {
        w = std::make_unique<TFMain>();
        w->show();
        w->JvWizard1->pressButton(bkNext);
        for (int i = 0; i < count; ++i)
            putPhoto(*w, QStringLiteral("/photos/folder %1/photo%1.jpg").arg(i),
                     quartersPhoto(size.width() + i, size.height() + 2 * i, i));
    }
    WizardPage* page() const { return w->JvWizard1->activePage(); }
    bool enabled(ButtonKind kind) const { return w->JvWizard1->button(kind)->isEnabled(); }
    void next() { w->JvWizard1->pressButton(bkNext); }
    void back() { w->JvWizard1->pressButton(bkBack); }
    void choosePhoto(int row) {
        w->ComboBox4->setCurrentIndex(row);
        Q_EMIT w->ComboBox4->activated(row);
    }
    // Checks that the print-options page shows photo i.
    void checkShowsPhoto(int i) {
        const Bitmap& photo = *w->PhotoBitmaps[i];
        QCOMPARE(w->Label26->text(), QStringLiteral("photo%1.jpg :").arg(i));
        QCOMPARE(w->Label28->text(),
                 QStringLiteral("%1 x %2 pixels").arg(photo.width()).arg(photo.height()));
        QVERIFY(w->Image6->hasPicture());
        QCOMPARE(w->Image6->picture().image(), photo.image());
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY2(useSystemPdfQueue(), qPrintable(systemPdfQueueMissing()));
    }
    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
    }

    void movesOfEveryPage();
    void onePhoto();
    void walkThroughFivePhotos();
    void imageInformation();
    void customDimensionsShownOnlyForTheirType_data();
    void customDimensionsShownOnlyForTheirType();
    void backEndsTheWalkAndNextRestartsIt();
    void everyPhotoCanBeWalked();
    void fileNameShownAsItIs_data();
    void fileNameShownAsItIs();
    void escClosesTheOpenPrinterListOnly();
};

void TstPrintWalkCups::movesOfEveryPage() {
    w = std::make_unique<TFMain>();
    w->show();
    QCOMPARE(page(), w->JvWizardWelcomePage1);
    QVERIFY(!enabled(bkBack));
    next();
    QCOMPARE(page(), w->JvWizardInteriorPage1);
    QVERIFY(!enabled(bkNext)); // no photo yet
    back();
    QCOMPARE(page(), w->JvWizardWelcomePage1);
    next();
    putPhoto(*w, QStringLiteral("/a/b.jpg"), quartersPhoto(4, 4));
    QVERIFY(enabled(bkNext));
    // Next goes around the duplicate page.
    next();
    QCOMPARE(page(), w->JvWizardInteriorPage3);
    QVERIFY(enabled(bkBack) && enabled(bkNext));
    next();
    QCOMPARE(page(), w->JvWizardInteriorPage4);
    QVERIFY(enabled(bkBack));
    back();
    QCOMPARE(page(), w->JvWizardInteriorPage3);
    back(); // and so does Back
    QCOMPARE(page(), w->JvWizardInteriorPage1);
    w->JvWizard1->setActivePage(w->JvWizardInteriorPage2);
    QVERIFY(!enabled(bkBack) && !enabled(bkNext));
}

void TstPrintWalkCups::onePhoto() {
    openWindow(1);
    next();
    QCOMPARE(w->ComboBox4->count(), 1);
    QCOMPARE(w->ComboBox4->itemText(0), QStringLiteral("photo0.jpg"));
    next();
    QCOMPARE(page(), w->JvWizardInteriorPage4);
    checkShowsPhoto(0);
    QVERIFY(!enabled(bkNext));
}

void TstPrintWalkCups::walkThroughFivePhotos() {
    openWindow(5);
    next();
    QCOMPARE(w->PrintIndex, 0);
    QCOMPARE(w->ComboBox4->currentIndex(), 0);
    QStringList rows;
    for (int i = 0; i < w->ComboBox4->count(); ++i)
        rows << w->ComboBox4->itemText(i);
    QCOMPARE(rows,
             (QStringList{"photo0.jpg", "photo1.jpg", "photo2.jpg", "photo3.jpg", "photo4.jpg"}));
    w->RadioButton3->click();
    choosePhoto(2);
    QCOMPARE(w->PrintIndex, 2);
    next();
    checkShowsPhoto(2);
    QVERIFY(enabled(bkNext));
    // Next: the print-type page for the following photo, its row selected; the print type and
    // everything else stay as they were.
    next();
    QCOMPARE(page(), w->JvWizardInteriorPage3);
    QCOMPARE(w->PrintIndex, 3);
    QCOMPARE(w->ComboBox4->currentIndex(), 3);
    QVERIFY(w->RadioButton3->isChecked());
    next();
    checkShowsPhoto(3);
    QVERIFY(w->Panel3->isHidden());
    QVERIFY(enabled(bkNext));
    next();
    next();
    checkShowsPhoto(4);
    QVERIFY(!enabled(bkNext)); // the last photo
    // Back keeps the photo and the print type.
    back();
    QCOMPARE(page(), w->JvWizardInteriorPage3);
    QCOMPARE(w->PrintIndex, 4);
    QCOMPARE(w->ComboBox4->currentIndex(), 4);
    QVERIFY(w->RadioButton3->isChecked());
}

void TstPrintWalkCups::imageInformation() {
    w = std::make_unique<TFMain>();
    w->show();
    w->JvWizard1->pressButton(bkNext);
    putPhoto(*w, QStringLiteral("/home/someone/holidays 2024/beach.jpg"),
             quartersPhoto(1600, 1200));
    next();
    next();
    QCOMPARE(w->Label26->text(), QStringLiteral("beach.jpg :"));
    QCOMPARE(w->Label28->text(), QStringLiteral("1600 x 1200 pixels"));
    QVERIFY(w->Label28->width() >= w->Label28->sizeHint().width());
}

void TstPrintWalkCups::customDimensionsShownOnlyForTheirType_data() {
    QTest::addColumn<int>("printType");
    QTest::addColumn<bool>("noteShown");
    QTest::newRow("maximum size") << 0 << true;
    QTest::newRow("full page") << 1 << true;
    QTest::newRow("custom dimensions") << 2 << false;
}

void TstPrintWalkCups::customDimensionsShownOnlyForTheirType() {
    QFETCH(int, printType);
    QFETCH(bool, noteShown);
    openWindow(1);
    next();
    QRadioButton* types[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3};
    // Start from the other state, so the move has to change it.
    types[noteShown ? 2 : 0]->click();
    next();
    QCOMPARE(w->Panel3->isVisible(), !noteShown);
    back();
    types[printType]->click();
    next();
    QCOMPARE(w->Panel3->isVisible(), noteShown);
}

void TstPrintWalkCups::backEndsTheWalkAndNextRestartsIt() {
    openWindow(3);
    next();
    choosePhoto(2);
    next();
    back();
    back();
    QCOMPARE(page(), w->JvWizardInteriorPage1);
    // The list changes on the photo page; Next fills the chooser afresh from the first photo.
    putPhoto(*w, QStringLiteral("/x/added.jpg"), quartersPhoto(5, 5));
    next();
    QCOMPARE(w->PrintIndex, 0);
    QCOMPARE(w->ComboBox4->count(), 4);
    QCOMPARE(w->ComboBox4->currentIndex(), 0);
    QCOMPARE(w->ComboBox4->itemText(3), QStringLiteral("added.jpg"));
    next();
    checkShowsPhoto(0);
    QVERIFY(enabled(bkNext));
}

void TstPrintWalkCups::everyPhotoCanBeWalked() {
    // More than 256 photos: the index is a full integer, nothing wraps at 256.
    openWindow(300, QSize(1, 1));
    next();
    QCOMPARE(w->ComboBox4->count(), 300);
    choosePhoto(254);
    next();
    next(); // 255
    next();
    next(); // 256
    QCOMPARE(w->PrintIndex, 256);
    QCOMPARE(w->ComboBox4->currentIndex(), 256);
    QCOMPARE(w->ComboBox4->currentText(), QStringLiteral("photo256.jpg"));
    choosePhoto(298);
    next();
    checkShowsPhoto(298);
    QVERIFY(enabled(bkNext));
    next();
    next();
    checkShowsPhoto(299);
    QVERIFY(!enabled(bkNext));
}

void TstPrintWalkCups::fileNameShownAsItIs_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("entity") << QStringLiteral("a&lt;b.jpg");
    QTest::newRow("italic tag") << QStringLiteral("<i>slanted.jpg");
    QTest::newRow("picture tag") << QStringLiteral("<img src=a.png>");
    QTest::newRow("ampersand") << QStringLiteral("fish & chips.jpg");
}

// The photo's file name reads as it is: a name that looks like markup is drawn as its own
// characters, as a plain-text label in the same place draws them.
void TstPrintWalkCups::fileNameShownAsItIs() {
    QFETCH(QString, name);
    w = std::make_unique<TFMain>();
    w->show();
    next();
    putPhoto(*w, QStringLiteral("/photos/") + name, quartersPhoto(8, 6));
    next();
    next();
    QCOMPARE(page(), w->JvWizardInteriorPage4);
    QCOMPARE(w->Label26->text(), name + QStringLiteral(" :"));
    QCOMPARE(w->Label26->textFormat(), Qt::PlainText);
    auto* plain = new QLabel(w->Label26->parentWidget());
    plain->setTextFormat(Qt::PlainText);
    plain->setFont(w->Label26->font());
    plain->setWordWrap(true);
    plain->setAlignment(w->Label26->alignment());
    plain->setGeometry(w->Label26->geometry());
    plain->setText(w->Label26->text());
    QCOMPARE(w->Label26->grab().toImage(), plain->grab().toImage());
}

// Esc on the open printer list closes the list and nothing else: no question to quit, the page
// and the printer as they were.
void TstPrintWalkCups::escClosesTheOpenPrinterListOnly() {
    openWindow(1);
    next();
    next();
    QCOMPARE(page(), w->JvWizardInteriorPage4);
    const QString printer = w->ComboBox1->currentText();
    const EscOnList esc = escOnOpenList(w->ComboBox1);
    QVERIFY(esc.opened);
    QVERIFY(esc.closed);
    QVERIFY2(!esc.box.shown, qPrintable(esc.box.text));
    QCOMPARE(page(), w->JvWizardInteriorPage4);
    QCOMPARE(w->ComboBox1->currentText(), printer);
}

QTEST_MAIN(TstPrintWalkCups)
#include "tst_printwalk_cups.moc"
