#pragma once
// The orientation a camera records in a JPEG's Exif block, and the lossless moves that put a
// decoded photo the right way up.
//
// Exif lives in an APP1 segment that starts with "Exif\0\0", followed by a TIFF header in either
// byte order ("II" little-endian, "MM" big-endian), and the orientation is tag 0x0112 (a SHORT) in
// the first image file directory. Orientation 1 is "as stored"; 2 to 8 name a mirror, a turn or
// both.

#include <QImage>
#include <cstddef>

namespace corvane {

// Whether an APP1 payload is an Exif block: it starts with "Exif\0\0".
bool isExifBlock(const unsigned char* data, std::size_t size);

// The orientation (1 to 8) given by the payload of an APP1 segment, the bytes after its length
// field. A payload that is no Exif block, has no orientation tag, is truncated, points outside
// itself or holds a value out of range gives 1. Reads nothing outside [data, data + size).
int exifOrientation(const unsigned char* data, std::size_t size);

// Moving a picture as it is decoded, a few rows at a time, onto pixels of the moved size.
struct RowMove {
    int orientation; // 2 to 8
    int width;       // the picture as stored
    int height;
    int bytesPerPixel; // 1, 3 or 4
    uchar* bits;       // the moved picture's first row
    qsizetype bytesPerLine;
};

// How many rows a decoder best hands over at a time: the rows stay in the cache while they are
// spread over the moved picture.
constexpr int rowsPerMove = 64;

// Puts the n stored rows from row y0 on (src, one row every srcLine bytes) where the move takes
// them. Each pixel is copied as it is.
void moveRows(const RowMove& move, const uchar* src, qsizetype srcLine, int y0, int n);

// The picture moved as an orientation asks, every pixel kept exactly:
// 1 unchanged; 2 mirrored left-right; 3 turned 180 degrees; 4 mirrored top-bottom;
// 5 transposed (mirrored along the top-left to bottom-right diagonal); 6 turned 90 degrees
// clockwise; 7 transversed (mirrored along the top-right to bottom-left diagonal); 8 turned 90
// degrees counter-clockwise. 5 to 8 swap width and height. Takes images of 8, 24 or 32 bits per
// pixel (an indexed image keeps its colour table); any other value than 2 to 8, or a null image,
// gives the image back as it is.
QImage orientedImage(const QImage& image, int orientation);

} // namespace corvane
