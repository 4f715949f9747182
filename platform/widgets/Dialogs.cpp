/*
 * Asks a yes-or-no question in a modal box and returns whether Yes was chosen. The box is a
 * QMessageBox with buttons of its own, and a picture, if given, is worked into the layout Qt built
 * for it. Placement waits for the show event, because the size is not settled before.
 */
#include "platform/widgets/Dialogs.h"

#include "platform/widgets/Ui.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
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

bool confirm(const QString& question, QWidget* parent, BoxPlace place, const QImage& picture) {
    ScreenCentredBox box(QMessageBox::Question, QCoreApplication::translate("Corvane", "Confirm"),
                         question, QMessageBox::NoButton, parent);
    box.centred = place == BoxPlace::ScreenCentre;
    box.setObjectName(QStringLiteral("ConfirmBox"));
    // Keeps characters such as "<" in the question from being read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("Corvane", "&Yes"), QMessageBox::YesRole);
    QPushButton* no =
        box.addButton(QCoreApplication::translate("Corvane", "&No"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("No"));
    box.setDefaultButton(yes);
    // Escape or closing the box counts as No, so confirm returns false.
    box.setEscapeButton(no);
    if (!picture.isNull()) {
        // Under the question, in the column of its text, above the buttons.
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        auto* label = new QLabel(&box);
        label->setObjectName(QStringLiteral("ConfirmPicture"));
        label->setPixmap(QPixmap::fromImage(picture));
        label->setAlignment(Qt::AlignCenter);
        if (grid) {
            // The buttons sit in the last row; the picture goes into a row of its own before them.
            QLayoutItem* buttons = nullptr;
            int row = 0, column = 0, rows = 0, columns = 0;
            for (int i = 0; i < grid->count(); ++i) {
                if (qobject_cast<QDialogButtonBox*>(grid->itemAt(i)->widget())) {
                    grid->getItemPosition(i, &row, &column, &rows, &columns);
                    // takeAt hands the item over without deleting it, and addItem below gives it
                    // back to the grid. Its position must be read first, while the index still
                    // refers to it.
                    buttons = grid->takeAt(i);
                    break;
                }
            }
            // With the buttons in row 2, the picture takes row 2 and the buttons move to row 3.
            // Without a button box, the picture goes below the last row.
            const int at = buttons ? row : grid->rowCount();
            grid->addWidget(label, at, 1, 1, grid->columnCount() - 1, Qt::AlignCenter);
            if (buttons)
                grid->addItem(buttons, at + 1, column, rows, columns);
        }
    }
    box.exec();
    // The buttons are compared because exec() returns no standard button value for ones added with
    // a role.
    return box.clickedButton() == yes;
}

} // namespace corvane
