#include "platform/ErrorTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QtEndian>

#include <cstring>
#include <optional>

#include <libintl.h>

namespace corvane {

namespace {

// Every message the program's errors carry, as their English source texts with the places of
// their parts, and the part that is a name (a file's), which is shown as it was given and never
// translated; the other parts are translated where they are messages of the program's own or
// the C library's reasons.
struct Message {
    const char* source;
    int name = 0; // the number of the part that is a name, 0 for none
};

const Message messages[] = {
    {QT_TRANSLATE_NOOP("Corvane", "Out of memory")},
    {QT_TRANSLATE_NOOP("Corvane", "List index out of bounds (%1)")},
    {QT_TRANSLATE_NOOP("Corvane", "Cannot open file \"%1\". %2"), 1},
    {QT_TRANSLATE_NOOP("Corvane", "Is %1, not a file")},
    {QT_TRANSLATE_NOOP("Corvane", "a named pipe")},
    {QT_TRANSLATE_NOOP("Corvane", "a socket")},
    {QT_TRANSLATE_NOOP("Corvane", "a device")},
    {QT_TRANSLATE_NOOP("Corvane", "a special file")},
    {QT_TRANSLATE_NOOP("Corvane", "Bitmap image is not valid")},
    {QT_TRANSLATE_NOOP("Corvane", "JPEG error #%1")},
    {QT_TRANSLATE_NOOP("Corvane", "The JPEG file has too many scans (more than %1)")},
    {QT_TRANSLATE_NOOP("Corvane", "Not enough memory for a bitmap of %1 x %2 pixels")},
    {QT_TRANSLATE_NOOP("Corvane", "Invalid pixel format: %1 bits per pixel")},
    {QT_TRANSLATE_NOOP("Corvane", "Invalid ImageList Index")},
    {QT_TRANSLATE_NOOP("Corvane", "There is no default printer currently selected")},
    {QT_TRANSLATE_NOOP("Corvane", "Operation not supported on selected printer")},
    {QT_TRANSLATE_NOOP("Corvane", "Printer selected is not valid")},
    {QT_TRANSLATE_NOOP("Corvane", "Printing in progress")},
    {QT_TRANSLATE_NOOP("Corvane", "Printer index out of range")},
    {QT_TRANSLATE_NOOP("Corvane", "Cannot create the spool file of the job: %1")},
    {QT_TRANSLATE_NOOP("Corvane", "Cannot write the spool file of the job: %1")},
    {QT_TRANSLATE_NOOP("Corvane", "the file was left incomplete")},
};

struct Pattern {
    const char* source;
    QRegularExpression match; // the English with each part caught
    QList<int> parts;         // the number of each part caught, in the order caught
    int name = 0;
};

QList<Pattern> patternsOf() {
    static const QRegularExpression place(QStringLiteral("%(\\d)"));
    QList<Pattern> patterns;
    for (const Message& message : messages) {
        const QString text = QString::fromUtf8(message.source);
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
            {message.source,
             QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption), parts,
             message.name});
    }
    return patterns;
}

// The language of the messages; empty for English.
QString& messageLanguage() {
    static QString language;
    return language;
}

// The C library's translations of its own messages, as its catalogue (libc.mo, a GNU message
// catalogue) holds them for one language: the English message and its translation.
QHash<QByteArray, QByteArray> libcCatalogue(const QString& language) {
    QHash<QByteArray, QByteArray> catalogue;
    const char* folder = bindtextdomain("libc", nullptr);
    QStringList names = {language};
    if (language.contains(QLatin1Char('_')))
        names.append(language.section(QLatin1Char('_'), 0, 0));
    for (const QString& name : names) {
        QFile file(QString::fromLocal8Bit(folder ? folder : "/usr/share/locale") +
                   QLatin1Char('/') + name + QStringLiteral("/LC_MESSAGES/libc.mo"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        const auto word = [&data](qsizetype at, bool swapped) -> std::optional<quint32> {
            if (at < 0 || at + 4 > data.size())
                return std::nullopt;
            quint32 w;
            std::memcpy(&w, data.constData() + at, 4);
            return swapped ? qbswap(w) : w;
        };
        const auto magic = word(0, false);
        if (!magic || (*magic != 0x950412deU && *magic != 0xde120495U))
            continue;
        const bool swapped = *magic == 0xde120495U;
        const auto count = word(8, swapped), originals = word(12, swapped),
                   translations = word(16, swapped);
        if (!count || !originals || !translations)
            continue;
        const auto stringAt = [&](quint32 table, quint32 i) -> std::optional<QByteArray> {
            const auto length = word(qsizetype(table) + 8 * qsizetype(i), swapped);
            const auto offset = word(qsizetype(table) + 8 * qsizetype(i) + 4, swapped);
            if (!length || !offset || qsizetype(*offset) + qsizetype(*length) > data.size())
                return std::nullopt;
            return data.mid(*offset, *length);
        };
        for (quint32 i = 0; i < *count; ++i) {
            const auto original = stringAt(*originals, i), translation = stringAt(*translations, i);
            if (!original || !translation)
                break;
            if (!original->isEmpty() && !translation->isEmpty())
                catalogue.insert(*original, *translation);
        }
        break;
    }
    return catalogue;
}

// A reason of the C library's (strerror's, as it reads in the program's locale or in English) in
// the language of the messages; empty when the text is none of them.
QString reasonInLanguage(const QString& text) {
    static QString language;
    static QHash<QByteArray, QByteArray> catalogue;
    if (language != messageLanguage()) {
        language = messageLanguage();
        catalogue = language.isEmpty() ? QHash<QByteArray, QByteArray>() : libcCatalogue(language);
    }
    for (int e = 1; e < 256; ++e) {
        const char* english = strerrordesc_np(e);
        if (!english)
            continue;
        if (text != QString::fromLocal8Bit(std::strerror(e)) && text != QLatin1String(english))
            continue;
        const auto it = catalogue.constFind(QByteArray(english));
        return it == catalogue.constEnd() ? QString::fromUtf8(english) : QString::fromUtf8(*it);
    }
    return {};
}

} // namespace

QStringList errorMessages() {
    QStringList list;
    for (const Message& message : messages)
        list.append(QString::fromUtf8(message.source));
    return list;
}

void setMessageLanguage(const QString& language) {
    messageLanguage() = language;
}

QString shownLanguage() {
    return messageLanguage();
}

QString translatedMessage(const QString& message) {
    static const QList<Pattern> patterns = patternsOf();
    for (const Pattern& p : patterns) {
        const QRegularExpressionMatch m = p.match.match(message);
        if (!m.hasMatch())
            continue;
        QString text = QCoreApplication::translate("Corvane", p.source);
        // Parts go in by their numbers, whatever order the translation puts them in; a name as
        // it was given.
        QStringList parts(p.parts.size());
        for (int i = 0; i < p.parts.size(); ++i) {
            const int n = p.parts[i] - 1;
            if (n >= 0 && n < parts.size())
                parts[n] =
                    p.parts[i] == p.name ? m.captured(i + 1) : translatedMessage(m.captured(i + 1));
        }
        // In one pass, so that a part that holds "%1" itself stays as it is.
        if (parts.size() == 1)
            return text.arg(parts[0]);
        if (parts.size() == 2)
            return text.arg(parts[0], parts[1]);
        return text;
    }
    if (const QString reason = reasonInLanguage(message); !reason.isEmpty())
        return reason;
    return message;
}

} // namespace corvane
