/*
 * Builds shader descriptors in code. The constructors turn a diffuse and alpha pair into one stage
 * and switch on alpha blending. AddStage clamps the grid and frame count, lower-cases the names
 * and recomputes the name hash after each stage. Equality first compares that hash, the stage
 * count and the flags other than blending, then compares each stage pair. It decides whether two
 * descriptors may share one set of loaded textures.
 */
#include "engine/graphics/ShaderDescriptor.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Strings.h"

namespace QuenzaEngine {

namespace {

// The alpha name by which a diffuse texture says it carries its own alpha.
const std::string kOwnAlpha = "32bit";

TextureAddress AddressFor(bool clamp) {
    return clamp ? TextureAddressClamp : TextureAddressWrap;
}

std::int32_t MipMappingFlag(bool mipMapping) {
    return mipMapping ? StageMipMapping : 0;
}

// Each char is sign-extended through int8 and wrapped into uint32, so a byte above 127 in effect
// subtracts. For example, "ab" sums to 97 + 98 = 195. Order is lost, so "ab" and "ba" match here
// and only the name comparison in StagesShareTextures tells them apart.
std::uint32_t SumOfCharacters(const std::string& text) {
    std::uint32_t sum = 0;
    for (char c : text) {
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(c)));
    }
    return sum;
}

bool StagesShareTextures(const ShaderStage& a, const ShaderStage& b) {
    // Stages that differ only in mip mapping or random start still count as sharing textures.
    const std::int32_t ignored = StageMipMapping | StageRandomStart;
    if ((a.stageFlags & ~ignored) != (b.stageFlags & ~ignored)) {
        return false;
    }
    // Kind and frame count matter only when either stage names files per frame. A static stage and
    // a four-frame atlas on the same diffuse and alpha names share textures.
    if (HasFilesPerFrame(a.animationKind) || HasFilesPerFrame(b.animationKind)) {
        if (a.animationKind != b.animationKind || a.frameCount != b.frameCount) {
            return false;
        }
    }
    return a.diffuseName == b.diffuseName && a.alphaName == b.alphaName;
}

}  // namespace

ShaderDescriptor::ShaderDescriptor()
    : colors{Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(0, 0, 0, 1)} {}

ShaderDescriptor::ShaderDescriptor(bool mipMapping, const std::string& diffuseName,
                                   const std::string& alphaName, bool clamp)
    : ShaderDescriptor() {
    SetTransparentFor(alphaName);
    if (!diffuseName.empty()) {
        // "32bit" still turns on blending through SetTransparentFor but adds no alpha texture. An
        // empty diffuse name adds no stage at all, so the result has blending and no stages.
        AddPlainStage(MipMappingFlag(mipMapping), diffuseName,
                      alphaName == kOwnAlpha ? std::string() : alphaName, AddressFor(clamp));
    }
}

ShaderDescriptor::ShaderDescriptor(bool mipMapping, std::int32_t kind, std::uint32_t columns,
                                   std::uint32_t rows, std::uint32_t frameCount, float speed,
                                   const std::string& diffuseName, const std::string& alphaName,
                                   bool clamp)
    : ShaderDescriptor() {
    SetTransparentFor(alphaName);
    // Unlike the static constructor, this one always adds a stage, even with an empty diffuse
    // name.
    AddStage(MipMappingFlag(mipMapping), kind, columns, rows, frameCount, speed, diffuseName,
             ToLower(alphaName) == kOwnAlpha ? std::string() : alphaName, AddressFor(clamp));
}

ShaderDescriptor::ShaderDescriptor(const ShaderDescriptor& source) = default;

ShaderDescriptor& ShaderDescriptor::operator=(const ShaderDescriptor& source) = default;

ShaderDescriptor::~ShaderDescriptor() = default;

void ShaderDescriptor::SetTransparentFor(const std::string& alphaName) {
    if (alphaName.empty()) {
        return;
    }
    // The flags are replaced rather than OR'd; from the constructors they are still 0 at this
    // point.
    flags = ShaderAlphaBlending;
    sourceBlend = BlendSrcAlpha;
    destinationBlend = BlendInvSrcAlpha;
}

std::uint32_t ShaderDescriptor::AddStage(std::int32_t stageFlags, std::int32_t kind,
                                         std::uint32_t columns, std::uint32_t rows,
                                         std::uint32_t frameCount, float speed,
                                         const std::string& diffuseName,
                                         const std::string& alphaName, TextureAddress address) {
    if (stageCount >= kMaxStages) {
        // Reaching a third stage is fatal and is not reported as a recoverable Error.
        throw FatalError("Shader Stages: buffer is overflowed");
    }
    ShaderStage& stage = stages[stageCount];
    // Resetting the slot gives the new stage scale 1, offset 0 and frame 0, whatever the slot
    // held.
    stage = ShaderStage();
    stage.stageFlags = stageFlags;
    stage.animationKind = kind;
    // An empty grid or an animation without frames would leave the animation
    // nothing to select; such stages get one cell and one frame.
    stage.columns = std::max(columns, 1u);
    stage.rows = std::max(rows, 1u);
    // A static stage always gets 0 frames, whatever is passed. An animated kind given 0 frames
    // gets 1.
    stage.frameCount = kind == ShaderAnimationStatic ? 0 : std::max(frameCount, 1u);
    stage.speed = speed;
    stage.diffuseName = ToLower(diffuseName);
    stage.alphaName = ToLower(alphaName);
    stage.addressU = address;
    stage.addressV = address;
    ++stageCount;
    // The hash is rebuilt over all stages after each addition, so it always matches the names
    // operator== compares.
    ComputeNameHash();
    return stageCount - 1;
}

std::uint32_t ShaderDescriptor::AddPlainStage(std::int32_t stageFlags,
                                              const std::string& diffuseName,
                                              const std::string& alphaName,
                                              TextureAddress address) {
    return AddStage(stageFlags, ShaderAnimationStatic, 1, 1, 1, 0.0f, diffuseName, alphaName,
                    address);
}

void ShaderDescriptor::AddFlags(std::int32_t bits) {
    flags |= bits;
}

void ShaderDescriptor::SetBlendFactor(int index, BlendFactor factor) {
    // Any index other than 0 or 1 is ignored.
    if (index == 0) {
        sourceBlend = factor;
    } else if (index == 1) {
        destinationBlend = factor;
    }
}

void ShaderDescriptor::ComputeNameHash() {
    nameHash = 0;
    for (std::uint32_t i = 0; i < stageCount; ++i) {
        nameHash += SumOfCharacters(stages[i].diffuseName) + SumOfCharacters(stages[i].alphaName);
    }
}

bool ShaderDescriptor::operator==(const ShaderDescriptor& other) const {
    // The hash test rejects most unequal pairs before any string comparison. The blending bit is
    // left out because blending is applied from the description in Shader::Apply and does not
    // change which textures load.
    if (nameHash != other.nameHash || stageCount != other.stageCount ||
        (flags & ~ShaderAlphaBlending) != (other.flags & ~ShaderAlphaBlending)) {
        return false;
    }
    for (std::uint32_t i = 0; i < stageCount; ++i) {
        if (!StagesShareTextures(stages[i], other.stages[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace QuenzaEngine
