#include "platform/widgets/OpenDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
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

QStringList OpenDialog::typedNames(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    if (first < 0 || !text.left(first).trimmed().isEmpty())
        return {text}; // one name, as it stands
    // Names in double quotes, separated by white space. A quote inside a name is written as it
    // is, so a name ends only at a quote followed by nothing but white space up to the next
    // opening quote or the end.
    QStringList names;
    qsizetype open = first;
    while (open >= 0) {
        qsizetype close = -1;
        qsizetype nextOpen = -1;
        for (qsizetype q = text.indexOf(QLatin1Char('"'), open + 1); q >= 0;
             q = text.indexOf(QLatin1Char('"'), q + 1)) {
            qsizetype after = q + 1;
            while (after < text.size() && text[after].isSpace())
                ++after;
            if (after == text.size() || (text[after] == QLatin1Char('"') && after > q + 1)) {
                close = q;
                nextOpen = after < text.size() ? after : -1;
                break;
            }
        }
        if (close < 0)
            return {text}; // not a list of quoted names: one name that begins with a quote
        const QString name = text.mid(open + 1, close - open - 1);
        if (!name.isEmpty())
            names.append(name);
        open = nextOpen;
    }
    return names;
}

namespace {

// Texts of Qt's file dialog that Qt's own catalogues leave in English (the types of the folders
// and files in its list) or word otherwise than the program ("fichero" where the program says
// "archivo"): the program's catalogue holds them under Qt's own contexts, and comes first.
[[maybe_unused]] const char* const qtDialogTexts[] = {
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Folder"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "File"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "%1 File"),
    QT_TRANSLATE_NOOP("QFileDialog", "File &name:"),
    QT_TRANSLATE_NOOP("QFileDialog", "Files of type:"),
};

// Qt's dialog refuses a typed name that does not exist when several files may be chosen: it
// disables Open and will not accept. This one keeps Open usable for any typed name and takes it,
// so the name fails later, where it is opened.
//
// Files clicked in the list are taken from the list itself: Qt writes their names into the name
// field as they are (several each in double quotes, a quote inside a name not escaped), and its
// own reading of that field splits at every quote, so a name with a quote in it would be lost or
// taken for another file. Only names the user typed are read from the field.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    bool mustExist = false;

    // Call once the dialog's own widgets exist.
    void acceptTypedNames() {
        edit_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        list_ = findChild<QListView*>(QStringLiteral("listView"));
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        open_ = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        if (!edit_ || !open_)
            return;
        open_->installEventFilter(this);
        connect(edit_, &QLineEdit::textChanged, this, [this] { enableOpen(); });
        // Qt selects the files named in the field whenever its text changes, reading it with its
        // own splitting at quotes: after a click on q"x.jpg it would select x.jpg as well. Let it
        // do so only while the user types there, not when the text is its own record of a click.
        if (QObject::disconnect(edit_, SIGNAL(textChanged(QString)), this,
                                SLOT(_q_autoCompleteFileName(QString))))
            connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
                if (edit_->hasFocus())
                    QMetaObject::invokeMethod(this, "_q_autoCompleteFileName",
                                              Q_ARG(QString, text));
            });
    }

    // The files the dialog was closed with, when it took them itself.
    QStringList choice;

protected:
    void accept() override {
        if (!mustExist) {
            QStringList files = clickedFiles();
            if (files.isEmpty()) {
                files = typedPaths();
                // A typed folder name opens that folder: Qt's own handling does that.
                if (files.size() == 1 && QFileInfo(files[0]).isDir())
                    files.clear();
            }
            if (!files.isEmpty()) {
                choice = files;
                QDialog::accept();
                return;
            }
        }
        // A dialog that wants existing files checks them: Qt's own handling does that.
        QFileDialog::accept();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == open_ && event->type() == QEvent::EnabledChange)
            enableOpen();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    // The files selected in the list, in the order selected, when the name field holds just what
    // the dialog writes for them; otherwise none (the field holds what the user typed).
    QStringList clickedFiles() const {
        if (!list_ || !list_->selectionModel())
            return {};
        QStringList names;
        QStringList paths;
        for (const QModelIndex& row : list_->selectionModel()->selectedRows()) {
            const QString path = row.data(QFileSystemModel::FilePathRole).toString();
            if (path.isEmpty() || QFileInfo(path).isDir())
                continue;
            names.append(row.data().toString());
            paths.append(path);
        }
        if (names.size() > 1)
            for (QString& name : names)
                name = QLatin1Char('"') + name + QLatin1Char('"');
        if (names.isEmpty() || edit_->text() != names.join(QLatin1Char(' ')))
            return {};
        return paths;
    }

    // The names typed into the file name field as full paths; relative names are in the folder
    // shown, and "~" stands for the home folder unless the folder holds a file of that name.
    QStringList typedPaths() const {
        if (!edit_)
            return {};
        QStringList names = OpenDialog::typedNames(edit_->text());
        const QDir folder = directory();
        for (QString& name : names) {
            if ((name == QLatin1String("~") || name.startsWith(QLatin1String("~/"))) &&
                !QFileInfo::exists(folder.absoluteFilePath(name)))
                name = QDir::homePath() + name.mid(1);
            name = QDir::cleanPath(folder.absoluteFilePath(name));
        }
        return names;
    }

    void enableOpen() {
        if (!mustExist && !open_->isEnabled() && !edit_->text().trimmed().isEmpty())
            open_->setEnabled(true);
    }

    QLineEdit* edit_ = nullptr;
    QListView* list_ = nullptr;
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
    Files = dialog.choice.isEmpty() ? dialog.selectedFiles() : dialog.choice;
    FileName = Files.isEmpty() ? QString() : Files.first();
    const qsizetype used = filters.indexOf(dialog.selectedNameFilter());
    if (used >= 0)
        FilterIndex = int(used) + 1;
    return !Files.isEmpty();
}

} // namespace corvane
