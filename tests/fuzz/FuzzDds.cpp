// Damaged .dds files, read as a texture reads them: every level, kept
// compressed when the device has the format and decoded when it has none.

#include <algorithm>

#include "FuzzSupport.h"
#include "engine/render/FileDDS.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::FromDiskAndPack("picture.dds", data, size, [] {
        for (std::uint32_t formats : {0u, 0xFFFFFFFFu}) {
            QuenzaEngine::FileDDS dds("data\\picture.dds", formats);
            const std::uint32_t levels = std::min(dds.GetMipMapCount(), 16u);
            for (std::uint32_t level = 0; level < levels; ++level) {
                QuenzaEngine::Image image;
                if (!dds.ReadLevel(level, image)) {
                    break;
                }
            }
        }
    });
    return 0;
}
