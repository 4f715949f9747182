#pragma once
// The checks a job's spool file passes before it goes to the print server.

#include <QString>

namespace corvane {

// What is wrong with a job's spool file, in the system's words where it gives them; empty when
// the file is a whole PDF document and on its storage. ended: whether the print engine finished
// the file.
QString spoolFault(const QString& path, bool ended);

} // namespace corvane
