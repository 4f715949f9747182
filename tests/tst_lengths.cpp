// Lengths in inches and centimetres: the conversion, and the custom width and height switching
// units on the print-options page.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "print/Lengths.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace corvane;

// Checks length conversion at two levels: the bare arithmetic and whole-number rounding are called
// directly, and the unit boxes are driven through a real window as a user would drive them. The
// window is built once and shared, so a test that uses it first puts the text, the marker and the
// box into a known state with setField, then picks a unit with choose. Units are numbers
// throughout, 0 for inches and 1 for centimetres, both as the field's Tag and as the index in the
// box.
class TstLengths : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> window;

    // The user picks an item of a unit box.
    static void choose(QComboBox* box, int index) {
        // QComboBox sends activated for a user's pick but not for setCurrentIndex, so the signal
        // is emitted by hand. The index is set first, because a user's pick has already changed it
        // when the signal arrives.
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // A field showing text with its unit box and marker on the given unit.
    static void setField(SpinEdit* field, QComboBox* box, const QString& text, int unit) {
        // The text goes straight into the line edit inside the field, so a case can start from
        // text that is no number, such as "abc".
        field->findChild<QLineEdit*>()->setText(text);
        field->Tag = unit;
        // No activated is sent here, so the starting state is laid down without asking for a
        // conversion.
        box->setCurrentIndex(unit);
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        window = std::make_unique<TFMain>();
    }
    void cleanupTestCase() { window.reset(); }

    void convertLength_data();
    void convertLength();
    void roundHalfEvenGoesToEven();
    void changeOfUnit_data();
    void changeOfUnit();
    void roundTripsLoseWhatLimitsAndRoundingTook();
    void widthAndHeightAreIndependent();
    void startsInInches();
};

void TstLengths::convertLength_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("expected");
    // By way of metres, in two double steps: 2.54 cm is not exactly one inch.
    QTest::newRow("2.54 cm") << 2.54 << 1 << 0 << 1.0000000000000002;
    QTest::newRow("8 in") << 8.0 << 0 << 1 << 20.32;
    QTest::newRow("1 in") << 1.0 << 0 << 1 << 2.54;
    // Not 5 / 2.54 = 1.968503937007874: the metres are rounded first.
    QTest::newRow("5 cm") << 5.0 << 1 << 0 << 1.9685039370078743;
    // 63.5 is exact in binary, so this result is a true tie for a later rounding to a whole
    // number.
    QTest::newRow("25 in, a half") << 25.0 << 0 << 1 << 63.5;
    // On paper 175 x 2.54 is 444.5, but the result is one double below it, so it is no tie and the
    // nearest whole number is 444.
    QTest::newRow("175 in, just below a half") << 175.0 << 0 << 1 << 444.49999999999994;
}

void TstLengths::convertLength() {
    QFETCH(double, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a small tolerance and would accept a neighbouring value, hence the
    // plain == below. 17 digits are enough to tell any two doubles apart in the failure message.
    const double got = ConvertLength(value, unitOfMarker(from), unitOfMarker(to));
    // Exact equality: the two roundings to double decide the last bit.
    QVERIFY2(got == expected, qPrintable(QString::number(got, 'g', 17)));
}

// The halves here are exact in binary, so they are real ties: 112.5 goes down to 112 and 37.5 up
// to 38, the even neighbour each time. 2362.2 is an ordinary rounding, and 1e12, too large for an
// int, is held at INT_MAX.
void TstLengths::roundHalfEvenGoesToEven() {
    QCOMPARE(roundHalfEven(112.5L), 112);
    QCOMPARE(roundHalfEven(37.5L), 38);
    QCOMPARE(roundHalfEven(-2.5L), -2);
    QCOMPARE(roundHalfEven(2362.2L), 2362);
    QCOMPARE(roundHalfEven(1e12L), INT_MAX);
}

void TstLengths::changeOfUnit_data() {
    QTest::addColumn<bool>("height"); // which dimension: width (ComboBox2) or height (ComboBox3)
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedMarker");
    QTest::newRow("1 in to cms") << false << "1.000" << 0 << 1 << "2.540" << 1;
    QTest::newRow("2.54 cms to inches") << true << "2.540" << 1 << 0 << "1.000" << 0;
    QTest::newRow("4 in to cms") << false << "4.000" << 0 << 1 << "10.160" << 1;
    QTest::newRow("2.5 in to cms") << true << "2.500" << 0 << 1 << "6.350" << 1;
    QTest::newRow("5 cms to inches") << false << "5.000" << 1 << 0 << "1.969" << 0;
    // The conversion starts from the three decimals shown: 1.969 x 2.54 = 5.00126, so the 5 cms of
    // the row above do not come back.
    QTest::newRow("1.969 in back to cms") << true << "1.969" << 0 << 1 << "5.001" << 1;
    QTest::newRow("1 cm to inches") << false << "1.000" << 1 << 0 << "0.394" << 0;
    QTest::newRow("12.7 cms to inches") << true << "12.700" << 1 << 0 << "5.000" << 0;
    QTest::newRow("100 cms to inches") << false << "100.000" << 1 << 0 << "39.370" << 0;
    // 99.9998 rounds up to the maximum.
    QTest::newRow("39.37 in to cms") << true << "39.370" << 0 << 1 << "100.000" << 1;
    // 127 lies above the maximum: limited first, then shown.
    QTest::newRow("50 in to cms") << false << "50.000" << 0 << 1 << "100.000" << 1;
    // 0.039 lies below the minimum.
    QTest::newRow("0.1 cm to inches") << true << "0.100" << 1 << 0 << "0.100" << 0;
    QTest::newRow("0.254 cm to inches") << false << "0.254" << 1 << 0 << "0.100" << 0;
    QTest::newRow("0.1 in to cms") << true << "0.100" << 0 << 1 << "0.254" << 1;
    // Text that is no number reads as the minimum, and that is what is converted.
    QTest::newRow("no number to cms") << false << "abc" << 0 << 1 << "0.254" << 1;
    // A combo box sends activated even when the current item is picked again; the number must then
    // stay, not become 7.620.
    QTest::newRow("inches while in inches") << false << "3.000" << 0 << 0 << "3.000" << 0;
    QTest::newRow("cms while in cms") << true << "7.000" << 1 << 1 << "7.000" << 1;
}

void TstLengths::changeOfUnit() {
    QFETCH(bool, height);
    QFETCH(QString, shown);
    QFETCH(int, marker);
    QFETCH(int, chosen);
    QFETCH(QString, expected);
    QFETCH(int, expectedMarker);
    SpinEdit* field = height ? window->JvSpinEdit6 : window->JvSpinEdit5;
    QComboBox* box = height ? window->ComboBox3 : window->ComboBox2;
    setField(field, box, shown, marker);
    choose(box, chosen);
    QCOMPARE(field->text(), expected);
    QCOMPARE(field->Tag, expectedMarker);
    QCOMPARE(box->currentIndex(), expectedMarker);
}

// Three trips there and back: 5 cms returns as 5.001 through rounding, 50 inches as 39.370 because
// 127 was cut to 100 on the way, and 1 inch unchanged because 2.540 is exact at three decimals.
void TstLengths::roundTripsLoseWhatLimitsAndRoundingTook() {
    SpinEdit* field = window->JvSpinEdit5;
    QComboBox* box = window->ComboBox2;
    setField(field, box, QStringLiteral("5.000"), 1);
    choose(box, 0);
    choose(box, 1);
    QCOMPARE(field->text(), QStringLiteral("5.001"));
    setField(field, box, QStringLiteral("50.000"), 0);
    choose(box, 1);
    choose(box, 0);
    QCOMPARE(field->text(), QStringLiteral("39.370"));
    setField(field, box, QStringLiteral("1.000"), 0);
    choose(box, 1);
    choose(box, 0);
    QCOMPARE(field->text(), QStringLiteral("1.000"));
    QCOMPARE(field->Tag, 0);
}

void TstLengths::widthAndHeightAreIndependent() {
    setField(window->JvSpinEdit5, window->ComboBox2, QStringLiteral("4.000"), 0);
    setField(window->JvSpinEdit6, window->ComboBox3, QStringLiteral("6.000"), 0);
    choose(window->ComboBox2, 1);
    QCOMPARE(window->JvSpinEdit5->text(), QStringLiteral("10.160"));
    QCOMPARE(window->JvSpinEdit5->Tag, 1);
    QCOMPARE(window->JvSpinEdit6->text(), QStringLiteral("6.000"));
    QCOMPARE(window->JvSpinEdit6->Tag, 0);
    QCOMPARE(window->ComboBox3->currentIndex(), 0);
    // Switching the height must not convert the width again: it stays at 10.160 while 6 x 2.54
    // gives 15.240.
    choose(window->ComboBox3, 1);
    QCOMPARE(window->JvSpinEdit6->text(), QStringLiteral("15.240"));
    QCOMPARE(window->JvSpinEdit5->text(), QStringLiteral("10.160"));
}

// Needs a window of its own, since the shared one may carry text and units left by earlier tests.
void TstLengths::startsInInches() {
    TFMain fresh;
    for (SpinEdit* field : {fresh.JvSpinEdit5, fresh.JvSpinEdit6}) {
        QCOMPARE(field->text(), QStringLiteral("1.000"));
        QCOMPARE(field->Tag, 0);
    }
    for (QComboBox* box : {fresh.ComboBox2, fresh.ComboBox3}) {
        QCOMPARE(box->currentIndex(), 0);
        // The order of the items matters: the index doubles as the unit marker, so swapping them
        // would swap the units.
        QCOMPARE(box->itemText(0), QStringLiteral("inches"));
        QCOMPARE(box->itemText(1), QStringLiteral("cms"));
    }
}

QTEST_MAIN(TstLengths)
#include "tst_lengths.moc"
