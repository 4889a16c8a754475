/*
 * Turns a ModelFile into bytes in one pass through a ByteWriter. It writes a versioned header with
 * a zero length, then the flags, then the sections picked by the union of flags and layoutFlags,
 * and finally patches the length in. VertexKind chooses which vertex records follow, and
 * DefaultVertexCount supplies the count when none is given. Each Put helper appends one record
 * type in a fixed field order and writes no count of its own, except the influence count of a skin
 * vertex.
 */
#include "tools/common/ModelWriter.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/VersionedHeader.h"

namespace Tools {

namespace {

using QuenzaEngine::ByteWriter;

void PutFloat3(ByteWriter& out, const Float3& values) {
    for (float value : values) {
        out.WriteFloat(value);
    }
}

void PutBox(ByteWriter& out, const ModelFileBox& box) {
    PutFloat3(out, box.minimum);
    PutFloat3(out, box.maximum);
}

void PutBone(ByteWriter& out, const ModelFileBone& bone, std::uint32_t version) {
    out.WriteUInt8(bone.excludedFromBounds);
    out.WriteString(bone.name);
    // Versions 201 and below have no bind offset, so their bone records lack these three floats.
    if (version > 201) {
        PutFloat3(out, bone.bindOffset);
    }
    PutBox(out, bone.box);
    out.WriteUInt16(bone.value1);
    out.WriteUInt16(bone.value2);
}

void PutVertex(ByteWriter& out, const ModelFileVertex& vertex) {
    out.WriteFloat(vertex.u);
    out.WriteFloat(vertex.v);
    PutFloat3(out, vertex.normal);
    PutFloat3(out, vertex.position);
}

void PutSkinVertex(ByteWriter& out, const ModelFileSkinVertex& vertex) {
    out.WriteFloat(vertex.u);
    out.WriteFloat(vertex.v);
    // Only the influence count comes first; the influences then follow one after another.
    out.WriteUInt16(static_cast<std::uint16_t>(vertex.influences.size()));
    for (const ModelFileInfluence& influence : vertex.influences) {
        out.WriteUInt16(influence.bone);
        out.WriteFloat(influence.weight);
        PutFloat3(out, influence.normal);
        PutFloat3(out, influence.position);
    }
}

// The first kind flag set decides the vertex records.
std::uint32_t VertexKind(std::uint32_t flags) {
    // The order of this list is the priority. With flags 0x6 the result is kModelMorph, so plain
    // vertex records are written even though the skeleton section is written too.
    for (std::uint32_t kind : {kModelStatic, kModelMorph, kModelSkeletal}) {
        if ((flags & kind) != 0) {
            return kind;
        }
    }
    return 0;
}

std::uint32_t DefaultVertexCount(const ModelFile& file, std::uint32_t kind) {
    switch (kind) {
        case kModelStatic:
            return static_cast<std::uint32_t>(file.vertices.size());
        case kModelMorph:
            // A frame count of 0 gives 0 instead of dividing by zero. For example, 12 vertices
            // over 3 frames give 4.
            return file.frameCount == 0
                       ? 0
                       : static_cast<std::uint32_t>(file.vertices.size() / file.frameCount);
        case kModelSkeletal:
            return static_cast<std::uint32_t>(file.skinVertices.size());
        default:
            return 0;
    }
}

void PutSkeleton(ByteWriter& out, const ModelFile& file) {
    out.WriteUInt16(static_cast<std::uint16_t>(file.bones.size()));
    for (const ModelFileBone& bone : file.bones) {
        PutBone(out, bone, file.version);
    }
    // No key count is written, and every key in the vector goes out as 10 floats.
    for (const ModelFileKey& key : file.keys) {
        for (float value : key) {
            out.WriteFloat(value);
        }
    }
}

void PutIndices(ByteWriter& out, const std::vector<std::uint32_t>& indices) {
    // The width follows how many indices there are, not their values. A reader can therefore tell
    // the width from the index count written just before.
    const bool wide = indices.size() > 0xFFFF;
    for (std::uint32_t index : indices) {
        if (wide) {
            out.WriteUInt32(index);
        } else {
            out.WriteUInt16(static_cast<std::uint16_t>(index));
        }
    }
}

void PutVertexData(ByteWriter& out, const ModelFile& file, std::uint32_t kind) {
    // Morph files store every frame's vertices back to back, in the same record layout as static
    // ones. A kind of 0 writes no vertex records at all.
    if (kind == kModelStatic || kind == kModelMorph) {
        for (const ModelFileVertex& vertex : file.vertices) {
            PutVertex(out, vertex);
        }
    } else if (kind == kModelSkeletal) {
        for (const ModelFileSkinVertex& vertex : file.skinVertices) {
            PutSkinVertex(out, vertex);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeModelFile(const ModelFile& file) {
    const std::uint32_t layout = file.flags | file.layoutFlags;
    const std::uint32_t kind = VertexKind(layout);
    ByteWriter out;
    // The length field starts at 0 and is replaced once the whole file has been written.
    WriteVersionedHeader(out, {0, "QEMLF", file.version});
    out.WriteUInt32(file.flags);
    // Only flags itself is written, but the union decides the layout, so layoutFlags changes the
    // bytes that follow without appearing in them.
    if ((layout & (kModelMorph | kModelSkeletal)) != 0) {
        out.WriteUInt32(file.frameCount);
        out.WriteFloat(file.speed);
    }
    if ((layout & kModelSkeletal) != 0) {
        PutSkeleton(out, file);
    }
    out.WriteUInt32(static_cast<std::uint32_t>(file.indices.size()));
    // A given vertexCount is written as it stands, whatever records are written below.
    out.WriteUInt32(file.vertexCount.value_or(DefaultVertexCount(file, kind)));
    PutIndices(out, file.indices);
    PutVertexData(out, file, kind);
    for (const ModelFileBox& box : file.boxes) {
        PutBox(out, box);
    }
    // Offset 0 holds the header's length. The size counts every byte, header included.
    out.StoreAt(0, static_cast<std::uint32_t>(out.GetSize()));
    return out.TakeBytes();
}

}  // namespace Tools
