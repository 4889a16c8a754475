#include "tools/common/ParticleWriter.h"

#include <bit>
#include <string>

namespace Tools {

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutFloat(Bytes& out, float value) {
    PutU32(out, std::bit_cast<std::uint32_t>(value));
}

template <std::size_t N>
void PutFloats(Bytes& out, const std::array<float, N>& values) {
    for (float value : values) {
        PutFloat(out, value);
    }
}

template <std::size_t N>
void PutKeys(Bytes& out, const ParticleKeys<N>& keys) {
    for (const std::array<float, N>& key : keys) {
        PutFloats(out, key);
    }
}

void PutSettings(Bytes& out, const ParticleFile& file) {
    PutFloat(out, file.cycleLength);
    out.push_back(file.gravityOn);
    PutFloat(out, file.gravity);
    out.push_back(file.floorOn);
    PutFloat(out, file.floorHeight);
    PutFloat(out, file.bounceFactor);
    out.push_back(file.stopKills);
    PutFloat(out, file.stopThreshold);
    out.push_back(file.interpolateKeys);
}

void PutAllKeys(Bytes& out, const ParticleFile& file) {
    PutFloats(out, file.rateKeys);
    PutFloats(out, file.lifeKeys);
    PutFloats(out, file.lifeSpreadKeys);
    PutKeys(out, file.directionKeys);
    PutKeys(out, file.directionSpreadKeys);
    PutKeys(out, file.colorKeys);
    PutFloats(out, file.sizeKeys);
    PutFloats(out, file.speedKeys);
    if (file.version != 203) {
        PutFloats(out, file.speedSpreadKeys);
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeParticleFile(const ParticleFile& file) {
    Bytes out;
    PutU32(out, 0);
    const std::string magic = "QEPSF";
    out.insert(out.end(), magic.begin(), magic.end());
    PutU32(out, file.version);
    PutU32(out, file.capacity);
    PutSettings(out, file);
    PutAllKeys(out, file);
    PutU32(out, file.emitterKind);
    PutFloats(out, file.boxMinimum);
    PutFloats(out, file.boxMaximum);
    const auto length = static_cast<std::uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    return out;
}

}  // namespace Tools
