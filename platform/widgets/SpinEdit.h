#pragma once
// A spin edit: a text field with up and down arrows for a whole or a decimal number that always
// reads as a value within its minimum and maximum.

#include <QAbstractSpinBox>
#include <QString>

namespace corvane {

// Fixed notation with exactly `decimals` decimals, without thousands separators, using '.' as the
// decimal point. The number is rounded to the nearest; a half rounds away from zero, judged on
// the number's decimal form with 18 significant digits (1.0005, whose double lies just below
// the half, gives 1.000; 2.0625, exactly a half, gives 2.063).
QString formatFixed(double value, int decimals);

// The number a field's text stands for, in the given locale's notation with its thousands
// separators ignored. ok is false when the text is no number.
double parseNumber(const QString& text, bool* ok);

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    // Read under these names by Qt's accessibility of spin boxes (its value interface), as they
    // are for Qt's own spin boxes: a screen reader reads the number the field shows.
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double minimum READ minValue)
    Q_PROPERTY(double maximum READ maxValue)
    Q_PROPERTY(double stepSize READ increment)
public:
    enum ValueType { vtInteger, vtFloat };

    explicit SpinEdit(ValueType type, QWidget* parent = nullptr);

    ValueType valueType() const { return type_; }
    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    int decimal() const { return decimals_; }
    double increment() const { return increment_; }
    void setRange(double minValue, double maxValue);
    void setDecimal(int decimals);

    // The number the field shows, limited to the range; text that is no number reads as the
    // minimum.
    double value() const;
    int asInteger() const;
    // Limits the number to the range, then shows it (rounded, for decimal fields).
    void setValue(double value);

    void stepBy(int steps) override;
    // The text field itself, for typing into it.
    QLineEdit* edit() const { return lineEdit(); }

    // A number the program keeps with the field; the custom dimensions keep their unit in it.
    int Tag = 0;

Q_SIGNALS:
    void valueChanged();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    QString display(double value) const;
    void onTextEdited();
    // Tells assistive technology the number the field now shows.
    void announceValue();

    ValueType type_;
    double min_ = 0;
    double max_ = 100;
    int decimals_ = 0;
    double increment_ = 1;
    bool updating_ = false;
};

} // namespace corvane
