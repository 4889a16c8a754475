#pragma once
// How a model's surface is drawn: alpha blending with its blend factors and up
// to two texture stages, each naming a diffuse and an optional alpha texture,
// with addressing, a texture-coordinate transform and an optional frame
// animation. Descriptors are values: equal ones share one set of loaded
// textures.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

class FileBinary;

// Descriptor flag: the surface is alpha-blended.
constexpr std::int32_t ShaderAlphaBlending = 1;

// Stage flags.
constexpr std::int32_t StageMipMapping = 1;   // textures with mip mapping
constexpr std::int32_t StageRandomStart = 2;  // the animation starts at a random frame
constexpr std::int32_t StageNoTextures = 4;   // the stage loads no textures

// How a stage animates its textures.
enum ShaderAnimation : std::int32_t {
    ShaderAnimationStatic = 0,
    ShaderAnimationAtlas = 1,            // one texture holding a grid of frames
    ShaderAnimationDiffusePerFrame = 2,  // one diffuse file per frame
    ShaderAnimationAlphaPerFrame = 3,    // one alpha file per frame
    ShaderAnimationBothPerFrame = 4,     // one diffuse and one alpha file per frame
};

// Whether the kind numbers the diffuse name by frame.
inline bool NumbersDiffusePerFrame(std::int32_t kind) {
    return kind == ShaderAnimationDiffusePerFrame || kind == ShaderAnimationBothPerFrame;
}
// Whether the kind numbers the alpha name by frame.
inline bool NumbersAlphaPerFrame(std::int32_t kind) {
    return kind == ShaderAnimationAlphaPerFrame || kind == ShaderAnimationBothPerFrame;
}
// Whether the kind gives every frame files of its own.
inline bool HasFilesPerFrame(std::int32_t kind) {
    return NumbersDiffusePerFrame(kind) || NumbersAlphaPerFrame(kind);
}

// One texture stage of a descriptor.
struct ShaderStage {
    std::int32_t stageFlags = 0;
    std::int32_t animationKind = ShaderAnimationStatic;
    std::uint32_t columns = 1;  // the atlas grid; 1 and 1 for other kinds
    std::uint32_t rows = 1;
    std::uint32_t frameCount = 0;  // 0 for a static stage
    float speed = 0.0f;            // frames per second
    std::string diffuseName;       // lower-cased
    std::string alphaName;         // lower-cased; empty for none
    TextureAddress addressU = TextureAddressClamp;
    TextureAddress addressV = TextureAddressClamp;
    float scaleU = 1.0f;  // u' = u * scaleU + offsetU
    float scaleV = 1.0f;
    float offsetU = 0.0f;
    float offsetV = 0.0f;
    std::uint32_t currentFrame = 0;  // index into the stage's texture list
};

class ShaderDescriptor {
public:
    // The most stages a descriptor holds.
    static constexpr std::uint32_t kMaxStages = 2;
    // The most frames a stage read from a file animates through, far above
    // any real animation; every frame may name files to look up.
    static constexpr std::uint32_t kMaxFrames = 1024;

    // No stage, no blending, white material colours and a black fourth colour.
    ShaderDescriptor();
    // One static stage when the diffuse name is not empty; blending (source alpha,
    // inverse source alpha) when the alpha name is not empty. The alpha name
    // "32bit" means the diffuse texture carries its own alpha.
    ShaderDescriptor(bool mipMapping, const std::string& diffuseName, const std::string& alphaName,
                     bool clamp);
    // One animated stage (also with an empty diffuse name); blending as above,
    // with "32bit" matched in any case.
    ShaderDescriptor(bool mipMapping, std::int32_t kind, std::uint32_t columns, std::uint32_t rows,
                     std::uint32_t frameCount, float speed, const std::string& diffuseName,
                     const std::string& alphaName, bool clamp);
    // Reads a shader resource file below the data folder. Throws Error (after
    // logging it) when the file cannot be opened or read or is malformed.
    explicit ShaderDescriptor(const std::string& fileName);
    // Copies every field, the stages' names and current frames included.
    ShaderDescriptor(const ShaderDescriptor& source);
    // Copies every field of another descriptor.
    ShaderDescriptor& operator=(const ShaderDescriptor& source);
    virtual ~ShaderDescriptor();

    // Appends a stage (scale 1, offset 0, current frame 0, names lower-cased) and
    // returns its index. Throws FatalError when two stages are present.
    std::uint32_t AddStage(std::int32_t stageFlags, std::int32_t kind, std::uint32_t columns,
                           std::uint32_t rows, std::uint32_t frameCount, float speed,
                           const std::string& diffuseName, const std::string& alphaName,
                           TextureAddress address);
    // Appends a static stage with the given names and addressing.
    std::uint32_t AddPlainStage(std::int32_t stageFlags, const std::string& diffuseName,
                                const std::string& alphaName, TextureAddress address);
    // Sets the given bits of the flags.
    void AddFlags(std::int32_t bits);
    // Sets the source (index 0) or destination (index 1) blend factor.
    void SetBlendFactor(int index, BlendFactor factor);

    // Fills `files` with the texture files of every frame of the stage: entry
    // 2i is frame i's diffuse file and entry 2i + 1 its alpha file (empty for
    // none). An index beyond the two stages gives no files.
    void GetStageTextureFiles(std::uint32_t stageIndex, std::vector<std::string>& files) const;

    // Whether the two descriptions can share their loaded textures.
    bool operator==(const ShaderDescriptor& other) const;

    // The flags (bit 0: alpha blending).
    std::int32_t GetFlags() const { return flags; }
    // Material colour 0 to 3.
    const Color& GetColor(int index) const { return colors[index]; }
    // Material value 0 or 1.
    float GetValue(int index) const { return values[index]; }
    // The blend factor of the source.
    BlendFactor GetSourceBlend() const { return sourceBlend; }
    // The blend factor of the destination.
    BlendFactor GetDestinationBlend() const { return destinationBlend; }
    // The number of stages in use.
    std::uint32_t GetStageCount() const { return stageCount; }
    // Stage 0 or 1 (meaningful below the stage count).
    const ShaderStage& GetStage(std::uint32_t index) const { return stages[index]; }
    // The sum of the stages' texture names' character codes.
    std::uint32_t GetNameHash() const { return nameHash; }

protected:
    std::int32_t flags = 0;
    std::array<Color, 4> colors;
    std::array<float, 2> values{};
    BlendFactor sourceBlend = BlendZero;
    BlendFactor destinationBlend = BlendZero;
    std::uint32_t stageCount = 0;
    std::array<ShaderStage, kMaxStages> stages;
    std::uint32_t nameHash = 0;

private:
    void SetTransparentFor(const std::string& alphaName);
    void ComputeNameHash();
    void ReadFile(FileBinary& file, const std::string& fileName);
    void ReadStage(FileBinary& file, const std::string& fileName);
};

}  // namespace QuenzaEngine
