// Reading a descriptor from a shader resource file.

#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/core/VersionedHeader.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderFrameNames.h"

namespace QuenzaEngine {

namespace {

// Every file must start with this five-character tag, and the header check accepts only version
// kVersion.
constexpr char kMagic[] = "QESRF";
constexpr std::uint32_t kVersion = 211;
// Passed to OpenFileBinary as its in-memory limit: 8 x 1024 x 1024 = 8388608.
constexpr std::uint32_t kInMemoryLimit = 8 * 1024 * 1024;

// Every check on damaged data in this reader ends here with a FileError, which the constructor
// logs and turns into a plain Error.
[[noreturn]] void ThrowFormatError(const std::string& fileName) {
    throw FileError("Incorrect " + QuotePath(fileName) + " file format");
}

// The file has no tags, so the four floats must be read in exactly this order: r, g, b, a.
Color ReadColor(FileBinary& file) {
    Color color;
    color.r = file.ReadFloat();
    color.g = file.ReadFloat();
    color.b = file.ReadFloat();
    color.a = file.ReadFloat();
    return color;
}

// A bare texture name is taken from the shader file's own folder. A shader
// file without a folder lies in the data folder itself, where the bare name
// already points.
std::string BesideShaderFile(const std::string& texture, const std::string& shaderFolder) {
    // For example, texture "rock.png" in folder "shaders\water" gives "shaders\water\rock.png". A
    // name that has its own folder, or that starts with a backslash, is kept as written.
    if (texture.empty() || shaderFolder.empty() || !GetFileFolder(texture).empty() ||
        texture.front() == '\\') {
        return texture;
    }
    return shaderFolder + "\\" + texture;
}

// Whether a numbered name leaves room for the frame number.
bool FitsFrameRule(const std::string& name, bool numbered, std::uint32_t frameCount) {
    // Names that are not numbered, and empty names, always pass.
    return !numbered || name.empty() || HoldsFrameNumber(name, frameCount);
}

}  // namespace

// Every FileError, from opening or from reading, is logged once here and thrown again as a plain
// Error. ShaderManager catches that Error and falls back on a default descriptor.
ShaderDescriptor::ShaderDescriptor(const std::string& fileName) : ShaderDescriptor() {
    try {
        FileManager* files = FileManager::GetInstance();
        // Without a file manager the failure is reported with the same message as a failed open.
        if (files == nullptr) {
            throw FileError("Failed to open " + QuotePath(fileName) + " file");
        }
        // Only the opened path is turned into a data path. The bare fileName is kept for messages
        // and for the texture folder.
        std::unique_ptr<FileBinary> file(
            files->OpenFileBinary(ToDataPath(fileName), false, kInMemoryLimit));
        ReadFile(*file, fileName);
    } catch (const FileError& error) {
        if (MessageManager* log = MessageManager::GetInstance()) {
            log->LogError(error.GetText());
        }
        throw Error(error.GetText());
    }
}

void ShaderDescriptor::ReadFile(FileBinary& file, const std::string& fileName) {
    const VersionedHeader header = ReadVersionedHeader(file);
    const VersionedHeaderCheck check =
        CheckVersionedHeader(header, kMagic, file.GetSize(), {kVersion});
    // A wrong format is checked before a wrong version, so a file with a foreign tag never gets
    // the version message.
    if (check == VersionedHeaderCheck::WrongFormat) {
        ThrowFormatError(fileName);
    }
    if (check == VersionedHeaderCheck::WrongVersion) {
        throw FileError("Incorrect " + QuotePath(fileName) + " format version, current is " +
                        UnsignedToString(kVersion));
    }
    // After the header the fields come in a fixed order: flags, every colour, two values, the
    // blend pair, the stage count, then the stage records.
    flags = file.ReadInt32();
    for (Color& color : colors) {
        color = ReadColor(file);
    }
    values[0] = file.ReadFloat();
    values[1] = file.ReadFloat();
    sourceBlend = static_cast<BlendFactor>(file.ReadInt32());
    destinationBlend = static_cast<BlendFactor>(file.ReadInt32());
    const std::uint32_t records = file.ReadUInt32();
    // More stage records than a descriptor holds are damage to the file.
    if (records > kMaxStages) {
        ThrowFormatError(fileName);
    }
    // Each ReadStage call reads one whole record from the current position, so the records must be
    // consumed in order.
    for (std::uint32_t i = 0; i < records; ++i) {
        ReadStage(file, fileName);
    }
}

// A record holds the flags and the kind. Frame count and speed follow only when the stage is
// animated, and columns and rows only for an atlas. Then come the two names, the two address modes
// and the four transform floats.
void ShaderDescriptor::ReadStage(FileBinary& file, const std::string& fileName) {
    const std::int32_t stageFlags = file.ReadInt32();
    const std::int32_t kind = file.ReadInt32();
    // These defaults give a static stage one frame, speed 0 and a 1 x 1 grid, so it passes the
    // checks below.
    std::uint32_t frameCount = 1;
    float speed = 0.0f;
    std::uint32_t columns = 1;
    std::uint32_t rows = 1;
    if (kind != ShaderAnimationStatic) {
        frameCount = file.ReadUInt32();
        speed = file.ReadFloat();
    }
    if (kind == ShaderAnimationAtlas) {
        columns = file.ReadUInt32();
        rows = file.ReadUInt32();
    }
    std::string diffuse;
    std::string alpha;
    file.ReadString(diffuse);
    file.ReadString(alpha);
    // An animation needs frames, not more than a stage holds, and an atlas a
    // grid; a numbered name must have room for the frame number.
    if ((kind != ShaderAnimationStatic && (frameCount == 0 || frameCount > kMaxFrames)) ||
        columns == 0 || rows == 0 ||
        !FitsFrameRule(diffuse, NumbersDiffusePerFrame(kind), frameCount) ||
        !FitsFrameRule(alpha, NumbersAlphaPerFrame(kind), frameCount)) {
        ThrowFormatError(fileName);
    }
    const std::string folder = GetFileFolder(fileName);
    // The address modes and the transform follow the names in the file. So AddStage is given clamp
    // addressing, and the values actually read are then written into the stage at the index it
    // returns.
    ShaderStage& stage = stages[AddStage(stageFlags, kind, columns, rows, frameCount, speed,
                                         BesideShaderFile(diffuse, folder),
                                         BesideShaderFile(alpha, folder), TextureAddressClamp)];
    stage.addressU = static_cast<TextureAddress>(file.ReadInt32());
    stage.addressV = static_cast<TextureAddress>(file.ReadInt32());
    stage.scaleU = file.ReadFloat();
    stage.scaleV = file.ReadFloat();
    stage.offsetU = file.ReadFloat();
    stage.offsetV = file.ReadFloat();
}

}  // namespace QuenzaEngine
