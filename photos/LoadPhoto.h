#pragma once
// Turning photo files into bitmaps, and the texts shown for a photo.

#include "platform/pixels/Bitmap.h"

#include <QByteArray>
#include <QString>

namespace corvane {

// Where a JPEG's pixels go: onto a 24-bit bitmap (a photo being added), or onto a bitmap of the
// display's colour format (a photo restored from its file in place of its tile sheet).
enum class JpegTarget { Bits24, DisplayFormat };

// Fills target from the photo file, the decoder chosen by the file name's extension alone:
// ".BMP" a Windows bitmap, ".JPG" or ".JPEG" a JPEG, anything else leaves target unchanged.
// A file that cannot be opened or decoded throws Error with the message the user sees, and
// target stays as it was.
void LoadPhotoFile(const QString& path, Bitmap& target, JpegTarget jpeg = JpegTarget::Bits24);

// The file-name part of a path: what follows its last separator, as it is shown (a byte of the
// name that is no UTF-8 shows as U+FFFD, platform/FileNames.h).
QString photoFileName(const QString& path);

// The extension that chooses the decoder: the text from the path's last "." when that "." comes
// after the last separator, otherwise empty; upper-cased in the ASCII letters a to z only.
QString photoExtension(const QString& path);

// The whole content of a regular file, as long as it was when opened (never more). A file that
// cannot be opened or read throws Error "Cannot open file "PATH". REASON", REASON being the
// system's text for the error; a name that leads to a directory, a device, a named pipe or a
// socket throws the same at once, without reading or waiting ("Is a directory", "Is a device, not
// a file", "Is a named pipe, not a file", "Is a socket, not a file").
QByteArray readPhotoFile(const QString& path);

// A bitmap's width, " x ", its height, in decimal pixels.
QString PhotoSizeText(const Bitmap& bitmap);

} // namespace corvane
