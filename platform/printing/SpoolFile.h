#pragma once
// A job's spool file, and the checks it passes before it goes to the print server.

#include <QString>

namespace corvane {

// An empty file of a job's own in a folder (the temporary folder), removed when it goes, on every
// way out. Throws "Cannot create the spool file of the job: REASON" when it cannot be made;
// REASON is the system's.
class SpoolFile {
public:
    explicit SpoolFile(const QString& folder);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
};

// Whether a file holds a whole PDF document as the print engine writes one: the header, and a
// trailer whose cross-reference offset points at the cross-reference table inside the file.
// A write that failed part-way leaves the trailer out, or puts the table elsewhere.
bool wholePdf(const QString& path);

// What is wrong with a job's spool file, in the system's words where it gives them; empty when
// the file is a whole PDF document and on its storage. ended: whether the print engine finished
// the file.
QString spoolFault(const QString& path, bool ended);

} // namespace corvane
