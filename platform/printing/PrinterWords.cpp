#include "platform/printing/PrinterWords.h"

#include "platform/printing/PrintServer.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cups/cups.h>

#include <array>
#include <cctype>
#include <initializer_list>
#include <utility>

namespace corvane {

namespace {

// The options a server generates for a driverless printer, and the IPP attribute each is made
// from (the paper, PageSize from media, is a paper of its own).
constexpr std::array<std::pair<const char*, const char*>, 7> generatedOptions = {{
    {"MediaType", "media-type"},
    {"InputSlot", "media-source"},
    {"OutputBin", "output-bin"},
    {"cupsPrintQuality", "print-quality"},
    {"ColorModel", "print-color-mode"},
    {"Duplex", "sides"},
    {"cupsFinishingTemplate", "finishing-template"},
}};

// Choices whose names the server gives by their meaning, not by the value's own name.
struct NamedChoice {
    const char* attribute;
    const char* choice;
    const char* value;
};
constexpr std::array<NamedChoice, 8> namedChoices = {{
    {"print-quality", "Draft", "3"},
    {"print-quality", "Normal", "4"},
    {"print-quality", "High", "5"},
    {"print-color-mode", "Gray", "monochrome"},
    {"print-color-mode", "RGB", "color"},
    {"sides", "None", "one-sided"},
    {"sides", "DuplexNoTumble", "two-sided-long-edge"},
    {"sides", "DuplexTumble", "two-sided-short-edge"},
}};

// The suffix of a borderless paper's name, and the catalogue's form of its text.
const QString borderless = QStringLiteral(".Borderless");
const QString borderlessForm = QStringLiteral("%s (Borderless)");
const QString general = QStringLiteral("General");

QString attributeOf(const QString& keyword) {
    for (const auto& [option, attribute] : generatedOptions)
        if (keyword == QLatin1String(option))
            return QString::fromLatin1(attribute);
    return {};
}

// Whether a key of a catalogue is one the words are looked up by.
bool wanted(const QString& key) {
    if (key == borderlessForm || key == general)
        return true;
    const QString attribute = key.section(QLatin1Char('.'), 0, 0);
    if (attribute == QLatin1String("media"))
        return true;
    for (const auto& [option, name] : generatedOptions)
        if (attribute == QLatin1String(name))
            return true;
    return false;
}

// A value's name in a description as the server makes it: "photographic-glossy" becomes
// "PhotographicGlossy".
QString ppdName(const QString& value) {
    QString name;
    name.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('-') && i + 1 < value.size() && value[i + 1].isLetterOrNumber())
            name += value[++i].toUpper();
        else
            name += i == 0 ? c.toUpper() : c;
    }
    return name;
}

// The quoted text at `at` (at its opening quote) of a catalogue's line, its escapes undone;
// `at` moves past the closing quote. Empty when there is none.
QByteArray quoted(const QByteArray& line, qsizetype& at) {
    QByteArray text;
    if (at >= line.size() || line[at] != '"')
        return text;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        char c = line[at];
        if (c == '\\' && at + 1 < line.size()) {
            c = line[++at];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        text += c;
    }
    ++at;
    return text;
}

// CUPS's catalogue for a language (a gettext source file), with only the keys the words are
// looked up by.
QHash<QString, QString> readCatalogue(const QString& language) {
    QHash<QString, QString> catalogue;
    const QByteArray env = qgetenv("LOCALEDIR");
    const QString folder =
        env.isEmpty() ? QStringLiteral("/usr/share/cups/locale") : QFile::decodeName(env);
    QStringList names = {language.isEmpty() ? QStringLiteral("en") : language};
    if (language.contains(QLatin1Char('_')))
        names.append(language.section(QLatin1Char('_'), 0, 0));
    for (const QString& name : names) {
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral("/cups_") + name +
                   QStringLiteral(".po"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray id;
        QByteArray text;
        bool inText = false;
        const auto take = [&] {
            const QString key = QString::fromUtf8(id);
            if (!text.isEmpty() && wanted(key))
                catalogue.insert(key, QString::fromUtf8(text));
            id.clear();
            text.clear();
            inText = false;
        };
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            qsizetype at = 0;
            if (line.startsWith("msgid ")) {
                take();
                at = 6;
                id = quoted(line, at);
            } else if (line.startsWith("msgstr ")) {
                at = 7;
                text = quoted(line, at);
                inText = true;
            } else if (line.startsWith('"')) {
                (inText ? text : id) += quoted(line, at);
            }
        }
        take();
        break;
    }
    return catalogue;
}

// The catalogue of a language, read once.
QHash<QString, QString> catalogueOf(const QString& language) {
    static QMutex mutex;
    static QHash<QString, QHash<QString, QString>> read;
    const QMutexLocker lock(&mutex);
    const auto it = read.constFind(language);
    if (it != read.constEnd())
        return *it;
    return read.insert(language, readCatalogue(language)).value();
}

// A language as IPP names it ("de", "pt-br"); English for the program's English.
QByteArray ippLanguage(const QString& language) {
    return language.isEmpty()
               ? QByteArray("en")
               : language.toLower().replace(QLatin1Char('_'), QLatin1Char('-')).toLatin1();
}

// The parts of a URI of one of the schemes given; false when it is none.
struct UriParts {
    QByteArray scheme;
    QByteArray host;
    int port = 0;
    QByteArray resource;
};
bool separate(const char* uri, std::initializer_list<const char*> schemes, UriParts& parts) {
    char scheme[32], user[256], host[256], resource[1024];
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host,
                        sizeof host, &parts.port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return false;
    parts.scheme = scheme;
    parts.host = host;
    parts.resource = resource;
    for (const char* s : schemes)
        if (parts.scheme == s)
            return true;
    return false;
}

// Whether a host is this machine by its name or address.
bool loopback(const QByteArray& host) {
    const QByteArray h = host.toLower();
    return h.startsWith('/') || h == "localhost" || h.endsWith(".localhost") ||
           h.startsWith("127.") || h == "::1" || h == "[::1]";
}

// The host of the current print server ("host", "host:port", "[::1]:631", or a socket's path).
QByteArray serverHost() {
    const QByteArray server = cupsServer();
    const qsizetype end = server.startsWith('[')   ? server.indexOf(']') + 1
                          : server.startsWith('/') ? -1
                                                   : server.indexOf(':');
    return end > 0 ? server.left(end) : server;
}

// The largest strings file taken.
constexpr qsizetype largestStrings = 4 << 20;

} // namespace

QString plainText(const QString& text) {
    QString plain = text;
    for (QChar& c : plain)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return plain.simplified();
}

QHash<QString, QString> parseStrings(const QByteArray& text) {
    QHash<QString, QString> strings;
    qsizetype at = 0;
    const auto skipSpace = [&] {
        for (;;) {
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
            if (text.mid(at, 2) == "/*") {
                const qsizetype end = text.indexOf("*/", at + 2);
                at = end < 0 ? text.size() : end + 2;
            } else if (text.mid(at, 2) == "//") {
                const qsizetype end = text.indexOf('\n', at);
                at = end < 0 ? text.size() : end + 1;
            } else {
                return;
            }
        }
    };
    while (at < text.size()) {
        skipSpace();
        if (at >= text.size() || text[at] != '"')
            break;
        const QByteArray key = quoted(text, at);
        skipSpace();
        if (at >= text.size() || text[at] != '=')
            break;
        ++at;
        skipSpace();
        if (at >= text.size() || text[at] != '"')
            break;
        const QByteArray value = quoted(text, at);
        skipSpace();
        if (at < text.size() && text[at] == ';')
            ++at;
        if (!key.isEmpty() && !value.isEmpty())
            strings.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    }
    return strings;
}

QHash<QString, QString> readPrinterStrings(ServerConnection& server, const QString& printerId,
                                           const QString& language,
                                           std::chrono::steady_clock::time_point deadline) {
    if (std::chrono::steady_clock::now() >= deadline)
        return {};
    const std::optional<QString> device = queueDevice(server, printerId);
    UriParts printer;
    if (!device || !separate(device->toUtf8().constData(), {"ipp", "ipps"}, printer))
        return {};
    // A device on the server's own machine (a USB printer shared through ipp-usb) is not
    // reached from another one by that name: there it would be another printer, or none.
    if (loopback(printer.host) && !loopback(serverHost()))
        return {};
    ServerConnection asked(
        printer.host, printer.port,
        printer.scheme == "ipps" ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED, deadline);
    if (asked.failed())
        return {};
    // The printer is asked in the program's language, and answers in the language it has.
    const QByteArray tag = ippLanguage(language);
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ipp_attribute_t* natural =
        ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE);
    ippSetString(request, &natural, 0, tag.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 device->toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    const char* requested[] = {"printer-strings-uri"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr,
                  requested);
    ipp_t* response = cupsDoRequest(asked.http(), request, printer.resource.constData());
    QByteArray answeredIn;
    QByteArray uri;
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (const char* l = ippGetString(
                ippFindAttribute(response, "attributes-natural-language", IPP_TAG_LANGUAGE), 0,
                nullptr))
            answeredIn = QByteArray(l).toLower();
        if (const char* u = ippGetString(
                ippFindAttribute(response, "printer-strings-uri", IPP_TAG_URI), 0, nullptr))
            uri = u;
    }
    ippDelete(response);
    // Strings of another language than the program's are not its words.
    if (answeredIn != tag && answeredIn != tag.left(tag.indexOf('-')))
        return {};
    UriParts strings;
    if (asked.failed() || uri.isEmpty() || !separate(uri.constData(), {"http", "https"}, strings))
        return {};
    ServerConnection fetched(strings.host, strings.port,
                             strings.scheme == "https" ? HTTP_ENCRYPTION_ALWAYS
                                                       : HTTP_ENCRYPTION_IF_REQUESTED,
                             deadline);
    const std::optional<QByteArray> text = serverFile(fetched, strings.resource);
    if (!text || text->size() > largestStrings)
        return {};
    return parseStrings(*text);
}

PrinterWords::PrinterWords(const QString& language, QHash<QString, QString> printer)
    : given_(true), language_(language), printer_(std::move(printer)),
      catalogue_(catalogueOf(language)) {}

QString PrinterWords::word(const QString& key) const {
    for (const QHash<QString, QString>* words : {&printer_, &catalogue_})
        if (const auto it = words->constFind(key); it != words->constEnd())
            if (const QString text = plainText(*it); !text.isEmpty())
                return text;
    return {};
}

QString PrinterWords::valueOf(const QString& attribute, const QString& choice) const {
    for (const NamedChoice& named : namedChoices)
        if (attribute == QLatin1String(named.attribute))
            if (choice == QLatin1String(named.choice))
                return QString::fromLatin1(named.value);
    // Keywords: the one whose name the choice's is, among those the printer or CUPS has a word
    // for.
    const QString prefix = attribute + QLatin1Char('.');
    for (const QHash<QString, QString>* words : {&printer_, &catalogue_})
        for (auto it = words->constBegin(); it != words->constEnd(); ++it)
            if (it.key().startsWith(prefix)) {
                const QString value = it.key().mid(prefix.size());
                if (value == choice || ppdName(value) == choice)
                    return value;
            }
    return {};
}

QString PrinterWords::option(const QString& keyword) const {
    const QString attribute = attributeOf(keyword);
    return attribute.isEmpty() ? QString() : word(attribute);
}

QString PrinterWords::choice(const QString& keyword, const QString& choice) const {
    const QString attribute = attributeOf(keyword);
    if (attribute.isEmpty())
        return {};
    const QString value = valueOf(attribute, choice);
    return value.isEmpty() ? QString() : word(attribute + QLatin1Char('.') + value);
}

QString PrinterWords::paper(const QString& name) const {
    const bool withoutBorder = name.endsWith(borderless);
    const QByteArray size = (withoutBorder ? name.chopped(borderless.size()) : name).toUtf8();
    const pwg_media_t* media = pwgMediaForPPD(size.constData());
    if (!media || !media->pwg)
        return {};
    const QString text = word(QStringLiteral("media.") + QString::fromUtf8(media->pwg));
    if (text.isEmpty() || !withoutBorder)
        return text;
    const QString form = word(borderlessForm);
    return form.contains(QLatin1String("%s")) ? QString(form).replace(QLatin1String("%s"), text)
                                              : QString();
}

QString PrinterWords::generalGroup() const {
    return word(general);
}

} // namespace corvane
