#pragma once
// The program's pictures, drawn by the program itself. Each is laid out at its own size in layout
// pixels and can be drawn at any size in pixels (pixels, when given): the same picture, as sharp
// as a screen of more device pixels than layout pixels shows it.

#include <QIcon>
#include <QImage>

namespace corvane::pictures {

// The application icon at a square size in pixels.
QImage iconImage(int size);
// The application icon with its 16 and 32 pixel images (and larger ones for the desktop).
QIcon applicationIcon();
// The band down the left of the welcome page, 120 x 329.
QImage watermark(QSize pixels = {});
// The logo beside the welcome page's subtitle, 38 x 32; its bottom-left pixel's colour is the
// see-through colour.
QImage logo(QSize pixels = {});
// The icon in the duplicate page's header, 16 x 16, see-through like the logo.
QImage duplicateIcon(QSize pixels = {});
// How the photo sits on the paper for a print type (0 maximum size, 1 full page, 2 custom
// dimensions), at the given size.
QImage printTypeIllustration(int printType, int width, int height, QSize pixels = {});
// The About dialog's picture, 291 x 273.
QImage aboutPicture(QSize pixels = {});

} // namespace corvane::pictures
