#pragma once
// Talking to the print server (CUPS): the printers it lists and its default one, a printer's
// destination and the defaults it reports, whether the server knows a printer, and handing a job
// to it.

#include "platform/printing/PrintOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include <cups/cups.h>

#include <atomic>
#include <chrono>

namespace corvane {

// A connection of its own to the current print server, on which every wait for an answer gives
// up after limitMs: a server that takes connections but answers nothing cannot hold its user
// longer than that for each question (libcups may ask again once on a connection that failed).
// Closed when it goes.
class ServerConnection {
public:
    explicit ServerConnection(int limitMs);
    // A connection to another server (a printer, a web server), made and answered by the
    // deadline: every wait gives up once it has passed.
    ServerConnection(const QByteArray& host, int port, http_encryption_t encryption,
                     std::chrono::steady_clock::time_point deadline);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Null when the server could not be reached.
    http_t* http() const { return http_; }
    // Whether the server stayed silent past the limit, or could not be reached at all.
    bool failed() const { return !http_ || silent_; }

private:
    http_t* http_ = nullptr;
    bool silent_ = false;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
};

// The printers the server lists, network printers found by DNS-SD included, named as Qt names
// them ("queue" or "queue/instance"), in the server's order; nothing when the server did not
// answer.
std::optional<QStringList> listPrinters(ServerConnection& server);

// The user's default printer (the environment, lpoptions, else the server's); empty when there
// is none; nothing when the server did not answer.
std::optional<QString> defaultPrinter(ServerConnection& server);

// A destination of the print server, freed when it goes. Its questions go over http
// (CUPS_HTTP_DEFAULT: the calling thread's own connection to the current server).
class Destination {
public:
    explicit Destination(const QString& printerId, http_t* http = CUPS_HTTP_DEFAULT);
    ~Destination();
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    bool exists() const { return dest_ != nullptr; }
    const QByteArray& name() const { return name_; }

    // A default option of the destination (the user's own defaults included).
    QString option(const char* key) const;
    // Every default option of the destination (name, value...): the server's defaults merged
    // with the lpoptions files, as lp uses them.
    QStringList options() const;
    // The server's default value of a job attribute for this printer.
    ipp_attribute_t* jobDefault(const char* attribute);

private:
    http_t* http_;
    QByteArray name_;
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
};

// The printer's own resolution: the user's default for the printer, else the server's default;
// 300 dots per inch when the printer names none.
Resolution printerResolution(Destination& dest);

// Whether the printer prints landscape unless told otherwise.
bool landscapeByDefault(Destination& dest);

// The printer's description (PPD) as the server gives it out: a null text when it has none for
// the printer; nothing when the server did not answer.
std::optional<QByteArray> printerDescription(ServerConnection& server, const QString& printerId);

// A file the server gives out over http (its path there, "/printers/NAME.ppd"): a null text
// when it has none of that name; nothing when the server did not answer.
std::optional<QByteArray> serverFile(ServerConnection& server, const QByteArray& resource);

// The device a queue prints to (its device-uri: "ipp://printer.local/ipp/print"); empty when the
// server does not say; nothing when it did not answer.
std::optional<QString> queueDevice(ServerConnection& server, const QString& printerId);

// Whether the server knows a printer (Qt's id: "queue" or "queue/instance"), asked on a
// connection of its own that gives up after limitMs, so a server that does not answer cannot
// hold the caller.
bool queueKnown(const QString& printerId, int limitMs);
// The same on a connection of the caller's; nothing when the server did not answer.
std::optional<bool> queueKnown(ServerConnection& server, const QString& printerId);

// Hands a spool file (its descriptor, read from its start) to the server as a job of a printer
// with a title and the job's settings, the document named after the title, on a connection of
// its own: the job's id there, or 0 when the server refused the job (the queue
// takes no jobs, or is gone), did not answer, or the hand-over was abandoned. A server that keeps
// silent for limitMs in all is given up, and so is the hand-over once *abandon is set (looked at
// every tenth of a second while the server is waited for, and between the steps). The job is
// made only once the server has answered on the connection; a job that it made but did not get
// whole is cancelled there, on a further connection that waits at most cancelLimitMs.
int handOverJob(const QString& printerId, int document, const QString& title,
                const JobSettings& job, int limitMs, const std::atomic<bool>* abandon = nullptr);
constexpr int cancelLimitMs = 2000;

} // namespace corvane
