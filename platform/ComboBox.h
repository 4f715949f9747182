#pragma once
// A drop-down list that tells when it is about to open its list and when it is shown, so that a
// list read from the system can be filled in then rather than before.

#include <QComboBox>

namespace corvane {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        Q_EMIT dropDown();
        QComboBox::showPopup();
    }

Q_SIGNALS:
    // The list is about to open: its items may still change.
    void dropDown();
    // The box has become visible (its page was shown).
    void shown();

protected:
    void showEvent(QShowEvent* event) override {
        QComboBox::showEvent(event);
        Q_EMIT shown();
    }
};

} // namespace corvane
