#include "wizard/Captions.h"

#include <QFontMetrics>
#include <QStringList>

namespace corvane {

namespace {

// The characters of the text, surrogate pairs kept whole.
QStringList charactersOf(const QString& text) {
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size()) {
            characters.append(text.mid(i, 2));
            ++i;
        } else {
            characters.append(QString(text[i]));
        }
    }
    return characters;
}

// The words of the caption, each as its characters followed by the blanks after it; the last
// word ends with the unbreakable " :".
QList<QStringList> wordsOf(const QStringList& characters) {
    QList<QStringList> words;
    QStringList word;
    bool afterBlank = false;
    for (const QString& c : characters) {
        const bool blank = c == QLatin1String(" ");
        if (!blank && afterBlank) {
            words.append(word);
            word.clear();
        }
        word.append(c);
        afterBlank = blank;
    }
    word.append(QStringLiteral(" :"));
    words.append(word);
    return words;
}

// The words laid out one after another, a new line started at a blank whenever the next word
// would pass the width. A word wider than a whole line is broken between its characters, going
// on from where the line stands.
QStringList layOut(const QList<QStringList>& words, const QFontMetrics& metrics, int width) {
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    QStringList lines;
    QString line;
    for (const QStringList& word : words) {
        const QString text = word.join(QString());
        if (fits(line + text)) {
            line += text;
        } else if (fits(text)) {
            lines.append(line); // not empty: the word alone fits
            line = text;
        } else {
            for (const QString& piece : word) {
                if (!line.isEmpty() && !fits(line + piece)) {
                    lines.append(line);
                    line.clear();
                }
                line += piece;
            }
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

QString fitFileCaption(const QString& name, const QFontMetrics& metrics, int width, int height) {
    const QString whole = name + QStringLiteral(" :");
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    // The lines are measured as a label lays them out: a line is as tall as its tallest face, and
    // characters the font lacks come from another (a Japanese name's, say), which may stand taller.
    const auto fitsHeight = [&](const QStringList& lines) {
        const QRect box =
            metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap,
                                 lines.join(QLatin1Char('\n')));
        return lines.size() == 1 || box.height() <= height;
    };
    const QStringList characters = charactersOf(name);
    // Characters leave the middle of the name one at a time until the lines fit.
    const QString ellipsis(QChar(0x2026));
    for (qsizetype dropped = 0; dropped <= characters.size(); ++dropped) {
        QStringList shown = characters;
        if (dropped > 0) {
            const qsizetype from = (characters.size() - dropped) / 2;
            shown.erase(shown.begin() + from, shown.begin() + from + dropped);
            shown.insert(from, ellipsis);
        }
        const QStringList lines = layOut(wordsOf(shown), metrics, width);
        if (fitsHeight(lines))
            return lines.join(QLatin1Char('\n'));
    }
    return ellipsis + QStringLiteral(" :");
}

} // namespace corvane
