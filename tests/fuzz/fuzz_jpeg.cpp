// Fuzzes the JPEG decoder through the loader.
#include "fuzz_photo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return corvane::fuzz::loadAsPhoto(".jpg", data, size);
}
