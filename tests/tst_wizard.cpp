// The wizard control: button kinds, enabled and visible sets, the press order with Stop, the
// default moves, the first-page rule, Enter and Esc.

#include "platform/widgets/Wizard.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace corvane;

// Drives a small wizard of four pages through presses, key clicks and page changes, then reads
// back its buttons, geometry and active page. Tests that need a live wizard build their own
// Fixture on the stack, so handlers, button sets and log entries do not carry over from one test
// to the next. Qt Test runs the private slots in turn, and a failed check ends the function it
// stands in.
class TstWizard : public QObject {
    Q_OBJECT

    struct Fixture {
        QWidget window;
        Wizard* wizard;
        WizardPage* pages[4];
        QStringList log;
        // The window is shown last because isVisible() is true only while the ancestors are shown
        // too. Page 0 is the welcome page and pages 1 to 3 are interior ones. The cancel handler
        // captures this, so a Fixture must stay where it was built.
        Fixture() {
            wizard = new Wizard(&window);
            wizard->resize(571, 371);
            for (int i = 0; i < 4; ++i)
                pages[i] =
                    new WizardPage(wizard, i == 0 ? WizardPage::Welcome : WizardPage::Interior,
                                   QStringLiteral("Page%1").arg(i));
            wizard->OnCancelButtonClick = [this](QObject*) { log << QStringLiteral("cancel"); };
            window.resize(571, 371);
            window.show();
        }
        // Gives -1 if the active page is not in the wizard's list, so a comparison with an
        // expected index then fails.
        int activeIndex() const { return int(wizard->pages().indexOf(wizard->activePage())); }
    };

private Q_SLOTS:
    void buttonKindsAndSets() {
        QCOMPARE(int(bkStart), 0);
        QCOMPARE(int(bkLast), 1);
        QCOMPARE(int(bkBack), 2);
        QCOMPARE(int(bkNext), 3);
        QCOMPARE(int(bkFinish), 4);
        QCOMPARE(int(bkCancel), 5);
        QCOMPARE(int(bkHelp), 6);
        ButtonSet s{bkBack, bkCancel};
        QVERIFY(s.contains(bkBack) && s.contains(bkCancel) && !s.contains(bkNext));
        s.insert(bkNext);
        s.remove(bkBack);
        // The inner parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        QVERIFY(s == (ButtonSet{bkNext, bkCancel}));
        // Seven kinds, numbered 0 to 6, fill the seven low bits: 0x7f is 127.
        QCOMPARE(ButtonSet::all().bits(), 0x7fu);
    }

    void onlyVisibleButtonsShowAndFirstPageRule() {
        Fixture f;
        QCOMPARE(f.activeIndex(), 0);
        for (int k = 0; k < 7; ++k) {
            const bool shown = k == bkBack || k == bkNext || k == bkCancel;
            QCOMPARE(f.wizard->button(ButtonKind(k))->isVisible(), shown);
        }
        // Back is taken out of the first page's enabled set even though it was put in.
        QVERIFY(!f.pages[0]->enabledButtons().contains(bkBack));
        QVERIFY(!f.wizard->button(bkBack)->isEnabled());
        // Asking again once the page is active must not get round the rule either.
        f.pages[0]->setButtonEnabled(bkBack, true);
        QVERIFY(!f.wizard->button(bkBack)->isEnabled());
        QVERIFY(f.wizard->button(bkNext)->isEnabled());
        QCOMPARE(f.wizard->button(bkBack)->text(), QStringLiteral("< &Back"));
        QCOMPARE(f.wizard->button(bkNext)->text(), QStringLiteral("&Next >"));
        QCOMPARE(f.wizard->button(bkCancel)->text(), QStringLiteral("Quit"));
    }

    // Next is drawn with the default button's frame exactly while it is shown and enabled.
    void nextIsTheDefaultButtonWhileItCanBePressed() {
        Fixture f;
        QPushButton* next = f.wizard->button(bkNext);
        auto drawnAsDefault = [next] { return next->isDefault(); };
        QVERIFY(drawnAsDefault());
        f.pages[0]->setButtonEnabled(bkNext, false);
        QVERIFY(!drawnAsDefault());
        f.pages[0]->setButtonEnabled(bkNext, true);
        QVERIFY(drawnAsDefault());
        // Page 1 is changed while page 0 is still active, so its set has to take effect when the
        // page is activated.
        f.pages[1]->setButtonEnabled(bkNext, false);
        f.wizard->setActivePage(f.pages[1]);
        QVERIFY(!drawnAsDefault());
        // Here Next is hidden, not disabled; either one must take the default frame away.
        f.pages[2]->setVisibleButtons({bkBack, bkCancel});
        f.wizard->setActivePage(f.pages[2]);
        QVERIFY(!drawnAsDefault());
        // Page 3 keeps its initial sets, so the default state must come back after two pages
        // without it.
        f.wizard->setActivePage(f.pages[3]);
        QVERIFY(drawnAsDefault());
    }

    void buttonBarPositions() {
        Fixture f;
        // With a width of 571, Back ends at 402 and Next starts one pixel on; Next ends at 478 and
        // Quit starts ten pixels on, ending 8 pixels short of the right edge. The page takes 329
        // of the 371 rows, which leaves 42 for the bar.
        QCOMPARE(f.wizard->button(bkBack)->geometry(), QRect(327, 339, 75, 25));
        QCOMPARE(f.wizard->button(bkNext)->geometry(), QRect(403, 339, 75, 25));
        QCOMPARE(f.wizard->button(bkCancel)->geometry(), QRect(488, 339, 75, 25));
        // Page 1 is not the active page here, so pages are laid out before they are first shown.
        QCOMPARE(f.pages[1]->geometry(), QRect(0, 0, 571, 329));
    }

    void defaultMovesSkipDisabledPages() {
        Fixture f;
        f.pages[1]->setEnabled(false);
        f.wizard->pressButton(bkNext);
        QCOMPARE(f.activeIndex(), 2);
        f.wizard->pressButton(bkBack);
        QCOMPARE(f.activeIndex(), 0);
        // Next on the last page has nowhere to go.
        f.wizard->setActivePage(f.pages[3]);
        f.wizard->pressButton(bkNext);
        QCOMPARE(f.activeIndex(), 3);
    }

    void pressOrderAndStop() {
        Fixture f;
        f.wizard->setActivePage(f.pages[1]);
        bool stopIt = true;
        // The lambda holds references to the locals, so they must outlive the presses. A failed
        // check inside it returns from the handler only, not from the test.
        f.pages[1]->OnNextButtonClick = [&](QObject* sender, bool& stop) {
            QCOMPARE(sender, f.wizard->button(bkNext));
            QVERIFY(!stop); // handlers start with Stop false
            f.log << QStringLiteral("next handler");
            stop = stopIt;
        };
        f.wizard->pressButton(bkNext);
        // The handler set Stop, so the default move from page 1 to page 2 did not happen; the
        // second press leaves Stop false and moves on.
        QCOMPARE(f.activeIndex(), 1);
        stopIt = false;
        f.wizard->pressButton(bkNext);
        QCOMPARE(f.activeIndex(), 2);
        QCOMPARE(f.log, QStringList({"next handler", "next handler"}));
        // Quit: its click runs and no page changes.
        f.wizard->pressButton(bkCancel);
        QCOMPARE(f.log.last(), QStringLiteral("cancel"));
        QCOMPARE(f.activeIndex(), 2);
    }

    void disabledOrHiddenButtonsCannotBePressed() {
        Fixture f;
        f.wizard->setActivePage(f.pages[1]);
        int calls = 0;
        f.pages[1]->OnNextButtonClick = [&](QObject*, bool&) { ++calls; };
        f.pages[1]->setButtonEnabled(bkNext, false);
        QVERIFY(!f.wizard->button(bkNext)->isEnabled());
        f.wizard->pressButton(bkNext);
        // Return must respect the disabled state just as pressButton does, so the count stays at
        // 0.
        QTest::keyClick(f.pages[1], Qt::Key_Return);
        QCOMPARE(calls, 0);
        QCOMPARE(f.activeIndex(), 1);
        // Next is enabled again so that the following press is refused for being hidden alone.
        f.pages[1]->setButtonEnabled(bkNext, true);
        QVERIFY(f.wizard->button(bkNext)->isEnabled());
        f.pages[1]->setVisibleButtons({bkBack, bkCancel});
        QVERIFY(!f.wizard->button(bkNext)->isVisible());
        f.wizard->pressButton(bkNext);
        QCOMPARE(calls, 0);
        // Finish is enabled but never shown.
        f.wizard->pressButton(bkLast);
        QCOMPARE(f.activeIndex(), 1);
    }

    void enterPressesNextAndEscPressesQuit() {
        Fixture f;
        auto* edit = new QLineEdit(f.pages[1]);
        edit->setGeometry(10, 80, 100, 20);
        f.wizard->setActivePage(f.pages[1]);
        // Without an active window, focusWidget() returns null and the focus check below would
        // fail.
        QApplication::setActiveWindow(&f.window);
        QCOMPARE(QApplication::focusWidget(), edit); // the page's first control takes the focus
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(f.activeIndex(), 2);
        // The edit's page is no longer active, so Escape goes to whichever widget holds the focus
        // now.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(f.log, QStringList({"cancel"}));
    }

    // The button bar's divider line along its top edge is seen on every page, the welcome page
    // included: a row of dark pixels, left of the buttons, where the bar meets the page.
    void barDividerOnEveryPage() {
        Fixture f;
        const int face = qGray(f.wizard->palette().color(QPalette::Button).rgb());
        for (WizardPage* page : f.pages) {
            f.wizard->setActivePage(page);
            const int barTop = page->geometry().bottom() + 1; // the pages end where the bar starts
            const QImage shot = f.wizard->grab().toImage();
            bool lineSeen = false;
            // Looks at three rows, 328 to 330 for a page 329 high, so the line may lie one pixel
            // either side of the boundary.
            for (int y = barTop - 1; y <= barTop + 1 && !lineSeen; ++y) {
                bool dark = true;
                // A row counts only if each pixel left of Back is over 40 grey levels darker than
                // the button face; the first lighter one ends the scan.
                for (int x = 0; x < f.wizard->button(bkBack)->x() && dark; ++x)
                    dark = qGray(shot.pixel(x, y)) < face - 40;
                lineSeen = dark;
            }
            QVERIFY2(lineSeen, qPrintable(page->objectName()));
        }
    }

    void escapingHandlerErrorEndsThePress() {
        Fixture f;
        f.wizard->setActivePage(f.pages[1]);
        f.pages[1]->OnNextButtonClick = [](QObject*, bool&) { throw std::runtime_error("boom"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.wizard->pressButton(bkNext));
        // The handler runs before the default move, so an exception leaves page 1 active.
        QCOMPARE(f.activeIndex(), 1);
    }
};

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstWizard)
#include "tst_wizard.moc"
