/*
 * Asks CUPS about printers and turns its answers into Qt values, with printers named "queue" or
 * "queue/instance". The list, default and known-queue questions run over a ServerConnection and
 * test it both before and after asking, so an empty optional means "no answer", distinct from an
 * empty or negative one. A Destination holds one CUPS destination; the resolution and orientation
 * helpers try its options first, then the job defaults the server reports.
 */
#include "platform/PrintServer.h"

#include <QFile>

#include <cmath>

namespace corvane {

namespace {

// Qt's name of a destination.
QString printerId(const cups_dest_t& dest) {
    QString id = QString::fromLocal8Bit(dest.name);
    if (dest.instance)
        id += QLatin1Char('/') + QString::fromLocal8Bit(dest.instance);
    return id;
}

} // namespace

ServerConnection::ServerConnection(int limitMs) {
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, limitMs,
                         nullptr);
    if (!http_)
        return;
    // A wait that reaches the limit is not taken up again: the question fails.
    httpSetTimeout(
        http_, limitMs / 1000.0,
        [](http_t*, void* self) {
            // The lambda captures nothing so that it can serve as a C callback; the object arrives
            // through the user pointer and must stay at its address while the connection is open.
            static_cast<ServerConnection*>(self)->silent_ = true;
            return 0;
        },
        this);
}

ServerConnection::~ServerConnection() {
    if (http_)
        httpClose(http_);
}

std::optional<QStringList> listPrinters(ServerConnection& server) {
    if (server.failed())
        return std::nullopt;
    // As Qt lists them (cupsGetDests), but on this connection: the server's queues and, when
    // the server is on this machine, what a short DNS-SD browse finds.
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(server.http(), &dests);
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(printerId(dests[i]));
    // The names were copied into the list above, so the array can go before either return.
    cupsFreeDests(count, dests);
    // A list the server did not finish is no list: the browse alone would make a wrong one.
    if (server.failed())
        return std::nullopt;
    return list;
}

std::optional<QString> defaultPrinter(ServerConnection& server) {
    if (server.failed())
        return std::nullopt;
    QString name;
    // A null name asks for the default destination. No result can mean either that there is none
    // or that the server failed; the check below tells them apart, leaving an empty name for
    // "none".
    if (cups_dest_t* dest = cupsGetNamedDest(server.http(), nullptr, nullptr)) {
        name = printerId(*dest);
        cupsFreeDests(1, dest);
    }
    if (server.failed())
        return std::nullopt;
    return name;
}

Destination::Destination(const QString& printerId, http_t* http) : http_(http) {
    // Qt names an instance of a printer "printer/instance".
    const qsizetype slash = printerId.indexOf(QLatin1Char('/'));
    // "office/draft" gives queue "office" and instance "draft"; "office/" counts as having no
    // instance. An empty id is not looked up, so exists() is false.
    name_ = (slash < 0 ? printerId : printerId.left(slash)).toLocal8Bit();
    const QByteArray instance = slash < 0 ? QByteArray() : printerId.mid(slash + 1).toLocal8Bit();
    if (!name_.isEmpty())
        dest_ = cupsGetNamedDest(http_, name_.constData(),
                                 instance.isEmpty() ? nullptr : instance.constData());
}

Destination::~Destination() {
    if (info_)
        cupsFreeDestInfo(info_);
    if (dest_)
        cupsFreeDests(1, dest_);
}

QString Destination::option(const char* key) const {
    if (!dest_)
        return {};
    const char* v = cupsGetOption(key, dest_->num_options, dest_->options);
    return v ? QString::fromUtf8(v) : QString();
}

// The description is fetched on the first call and kept; if that fails, the next call tries again.
// The attribute returned belongs to it: callers must not free it or use it after the Destination
// is gone.
ipp_attribute_t* Destination::jobDefault(const char* attribute) {
    if (!dest_)
        return nullptr;
    if (!info_)
        info_ = cupsCopyDestInfo(http_, dest_);
    return info_ ? cupsFindDestDefault(http_, dest_, info_, attribute) : nullptr;
}

Resolution printerResolution(Destination& dest) {
    for (const char* key : {"Resolution", "printer-resolution"})
        if (const Resolution r = parseResolution(dest.option(key)); r.valid())
            return r;
    if (ipp_attribute_t* a = dest.jobDefault("printer-resolution")) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(a, 0, &y, &units);
        // Dots per centimetre are converted to dots per inch: 118 becomes 299.72, rounded to 300.
        const Resolution r = units == IPP_RES_PER_CM ? Resolution{int(std::lround(x * 2.54)),
                                                                  int(std::lround(y * 2.54))}
                                                     : Resolution{x, y};
        if (r.valid())
            return r;
    }
    return {300, 300};
}

bool landscapeByDefault(Destination& dest) {
    // A missing or non-numeric option reads as 0 and lets the server's default decide; a portrait
    // option of 3 settles the matter without asking.
    int requested = dest.option("orientation-requested").toInt();
    if (requested == 0)
        if (ipp_attribute_t* a = dest.jobDefault("orientation-requested"))
            requested = ippGetInteger(a, 0);
    return requested == IPP_ORIENT_LANDSCAPE || requested == IPP_ORIENT_REVERSE_LANDSCAPE;
}

std::optional<bool> queueKnown(ServerConnection& server, const QString& printerId) {
    if (server.failed())
        return std::nullopt;
    const qsizetype slash = printerId.indexOf(QLatin1Char('/'));
    // Only the queue is asked about, because instances are the client's own named option sets and
    // not printers on the server.
    const QByteArray queue = (slash < 0 ? printerId : printerId.left(slash)).toUtf8();
    char uri[HTTP_MAX_URI];
    // The URI is assembled with encoding, so a queue name with spaces or reserved characters still
    // makes a valid path.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    // cupsDoRequest frees the request, so only the response is deleted here.
    ipp_t* response = cupsDoRequest(server.http(), request, "/");
    // The successful IPP status codes end at IPP_STATUS_OK_EVENTS_COMPLETE; anything above it
    // counts as not known.
    const bool known = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    if (server.failed())
        return std::nullopt;
    return known;
}

bool queueKnown(const QString& printerId, int limitMs) {
    ServerConnection server(limitMs);
    // No answer in time is reported as false, the same as an unknown queue.
    return queueKnown(server, printerId).value_or(false);
}

int handOverJob(const QString& printerId, const QString& file, const QString& title,
                const JobSettings& job) {
    Destination dest(printerId);
    if (!dest.exists())
        return 0;
    int count = 0;
    cups_option_t* cupsOptions = nullptr;
    // cupsAddOption may move the array and returns its new length, so both are carried from one
    // call to the next.
    for (const auto& [name, value] : jobOptions(job))
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest.name().constData(),
                                  QFile::encodeName(file).constData(), title.toUtf8().constData(),
                                  count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    return id > 0 ? id : 0;
}

} // namespace corvane
