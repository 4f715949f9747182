#include "platform/OpenDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

QStringList OpenDialog::qtFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        out.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
    }
    return out;
}

namespace {

// Qt's dialog refuses a typed name that does not exist when several files may be chosen: it
// disables Open and will not accept. This one keeps Open usable for any typed name and takes it,
// so the name fails later, where it is opened.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    bool mustExist = false;

    // Call once the dialog's own widgets exist.
    void acceptTypedNames() {
        edit_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        open_ = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        if (!edit_ || !open_)
            return;
        open_->installEventFilter(this);
        connect(edit_, &QLineEdit::textChanged, this, [this] { enableOpen(); });
    }

    // The files the dialog was closed with, when it took typed names itself.
    QStringList typedChoice;

protected:
    void accept() override {
        const QStringList typed = typedPaths();
        // A typed folder name opens that folder, and a dialog that wants existing files checks
        // them: Qt's own handling does both.
        if (mustExist || typed.isEmpty() || (typed.size() == 1 && QFileInfo(typed[0]).isDir())) {
            QFileDialog::accept();
            return;
        }
        typedChoice = typed;
        QDialog::accept();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == open_ && event->type() == QEvent::EnabledChange)
            enableOpen();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    // The names in the file name field as full paths: one name, or several each in double quotes
    // (as the dialog writes a selection of several files); relative names are in the folder shown.
    QStringList typedPaths() const {
        if (!edit_)
            return {};
        const QString text = edit_->text();
        QStringList names;
        if (!text.contains(QLatin1Char('"'))) {
            if (!text.trimmed().isEmpty())
                names.append(text);
        } else {
            const QStringList tokens = text.split(QLatin1Char('"'));
            for (qsizetype i = 1; i < tokens.size(); i += 2) // the odd tokens are the names
                if (!tokens[i].isEmpty())
                    names.append(tokens[i]);
        }
        const QDir folder = directory();
        for (QString& name : names)
            name = QDir::cleanPath(folder.absoluteFilePath(name));
        return names;
    }

    void enableOpen() {
        if (!mustExist && !open_->isEnabled() && !edit_->text().trimmed().isEmpty())
            open_->setEnabled(true);
    }

    QLineEdit* edit_ = nullptr;
    QPushButton* open_ = nullptr;
};

} // namespace

bool OpenDialog::Execute(QWidget* parent) {
    FileDialog dialog(parent, Title);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(AllowMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.mustExist = FileMustExist;
    dialog.setSizeGripEnabled(true);
    dialog.acceptTypedNames();
    const QStringList filters = qtFilters(Filter);
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Files = dialog.typedChoice.isEmpty() ? dialog.selectedFiles() : dialog.typedChoice;
    FileName = Files.isEmpty() ? QString() : Files.first();
    const qsizetype used = filters.indexOf(dialog.selectedNameFilter());
    if (used >= 0)
        FilterIndex = int(used) + 1;
    return !Files.isEmpty();
}

} // namespace corvane
