/*
 * Maps options that stand inside a subgroup of a PPD text to that subgroup, by keyword. The text
 * is read line by line with a stack of the subgroups now open, innermost last: an opening line
 * pushes one, a closing line pops one, and an option takes the one on top.
 */
#include "platform/printing/Subgroups.h"

#include <QList>

namespace corvane {

namespace {

// A line of the description: UTF-8 where it is, else ISO Latin-1 (what older descriptions are
// written in).
QString lineText(const QByteArray& line) {
    const QString text = QString::fromUtf8(line);
    // Bytes that are not valid UTF-8 decode to U+FFFD, so finding one means the line needs the
    // other decoding.
    return text.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(line) : text;
}

} // namespace

QHash<QString, Subgroup> descriptionSubgroups(const QByteArray& ppd) {
    QHash<QString, Subgroup> found;
    QList<Subgroup> open;
    for (QByteArray line : ppd.split('\n')) {
        line = line.trimmed();
        if (line.startsWith("*OpenSubGroup:")) {
            const QString value = lineText(line.mid(14)).trimmed();
            const qsizetype slash = value.indexOf(QLatin1Char('/'));
            Subgroup s{value.left(slash).trimmed(),
                       slash < 0 ? QString() : value.mid(slash + 1).trimmed()};
            if (!open.isEmpty()) {
                const Subgroup& outer = open.constLast();
                // outer already carries the names around it, so one step is enough: C inside "A/B"
                // becomes "A/B/C".
                s.text = (outer.text.isEmpty() ? outer.name : outer.text) + QStringLiteral(" / ") +
                         (s.text.isEmpty() ? s.name : s.text);
                s.name = outer.name + QLatin1Char('/') + s.name;
            }
            open.append(s);
        } else if (line.startsWith("*CloseSubGroup")) {
            if (!open.isEmpty())
                open.removeLast();
        } else if (!open.isEmpty() &&
                   (line.startsWith("*OpenUI") || line.startsWith("*JCLOpenUI"))) {
            // "*OpenUI *Keyword/Text: PickOne"
            const qsizetype star = line.indexOf('*', 1);
            if (star < 0)
                continue;
            qsizetype end = star + 1;
            while (end < line.size() && line[end] != '/' && line[end] != ':' && line[end] != ' ' &&
                   line[end] != '\t')
                ++end;
            // "*OpenUI *Duplex/Two-Sided: PickOne" gives the key "Duplex"; a keyword met again
            // replaces its earlier entry.
            found.insert(QString::fromLatin1(line.mid(star + 1, end - star - 1)), open.constLast());
        }
    }
    return found;
}

} // namespace corvane
