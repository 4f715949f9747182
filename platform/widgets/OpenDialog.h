#pragma once
// The file-open dialog: a filter of the form "Name|patterns|Name|patterns" (patterns separated by
// ';'), the filter in use (1-based), several files at once, and the chosen files as full paths.

#include <QString>
#include <QStringList>

class QWidget;

namespace corvane {

class OpenDialog {
public:
    QString Filter;
    int FilterIndex = 1;
    bool AllowMultiSelect = false;
    // Whether a typed name must name an existing file.
    bool FileMustExist = false;
    QString Title;
    QStringList Files;
    QString FileName;

    // The filter as the Qt dialog takes it: "Name (pattern pattern)" entries.
    static QStringList qtFilters(const QString& filter);

    // The names typed into the dialog's file name field, read as the dialog writes them: a name
    // on its own as it stands (spaces, quotes and leading dashes included), several names each
    // in double quotes separated by white space, a quote inside such a name written as it is.
    static QStringList typedNames(const QString& text);

    // Shows the dialog; true when the user chose files (Files then holds them, and FilterIndex
    // the filter that was in use).
    bool Execute(QWidget* parent);
};

} // namespace corvane
