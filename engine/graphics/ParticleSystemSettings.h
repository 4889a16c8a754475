#pragma once
// How a particle system behaves over one emission cycle: the physics switches
// and the six key frames of each quantity, as stored in particle files and
// copied as one block between systems.

#include <array>
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

// Where new particles start: at the emitter, anywhere in the box around it,
// or at the origin. Any other value starts them at the emitter.
enum ParticleEmitterKind : std::uint32_t {
    EmitterPoint = 0,
    EmitterBox = 1,
    EmitterOrigin = 2,
};

struct ParticleSystemSettings {
    // Keys per quantity; they span five equal segments of a cycle or a life.
    static constexpr int kKeyCount = 6;

    template <class T>
    using Keys = std::array<T, kKeyCount>;

    float cycleLength = 1.0f;  // seconds of one emission cycle
    bool gravityOn = true;
    float gravity = 1.0f;  // added to a particle's fall speed per second
    bool floorOn = true;
    float floorHeight = -1.0f;  // lowest z a particle may reach
    float bounceFactor = 0.9f;  // multiplies the speed factor at every floor contact
    bool stopKills = true;      // a particle whose speed factor drops to 0 dies
    float stopThreshold = 0.4f;
    bool interpolateKeys = true;  // false: stepped keys and burst emission
    Keys<float> rateKeys{10, 10, 10, 10, 10, 10};
    Keys<float> lifeKeys{1, 1, 1, 1, 1, 1};
    Keys<float> lifeSpreadKeys{};
    Keys<Vector3> directionKeys{};
    Keys<Vector3> directionSpreadKeys{Vector3(1), Vector3(1), Vector3(1),
                                      Vector3(1), Vector3(1), Vector3(1)};
    Keys<Color> colorKeys{Color(1, 1), Color(1, 1), Color(1, 1),
                          Color(1, 1), Color(1, 1), Color(1, 1)};
    Keys<float> sizeKeys{1, 1, 1, 1, 1, 1};
    Keys<float> speedKeys{1, 1, 1, 1, 1, 1};
    Keys<float> speedSpreadKeys{};
};

}  // namespace QuenzaEngine
