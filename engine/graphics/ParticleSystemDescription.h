#pragma once
// What a particle system is made from: its name, its number of particles, its
// settings, its emitter and the shader of its sprites. The built-in system
// "self_made", or one read from a particle file and the shader resource file
// beside it.

#include <cstdint>
#include <string>

#include "engine/graphics/ParticleSystemSettings.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/render/BoundingVolume.h"

namespace QuenzaEngine {

class ModelFileReader;

class ParticleSystemDescription {
public:
    // The newest particle file version, and the oldest one still read.
    static constexpr std::uint32_t kCurrentVersion = 204;
    static constexpr std::uint32_t kOldestVersion = 203;
    // The most particles a system holds: its sprites' four vertices each must
    // stay addressable by 16-bit indices.
    static constexpr std::uint32_t kMaxCapacity = 16383;

    // The built-in system "self_made": 100 particles, default settings, a
    // point emitter with the box from (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5)
    // and a shader description without stages.
    ParticleSystemDescription();
    // Reads the particle file of that name below the data folder, then the
    // shader resource file of the same name with the extension "srf" (a
    // default description when that one cannot be read). Throws Error, after
    // logging it, when the particle file cannot be opened or read or is
    // malformed.
    explicit ParticleSystemDescription(const std::string& name);

    std::string name = "self_made";
    std::uint32_t capacity = 100;  // particle records, one sprite each
    ParticleSystemSettings settings;
    std::uint32_t emitterKind = EmitterPoint;
    // Its box is the box emitter's range around the emitter position.
    BoundingVolume boundingVolume;
    ShaderDescriptor shaderDescriptor;

private:
    void ReadFile(ModelFileReader& reader);
    void ReadSettings(ModelFileReader& reader, std::uint32_t version);
    void ReadKeys(ModelFileReader& reader, std::uint32_t version);
    void ReadShaderDescriptor();
};

}  // namespace QuenzaEngine
