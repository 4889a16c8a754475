#include "engine/graphics/ParticleSystemDescription.h"

#include <cmath>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/core/VersionedHeader.h"
#include "engine/graphics/ModelFileReader.h"

namespace QuenzaEngine {

namespace {

constexpr char kMagic[] = "QEPSF";
// Particle files are read whole into memory up to this size.
constexpr std::uint32_t kInMemoryLimit = 8 * 1024 * 1024;
// The whole file of each version; the older one has no speed spread keys.
constexpr std::uint32_t kCurrentFileSize = 453;
constexpr std::uint32_t kOldestFileSize = 429;
// The shortest emission cycle a file may give, in seconds: far below any
// real effect, and long enough that a frame's time still advances the cycle.
constexpr float kShortestCycle = 0.001f;

FileBinary* OpenParticleFile(const std::string& name) {
    FileManager* files = FileManager::GetInstance();
    if (files == nullptr) {
        throw FileError("Failed to open " + QuotePath(name) + " file");
    }
    return files->OpenFileBinary(ToDataPath(name), false, kInMemoryLimit);
}

bool ReadBool(ModelFileReader& reader) {
    return reader.ReadUInt8() != 0;
}

// Keys feed the segment arithmetic of emission and aging, where a value that
// is not finite gives no usable segment.
float ReadKey(ModelFileReader& reader) {
    const float value = reader.ReadFloat();
    if (!std::isfinite(value)) {
        reader.ThrowFormatError();
    }
    return value;
}

void ReadKeyTable(ModelFileReader& reader, ParticleSystemSettings::Keys<float>& keys) {
    for (float& key : keys) {
        key = ReadKey(reader);
    }
}

// Emission rates count particles per second (or per burst); fewer than none
// has no meaning.
void ReadRateKeys(ModelFileReader& reader, ParticleSystemSettings::Keys<float>& keys) {
    for (float& key : keys) {
        key = ReadKey(reader);
        if (key < 0.0f) {
            reader.ThrowFormatError();
        }
    }
}

void ReadKeyTable(ModelFileReader& reader, ParticleSystemSettings::Keys<Vector3>& keys) {
    for (Vector3& key : keys) {
        key.x = ReadKey(reader);
        key.y = ReadKey(reader);
        key.z = ReadKey(reader);
    }
}

void ReadKeyTable(ModelFileReader& reader, ParticleSystemSettings::Keys<Color>& keys) {
    for (Color& key : keys) {
        key.r = ReadKey(reader);
        key.g = ReadKey(reader);
        key.b = ReadKey(reader);
        key.a = ReadKey(reader);
    }
}

}  // namespace

ParticleSystemDescription::ParticleSystemDescription() {
    boundingVolume.SetBox(Vector3(-0.5f), Vector3(0.5f));
}

ParticleSystemDescription::ParticleSystemDescription(const std::string& name)
    : ParticleSystemDescription() {
    this->name = name;
    try {
        std::unique_ptr<FileBinary> file(OpenParticleFile(name));
        ModelFileReader reader(*file, name);
        ReadFile(reader);
    } catch (const FileError& error) {
        if (MessageManager* log = MessageManager::GetInstance()) {
            log->LogError(error.GetText());
        }
        throw Error(error.GetText());
    }
    ReadShaderDescriptor();
}

void ParticleSystemDescription::ReadFile(ModelFileReader& reader) {
    FileBinary& file = reader.GetFile();
    const VersionedHeader header = ReadVersionedHeader(file);
    const VersionedHeaderCheck check =
        CheckVersionedHeader(header, kMagic, file.GetSize(), {kCurrentVersion, kOldestVersion});
    if (check == VersionedHeaderCheck::WrongFormat) {
        reader.ThrowFormatError();
    }
    if (check == VersionedHeaderCheck::WrongVersion) {
        throw FileError("Incorrect " + QuotePath(name) + " format version, current is " +
                        UnsignedToString(kCurrentVersion));
    }
    // Each version has exactly one size, so a file of another size is damaged.
    const std::uint32_t expectedSize =
        header.version == kCurrentVersion ? kCurrentFileSize : kOldestFileSize;
    if (file.GetSize() != expectedSize) {
        reader.ThrowFormatError();
    }
    capacity = reader.ReadUInt32();
    if (capacity > kMaxCapacity) {
        reader.ThrowFormatError();
    }
    ReadSettings(reader, header.version);
    emitterKind = reader.ReadUInt32();
    const Vector3 minimum = reader.ReadVector3();
    const Vector3 maximum = reader.ReadVector3();
    boundingVolume.SetBox(minimum, maximum);
}

void ParticleSystemDescription::ReadSettings(ModelFileReader& reader, std::uint32_t version) {
    settings.cycleLength = reader.ReadFloat();
    // Cycles are counted off in steps of their length, which must therefore be
    // a real span of time, not shorter than the shortest cycle.
    if (!std::isfinite(settings.cycleLength) || settings.cycleLength < kShortestCycle) {
        reader.ThrowFormatError();
    }
    settings.gravityOn = ReadBool(reader);
    settings.gravity = reader.ReadFloat();
    settings.floorOn = ReadBool(reader);
    settings.floorHeight = reader.ReadFloat();
    settings.bounceFactor = reader.ReadFloat();
    settings.stopKills = ReadBool(reader);
    settings.stopThreshold = reader.ReadFloat();
    settings.interpolateKeys = ReadBool(reader);
    ReadKeys(reader, version);
}

void ParticleSystemDescription::ReadKeys(ModelFileReader& reader, std::uint32_t version) {
    ReadRateKeys(reader, settings.rateKeys);
    ReadKeyTable(reader, settings.lifeKeys);
    ReadKeyTable(reader, settings.lifeSpreadKeys);
    ReadKeyTable(reader, settings.directionKeys);
    ReadKeyTable(reader, settings.directionSpreadKeys);
    ReadKeyTable(reader, settings.colorKeys);
    ReadKeyTable(reader, settings.sizeKeys);
    ReadKeyTable(reader, settings.speedKeys);
    if (version == kCurrentVersion) {
        ReadKeyTable(reader, settings.speedSpreadKeys);
    } else {
        settings.speedSpreadKeys.fill(0.0f);
    }
}

// The shader reader logs its own file errors; a shader that cannot be read
// leaves the default description in place.
void ParticleSystemDescription::ReadShaderDescriptor() {
    std::string shaderFileName = name;
    SetFileExtension(shaderFileName, "srf");
    try {
        shaderDescriptor = ShaderDescriptor(shaderFileName);
    } catch (const Error&) {
        shaderDescriptor = ShaderDescriptor();
    }
}

}  // namespace QuenzaEngine
