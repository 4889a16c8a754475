#pragma once
// The loaded textures of one shader description: for each stage, the texture
// of every animation frame. Equal descriptions share one Shader; the users
// bound to it are counted, and the last one to go deletes it.

#include <cstdint>
#include <vector>

namespace QuenzaEngine {

class ShaderDescriptor;
class Texture2D;
class TextureManager;

class Shader {
public:
    // Takes a texture from the texture manager for every frame of every stage
    // of the description whose diffuse file is named (deferred: the surfaces
    // are made when first bound). The reference count starts at 0.
    Shader(TextureManager* textureManager, const ShaderDescriptor& description,
           bool deferredTextures);
    // Releases every texture it holds to the texture manager.
    virtual ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Applies the description's blending, and its stages' textures from this
    // shader with their filters, addressing and transforms, to the render
    // system's states; the device's further stages get no texture.
    void Apply(const ShaderDescriptor& description) const;

    // The number of stages the shader was made for.
    std::uint32_t GetStageCount() const { return stageCount; }
    // The number of frame slots of a stage (0 beyond the stages).
    std::uint32_t GetFrameCount(std::uint32_t stage) const;
    // The texture of a frame of a stage; null for an empty slot or one beyond the stage.
    Texture2D* GetTexture(std::uint32_t stage, std::uint32_t frame) const;

    // The number of shader users bound to the shader.
    int GetReferenceCount() const { return referenceCount; }
    // One more user; returns the new count.
    int AddReference() { return ++referenceCount; }
    // One user fewer; returns the new count.
    int DropReference() { return --referenceCount; }

private:
    void LoadStage(std::uint32_t stage, const ShaderDescriptor& description, bool deferred);
    void ReleaseTextures();

    TextureManager* textureManager;
    std::uint32_t stageCount = 0;
    std::vector<std::vector<Texture2D*>> stages;
    int referenceCount = 0;
};

}  // namespace QuenzaEngine
