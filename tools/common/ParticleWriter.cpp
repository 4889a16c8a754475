/*
 * Writes a ParticleFile as a fixed sequence of fields with no counts, since every key set is a
 * fixed-size array. The order is the header with a zero length, the capacity, the settings, the
 * keys, and the emitter kind with its box; the length is then patched in at offset 0.
 */
#include "tools/common/ParticleWriter.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/VersionedHeader.h"

#include <string>

namespace Tools {

namespace {

using QuenzaEngine::ByteWriter;

template <std::size_t N>
void PutFloats(ByteWriter& out, const std::array<float, N>& values) {
    for (float value : values) {
        out.WriteFloat(value);
    }
}

template <std::size_t N>
void PutKeys(ByteWriter& out, const ParticleKeys<N>& keys) {
    for (const std::array<float, N>& key : keys) {
        PutFloats(out, key);
    }
}

void PutSettings(ByteWriter& out, const ParticleFile& file) {
    out.WriteFloat(file.cycleLength);
    out.WriteUInt8(file.gravityOn);
    out.WriteFloat(file.gravity);
    out.WriteUInt8(file.floorOn);
    out.WriteFloat(file.floorHeight);
    out.WriteFloat(file.bounceFactor);
    out.WriteUInt8(file.stopKills);
    out.WriteFloat(file.stopThreshold);
    out.WriteUInt8(file.interpolateKeys);
}

// There are nine key sets of six keys each, which is 96 floats in all, or 90 when version 203
// drops the speed spread keys.
void PutAllKeys(ByteWriter& out, const ParticleFile& file) {
    PutFloats(out, file.rateKeys);
    PutFloats(out, file.lifeKeys);
    PutFloats(out, file.lifeSpreadKeys);
    PutKeys(out, file.directionKeys);
    PutKeys(out, file.directionSpreadKeys);
    PutKeys(out, file.colorKeys);
    PutFloats(out, file.sizeKeys);
    PutFloats(out, file.speedKeys);
    // Only version 203 exactly leaves these keys out; every other version, older or newer, writes
    // them.
    if (file.version != 203) {
        PutFloats(out, file.speedSpreadKeys);
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeParticleFile(const ParticleFile& file) {
    ByteWriter out;
    WriteVersionedHeader(out, {0, "QEPSF", file.version});
    out.WriteUInt32(file.capacity);
    PutSettings(out, file);
    PutAllKeys(out, file);
    out.WriteUInt32(file.emitterKind);
    PutFloats(out, file.boxMinimum);
    PutFloats(out, file.boxMaximum);
    out.StoreAt(0, static_cast<std::uint32_t>(out.GetSize()));
    return out.TakeBytes();
}

}  // namespace Tools
