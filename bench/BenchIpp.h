#pragma once
// The printer of the benchmarks that print on a driverless printer: CUPS's IPP Everywhere
// simulator behind a queue of a print server of the benchmark's own
// (tests/support/IppEverywhere.h).

#include "support/IppEverywhere.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace corvane::bench {

// Makes the queue `ipp` for the simulator on the server, on A4 and with further default options
// (name=value) of its own, and a cups-pdf queue `pdf` beside it unless that is empty; `ipp` is the
// server's default. False, having said why on standard error, when the server or the simulator
// did not start (they need root) or a queue could not be made.
inline bool setUpIppQueue(const test::LoopbackPrintServer& server,
                          const test::IppEverywherePrinter& simulator, const QString& ipp,
                          const QStringList& options = {}, const QString& pdf = {}) {
    if (!server.answers() || !simulator.answers()) {
        std::fprintf(stderr, "the print server or the simulator did not start (needs root)\n%s\n%s",
                     qPrintable(server.errorLog()), qPrintable(simulator.log()));
        return false;
    }
    QString said;
    const QStringList a4{QStringLiteral("PageSize=A4"), QStringLiteral("media=iso_a4_210x297mm")};
    if (!server.addIppQueue(ipp, simulator.uri(), a4 + options, &said) ||
        (!pdf.isEmpty() && !server.addPdfQueue(pdf)) ||
        !server.admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), ipp}, &said)) {
        std::fprintf(stderr, "cannot set up the queues: %s\n", qPrintable(said));
        return false;
    }
    return true;
}

} // namespace corvane::bench
