#pragma once
// Writes shader resource files: the versioned header ("QESRF"), the material
// (flags, four colours, two values, two blend factors) and the stage records.
// Shared by the data tools and the tests.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

// One stage record. The frame count and speed are written for every kind but
// 0, the columns and rows for kind 1 only.
struct ShaderFileStage {
    std::uint32_t stageFlags = 0;
    std::uint32_t kind = 0;
    std::uint32_t frameCount = 1;
    float speed = 0.0f;
    std::uint32_t columns = 1;
    std::uint32_t rows = 1;
    std::string diffuseName;
    std::string alphaName;
    std::uint32_t addressU = 1;
    std::uint32_t addressV = 1;
    std::array<float, 2> scale{1.0f, 1.0f};
    std::array<float, 2> offset{0.0f, 0.0f};
};

// A whole file. Every stage is written, however many there are.
struct ShaderFile {
    std::uint32_t version = 211;
    std::uint32_t flags = 0;
    // Red, green, blue, alpha of the four material colours.
    std::array<std::array<float, 4>, 4> colors{
        {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}}};
    std::array<float, 2> values{0.0f, 0.0f};
    std::uint32_t sourceBlend = 0;
    std::uint32_t destinationBlend = 0;
    std::vector<ShaderFileStage> stages;
};

// The bytes of the file, its header's length field filled in last. Names
// longer than 254 characters are cut to 254.
std::vector<std::uint8_t> EncodeShaderFile(const ShaderFile& file);

}  // namespace Tools
