#pragma once
// The subgroups of a printer's description (PPD), which libcups does not keep: it reads the
// options of a subgroup as options of the group around it.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace corvane {

// A subgroup of a description's group, by its name and its own text (empty when it has none).
// One inside another is named by both, the outer first ("Outer / Inner").
struct Subgroup {
    QString name;
    QString text;
};

// The subgroup each option of a description's text is in ("*OpenSubGroup: Name/Text" up to its
// "*CloseSubGroup"), by the option's keyword; options outside any subgroup are not listed.
QHash<QString, Subgroup> descriptionSubgroups(const QByteArray& ppd);

} // namespace corvane
