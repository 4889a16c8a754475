// Damaged .jpg pictures.
//
// An arithmetic-coded picture has no floor on the bytes a block takes: a few
// bytes can code a vast flat picture, which the reader then makes as declared
// (up to the largest image the engine allows). Such pictures beyond 64 MiB
// are left out here, as they would be flagged by the allocation limit while
// the reader does what it should; Huffman-coded ones are always read, since
// the reader refuses those that their bytes cannot code.

#include <algorithm>

#include "FuzzImages.h"

namespace {

constexpr std::uint64_t kLargestArithmeticPicture = 64u << 20;

bool HasArithmeticFrameMarker(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i) {
        const std::uint8_t marker = data[i + 1];
        if (data[i] == 0xFF && marker >= 0xC9 && marker <= 0xCF && marker != 0xCC) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (HasArithmeticFrameMarker(data, size)) {
        std::uint64_t declared = 0;
        FuzzSupport::FromDiskAndPack("declared.jpg", data, size, [&] {
            QuenzaEngine::Image header;
            if (header.Load("data\\declared.jpg", false)) {
                declared = std::max<std::uint64_t>(
                    declared,
                    std::uint64_t{header.GetWidth()} * header.GetHeight() * (header.GetBits() / 8));
            }
        });
        if (declared > kLargestArithmeticPicture) {
            return 0;
        }
    }
    FuzzSupport::ReadPicture("picture.jpg", data, size);
    return 0;
}
