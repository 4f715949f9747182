#include "duplicate/TileSheet.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace corvane {

SheetSize tileSheetSize(int w, int h, const TileLayout& layout) {
    SheetSize size;
    size.width = std::int64_t(w) * layout.across + std::int64_t(layout.across - 1) * layout.marginX;
    size.height = std::int64_t(h) * layout.down + std::int64_t(layout.down - 1) * layout.marginY;
    return size;
}

QList<QPoint> tileSheetPositions(int w, int h, const TileLayout& layout) {
    QList<QPoint> positions;
    positions.reserve(qsizetype(std::max(layout.across, 0)) * std::max(layout.down, 0));
    for (int i = 0; i < layout.across; ++i)
        for (int j = 0; j < layout.down; ++j)
            positions.append(QPoint((w + layout.marginX) * i, (h + layout.marginY) * j));
    return positions;
}

namespace {

[[noreturn]] void tooLarge(std::int64_t w, std::int64_t h) {
    throw Error(QStringLiteral("Not enough memory for a bitmap of %1 x %2 pixels").arg(w).arg(h));
}

// Rows converted at a time for the first copy: enough to keep the per-strip work small against
// the copying, few enough that the strip stays a small fraction of the photo.
constexpr int stripRows = 32;

// Puts photo, converted to the sheet's format, at the sheet's top-left corner. The sheet's format
// takes a whole number of bytes per pixel and is not indexed.
void convertFirstCopy(const QImage& photo, QImage& sheet) {
    const int w = photo.width();
    const int h = photo.height();
    const size_t rowBytes = size_t(w) * size_t(sheet.depth() / 8);
    const qsizetype sheetLine = sheet.bytesPerLine();
    uchar* to = sheet.bits();
    if (photo.format() == sheet.format()) {
        for (int y = 0; y < h; ++y)
            std::memcpy(to + qsizetype(y) * sheetLine, photo.constScanLine(y), rowBytes);
        return;
    }
    const qsizetype photoLine = photo.bytesPerLine();
    for (int y0 = 0; y0 < h; y0 += stripRows) {
        const int rows = std::min(stripRows, h - y0);
        // A view of the photo's rows (no copy), converted on its own.
        QImage strip(photo.constBits() + qsizetype(y0) * photoLine, w, rows, photoLine,
                     photo.format());
        if (!photo.colorTable().isEmpty())
            strip.setColorTable(photo.colorTable());
        const QImage converted = strip.convertToFormat(sheet.format());
        if (converted.isNull())
            tooLarge(w, rows);
        for (int r = 0; r < rows; ++r)
            std::memcpy(to + qsizetype(y0 + r) * sheetLine, converted.constScanLine(r), rowBytes);
    }
}

} // namespace

void buildTileSheet(const Bitmap& photo, const TileLayout& layout, Bitmap& sheet) {
    const int w = photo.width();
    const int h = photo.height();
    const SheetSize size = tileSheetSize(w, h, layout);
    constexpr std::int64_t largest = std::numeric_limits<int>::max();
    if (size.width < 0 || size.height < 0 || size.width > largest || size.height > largest)
        tooLarge(size.width, size.height);
    sheet.setWidth(int(size.width));
    sheet.setHeight(int(size.height));
    // The copies mean the colours the photo means.
    sheet.setColourSpace(photo.colourSpace());
    if (photo.isEmpty() || sheet.isEmpty())
        return;

    QImage& pixels = sheet.pixels();
    const int depth = pixels.depth();
    if (depth < 8 || pixels.format() == QImage::Format_Indexed8) {
        // A sheet with a palette: each copy is drawn by the bitmap, which maps it onto the
        // palette. Displays of 8 bits per pixel or fewer are the only ones to need this.
        for (const QPoint& at : tileSheetPositions(w, h, layout))
            sheet.draw(at.x(), at.y(), photo);
        return;
    }

    convertFirstCopy(photo.image(), pixels);
    // The other copies come from the first one with plain row copies. Copies never overlap, so
    // the order of the copying does not show in the result; it goes by sheet rows, which keeps
    // the rows being read in the cache: first the rest of the top row of copies, row by row, then
    // each lower row of copies as whole sheet rows of that top band (the margins it carries along
    // are white, like those they land on).
    const qsizetype bytesPerPixel = depth / 8;
    const size_t rowBytes = size_t(w) * size_t(bytesPerPixel);
    const qsizetype line = pixels.bytesPerLine();
    uchar* bits = pixels.bits();
    const qsizetype stepX = qsizetype(w + layout.marginX) * bytesPerPixel;
    for (int r = 0; r < h; ++r) {
        uchar* row = bits + qsizetype(r) * line;
        for (int i = 1; i < layout.across; ++i)
            std::memcpy(row + i * stepX, row, rowBytes);
    }
    const size_t sheetRowBytes = size_t(sheet.width()) * size_t(bytesPerPixel);
    for (int j = 1; j < layout.down; ++j) {
        uchar* band = bits + qsizetype(j) * (h + layout.marginY) * line;
        for (int r = 0; r < h; ++r)
            std::memcpy(band + qsizetype(r) * line, bits + qsizetype(r) * line, sheetRowBytes);
    }
}

} // namespace corvane
