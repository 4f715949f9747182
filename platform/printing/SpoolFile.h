#pragma once
// A job's spool file, and the checks it passes before it goes to the print server.

#include <QString>

namespace corvane {

// An empty file of a job's own in a folder (the temporary folder), open for reading and writing.
// It has no name there (NamelessFile.h): it goes when it is closed, on every way out, and with
// the process however that ends, even while a job's step still writes or reads it. The job
// writes it, reads it back for the checks and hands its bytes to the print server through its
// descriptor. Throws "Cannot create the spool file of the job: REASON" when it cannot be made;
// REASON is the system's.
class SpoolFile {
public:
    explicit SpoolFile(const QString& folder);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    int descriptor() const { return fd_; }
    // How many bytes it holds; -1 when the system cannot tell.
    qint64 size() const;

private:
    int fd_ = -1;
};

// Whether a file holds a whole PDF document as the print engine writes one: the header, and a
// trailer whose cross-reference offset points at the cross-reference table inside the file.
// A write that failed part-way leaves the trailer out, or puts the table elsewhere. The file is
// read from its start whatever its descriptor's position, which stays as it was.
bool wholePdf(int fd);
bool wholePdf(const QString& path);

// What is wrong with a job's spool file (its descriptor), in the system's words where it gives
// them; empty when the file is a whole PDF document and on its storage. ended: whether the print
// engine finished the file.
QString spoolFault(int fd, bool ended);

} // namespace corvane
