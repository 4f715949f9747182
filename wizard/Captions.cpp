#include "wizard/Captions.h"

#include <QFontMetrics>
#include <QStringList>

namespace corvane {

namespace {

// The pieces laid out one after another, a new line started whenever the next one would pass the
// width (a piece wider than the width gets a line of its own).
QStringList breakAnywhere(const QStringList& pieces, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
            lines.append(line);
            line.clear();
        }
        line += piece;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// The characters of the text (surrogate pairs kept whole), then the unbreakable " :".
QStringList piecesOf(const QString& text) {
    QStringList pieces;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size()) {
            pieces.append(text.mid(i, 2));
            ++i;
        } else {
            pieces.append(QString(text[i]));
        }
    }
    pieces.append(QStringLiteral(" :"));
    return pieces;
}

} // namespace

QString fitFileCaption(const QString& name, const QFontMetrics& metrics, int width, int height) {
    const QString whole = name + QStringLiteral(" :");
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    const int lineCount = std::max(1, height / std::max(1, metrics.lineSpacing()));
    QStringList pieces = piecesOf(name);
    pieces.removeLast();
    // Characters leave the middle of the name one at a time until the lines fit.
    const QString ellipsis(QChar(0x2026));
    for (qsizetype dropped = 0; dropped <= pieces.size(); ++dropped) {
        QStringList shown = pieces;
        if (dropped > 0) {
            const qsizetype from = (pieces.size() - dropped) / 2;
            shown.erase(shown.begin() + from, shown.begin() + from + dropped);
            shown.insert(from, ellipsis);
        }
        shown.append(QStringLiteral(" :"));
        const QStringList lines = breakAnywhere(shown, metrics, width);
        if (lines.size() <= lineCount)
            return lines.join(QLatin1Char('\n'));
    }
    return ellipsis + QStringLiteral(" :");
}

} // namespace corvane
