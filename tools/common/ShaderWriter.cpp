#include "tools/common/ShaderWriter.h"

#include <bit>

namespace Tools {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kLongestName = 254;

void PutU32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutFloat(Bytes& out, float value) {
    PutU32(out, std::bit_cast<std::uint32_t>(value));
}

// A count byte (characters + 1), the characters and a zero byte.
void PutString(Bytes& out, const std::string& text) {
    const std::string kept = text.substr(0, kLongestName);
    out.push_back(static_cast<std::uint8_t>(kept.size() + 1));
    out.insert(out.end(), kept.begin(), kept.end());
    out.push_back(0);
}

void PutStage(Bytes& out, const ShaderFileStage& stage) {
    PutU32(out, stage.stageFlags);
    PutU32(out, stage.kind);
    if (stage.kind != 0) {
        PutU32(out, stage.frameCount);
        PutFloat(out, stage.speed);
    }
    if (stage.kind == 1) {
        PutU32(out, stage.columns);
        PutU32(out, stage.rows);
    }
    PutString(out, stage.diffuseName);
    PutString(out, stage.alphaName);
    PutU32(out, stage.addressU);
    PutU32(out, stage.addressV);
    PutFloat(out, stage.scale[0]);
    PutFloat(out, stage.scale[1]);
    PutFloat(out, stage.offset[0]);
    PutFloat(out, stage.offset[1]);
}

}  // namespace

std::vector<std::uint8_t> EncodeShaderFile(const ShaderFile& file) {
    Bytes out;
    PutU32(out, 0);
    const std::string magic = "QESRF";
    out.insert(out.end(), magic.begin(), magic.end());
    PutU32(out, file.version);
    PutU32(out, file.flags);
    for (const auto& color : file.colors) {
        for (float channel : color) {
            PutFloat(out, channel);
        }
    }
    PutFloat(out, file.values[0]);
    PutFloat(out, file.values[1]);
    PutU32(out, file.sourceBlend);
    PutU32(out, file.destinationBlend);
    PutU32(out, static_cast<std::uint32_t>(file.stages.size()));
    for (const ShaderFileStage& stage : file.stages) {
        PutStage(out, stage);
    }
    const auto length = static_cast<std::uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    return out;
}

}  // namespace Tools
