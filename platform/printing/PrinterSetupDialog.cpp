#include "platform/printing/PrinterSetupDialog.h"

#include "platform/Errors.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace corvane {

namespace {

// A label for a control, its mnemonic taking the focus there.
QLabel* labelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

// OK and Cancel, OK the default.
QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The printer's properties: its paper with the margins the printer cannot print on, the
// orientation and the printer's own options, all from what was read before the dialog opened.
class PropertiesWindow : public QDialog {
public:
    PropertiesWindow(const PrinterDescription& description, SetupChoice choice, QWidget* parent)
        : QDialog(parent), description_(description), choice_(std::move(choice)) {
        setObjectName(QStringLiteral("PrinterPropertiesDialog"));
        setWindowTitle(QCoreApplication::translate("Corvane", "Printer Properties"));
        auto* layout = new QVBoxLayout(this);

        auto* paperBox = new QGroupBox(QCoreApplication::translate("Corvane", "Paper"), this);
        auto* paperGrid = new QGridLayout(paperBox);
        sizes_ = new QComboBox(paperBox);
        sizes_->setObjectName(QStringLiteral("pageSizeCombo"));
        paperGrid->addWidget(labelFor(QCoreApplication::translate("Corvane", "Si&ze:"), sizes_), 0,
                             0);
        paperGrid->addWidget(sizes_, 0, 1, 1, 3);
        const char* marginNames[4][2] = {{"leftMargin", QT_TRANSLATE_NOOP("Corvane", "Left:")},
                                         {"topMargin", QT_TRANSLATE_NOOP("Corvane", "Top:")},
                                         {"rightMargin", QT_TRANSLATE_NOOP("Corvane", "Right:")},
                                         {"bottomMargin", QT_TRANSLATE_NOOP("Corvane", "Bottom:")}};
        for (int i = 0; i < 4; ++i) {
            auto* box = new QDoubleSpinBox(paperBox);
            box->setObjectName(QString::fromLatin1(marginNames[i][0]));
            box->setReadOnly(true);
            box->setButtonSymbols(QAbstractSpinBox::NoButtons);
            box->setDecimals(2);
            box->setRange(0, 10000);
            box->setSuffix(QStringLiteral(" mm"));
            paperGrid->addWidget(
                labelFor(QCoreApplication::translate("Corvane", marginNames[i][1]), box), 1 + i / 2,
                (i % 2) * 2);
            paperGrid->addWidget(box, 1 + i / 2, (i % 2) * 2 + 1);
            margins_[i] = box;
        }
        layout->addWidget(paperBox);

        auto* orientationBox =
            new QGroupBox(QCoreApplication::translate("Corvane", "Orientation"), this);
        auto* orientationRow = new QHBoxLayout(orientationBox);
        portrait_ =
            new QRadioButton(QCoreApplication::translate("Corvane", "&Portrait"), orientationBox);
        portrait_->setObjectName(QStringLiteral("portrait"));
        landscape_ =
            new QRadioButton(QCoreApplication::translate("Corvane", "&Landscape"), orientationBox);
        landscape_->setObjectName(QStringLiteral("landscape"));
        orientationRow->addWidget(portrait_);
        orientationRow->addWidget(landscape_);
        (choice_.orientation == Orientation::Landscape ? landscape_ : portrait_)->setChecked(true);
        layout->addWidget(orientationBox);

        if (!description_.options.isEmpty()) {
            auto* optionsBox =
                new QGroupBox(QCoreApplication::translate("Corvane", "Printer options"), this);
            auto* form = new QFormLayout(optionsBox);
            for (const PrinterOption& option : description_.options) {
                auto* box = new QComboBox(optionsBox);
                box->setObjectName(option.keyword);
                box->addItems(option.texts);
                box->setCurrentIndex(
                    int(option.choices.indexOf(chosenValue(option, choice_.options))));
                form->addRow(option.text + QLatin1Char(':'), box);
                options_.append(box);
            }
            layout->addWidget(optionsBox);
        }
        layout->addWidget(okCancel(this));

        const QList<PaperChoice>& papers = description_.papers;
        int current = -1;
        for (int i = 0; i < papers.size(); ++i) {
            sizes_->addItem(papers[i].text, QVariant::fromValue(QPageSize(
                                                papers[i].size, QPageSize::Point, papers[i].text)));
            if (papers[i].key == choice_.paper)
                current = i;
        }
        sizes_->setCurrentIndex(current);
        showMargins();
        connect(sizes_, &QComboBox::currentIndexChanged, this, [this] { showMargins(); });
    }

    // What the user chose here.
    SetupChoice chosen() const {
        SetupChoice c = choice_;
        if (const int i = sizes_->currentIndex(); i >= 0)
            c.paper = description_.papers[i].key;
        c.orientation = landscape_->isChecked() ? Orientation::Landscape : Orientation::Portrait;
        QList<std::pair<QString, QString>> choices;
        for (int i = 0; i < options_.size(); ++i)
            if (const int at = options_[i]->currentIndex(); at >= 0)
                choices.append(
                    {description_.options[i].keyword, description_.options[i].choices[at]});
        c.options = jobOptionsOf(description_, choices);
        c.ownDefaults = false;
        return c;
    }

private:
    void showMargins() {
        const int i = sizes_->currentIndex();
        const QMarginsF m = i >= 0 ? description_.papers[i].margins : QMarginsF();
        const double values[4] = {m.left(), m.top(), m.right(), m.bottom()};
        for (int k = 0; k < 4; ++k)
            margins_[k]->setValue(values[k] * 25.4 / 72);
    }

    const PrinterDescription& description_;
    SetupChoice choice_;
    QComboBox* sizes_ = nullptr;
    QDoubleSpinBox* margins_[4] = {};
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QList<QComboBox*> options_;
};

// The printer, its properties and the copies, from what was read before the dialog opened. A
// printer chosen here is read beside the window, with a time limit.
class SetupWindow : public QDialog {
public:
    SetupWindow(SetupView view, QWidget* parent)
        : QDialog(parent), opened_(view), view_(std::move(view)) {
        setObjectName(QStringLiteral("PrinterSetupDialog"));
        setWindowTitle(QCoreApplication::translate("Corvane", "Print Setup"));
        auto* layout = new QVBoxLayout(this);
        auto* printerBox = new QGroupBox(QCoreApplication::translate("Corvane", "Printer"), this);
        auto* grid = new QGridLayout(printerBox);
        printers_ = new QComboBox(printerBox);
        printers_->setObjectName(QStringLiteral("printers"));
        printers_->addItems(view_.printers);
        if (printers_->findText(view_.choice.printer) < 0)
            printers_->addItem(view_.choice.printer);
        printers_->setCurrentIndex(printers_->findText(view_.choice.printer));
        auto* properties =
            new QPushButton(QCoreApplication::translate("Corvane", "P&roperties..."), printerBox);
        properties->setObjectName(QStringLiteral("properties"));
        copies_ = new QSpinBox(printerBox);
        copies_->setObjectName(QStringLiteral("copies"));
        copies_->setRange(1, 999);
        copies_->setValue(view_.choice.copies);
        grid->addWidget(labelFor(QCoreApplication::translate("Corvane", "&Name:"), printers_), 0,
                        0);
        grid->addWidget(printers_, 0, 1);
        grid->addWidget(properties, 0, 2);
        grid->addWidget(labelFor(QCoreApplication::translate("Corvane", "&Copies:"), copies_), 1,
                        0);
        grid->addWidget(copies_, 1, 1);
        layout->addWidget(printerBox);
        layout->addWidget(okCancel(this));

        connect(printers_, &QComboBox::currentIndexChanged, this,
                [this](int index) { guarded([&] { printerChosen(index); }); });
        connect(properties, &QPushButton::clicked, this, [this] {
            PropertiesWindow window(view_.description, view_.choice, this);
            if (window.exec() == QDialog::Accepted)
                view_.choice = window.chosen();
        });
    }

    SetupChoice choice() const {
        SetupChoice c = view_.choice;
        c.copies = copies_->value();
        return c;
    }
    const PrinterDescription& description() const { return view_.description; }

private:
    void printerChosen(int index) {
        const QString name = printers_->itemText(index);
        if (name == view_.choice.printer)
            return;
        if (name == opened_.choice.printer) {
            // Back to the printer the dialog opened on, with what it had.
            view_.description = opened_.description;
            view_.choice = opened_.choice;
            return;
        }
        try {
            PrinterDescription description = Printer::instance().describe(name);
            SetupChoice c;
            c.printer = name;
            c.paper = description.defaultPaper;
            c.ownDefaults = true;
            view_.description = std::move(description);
            view_.choice = c;
        } catch (...) {
            // The printer could not be read: the one chosen before stays.
            const QSignalBlocker quiet(printers_);
            printers_->setCurrentIndex(printers_->findText(view_.choice.printer));
            throw;
        }
    }

    const SetupView opened_;
    SetupView view_;
    QComboBox* printers_ = nullptr;
    QSpinBox* copies_ = nullptr;
};

} // namespace

bool PrinterSetupDialog::Execute(QWidget* parent) {
    Printer& printer = Printer::instance();
    // Read before the dialog opens: when the server does not answer, there is no dialog.
    SetupWindow dialog(printer.setupView(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.takeSetup(dialog.choice(), dialog.description());
    return true;
}

} // namespace corvane
