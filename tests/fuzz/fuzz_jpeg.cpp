// Fuzzes the JPEG decoder through the loader: as "Add..." loads a photo (24 bits per pixel), and
// as "Un-duplicate" restores one (the display's colour format).
#include "fuzz_photo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    corvane::fuzz::loadAsPhoto(".jpg", data, size);
    return corvane::fuzz::loadAsPhoto(".jpg", data, size, corvane::JpegTarget::DisplayFormat);
}
