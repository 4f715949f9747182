#pragma once
// File names as the disk holds them. A name on Linux is any bytes but '/' and NUL; most are
// UTF-8, but not all (a name written in another encoding, or bytes copied from an old disk).
//
// Qt 6 reads every name as UTF-8 (QFile::decodeName, the program's arguments, QDir), whatever
// the locale: a byte that is not part of a UTF-8 character becomes U+FFFD, which cannot be turned
// back, so the file cannot be opened by that name. Here such a byte is kept in the name as a lone
// surrogate, U+DC80 to U+DCFF for the bytes 0x80 to 0xFF, and turned back into the same byte when
// the file is opened; a name that is UTF-8 is exactly what QFile::decodeName makes of it.

#include <QByteArray>
#include <QString>

class QUrl;

namespace corvane {

// The name of bytes as the disk holds them.
QString fileNameFromBytes(const QByteArray& bytes);
// The bytes of a name for the system's calls (open, stat): fileNameFromBytes turned back.
QByteArray fileNameBytes(const QString& name);
// The local file a "file:" link names, its bytes taken from the link as they are
// (QUrl::toLocalFile reads them as UTF-8); empty when the link names no local file. A link to
// "localhost" names a local file too (file://localhost/home/u/x.jpg is /home/u/x.jpg).
QString localFileOf(const QUrl& url);
// The current folder of the process, its name as the disk holds it (QDir::current reads it as
// UTF-8, and a folder whose name is not would not be found again); empty when it has none.
QString currentFolder();
// A name taken in the current folder unless it is absolute, cleaned of "." and "..".
QString absoluteFileName(const QString& name);
// The name as it is shown to the user: each byte that was no UTF-8 shows as U+FFFD.
QString shownFileName(const QString& name);

} // namespace corvane
