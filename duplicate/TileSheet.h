#pragma once
// The tile sheet: one bitmap holding a grid of copies of a photo, with white margins between
// neighbouring copies. The sheet's size and the places of the copies are plain computations;
// buildTileSheet fills a bitmap with them.

#include "platform/pixels/Bitmap.h"

#include <QList>
#include <QPoint>
#include <cstdint>

namespace corvane {

// How many copies go across and down (at least 1 each) and the margins between neighbouring
// copies in pixels (at least 0).
struct TileLayout {
    int across = 4;
    int down = 2;
    int marginX = 20;
    int marginY = 20;
};

// The size of the sheet of a w x h photo: w * across + (across - 1) * marginX by
// h * down + (down - 1) * marginY. Computed in 64 bits, so a size that does not fit a bitmap
// shows as it is instead of wrapping around.
struct SheetSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};
SheetSize tileSheetSize(int w, int h, const TileLayout& layout);

// The top-left corners of the copies in drawing order: column by column, and top to bottom within
// a column; the copy in column i and row j sits at ((w + marginX) * i, (h + marginY) * j).
// Only meaningful for a layout whose sheet size fits a bitmap.
QList<QPoint> tileSheetPositions(int w, int h, const TileLayout& layout);

// Builds the sheet of photo into sheet, a new empty bitmap whose pixel format it keeps (a new
// bitmap has the display's colour format): sets its width, then its height (every pixel white),
// then puts each copy at its own size at its place (tileSheetPositions). The first copy is
// converted into the sheet's format straight into its place; the others are copied from it with
// plain row copies, so no further full-size copy of the photo is made. The sheet takes the photo's
// colour space. A sheet too large for a
// bitmap throws Error and leaves sheet without pixels.
void buildTileSheet(const Bitmap& photo, const TileLayout& layout, Bitmap& sheet);

} // namespace corvane
