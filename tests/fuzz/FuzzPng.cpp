// Damaged .png pictures.

#include "FuzzImages.h"

// Hands the input to FuzzSupport::ReadPicture under the name "picture.png".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::ReadPicture("picture.png", data, size);
    return 0;
}
