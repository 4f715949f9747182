#pragma once
// A drop-down list that tells when it is about to open its list and when it is shown, so that a
// list read from the system can be filled in then rather than before.

#include <QAbstractItemView>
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

    // When the list is open, lays it out again for the items the box holds now: an open list
    // keeps the size and place it was given for the items it had when it opened.
    void refitPopup() {
        if (view()->isVisible())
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
