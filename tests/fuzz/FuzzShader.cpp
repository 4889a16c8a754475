// Damaged shader resource files: read, then the texture files of each stage
// looked up as a texture load does.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/graphics/ShaderDescriptor.h"

using namespace QuenzaEngine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::FromDiskAndPack("fx\\effect.srf", data, size, [] {
        const ShaderDescriptor descriptor("fx\\effect.srf");
        std::vector<std::string> files;
        for (std::uint32_t stage = 0; stage < ShaderDescriptor::kMaxStages; ++stage) {
            descriptor.GetStageTextureFiles(stage, files);
        }
    });
    return 0;
}
