#include "platform/printing/PrinterSetupDialog.h"

#include "platform/Errors.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSettings.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace corvane {

namespace {

// A label for a control, its mnemonic taking the focus there.
QLabel* labelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

// A text of the printer's own where a mnemonic could be: an ampersand in it is shown as it is.
QString noMnemonic(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A label of the printer's own text for a control: plain text, an ampersand in it shown as it
// is (a label with a buddy would take it for a mnemonic).
QLabel* printerLabelFor(const QString& text, QWidget* buddy) {
    auto* label = labelFor(noMnemonic(text) + QLatin1Char(':'), buddy);
    label->setTextFormat(Qt::PlainText);
    buddy->setAccessibleName(text);
    return label;
}

// OK and Cancel, Qt's own buttons in the user's language, OK the default.
QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Keeps a dialog within the available area of its screen: no taller or wider than it, as tall as
// its scrolling area's content asks (the rest of that reached by scrolling).
void fitToScreen(QDialog* dialog, QWidget* parent, QScrollArea* scroll) {
    QScreen* screen = parent ? parent->screen() : dialog->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Room for the window manager's frame and title.
    const QSize room(available.width() - 40, available.height() - 80);
    dialog->setMaximumSize(room);
    const QSize hint = dialog->sizeHint();
    const int height =
        hint.height() - scroll->sizeHint().height() + scroll->widget()->sizeHint().height();
    dialog->resize(std::min(hint.width(), room.width()), std::min(height, room.height()));
}

// How many choices make an option one to search in as well as to pick from.
constexpr int manyChoices = 30;

// The printer's properties: its paper with the margins the printer cannot print on, the
// orientation and the printer's own options in the description's groups, all from what was read
// before the dialog opened. Choices that the description's rules do not allow together are
// marked as they are made, said in a sentence, and cannot be accepted; the library's resolution
// is offered.
class PropertiesWindow : public QDialog {
public:
    PropertiesWindow(const PrinterDescription& description, SetupChoice choice,
                     const SetupUnits& units, QWidget* parent)
        : QDialog(parent), description_(description), choice_(std::move(choice)), units_(units),
          rules_(description.text) {
        setObjectName(QStringLiteral("PrinterPropertiesDialog"));
        setWindowTitle(QCoreApplication::translate("Corvane", "Printer Properties"));
        auto* layout = new QVBoxLayout(this);

        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("propertiesScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget(scroll);
        auto* sections = new QVBoxLayout(content);
        sections->addWidget(paperSection(content));
        sections->addWidget(orientationSection(content));
        optionSections(content, sections);
        sections->addStretch();
        scroll->setWidget(content);
        layout->addWidget(scroll, 1);

        conflictText_ = new QLabel(this);
        conflictText_->setObjectName(QStringLiteral("conflicts"));
        conflictText_->setWordWrap(true);
        conflictText_->setTextFormat(Qt::PlainText);
        resolve_ =
            new QPushButton(QCoreApplication::translate("Corvane", "Resolve Conflicts"), this);
        resolve_->setObjectName(QStringLiteral("resolveConflicts"));
        auto* conflictRow = new QHBoxLayout;
        conflictRow->addWidget(conflictText_, 1);
        conflictRow->addWidget(resolve_);
        layout->addLayout(conflictRow);
        buttons_ = okCancel(this);
        layout->addWidget(buttons_);
        connect(resolve_, &QPushButton::clicked, this, [this] { resolveConflicts(); });

        // The scrolling area as wide as its content, so only its height scrolls.
        content->adjustSize();
        scroll->setMinimumWidth(content->sizeHint().width() +
                                scroll->verticalScrollBar()->sizeHint().width());
        fitToScreen(this, parent, scroll);
        checkConflicts();
    }

    // What the user chose here.
    SetupChoice chosen() const {
        SetupChoice c = choice_;
        c.paper = paperKey();
        c.orientation = landscape_->isChecked() ? Orientation::Landscape : Orientation::Portrait;
        c.options = jobOptionsOf(description_, choices());
        c.ownDefaults = false;
        return c;
    }

private:
    QGroupBox* paperSection(QWidget* content) {
        auto* paperBox = new QGroupBox(QCoreApplication::translate("Corvane", "Paper"), content);
        auto* paperGrid = new QGridLayout(paperBox);
        sizes_ = new QComboBox(paperBox);
        sizes_->setObjectName(QStringLiteral("pageSizeCombo"));
        paperGrid->addWidget(labelFor(QCoreApplication::translate("Corvane", "Si&ze:"), sizes_), 0,
                             0);
        paperGrid->addLayout(marked(sizes_), 0, 1, 1, 5);
        const QList<PaperChoice>& papers = description_.papers;
        int current = -1;
        for (int i = 0; i < papers.size(); ++i) {
            sizes_->addItem(papers[i].text, QVariant::fromValue(pageSizeOf(papers[i])));
            if (papers[i].key == choice_.paper)
                current = i;
        }
        if (description_.custom.allowed) {
            sizes_->addItem(QCoreApplication::translate("Corvane", "Custom size"));
            customSizeRow(paperBox, paperGrid);
            if (choice_.paper.startsWith(QLatin1String("Custom.")))
                current = int(papers.size());
        }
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
                labelFor(QCoreApplication::translate("Corvane", marginNames[i][1]), box), 2 + i / 2,
                (i % 2) * 2);
            paperGrid->addWidget(box, 2 + i / 2, (i % 2) * 2 + 1);
            margins_[i] = box;
        }
        sizes_->setCurrentIndex(current);
        showMargins();
        connect(sizes_, &QComboBox::currentIndexChanged, this, [this] {
            showMargins();
            changed_ = QStringLiteral("PageSize");
            checkConflicts();
        });
        return paperBox;
    }

    // The width and height of a size of the user's own, in the unit chosen beside them, within
    // the driver's limits. The size is kept in points, exactly as entered: a change of unit shows
    // the same length in the other unit and changes nothing of it.
    void customSizeRow(QWidget* paperBox, QGridLayout* paperGrid) {
        customWidth_ = new QDoubleSpinBox(paperBox);
        customWidth_->setObjectName(QStringLiteral("customWidth"));
        customHeight_ = new QDoubleSpinBox(paperBox);
        customHeight_->setObjectName(QStringLiteral("customHeight"));
        customUnit_ = new QComboBox(paperBox);
        customUnit_->setObjectName(QStringLiteral("customUnit"));
        customUnit_->addItems(units_.names);
        customUnit_->setCurrentIndex(units_.current == 1 ? 1 : 0);
        // Where the printer has a paper of the user's own, or another paper, it starts on that
        // size.
        const PaperChoice chosen = paperNamed(description_, choice_.paper);
        const QSizeF start =
            customPaper(description_,
                        chosen.key.isEmpty() ? description_.custom.minimum : chosen.size)
                .size;
        customLength_[0] = start.width();
        customLength_[1] = start.height();
        showCustomSize();
        paperGrid->addWidget(
            labelFor(QCoreApplication::translate("Corvane", "&Width:"), customWidth_), 1, 0);
        paperGrid->addWidget(customWidth_, 1, 1);
        paperGrid->addWidget(
            labelFor(QCoreApplication::translate("Corvane", "&Height:"), customHeight_), 1, 2);
        paperGrid->addWidget(customHeight_, 1, 3);
        paperGrid->addWidget(
            labelFor(QCoreApplication::translate("Corvane", "&Unit:"), customUnit_), 1, 4);
        paperGrid->addWidget(customUnit_, 1, 5);
        for (int k = 0; k < 2; ++k) {
            QDoubleSpinBox* box = customBox(k);
            // A number below the limit, left in the field, becomes the limit.
            box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
            connect(box, &QDoubleSpinBox::valueChanged, this, [this, k, box] {
                customLength_[k] = toPoints(box->value());
                showMargins();
                checkConflicts();
            });
        }
        connect(customUnit_, &QComboBox::currentIndexChanged, this, [this] { showCustomSize(); });
    }

    QDoubleSpinBox* customBox(int k) const { return k == 0 ? customWidth_ : customHeight_; }

    // A length in the unit chosen, in points (a 72nd of an inch), and back; the window's own
    // conversion between inches and centimetres.
    bool inCentimetres() const { return customUnit_->currentIndex() == 1; }
    double toPoints(double shown) const {
        return (inCentimetres() ? units_.convert(shown, 1, 0) : shown) * 72;
    }
    double fromPoints(double points) const {
        return inCentimetres() ? units_.convert(points / 72, 0, 1) : points / 72;
    }

    // Shows the size of the user's own in the unit chosen: the driver's limits, the steps and the
    // numbers in that unit, the unit's name beside each number.
    void showCustomSize() {
        const CustomSizes& c = description_.custom;
        const double limits[2][2] = {{c.minimum.width(), c.maximum.width()},
                                     {c.minimum.height(), c.maximum.height()}};
        constexpr int decimals = 3;
        constexpr double scale = 1000;
        for (int k = 0; k < 2; ++k) {
            QDoubleSpinBox* box = customBox(k);
            const QSignalBlocker quiet(box);
            box->setDecimals(decimals);
            // The limits rounded inwards to what the field shows, so that every number it takes
            // is a size the driver allows.
            box->setRange(std::ceil(fromPoints(limits[k][0]) * scale - 1e-6) / scale,
                          std::floor(fromPoints(limits[k][1]) * scale + 1e-6) / scale);
            box->setSingleStep(0.1);
            box->setSuffix(QLatin1Char(' ') + customUnit_->currentText());
            box->setValue(fromPoints(customLength_[k]));
        }
    }

    QGroupBox* orientationSection(QWidget* content) {
        auto* orientationBox =
            new QGroupBox(QCoreApplication::translate("Corvane", "Orientation"), content);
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
        return orientationBox;
    }

    // The printer's own options, a section for each of the description's groups in its order,
    // and in it a titled subsection for each of the group's subgroups, after the group's own
    // options. The keyboard goes through them in that order.
    void optionSections(QWidget* content, QVBoxLayout* sections) {
        QHash<QString, QGroupBox*> groups;
        QHash<std::pair<QString, QString>, QFormLayout*> forms;
        for (const int o : shownOrder()) {
            const PrinterOption& option = description_.options[o];
            // Choices that need what the printer does not have installed (a duplexer) are not
            // offered; nor is an option left with one choice by that.
            QList<int> offered;
            for (int c = 0; c < option.choices.size(); ++c)
                if (option.choices[c] == option.defaultChoice ||
                    !rules_.notInstalled(option.keyword, option.choices[c]))
                    offered << c;
            if (offered.size() < 2 && offered.size() < option.choices.size())
                continue;
            QFormLayout*& form = forms[{option.group, option.subgroup}];
            if (!form) {
                QGroupBox*& section = groups[option.group];
                if (!section) {
                    section = new QGroupBox(
                        option.group.isEmpty()
                            ? QCoreApplication::translate("Corvane", "Printer options")
                            : noMnemonic(option.group),
                        content);
                    section->setObjectName(QStringLiteral("group:") + option.group);
                    new QVBoxLayout(section);
                    sections->addWidget(section);
                }
                auto* inSection = static_cast<QVBoxLayout*>(section->layout());
                form = new QFormLayout;
                form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
                if (option.subgroup.isEmpty()) {
                    inSection->addLayout(form);
                } else {
                    auto* subsection = new QGroupBox(noMnemonic(option.subgroup), section);
                    subsection->setObjectName(QStringLiteral("subgroup:") + option.subgroup);
                    // Named by its own title, not by the group's around it.
                    subsection->setAccessibleName(option.subgroup);
                    subsection->setLayout(form);
                    inSection->addWidget(subsection);
                }
            }
            auto* box = new QComboBox(form->parentWidget());
            box->setObjectName(option.keyword);
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(24);
            for (int c : offered)
                box->addItem(option.texts[c], option.choices[c]);
            const QString current = chosenValue(option, choice_.options);
            box->setCurrentIndex(std::max(0, box->findData(current)));
            if (box->count() > manyChoices)
                searchable(box);
            form->addRow(printerLabelFor(option.text, box), marked(box));
            connect(box, &QComboBox::currentIndexChanged, this, [this, o] {
                changed_ = description_.options[o].keyword;
                checkConflicts();
            });
            boxes_.append({o, box});
        }
    }

    // The options (their places in the description) in the order they are shown, which is the
    // keyboard's: by group, and in a group its own options before its subgroups', each in the
    // description's order.
    QList<int> shownOrder() const {
        const QList<PrinterOption>& options = description_.options;
        QHash<QString, int> groupRank;
        QHash<std::pair<QString, QString>, int> subgroupRank;
        for (const PrinterOption& option : options) {
            groupRank.insert(option.group, groupRank.value(option.group, int(groupRank.size())));
            const std::pair key{option.group, option.subgroup};
            if (!option.subgroup.isEmpty() && !subgroupRank.contains(key))
                subgroupRank.insert(key, int(subgroupRank.size()) + 1);
        }
        QList<int> order(options.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const auto rank = [&](int o) {
                return std::pair{groupRank.value(options[o].group),
                                 subgroupRank.value({options[o].group, options[o].subgroup})};
            };
            return rank(a) < rank(b);
        });
        return order;
    }

    // A long list is also searched: typing filters it by any part of a choice's text, and what
    // was typed is taken only when it is a choice.
    static void searchable(QComboBox* box) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(20);
        box->completer()->setFilterMode(Qt::MatchContains);
        box->completer()->setCompletionMode(QCompleter::PopupCompletion);
        box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        connect(box->lineEdit(), &QLineEdit::editingFinished, box, [box] {
            const int at = box->findText(box->currentText(), Qt::MatchFixedString);
            if (at >= 0)
                box->setCurrentIndex(at);
            else
                box->setEditText(box->itemText(box->currentIndex()));
        });
    }

    // The paper chosen, by its name in the description (a size of the user's own as its own
    // name).
    QString paperKey() const {
        const int i = sizes_->currentIndex();
        if (i >= 0 && i < description_.papers.size())
            return description_.papers[i].key;
        if (i >= 0 && customWidth_)
            return customPaper(description_, QSizeF(customLength_[0], customLength_[1])).key;
        return choice_.paper;
    }

    QList<std::pair<QString, QString>> choices() const {
        QList<std::pair<QString, QString>> list;
        for (const auto& [o, box] : boxes_)
            if (box->currentIndex() >= 0)
                list.append({description_.options[o].keyword, box->currentData().toString()});
        return list;
    }
    // Every option's choice, defaults included.
    QStringList allChoices() const {
        QStringList list;
        for (const auto& [keyword, value] : choices())
            list << keyword << value;
        return list;
    }

    void showMargins() {
        const PaperChoice paper = paperNamed(description_, paperKey());
        const QMarginsF m = paper.margins;
        const double values[4] = {m.left(), m.top(), m.right(), m.bottom()};
        for (int k = 0; k < 4; ++k)
            margins_[k]->setValue(values[k] * 25.4 / 72);
        if (customWidth_) {
            const bool custom = sizes_->currentIndex() == description_.papers.size();
            for (QWidget* field :
                 {static_cast<QWidget*>(customWidth_), static_cast<QWidget*>(customHeight_),
                  static_cast<QWidget*>(customUnit_)})
                field->setEnabled(custom);
        }
    }

    // The text of an option's current choice as the dialog shows it: "Media Type (Plain Paper)".
    QString choiceText(const QString& keyword) const {
        if (keyword == QLatin1String("PageSize"))
            return QCoreApplication::translate("Corvane", "Paper") + QStringLiteral(" (") +
                   sizes_->currentText() + QLatin1Char(')');
        for (const auto& [o, box] : boxes_)
            if (description_.options[o].keyword == keyword)
                return description_.options[o].text + QStringLiteral(" (") + box->currentText() +
                       QLatin1Char(')');
        return keyword;
    }

    // Marks the options in conflict, says which, and keeps OK from accepting them.
    void checkConflicts() {
        const QStringList conflicting = rules_.conflicts(paperKey(), allChoices());
        for (const auto& [o, box] : boxes_)
            mark(box, conflicting.contains(description_.options[o].keyword));
        mark(sizes_, conflicting.contains(QStringLiteral("PageSize")));
        QStringList texts;
        for (const QString& keyword : conflicting)
            texts << choiceText(keyword);
        conflictText_->setText(
            conflicting.isEmpty()
                ? QString()
                : QCoreApplication::translate("Corvane",
                                              "The printer cannot use these settings together: %1.")
                      .arg(texts.join(QStringLiteral(", "))));
        conflictText_->setVisible(!conflicting.isEmpty());
        resolve_->setVisible(!conflicting.isEmpty());
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(conflicting.isEmpty());
    }

    // A box with the mark of a conflict beside it (a warning sign, shown while it is in one). The
    // box stays beside its label, in the same widget, where the label names it for a screen
    // reader.
    QLayout* marked(QComboBox* box) {
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(box, 1);
        auto* sign = new QLabel(box->parentWidget());
        sign->setObjectName(QStringLiteral("conflictMark:") + box->objectName());
        const int side = box->style()->pixelMetric(QStyle::PM_SmallIconSize);
        sign->setPixmap(
            box->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
        sign->setToolTip(QCoreApplication::translate("Corvane", "In conflict with other settings"));
        // Its place is kept, so the box does not move when it shows.
        QSizePolicy keep = sign->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        sign->setSizePolicy(keep);
        sign->hide();
        layout->addWidget(sign);
        marks_.insert(box, sign);
        return layout;
    }
    void mark(QComboBox* box, bool inConflict) {
        box->setProperty("conflict", inConflict);
        box->setAccessibleDescription(
            inConflict ? QCoreApplication::translate("Corvane", "In conflict with other settings")
                       : QString());
        if (QLabel* sign = marks_.value(box))
            sign->setVisible(inConflict);
    }

    // Takes the set the library makes of the choices, keeping the one changed last.
    void resolveConflicts() {
        const std::optional<QStringList> resolved =
            rules_.resolved(paperKey(), allChoices(), changed_);
        if (!resolved)
            return;
        for (qsizetype i = 0; i + 1 < resolved->size(); i += 2) {
            const QString& keyword = (*resolved)[i];
            const QString& value = (*resolved)[i + 1];
            if (keyword == QLatin1String("PageSize")) {
                for (int p = 0; p < description_.papers.size(); ++p)
                    if (description_.papers[p].key == value) {
                        const QSignalBlocker quiet(sizes_);
                        sizes_->setCurrentIndex(p);
                    }
                continue;
            }
            for (const auto& [o, box] : boxes_)
                if (description_.options[o].keyword == keyword)
                    if (const int at = box->findData(value); at >= 0) {
                        const QSignalBlocker quiet(box);
                        box->setCurrentIndex(at);
                    }
        }
        showMargins();
        checkConflicts();
    }

    const PrinterDescription& description_;
    SetupChoice choice_;
    const SetupUnits& units_;
    PrinterRules rules_;
    QComboBox* sizes_ = nullptr;
    QDoubleSpinBox* customWidth_ = nullptr;
    QDoubleSpinBox* customHeight_ = nullptr;
    QComboBox* customUnit_ = nullptr;
    // The size of the user's own, in points, as it was entered.
    double customLength_[2] = {};
    QDoubleSpinBox* margins_[4] = {};
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    // The option (its place in the description) each box chooses.
    QList<std::pair<int, QComboBox*>> boxes_;
    QHash<QComboBox*, QLabel*> marks_;
    QLabel* conflictText_ = nullptr;
    QPushButton* resolve_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    // The option changed last ("PageSize" for the paper): resolving keeps its choice.
    QString changed_;
};

// The printer, its properties and the copies, from what was read before the dialog opened. A
// printer chosen here is read beside the window, with a time limit; a printer chosen before in
// the same dialog comes back with what was chosen for it.
class SetupWindow : public QDialog {
public:
    SetupWindow(SetupView view, const SetupUnits& units, QWidget* parent)
        : QDialog(parent), view_(std::move(view)), units_(units) {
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
            PropertiesWindow window(view_.description, view_.choice, units_, this);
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
        // What was shown and chosen for the printer left is kept for its return.
        seen_.insert(view_.choice.printer, view_);
        if (const auto before = seen_.constFind(name); before != seen_.constEnd()) {
            view_ = *before;
            return;
        }
        try {
            PrinterDescription description = Printer::instance().describe(name);
            SetupChoice c;
            c.printer = name;
            // The user's saved defaults first, as the printer box would choose it.
            c.paper = description.saved.paper.isEmpty() ? description.defaultPaper
                                                        : description.saved.paper;
            c.options = description.saved.options;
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

    SetupView view_;
    const SetupUnits& units_;
    QHash<QString, SetupView> seen_;
    QComboBox* printers_ = nullptr;
    QSpinBox* copies_ = nullptr;
};

} // namespace

bool PrinterSetupDialog::Execute(QWidget* parent, const SetupUnits& units) {
    Printer& printer = Printer::instance();
    // Read before the dialog opens: when the server does not answer, there is no dialog.
    SetupWindow dialog(printer.setupView(), units, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.takeSetup(dialog.choice(), dialog.description());
    return true;
}

} // namespace corvane
