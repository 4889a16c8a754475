#pragma once
// Writes model files: the versioned header ("QEMLF"), the flags, then the
// animation, skeleton, index, vertex and box sections that the flags call
// for. Shared by the data tools and the tests.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

// Model flag bits that decide the file's layout.
constexpr std::uint32_t kModelStatic = 0x1;
constexpr std::uint32_t kModelMorph = 0x2;
constexpr std::uint32_t kModelSkeletal = 0x4;

using Float3 = std::array<float, 3>;

// One vertex record of a static or morph model.
struct ModelFileVertex {
    float u = 0.0f;
    float v = 0.0f;
    Float3 normal{0.0f, 0.0f, 1.0f};
    Float3 position{0.0f, 0.0f, 0.0f};
};

// One bone's pull on a skinned vertex.
struct ModelFileInfluence {
    std::uint16_t bone = 0;
    float weight = 1.0f;
    Float3 normal{0.0f, 0.0f, 1.0f};
    Float3 position{0.0f, 0.0f, 0.0f};
};

// One vertex record of a skeletal model; every influence given is written.
struct ModelFileSkinVertex {
    float u = 0.0f;
    float v = 0.0f;
    std::vector<ModelFileInfluence> influences;
};

// A box: minimum, then maximum corner.
struct ModelFileBox {
    Float3 minimum{-1.0f, -1.0f, -1.0f};
    Float3 maximum{1.0f, 1.0f, 1.0f};
};

// One bone record; the bind offset is written only from version 202 on.
struct ModelFileBone {
    std::uint8_t excludedFromBounds = 0;
    std::string name;
    Float3 bindOffset{0.0f, 0.0f, 0.0f};
    ModelFileBox box;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
};

// One key: position, rotation x, y, z, w, scale.
using ModelFileKey = std::array<float, 10>;

// A whole file. The sections written follow flags | layoutFlags (a file may be
// read with extra flags that change its layout); the counts are the sizes of
// the vectors unless vertexCount is given.
struct ModelFile {
    std::uint32_t version = 202;
    std::uint32_t flags = kModelStatic;
    std::uint32_t layoutFlags = 0;
    // Written with the morph or skeletal flag.
    std::uint32_t frameCount = 1;
    float speed = 0.0f;
    std::vector<ModelFileBone> bones;
    // Bone count x frame count keys, every bone of frame 0 first.
    std::vector<ModelFileKey> keys;
    // 16-bit values for up to 65535 indices, 32-bit beyond.
    std::vector<std::uint32_t> indices;
    // Defaults to the static vertices, the morph vertices / frame count, or
    // the skin vertices, by the first kind flag set.
    std::optional<std::uint32_t> vertexCount;
    // Static: N records; morph: frame count x N records, frame 0 first.
    std::vector<ModelFileVertex> vertices;
    std::vector<ModelFileSkinVertex> skinVertices;
    // Morph: one per frame; otherwise one.
    std::vector<ModelFileBox> boxes;
};

// The bytes of the file, its header's length field filled in last. Bone
// names longer than 254 characters are cut to 254.
std::vector<std::uint8_t> EncodeModelFile(const ModelFile& file);

}  // namespace Tools
