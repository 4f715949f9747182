#pragma once
// Talking to the print server (CUPS): a printer's destination and the defaults it reports,
// whether the server knows a printer, and handing a job to it.

#include "platform/PrintOptions.h"

#include <QByteArray>
#include <QString>

#include <cups/cups.h>

#include <atomic>

namespace corvane {

// A destination of the print server, freed when it goes. Its questions go over http
// (CUPS_HTTP_DEFAULT: the process's own connection to the current server).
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

// Whether the server knows a printer (Qt's id: "queue" or "queue/instance"), asked on a
// connection of its own that gives up after limitMs, so a server that does not answer cannot
// hold the caller.
bool queueKnown(const QString& printerId, int limitMs);

// Hands a spool file to the server as a job of a printer with a title and the job's settings,
// on a connection of its own: the job's id there, or 0 when the server refused the job (the queue
// takes no jobs, or is gone), did not answer, or the hand-over was abandoned. A server that keeps
// silent for limitMs in all is given up, and so is the hand-over once *abandon is set (looked at
// every tenth of a second while the server is waited for, and between the steps). The job is
// made only once the server has answered on the connection; a job that it made but did not get
// whole is cancelled there, on a further connection that waits at most cancelLimitMs.
int handOverJob(const QString& printerId, const QString& file, const QString& title,
                const JobSettings& job, int limitMs, const std::atomic<bool>* abandon = nullptr);
constexpr int cancelLimitMs = 2000;

} // namespace corvane
