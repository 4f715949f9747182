#pragma once
// Reading Windows bitmap files held in memory. Uncompressed files keep their own pixel format
// (1, 4, 8, 16, 24 or 32 bits per pixel); run-length-encoded ones (RLE8, RLE4) are expanded into
// the display's colour format. Every read is checked against the data's end.

#include "platform/pixels/Bitmap.h"

#include <QByteArray>
#include <QString>

namespace corvane {

// The message of a file that is no valid Windows bitmap.
QString invalidBitmapText();

// Fills target from the file's bytes. Empty data gives an empty bitmap (0 x 0). A malformed or
// truncated file throws Error(invalidBitmapText()); a size whose pixels cannot be had throws the
// bitmap's own error before anything is allocated. target changes only on success.
void readBmp(const QByteArray& data, Bitmap& target);

} // namespace corvane
