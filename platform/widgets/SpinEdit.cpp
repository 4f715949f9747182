/*
 * The number lives only as the text of the line edit: value() parses and limits that text at each
 * call, and setValue() limits a number, formats it and writes it back. Typing goes through
 * onTextEdited(), which rewrites only a number above the maximum. Stepping, finishing the edit and
 * changing the range or the decimals go through setValue(), which puts the text in its settled
 * form. When that changes the text, an accessibility event and then valueChanged() follow.
 */
#include "platform/widgets/SpinEdit.h"

#include <QAccessible>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace corvane {

QString formatFixed(double value, int decimals) {
    if (!std::isfinite(value))
        value = 0;
    // The decimal form with 18 significant digits: d.ddddddddddddddddde±x.
    char buf[64];
    // 2.0625 is written as 2.06250000000000000e+00. Reading from p + 2 steps over the first digit
    // and a one-byte decimal point.
    std::snprintf(buf, sizeof buf, "%.17e", value);
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits;
    digits += p[0];
    const char* q = p + 2;
    while (*q >= '0' && *q <= '9')
        digits += *q++;
    const int exponent = std::atoi(q + 1); // after 'e'
    // digits[k] has the place value 10^(exponent - k). Keep those down to 10^-decimals.
    const int keep = exponent + 1 + decimals; // how many leading digits are kept
    // With 3 decimals 2.0625 has exponent 0 and keep 4: "2062" is kept, and the next digit, 5,
    // rounds it up to 2063 units of 0.001.
    std::string kept;
    bool roundUp = false;
    if (keep <= 0) {
        // With keep at 0 the first digit lies just below the last decimal: 0.05 with one decimal
        // rounds up to 0.1. With keep below 0 the number is under a tenth of a unit and gives 0.
        roundUp = keep == 0 && digits[0] >= '5';
    } else if (keep >= int(digits.size())) {
        kept = digits + std::string(size_t(keep - int(digits.size())), '0');
    } else {
        kept = digits.substr(0, size_t(keep));
        roundUp = digits[size_t(keep)] >= '5';
    }
    // The kept digits as an integer count of 10^-decimals units.
    std::string units = kept.empty() ? std::string("0") : kept;
    if (roundUp) {
        // The carry runs leftward through nines: 9.99 with one decimal keeps "99", which turns to
        // "00" and gains a leading 1, giving 10.0.
        int i = int(units.size()) - 1;
        while (i >= 0 && units[size_t(i)] == '9')
            units[size_t(i--)] = '0';
        if (i < 0)
            units.insert(units.begin(), '1');
        else
            ++units[size_t(i)];
    }
    if (int(units.size()) <= decimals)
        units.insert(units.begin(), size_t(decimals + 1 - int(units.size())), '0');
    std::string whole = units.substr(0, units.size() - size_t(decimals));
    std::string frac = units.substr(units.size() - size_t(decimals));
    const size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    // A number that rounds to nothing loses its sign: -0.04 with one decimal gives 0.0, not -0.0.
    const bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero ? "-" : "") + whole;
    if (decimals > 0)
        out += "." + frac;
    return QString::fromStdString(out);
}

double parseNumber(const QString& text, bool* ok) {
    const QLocale locale;
    QString t = text.trimmed();
    const QString group = locale.groupSeparator();
    // Where both separators are the same character, removing it would take the decimal point out
    // as well.
    if (!group.isEmpty() && group != locale.decimalPoint())
        t.remove(group);
    bool good = false;
    double v = locale.toDouble(t, &good);
    if (!good)
        v = QLocale::c().toDouble(t, &good);
    if (!good || !std::isfinite(v)) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (ok)
        *ok = true;
    return v;
}

SpinEdit::SpinEdit(ValueType type, QWidget* parent) : QAbstractSpinBox(parent), type_(type) {
    setKeyboardTracking(true);
    setAccelerated(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { onTextEdited(); });
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { setValue(value()); });
    // Gives the empty field its first text, since value() has nothing but the text to read.
    setValue(0);
}

// minValue must not exceed maxValue, as std::clamp requires. Both limits are set before value()
// reads the text, so the number shown moves into the new range.
void SpinEdit::setRange(double minValue, double maxValue) {
    min_ = minValue;
    max_ = maxValue;
    setValue(value());
}

// The number is read back from the rounded text, so dropped digits do not return: 1.25 cut to one
// decimal shows 1.3, and then 1.30 with two.
void SpinEdit::setDecimal(int decimals) {
    decimals_ = type_ == vtFloat ? decimals : 0;
    setValue(value());
}

QString SpinEdit::display(double v) const {
    QString text = type_ == vtFloat ? formatFixed(v, decimals_)
                                    : QString::number(static_cast<long long>(std::llround(v)));
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

double SpinEdit::value() const {
    bool ok = false;
    double v = parseNumber(text(), &ok);
    if (!ok)
        return min_;
    // In the default rounding mode a half goes to the even number: 2.5 typed into a whole-number
    // field reads as 2, and 3.5 as 4.
    if (type_ == vtInteger)
        v = std::nearbyint(v);
    return std::clamp(v, min_, max_);
}

int SpinEdit::asInteger() const {
    return static_cast<int>(std::llround(value()));
}

void SpinEdit::setValue(double v) {
    if (!std::isfinite(v))
        v = min_;
    v = std::clamp(v, min_, max_);
    const QString shown = display(v);
    // Comparing texts keeps a call silent when nothing visible changes, and ends the round when a
    // listener sets the same value again.
    if (shown == text())
        return;
    updating_ = true;
    lineEdit()->setText(shown);
    updating_ = false;
    // Comes after the text is written, because the event and the listeners get their number from
    // value(), which reads that text.
    announceValue();
    Q_EMIT valueChanged();
}

void SpinEdit::announceValue() {
    QAccessibleValueChangeEvent event(this, value());
    QAccessible::updateAccessibility(&event);
}

void SpinEdit::stepBy(int steps) {
    setValue(value() + steps * increment_);
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    StepEnabled e = StepNone;
    const double v = value();
    if (v < max_)
        e |= StepUpEnabled;
    if (v > min_)
        e |= StepDownEnabled;
    return e;
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    // Settles the text before the base class handles the event, so that listeners to
    // editingFinished find the final text.
    setValue(value());
    QAbstractSpinBox::focusOutEvent(event);
}

QValidator::State SpinEdit::validate(QString& input, int&) const {
    // Anything can be typed; the field settles its number when it loses the focus.
    Q_UNUSED(input);
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString& input) const {
    input = display(value());
}

void SpinEdit::onTextEdited() {
    if (updating_)
        return;
    // A number above the maximum cannot come back into range by typing more digits, so it is
    // cut at once; one below the minimum may still be on its way ("0" of "0.5") and is settled
    // when the field loses the focus. Reading the value limits it either way.
    bool ok = false;
    const double v = parseNumber(text(), &ok);
    if (ok && v > max_) {
        setValue(max_);
    } else {
        // The text stays as typed while value() is already limited: with a minimum of 10, a typed
        // 5 stays in the field but reads as 10.
        announceValue();
        Q_EMIT valueChanged();
    }
}

} // namespace corvane
