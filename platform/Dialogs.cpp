/*
 * Asks a modal yes-or-no question: confirm builds the box, runs it until it is closed, and reports
 * whether Yes was the button that ended it.
 */
#include "platform/Dialogs.h"

#include "platform/Ui.h"

#include <QMessageBox>
#include <QPushButton>

namespace corvane {

namespace {

// A message box that, once it has its size, centres itself on the screen.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool centred = false;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (centred)
            centreOnScreen(this);
    }
};

} // namespace

bool confirm(const QString& question, QWidget* parent, BoxPlace place) {
    ScreenCentredBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                         QMessageBox::NoButton, parent);
    // Set before exec, because showEvent reads it while the box is being shown.
    box.centred = place == BoxPlace::ScreenCentre;
    box.setObjectName(QStringLiteral("ConfirmBox"));
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("No"));
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // The button itself is compared because exec's return value does not name a button added with
    // its own text; Escape yields no, hence false.
    return box.clickedButton() == yes;
}

} // namespace corvane
