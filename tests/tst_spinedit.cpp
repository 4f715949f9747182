// Spin edits: limits, typed values, arrows, and the decimal field's limit-then-round display.

#include "platform/widgets/SpinEdit.h"

#include <QLineEdit>
#include <QTest>

using namespace corvane;

// Checks the numeric entry widget and the fixed-decimal formatter by comparing displayed text and
// read-back value separately, since the two can differ while a user is typing. Qt Test pairs each
// slot with the slot of the same name ending in _data and runs it once per row. Each run builds
// its own widget, so no state passes between rows. Decimal fields get their decimals and range
// before any value or text.
class TstSpinEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatFixed_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 1.0 << 3 << "1.000";
        QTest::newRow("round down") << 1.9685039370078738 << 3 << "1.969";
        // The nearest double to 1.0005 lies slightly below it, so the stored value rounds down.
        QTest::newRow("double just below the half") << 1.0005 << 3 << "1.000";
        // 2.0625 is exact in binary, a true tie: rounding half to even would give 2.062.
        QTest::newRow("half away from zero") << 2.0625 << 3 << "2.063";
        QTest::newRow("negative half away from zero") << -2.0625 << 3 << "-2.063";
        QTest::newRow("just under half") << 0.12349999 << 3 << "0.123";
        QTest::newRow("carry into whole") << 99.9998 << 3 << "100.000";
        QTest::newRow("cm of 39.37 in") << 99.99979999999999 << 3 << "100.000";
        QTest::newRow("tiny") << 0.0004 << 3 << "0.000";
        QTest::newRow("tiny half") << 0.0005 << 3 << "0.001";
        // The minus sign must go once every shown digit is zero.
        QTest::newRow("negative rounds to zero") << -0.0001 << 3 << "0.000";
        QTest::newRow("large") << 123456789.0 << 3 << "123456789.000";
        QTest::newRow("no decimals") << 2.5 << 0 << "3";
        QTest::newRow("2.54 cm in inches") << 1.0000000000000002 << 3 << "1.000";
    }
    void formatFixed() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        // Qualified because this slot has the same name and would hide the namespace's function.
        QCOMPARE(corvane::formatFixed(value, decimals), shown);
    }

    void decimalFieldLimitsThenRounds_data() {
        QTest::addColumn<double>("set");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("read");
        QTest::newRow("in range") << 2.54 << "2.540" << 2.54;
        QTest::newRow("below the minimum") << 0.0393700787 << "0.100" << 0.1;
        QTest::newRow("above the maximum") << 127.0 << "100.000" << 100.0;
        QTest::newRow("rounds up to the maximum") << 99.9998 << "100.000" << 100.0;
        // Reading back gives the rounded 5.001, not the 5.0007 that was set.
        QTest::newRow("three decimals") << 5.0007 << "5.001" << 5.001;
    }
    void decimalFieldLimitsThenRounds() {
        QFETCH(double, set);
        QFETCH(QString, shown);
        QFETCH(double, read);
        SpinEdit e(SpinEdit::vtFloat);
        e.setDecimal(3);
        e.setRange(0.1, 100);
        e.setValue(set);
        QCOMPARE(e.text(), shown);
        QCOMPARE(e.value(), read);
    }

    void typedTextIsReadWithinLimits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("read");
        QTest::newRow("number") << "12.5" << 12.5;
        QTest::newRow("no number reads as the minimum") << "abc" << 0.1;
        QTest::newRow("empty") << "" << 0.1;
        QTest::newRow("below") << "0.01" << 0.1;
        // Without its comma the text is 1000, which the range then cuts to 100.
        QTest::newRow("thousands separator ignored") << "1,000" << 100.0;
    }
    void typedTextIsReadWithinLimits() {
        QFETCH(QString, typed);
        QFETCH(double, read);
        SpinEdit e(SpinEdit::vtFloat);
        e.setDecimal(3);
        e.setRange(0.1, 100);
        e.edit()->setText(typed);
        QCOMPARE(e.value(), read);
    }

    void typingAboveTheMaximumIsCutAtOnceAndFocusOutSettles() {
        // Declared before its child e, so e is destroyed first; the other way round, the parent
        // would delete an object on the stack.
        QWidget w;
        SpinEdit e(SpinEdit::vtFloat, &w);
        e.setDecimal(3);
        e.setRange(0.1, 100);
        e.setValue(1);
        w.show();
        e.edit()->selectAll();
        QTest::keyClicks(e.edit(), QStringLiteral("500"));
        QCOMPARE(e.text(), QStringLiteral("100.000"));
        e.edit()->selectAll();
        QTest::keyClicks(e.edit(), QStringLiteral("0"));
        QCOMPARE(e.text(), QStringLiteral("0")); // may still become 0.5
        QCOMPARE(e.value(), 0.1);
        // Emitted by hand, so the test does not depend on real focus changes, which vary with the
        // window system.
        Q_EMIT e.editingFinished();
        QCOMPARE(e.text(), QStringLiteral("0.100"));
    }

    void arrowsStepByOneWithinLimits() {
        SpinEdit whole(SpinEdit::vtInteger);
        whole.setRange(1, 100);
        whole.setValue(4);
        whole.stepBy(1);
        QCOMPARE(whole.asInteger(), 5);
        QCOMPARE(whole.text(), QStringLiteral("5"));
        whole.setValue(100);
        whole.stepBy(1);
        QCOMPARE(whole.asInteger(), 100);
        whole.setValue(1);
        whole.stepBy(-1);
        QCOMPARE(whole.asInteger(), 1);
        // Setting a value from code is limited as well, not just stepping.
        whole.setValue(250);
        QCOMPARE(whole.asInteger(), 100);

        SpinEdit dec(SpinEdit::vtFloat);
        dec.setDecimal(3);
        dec.setRange(0.1, 100);
        dec.setValue(1);
        // 1 - 1 = 0 falls below the range and becomes 0.1; the next step up starts from there,
        // giving 1.100 and not 1.000.
        dec.stepBy(-1);
        QCOMPARE(dec.text(), QStringLiteral("0.100"));
        dec.stepBy(1);
        QCOMPARE(dec.text(), QStringLiteral("1.100"));
        QVERIFY(dec.Tag == 0);
    }
};

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(TstSpinEdit)
#include "tst_spinedit.moc"
