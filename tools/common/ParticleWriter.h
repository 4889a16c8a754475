#pragma once
// Writes particle-system files: the versioned header ("QEPSF"), the capacity,
// the physics settings, the key frames and the emitter with its box. Shared by
// the data tools and the tests.

#include <array>
#include <cstdint>
#include <vector>

namespace Tools {

// Six key frames of one quantity, of one or more floats each.
template <std::size_t N>
using ParticleKeys = std::array<std::array<float, N>, 6>;
using ParticleFloatKeys = std::array<float, 6>;

// A whole file. Version 203 leaves out the speed spread keys; flag bytes are
// written as they stand (any non-zero byte reads as true).
struct ParticleFile {
    std::uint32_t version = 204;
    std::uint32_t capacity = 100;
    float cycleLength = 1.0f;
    std::uint8_t gravityOn = 1;
    float gravity = 1.0f;
    std::uint8_t floorOn = 1;
    float floorHeight = -1.0f;
    float bounceFactor = 0.9f;
    std::uint8_t stopKills = 1;
    float stopThreshold = 0.4f;
    std::uint8_t interpolateKeys = 1;
    ParticleFloatKeys rateKeys{10, 10, 10, 10, 10, 10};
    ParticleFloatKeys lifeKeys{1, 1, 1, 1, 1, 1};
    ParticleFloatKeys lifeSpreadKeys{};
    // x, y, z per key.
    ParticleKeys<3> directionKeys{};
    ParticleKeys<3> directionSpreadKeys{
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}};
    // Red, green, blue, alpha per key.
    ParticleKeys<4> colorKeys{
        {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}};
    ParticleFloatKeys sizeKeys{1, 1, 1, 1, 1, 1};
    ParticleFloatKeys speedKeys{1, 1, 1, 1, 1, 1};
    ParticleFloatKeys speedSpreadKeys{};
    // 0 point, 1 box, 2 origin.
    std::uint32_t emitterKind = 0;
    std::array<float, 3> boxMinimum{-0.5f, -0.5f, -0.5f};
    std::array<float, 3> boxMaximum{0.5f, 0.5f, 0.5f};
};

// The bytes of the file, its header's length field filled in last.
std::vector<std::uint8_t> EncodeParticleFile(const ParticleFile& file);

}  // namespace Tools
