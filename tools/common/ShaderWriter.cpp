/*
 * Writes a ShaderFile in one pass. It puts out the header with a zero length, the material fields,
 * the stage count and each stage, then stores the header's length at offset 0.
 */
#include "tools/common/ShaderWriter.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/VersionedHeader.h"

namespace Tools {

namespace {

using QuenzaEngine::ByteWriter;

void PutStage(ByteWriter& out, const ShaderFileStage& stage) {
    out.WriteUInt32(stage.stageFlags);
    out.WriteUInt32(stage.kind);
    // Kind 0 has no frame fields, and kind 1 adds a grid of columns and rows. Every other kind
    // writes only the frame count and the speed.
    if (stage.kind != 0) {
        out.WriteUInt32(stage.frameCount);
        out.WriteFloat(stage.speed);
    }
    if (stage.kind == 1) {
        out.WriteUInt32(stage.columns);
        out.WriteUInt32(stage.rows);
    }
    out.WriteString(stage.diffuseName);
    out.WriteString(stage.alphaName);
    out.WriteUInt32(stage.addressU);
    out.WriteUInt32(stage.addressV);
    out.WriteFloat(stage.scale[0]);
    out.WriteFloat(stage.scale[1]);
    out.WriteFloat(stage.offset[0]);
    out.WriteFloat(stage.offset[1]);
}

}  // namespace

std::vector<std::uint8_t> EncodeShaderFile(const ShaderFile& file) {
    ByteWriter out;
    WriteVersionedHeader(out, {0, "QESRF", file.version});
    out.WriteUInt32(file.flags);
    // Writes sixteen floats, colour by colour, with red first in each.
    for (const auto& color : file.colors) {
        for (float channel : color) {
            out.WriteFloat(channel);
        }
    }
    out.WriteFloat(file.values[0]);
    out.WriteFloat(file.values[1]);
    out.WriteUInt32(file.sourceBlend);
    out.WriteUInt32(file.destinationBlend);
    out.WriteUInt32(static_cast<std::uint32_t>(file.stages.size()));
    for (const ShaderFileStage& stage : file.stages) {
        PutStage(out, stage);
    }
    out.StoreAt(0, static_cast<std::uint32_t>(out.GetSize()));
    return out.TakeBytes();
}

}  // namespace Tools
