// The confirmation box, the error report with its full-stop rule, and the cursor guard.

#include "app/Application.h"
#include "platform/Errors.h"
#include "platform/widgets/Cursor.h"
#include "platform/widgets/Dialogs.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <memory>
#include <new>

using namespace corvane;
using namespace corvane::test;

// Checks what the user sees when work fails, is confirmed or takes long: message boxes and the
// override cursor. The box tests first arrange an answer, then make the call that opens the modal
// box, and afterwards compare what was recorded in a BoxSeen. The order matters, because the modal
// call returns only once something has closed the box. The cursor tests read both screenCursor()
// and Qt's application-wide override cursor stack, so each must leave that stack empty for the
// next.
class TstDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initApplication(); }

    // The rows fit one rule: a full stop is added when the last character's code is greater than
    // that of the full stop (0x2E). So "3" (0x33) gets one, while "!" (0x21) and ")" (0x29) do
    // not.
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Bitmap image is not valid"
                                << "Bitmap image is not valid.";
        QTest::newRow("full stop") << "Printing in progress."
                                   << "Printing in progress.";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("closing parenthesis") << "List index out of bounds (-1)"
                                             << "List index out of bounds (-1)";
        QTest::newRow("digit") << "JPEG error #53"
                               << "JPEG error #53.";
        // The slash is 0x2F, one above the full stop, so even this punctuation mark gets one; the
        // comma in the next row is 0x2C and does not.
        QTest::newRow("slash sorts after the full stop") << "a/b/"
                                                         << "a/b/.";
        QTest::newRow("comma sorts before it") << "a,"
                                               << "a,";
        // There is no last character to compare, so the text must stay empty rather than become a
        // lone full stop.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("quote") << "Cannot open file \"x\""
                               << "Cannot open file \"x\"";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorReportText(message), shown);
    }

    void errorReportBox() {
        BoxSeen seen;
        // The seen record is declared before the answer, so it is destroyed after it and stays
        // valid while the answer may still write to it.
        const auto answer = answerBox(QStringLiteral("OK"), &seen);
        guarded([] { throw Error(QStringLiteral("Printer selected is not valid")); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Corvane"));
        QCOMPARE(seen.text, QStringLiteral("Printer selected is not valid."));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    }

    void outOfMemoryIsReportedToo() {
        BoxSeen seen;
        const auto answer = answerBox(QStringLiteral("OK"), &seen);
        // bad_alloc is not an Error and carries no message for the user, so the expected text is a
        // fixed one.
        guarded([] { throw std::bad_alloc(); });
        QCOMPARE(seen.text, QStringLiteral("Out of memory."));
    }

    void confirmAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << "&Yes" << true;
        QTest::newRow("No") << "&No" << false;
        // Not a button's text but a way of leaving the box; this row and the next must both count
        // as No.
        QTest::newRow("Escape") << "<Esc>" << false;
        QTest::newRow("closed by its title bar") << "<Close>" << false;
    }
    void confirmAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, yes);
        BoxSeen seen;
        const auto answering = answerBox(answer, &seen);
        QCOMPARE(confirm(QStringLiteral("Do you want to quit ?")), yes);
        QCOMPARE(seen.title, QStringLiteral("Confirm"));
        QCOMPARE(seen.text, QStringLiteral("Do you want to quit ?"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, QStringList({"&Yes", "&No"}));
        QCOMPARE(seen.defaultButton, QStringLiteral("&Yes"));
        QCOMPARE(seen.escapeButton, QStringLiteral("&No"));
    }

    void enterAnswersYes() {
        // The key goes to the box itself, not to a button, so the Yes comes from the default
        // button that confirmAnswers checks.
        const auto answer = whenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        QVERIFY(confirm(QStringLiteral("Sure ?")));
    }

    void cursorGuardRestoresOnEveryWayOut() {
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        try {
            CursorGuard guard;
            QCOMPARE(screenCursor(), ScreenCursor::HourGlass);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            // Leaves the block by an exception, so only the guard's destructor, run while the
            // stack unwinds, can restore the cursor.
            throw Error(QStringLiteral("x"));
        } catch (const Error&) {
        }
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        QVERIFY(!QApplication::overrideCursor());
        // Each guard's hourglass is its own: the inner one's end leaves the outer one's up.
        {
            CursorGuard outer;
            { CursorGuard inner; }
            QCOMPARE(screenCursor(), ScreenCursor::HourGlass);
            // Ended in another order than they began.
            auto second = std::make_unique<CursorGuard>();
            auto third = std::make_unique<CursorGuard>();
            // The older of the two ends first, so the guards are not undone in stack order; third
            // and outer still hold the hourglass.
            second.reset();
            QCOMPARE(screenCursor(), ScreenCursor::HourGlass);
            third.reset();
            QCOMPARE(screenCursor(), ScreenCursor::HourGlass);
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    // A cursor of another's (a drag's, set before the hourglass or while it showed) stays when the
    // last guard goes, and so does the order of the others.
    void lastGuardTakesOnlyItsOwnCursor_data() {
        QTest::addColumn<bool>("dragFirst");
        QTest::newRow("drag begun before the work") << true;
        QTest::newRow("drag begun during the work") << false;
    }
    // With dragFirst false, the stack grows as work's hourglass, closed hand, drag copy, then
    // more's hourglass. The scope's end destroys more first and then work, whose cursor by then
    // lies beneath the other two. Simply popping the top would remove the drag cursor instead.
    void lastGuardTakesOnlyItsOwnCursor() {
        QFETCH(bool, dragFirst);
        if (dragFirst)
            QApplication::setOverrideCursor(QCursor(Qt::DragCopyCursor));
        {
            CursorGuard work;
            if (dragFirst) {
                QCOMPARE(screenCursor(), ScreenCursor::HourGlass);
            } else {
                QApplication::setOverrideCursor(QCursor(Qt::ClosedHandCursor));
                QApplication::setOverrideCursor(QCursor(Qt::DragCopyCursor));
            }
            CursorGuard more;
        }
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
        // Default is expected although the drag cursor is still up: screenCursor() must not take
        // another's override cursor for the hourglass.
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        // Popped by hand to reveal what lies beneath: the closed hand in the second row, nothing
        // in the first.
        QApplication::restoreOverrideCursor();
        if (!dragFirst) {
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
            QApplication::restoreOverrideCursor();
        }
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
