#include "tools/common/ModelWriter.h"

#include <bit>

namespace Tools {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kLongestName = 254;

void PutU16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutFloat(Bytes& out, float value) {
    PutU32(out, std::bit_cast<std::uint32_t>(value));
}

void PutFloat3(Bytes& out, const Float3& values) {
    for (float value : values) {
        PutFloat(out, value);
    }
}

void PutString(Bytes& out, const std::string& text) {
    const std::string kept = text.substr(0, kLongestName);
    out.push_back(static_cast<std::uint8_t>(kept.size() + 1));
    out.insert(out.end(), kept.begin(), kept.end());
    out.push_back(0);
}

void PutBox(Bytes& out, const ModelFileBox& box) {
    PutFloat3(out, box.minimum);
    PutFloat3(out, box.maximum);
}

void PutBone(Bytes& out, const ModelFileBone& bone, std::uint32_t version) {
    out.push_back(bone.excludedFromBounds);
    PutString(out, bone.name);
    if (version > 201) {
        PutFloat3(out, bone.bindOffset);
    }
    PutBox(out, bone.box);
    PutU16(out, bone.value1);
    PutU16(out, bone.value2);
}

void PutVertex(Bytes& out, const ModelFileVertex& vertex) {
    PutFloat(out, vertex.u);
    PutFloat(out, vertex.v);
    PutFloat3(out, vertex.normal);
    PutFloat3(out, vertex.position);
}

void PutSkinVertex(Bytes& out, const ModelFileSkinVertex& vertex) {
    PutFloat(out, vertex.u);
    PutFloat(out, vertex.v);
    PutU16(out, static_cast<std::uint16_t>(vertex.influences.size()));
    for (const ModelFileInfluence& influence : vertex.influences) {
        PutU16(out, influence.bone);
        PutFloat(out, influence.weight);
        PutFloat3(out, influence.normal);
        PutFloat3(out, influence.position);
    }
}

// The first kind flag set decides the vertex records.
std::uint32_t VertexKind(std::uint32_t flags) {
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
            return file.frameCount == 0
                       ? 0
                       : static_cast<std::uint32_t>(file.vertices.size() / file.frameCount);
        case kModelSkeletal:
            return static_cast<std::uint32_t>(file.skinVertices.size());
        default:
            return 0;
    }
}

void PutSkeleton(Bytes& out, const ModelFile& file) {
    PutU16(out, static_cast<std::uint16_t>(file.bones.size()));
    for (const ModelFileBone& bone : file.bones) {
        PutBone(out, bone, file.version);
    }
    for (const ModelFileKey& key : file.keys) {
        for (float value : key) {
            PutFloat(out, value);
        }
    }
}

void PutIndices(Bytes& out, const std::vector<std::uint32_t>& indices) {
    const bool wide = indices.size() > 0xFFFF;
    for (std::uint32_t index : indices) {
        if (wide) {
            PutU32(out, index);
        } else {
            PutU16(out, static_cast<std::uint16_t>(index));
        }
    }
}

void PutVertexData(Bytes& out, const ModelFile& file, std::uint32_t kind) {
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
    Bytes out;
    PutU32(out, 0);
    const std::string magic = "QEMLF";
    out.insert(out.end(), magic.begin(), magic.end());
    PutU32(out, file.version);
    PutU32(out, file.flags);
    if ((layout & (kModelMorph | kModelSkeletal)) != 0) {
        PutU32(out, file.frameCount);
        PutFloat(out, file.speed);
    }
    if ((layout & kModelSkeletal) != 0) {
        PutSkeleton(out, file);
    }
    PutU32(out, static_cast<std::uint32_t>(file.indices.size()));
    PutU32(out, file.vertexCount.value_or(DefaultVertexCount(file, kind)));
    PutIndices(out, file.indices);
    PutVertexData(out, file, kind);
    for (const ModelFileBox& box : file.boxes) {
        PutBox(out, box);
    }
    const auto length = static_cast<std::uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    return out;
}

}  // namespace Tools
