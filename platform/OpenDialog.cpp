#include "platform/OpenDialog.h"

#include <QFileDialog>
#include <QFileInfo>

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

// Qt's dialog refuses a typed name that does not exist when several files may be chosen; this one
// takes it, so the name fails later, where it is opened.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    bool mustExist = false;

protected:
    void accept() override {
        const QStringList files = selectedFiles();
        bool allExist = true;
        for (const QString& f : files)
            if (!QFileInfo::exists(f))
                allExist = false;
        if (mustExist || allExist || files.isEmpty())
            QFileDialog::accept();
        else
            QDialog::accept();
    }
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
    const QStringList filters = qtFilters(Filter);
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Files = dialog.selectedFiles();
    FileName = Files.isEmpty() ? QString() : Files.first();
    const qsizetype used = filters.indexOf(dialog.selectedNameFilter());
    if (used >= 0)
        FilterIndex = int(used) + 1;
    return !Files.isEmpty();
}

} // namespace corvane
