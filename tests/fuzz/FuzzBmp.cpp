// Damaged .bmp pictures.

#include "FuzzImages.h"

// ReadPicture loads these bytes as data\picture.bmp; nothing is checked beyond not crashing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::ReadPicture("picture.bmp", data, size);
    return 0;
}
