#include "platform/PrintServer.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace corvane {

Destination::Destination(const QString& printerId, http_t* http) : http_(http) {
    // Qt names an instance of a printer "printer/instance".
    const qsizetype slash = printerId.indexOf(QLatin1Char('/'));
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
        const Resolution r = units == IPP_RES_PER_CM ? Resolution{int(std::lround(x * 2.54)),
                                                                  int(std::lround(y * 2.54))}
                                                     : Resolution{x, y};
        if (r.valid())
            return r;
    }
    return {300, 300};
}

bool landscapeByDefault(Destination& dest) {
    int requested = dest.option("orientation-requested").toInt();
    if (requested == 0)
        if (ipp_attribute_t* a = dest.jobDefault("orientation-requested"))
            requested = ippGetInteger(a, 0);
    return requested == IPP_ORIENT_LANDSCAPE || requested == IPP_ORIENT_REVERSE_LANDSCAPE;
}

bool queueKnown(const QString& printerId, int limitMs) {
    bool known = false;
    if (http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                    1, limitMs, nullptr)) {
        httpSetTimeout(
            http, limitMs / 1000.0, [](http_t*, void*) { return 0; }, nullptr);
        const qsizetype slash = printerId.indexOf(QLatin1Char('/'));
        const QByteArray queue = (slash < 0 ? printerId : printerId.left(slash)).toUtf8();
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/printers/%s", queue.constData());
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-name");
        ipp_t* response = cupsDoRequest(http, request, "/");
        known = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        ippDelete(response);
        httpClose(http);
    }
    return known;
}

namespace {

// How long a connection of a job's own waits for the server: limitMs of silence in all, told by
// the connection's time-outs, one each tenth of a second without an answer.
struct Patience {
    static constexpr int stepMs = 100;
    int limitMs = 0;
    const std::atomic<bool>* abandon = nullptr;
    int waitedMs = 0;
};

int keepWaiting(http_t*, void* data) {
    auto* patience = static_cast<Patience*>(data);
    patience->waitedMs += Patience::stepMs;
    const bool abandoned = patience->abandon && patience->abandon->load();
    return !abandoned && patience->waitedMs < patience->limitMs;
}

// A connection to the current server that gives up as patience says; null when none could be
// made within its limit.
http_t* patientConnection(Patience& patience) {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                patience.limitMs, nullptr);
    if (http)
        httpSetTimeout(http, Patience::stepMs / 1000.0, keepWaiting, &patience);
    return http;
}

// Cancels a job the server took but did not get whole, waiting for it at most cancelLimitMs.
void cancelJob(const QByteArray& queue, int id) {
    Patience patience;
    patience.limitMs = cancelLimitMs;
    if (http_t* http = patientConnection(patience)) {
        cupsCancelJob2(http, queue.constData(), id, 0);
        httpClose(http);
    }
}

// Whether the server answers over http that it has a queue. A job is made only after this
// answer: a request to make one that the server reads only after the hand-over gave up on it
// (the server was stopped, and goes on later) would leave a job that nobody completes.
bool queueAnswers(http_t* http, const QByteArray& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t* response = cupsDoRequest(http, request, "/");
    const bool known = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    return known;
}

// Makes a job of a queue with a title and options (name, value) at the server over http; its id
// there, or 0 when the server refused it or did not answer.
int createJob(http_t* http, const QByteArray& queue, const QString& title,
              const QList<std::pair<QByteArray, QByteArray>>& options) {
    int count = 0;
    cups_option_t* cupsOptions = nullptr;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 title.toUtf8().constData());
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_JOB);
    cupsFreeOptions(count, cupsOptions);
    const QByteArray resource = "/printers/" + queue;
    ipp_t* response = cupsDoRequest(http, request, resource.constData());
    int id = 0;
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE)
        id = ippGetInteger(ippFindAttribute(response, "job-id", IPP_TAG_INTEGER), 0);
    ippDelete(response);
    return id;
}

} // namespace

int handOverJob(const QString& printerId, const QString& file, const QString& title,
                const JobSettings& job, int limitMs, const std::atomic<bool>* abandon) {
    QFile spool(file);
    if (!spool.open(QIODevice::ReadOnly))
        return 0;
    Patience patience;
    patience.limitMs = limitMs;
    patience.abandon = abandon;
    if (abandon && abandon->load())
        return 0;
    http_t* http = patientConnection(patience);
    if (!http)
        return 0;
    struct Close {
        http_t* http;
        ~Close() { httpClose(http); }
    } closeConnection{http};

    // The job is made with a request of its own on this connection: libcups's ways to make one
    // look the printer up first, and when that finds no answer they look further on connections
    // that wait without a limit.
    const qsizetype slash = printerId.indexOf(QLatin1Char('/'));
    const QByteArray queue = (slash < 0 ? printerId : printerId.left(slash)).toUtf8();
    if (!queueAnswers(http, queue) || (abandon && abandon->load()))
        return 0;
    const int id = createJob(http, queue, title, jobOptions(job));
    if (id <= 0 || (abandon && abandon->load())) {
        if (id > 0)
            cancelJob(queue, id);
        return 0;
    }
    const QByteArray document = QFile::encodeName(QFileInfo(file).fileName());
    // The document follows as cupsPrintFile2 sends it, typed by the server.
    http_status_t status =
        cupsStartDocument(http, queue.constData(), id, document.constData(), CUPS_FORMAT_AUTO, 1);
    char buffer[65536];
    qint64 read = 0;
    while (status == HTTP_STATUS_CONTINUE && (read = spool.read(buffer, sizeof buffer)) > 0)
        status = cupsWriteRequestData(http, buffer, std::size_t(read));
    const bool whole = status == HTTP_STATUS_CONTINUE && read == 0 &&
                       cupsFinishDocument(http, queue.constData()) == IPP_STATUS_OK;
    if (!whole) {
        cancelJob(queue, id);
        return 0;
    }
    return id;
}

} // namespace corvane
