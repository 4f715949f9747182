// Fuzzes the JPEG decoder through the loader: as "Add..." loads a photo (24 bits per pixel), and
// as "Un-duplicate" restores one (the display's colour format); the Exif block of an APP1 segment
// decides how the photo is moved. The same bytes are also read directly as the TIFF structure of
// an Exif block, so that the reader of orientations sees shapes a JPEG would seldom carry.
#include "fuzz_photo.h"

#include "photos/Exif.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A buffer of exactly the block's size, so that any read past it is reported.
    const size_t blockSize = 6 + size;
    const auto block = std::make_unique<unsigned char[]>(blockSize);
    std::memcpy(block.get(), "Exif\0\0", 6);
    if (size)
        std::memcpy(block.get() + 6, data, size);
    const int orientation = corvane::exifOrientation(block.get(), blockSize);
    if (orientation < 1 || orientation > 8)
        std::abort();

    corvane::fuzz::loadAsPhoto(".jpg", data, size);
    return corvane::fuzz::loadAsPhoto(".jpg", data, size, corvane::JpegTarget::DisplayFormat);
}
