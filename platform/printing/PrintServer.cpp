#include "platform/printing/PrintServer.h"

#include <QFile>
#include <QUrl>

#include <cerrno>
#include <cmath>

#include <sys/mman.h>
#include <unistd.h>

namespace corvane {

namespace {

// Qt's name of a destination.
QString printerId(const cups_dest_t& dest) {
    QString id = QString::fromLocal8Bit(dest.name);
    if (dest.instance)
        id += QLatin1Char('/') + QString::fromLocal8Bit(dest.instance);
    return id;
}

// The queue of Qt's printer id ("queue" or "queue/instance").
QByteArray queueOf(const QString& printerId) {
    const qsizetype slash = printerId.indexOf(QLatin1Char('/'));
    return (slash < 0 ? printerId : printerId.left(slash)).toUtf8();
}

// A request about a queue of the server, from this user.
ipp_t* queueRequest(ipp_op_t operation, const QByteArray& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

// Whether the server answers over http that it has a queue. A job is made only after this
// answer: a request to make one that the server reads only after the hand-over gave up on it
// (the server was stopped, and goes on later) would leave a job that nobody completes.
bool queueAnswers(http_t* http, const QByteArray& queue) {
    ipp_t* request = queueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t* response = cupsDoRequest(http, request, "/");
    const bool known = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    return known;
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
            static_cast<ServerConnection*>(self)->silent_ = true;
            return 0;
        },
        this);
}

ServerConnection::ServerConnection(const QByteArray& host, int port, http_encryption_t encryption,
                                   std::chrono::steady_clock::time_point deadline)
    : deadline_(deadline) {
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) {
        silent_ = true;
        return;
    }
    http_ =
        httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, encryption, 1, int(left), nullptr);
    if (!http_)
        return;
    // Looked at every tenth of a second while the server is waited for.
    httpSetTimeout(
        http_, 0.1,
        [](http_t*, void* data) {
            auto* self = static_cast<ServerConnection*>(data);
            if (steady_clock::now() < *self->deadline_)
                return 1;
            self->silent_ = true;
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

QStringList Destination::options() const {
    QStringList list;
    if (dest_)
        for (int i = 0; i < dest_->num_options; ++i)
            list << QString::fromUtf8(dest_->options[i].name)
                 << QString::fromUtf8(dest_->options[i].value);
    return list;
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

std::optional<bool> queueKnown(ServerConnection& server, const QString& printerId) {
    if (server.failed())
        return std::nullopt;
    const bool known = queueAnswers(server.http(), queueOf(printerId));
    if (server.failed())
        return std::nullopt;
    return known;
}

std::optional<QByteArray> serverFile(ServerConnection& server, const QByteArray& resource) {
    if (server.failed())
        return std::nullopt;
    QByteArray content;
    // The file goes into memory of its own, read back once it is whole.
    const int fd = memfd_create("server-file", MFD_CLOEXEC);
    if (fd >= 0) {
        const bool given = cupsGetFd(server.http(), resource.constData(), fd) == HTTP_STATUS_OK;
        QFile file;
        if (given && lseek(fd, 0, SEEK_SET) == 0 &&
            file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            content = file.readAll();
        else
            close(fd);
        // A file that is there but empty is still one.
        if (given && content.isNull())
            content = QByteArray("");
    }
    if (server.failed())
        return std::nullopt;
    return content;
}

std::optional<QByteArray> printerDescription(ServerConnection& server, const QString& printerId) {
    return serverFile(server, "/printers/" +
                                  QUrl::toPercentEncoding(QString::fromUtf8(queueOf(printerId))) +
                                  ".ppd");
}

std::optional<QString> queueDevice(ServerConnection& server, const QString& printerId) {
    if (server.failed())
        return std::nullopt;
    ipp_t* request = queueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queueOf(printerId));
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "device-uri");
    ipp_t* response = cupsDoRequest(server.http(), request, "/");
    QString device;
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE)
        if (const char* uri =
                ippGetString(ippFindAttribute(response, "device-uri", IPP_TAG_URI), 0, nullptr))
            device = QString::fromUtf8(uri);
    ippDelete(response);
    if (server.failed())
        return std::nullopt;
    return device;
}

bool queueKnown(const QString& printerId, int limitMs) {
    ServerConnection server(limitMs);
    return queueKnown(server, printerId).value_or(false);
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

// Makes a job of a queue with a title and options (name, value) at the server over http; its id
// there, or 0 when the server refused it or did not answer.
int createJob(http_t* http, const QByteArray& queue, const QString& title,
              const QList<std::pair<QByteArray, QByteArray>>& options) {
    int count = 0;
    cups_option_t* cupsOptions = nullptr;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    ipp_t* request = queueRequest(IPP_OP_CREATE_JOB, queue);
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

int handOverJob(const QString& printerId, int document, const QString& title,
                const JobSettings& job, int limitMs, const std::atomic<bool>* abandon) {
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
    const QByteArray queue = queueOf(printerId);
    if (!queueAnswers(http, queue) || (abandon && abandon->load()))
        return 0;
    const int id = createJob(http, queue, title, jobOptions(job));
    if (id <= 0 || (abandon && abandon->load())) {
        if (id > 0)
            cancelJob(queue, id);
        return 0;
    }
    // The document follows as cupsPrintFile2 sends it, typed by the server; the file has no name
    // of its own to give it.
    http_status_t status = cupsStartDocument(http, queue.constData(), id,
                                             title.toUtf8().constData(), CUPS_FORMAT_AUTO, 1);
    char buffer[65536];
    off_t offset = 0;
    ssize_t read = 0;
    while (status == HTTP_STATUS_CONTINUE) {
        read = ::pread(document, buffer, sizeof buffer, offset);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        offset += read;
        status = cupsWriteRequestData(http, buffer, std::size_t(read));
    }
    const bool whole = status == HTTP_STATUS_CONTINUE && read == 0 &&
                       cupsFinishDocument(http, queue.constData()) == IPP_STATUS_OK;
    if (!whole) {
        cancelJob(queue, id);
        return 0;
    }
    return id;
}

} // namespace corvane
