#pragma once
// The start of a suite that runs against a CUPS server of its own (see tst_printserver.h).

#include "support/IppEverywhere.h"
#include "tst_printserver.h"

#include <QApplication>
#include <QTest>

namespace corvane::test {

// Runs a suite against a server of its own with one PDF queue, the default: the server is made
// the only one the program sees before the application (and anything that asks for printers)
// starts, and *server points at it while the suite runs. firstJobId and tcp as OwnPrintServer
// takes them; options: default options (name=value) of the queue; fixedDpi: the window laid out
// at 96 dots per inch, whatever the screen says.
template <typename Suite>
int runWithOwnServer(int argc, char** argv, OwnPrintServer*& server, const QString& queue,
                     int firstJobId = 1, bool tcp = false, const QStringList& options = {},
                     bool fixedDpi = true) {
    OwnPrintServer own(firstJobId, tcp);
    if (!own.setUp(queue, options))
        return 1;
    server = &own;
    own.useOnly();
    QApplication app(argc, argv);
    if (fixedDpi)
        app.setAttribute(Qt::AA_Use96Dpi, true);
    Suite test;
    const int result = QTest::qExec(&test, argc, argv);
    server = nullptr;
    return result;
}

// Runs a suite against a loopback server of its own (support/IppEverywhere.h) with PDF queues of
// the given default options (name=value), the first of them the default; *server points at it
// while the suite runs. Its jobs are numbered from firstJobId, apart from other servers', whose
// PDF files land in the same folder.
template <typename Suite>
int runWithLoopbackServer(int argc, char** argv, LoopbackPrintServer*& server, int firstJobId,
                          const QStringList& queues, const QStringList& options) {
    LoopbackPrintServer own(firstJobId);
    bool made = !queues.isEmpty();
    for (const QString& queue : queues)
        made = made && own.addPdfQueue(queue, options);
    if (!made || !own.admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queues.first()})) {
        std::fprintf(stderr, "The suite's own print server did not start (it needs root).\n%s\n",
                     qPrintable(own.errorLog()));
        return 1;
    }
    server = &own;
    own.useOnly();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Suite test;
    const int result = QTest::qExec(&test, argc, argv);
    server = nullptr;
    return result;
}

} // namespace corvane::test
