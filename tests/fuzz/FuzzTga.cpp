// Damaged .tga pictures.

#include "FuzzImages.h"

// Hands the input to FuzzSupport::ReadPicture under the name "picture.tga".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::ReadPicture("picture.tga", data, size);
    return 0;
}
