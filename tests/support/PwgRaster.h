#pragma once
// A reader of PWG raster files, the pages an IPP Everywhere printer receives: "RaS2", then per
// page a 1796-byte header and its lines, each line group a repeat count and runs of pixels.

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace corvane::test {

struct PwgPage {
    int resolutionX = 0; // dots per inch
    int resolutionY = 0;
    int bitsPerPixel = 0;
    int colorSpace = 0; // cupsColorSpace: 18 sGray, 19 sRGB, 3 black...
    QString mediaName;  // the PWG media name, "iso_a4_210x297mm"
    // The page in device pixels: Grayscale8 or RGB888, white where nothing is printed.
    QImage image;
};

// The pages of a raster file; empty with *error set when the file is not one or is cut short.
QList<PwgPage> readPwgRaster(const QString& path, QString* error = nullptr);

// The bounding box of the printed pixels (darker than near-white); empty when the page is blank.
QRect inkBox(const QImage& page);

} // namespace corvane::test
