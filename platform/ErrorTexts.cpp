#include "platform/ErrorTexts.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>

namespace corvane {

namespace {

// Every message the program's errors carry, as their English source texts with the places of
// their parts.
const char* const messages[] = {
    QT_TRANSLATE_NOOP("Corvane", "Out of memory"),
    QT_TRANSLATE_NOOP("Corvane", "List index out of bounds (%1)"),
    QT_TRANSLATE_NOOP("Corvane", "Cannot open file \"%1\". %2"),
    QT_TRANSLATE_NOOP("Corvane", "Is %1, not a file"),
    QT_TRANSLATE_NOOP("Corvane", "a named pipe"),
    QT_TRANSLATE_NOOP("Corvane", "a socket"),
    QT_TRANSLATE_NOOP("Corvane", "a device"),
    QT_TRANSLATE_NOOP("Corvane", "a special file"),
    QT_TRANSLATE_NOOP("Corvane", "Bitmap image is not valid"),
    QT_TRANSLATE_NOOP("Corvane", "JPEG error #%1"),
    QT_TRANSLATE_NOOP("Corvane", "The JPEG file has too many scans (more than %1)"),
    QT_TRANSLATE_NOOP("Corvane", "Not enough memory for a bitmap of %1 x %2 pixels"),
    QT_TRANSLATE_NOOP("Corvane", "Invalid pixel format: %1 bits per pixel"),
    QT_TRANSLATE_NOOP("Corvane", "Invalid ImageList Index"),
    QT_TRANSLATE_NOOP("Corvane", "There is no default printer currently selected"),
    QT_TRANSLATE_NOOP("Corvane", "Operation not supported on selected printer"),
    QT_TRANSLATE_NOOP("Corvane", "Printer selected is not valid"),
    QT_TRANSLATE_NOOP("Corvane", "Printing in progress"),
    QT_TRANSLATE_NOOP("Corvane", "Printer index out of range"),
    QT_TRANSLATE_NOOP("Corvane", "Cannot create the spool file of the job: %1"),
    QT_TRANSLATE_NOOP("Corvane", "Cannot write the spool file of the job: %1"),
    QT_TRANSLATE_NOOP("Corvane", "the file was left incomplete"),
};

struct Pattern {
    const char* source;
    QRegularExpression match; // the English with each part caught
    QList<int> parts;         // the number of each part caught, in the order caught
};

QList<Pattern> patternsOf() {
    static const QRegularExpression place(QStringLiteral("%(\\d)"));
    QList<Pattern> patterns;
    for (const char* source : messages) {
        const QString text = QString::fromUtf8(source);
        QString expression = QStringLiteral("^");
        QList<int> parts;
        qsizetype from = 0;
        for (auto it = place.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            expression += QRegularExpression::escape(text.mid(from, m.capturedStart() - from));
            expression += QStringLiteral("(.*)");
            parts.append(m.captured(1).toInt());
            from = m.capturedEnd();
        }
        expression += QRegularExpression::escape(text.mid(from)) + QStringLiteral("$");
        patterns.append(
            {source, QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption),
             parts});
    }
    return patterns;
}

} // namespace

QStringList errorMessages() {
    QStringList list;
    for (const char* source : messages)
        list.append(QString::fromUtf8(source));
    return list;
}

QString translatedMessage(const QString& message) {
    static const QList<Pattern> patterns = patternsOf();
    for (const Pattern& p : patterns) {
        const QRegularExpressionMatch m = p.match.match(message);
        if (!m.hasMatch())
            continue;
        QString text = QCoreApplication::translate("Corvane", p.source);
        // Parts go in by their numbers, whatever order the translation puts them in.
        QStringList parts(p.parts.size());
        for (int i = 0; i < p.parts.size(); ++i) {
            const int n = p.parts[i] - 1;
            if (n >= 0 && n < parts.size())
                parts[n] = translatedMessage(m.captured(i + 1));
        }
        // In one pass, so that a part that holds "%1" itself stays as it is.
        if (parts.size() == 1)
            return text.arg(parts[0]);
        if (parts.size() == 2)
            return text.arg(parts[0], parts[1]);
        return text;
    }
    return message;
}

} // namespace corvane
