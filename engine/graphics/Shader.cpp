/*
 * Turns a shader description into loaded textures and binds them. The constructor asks the texture
 * manager for one texture per animation frame of each stage and keeps the pointers, which go back
 * to the manager on destruction or on a failed construction. Apply takes a description as well,
 * possibly one other than the loading one, and uses each of its stages' current frame to pick
 * among the slots built here. It also sets blending, filtering, addressing and texture transforms
 * on the render system.
 */
#include "engine/graphics/Shader.h"

#include <string>

#include "engine/core/Error.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureManager.h"

namespace QuenzaEngine {

Shader::Shader(TextureManager* textureManager, const ShaderDescriptor& description,
               bool deferredTextures)
    : textureManager(textureManager), stageCount(description.GetStageCount()) {
    // The outer vector is sized before loading, so a throw part-way leaves ReleaseTextures with
    // the textures loaded so far and nulls for the rest.
    stages.resize(stageCount);
    try {
        for (std::uint32_t s = 0; s < stageCount; ++s) {
            LoadStage(s, description, deferredTextures);
        }
    } catch (...) {
        // The destructor does not run for a shader that failed half-way.
        ReleaseTextures();
        throw;
    }
}

Shader::~Shader() {
    ReleaseTextures();
}

void Shader::LoadStage(std::uint32_t stage, const ShaderDescriptor& description, bool deferred) {
    std::vector<std::string> files;
    description.GetStageTextureFiles(stage, files);
    std::vector<Texture2D*>& slots = stages[stage];
    // Files come in diffuse and alpha pairs, so six entries make three frames. Slots start null,
    // so a frame with an empty diffuse name, or a shader without a manager, stays empty.
    slots.assign(files.size() / 2, nullptr);
    const bool mipMapping = (description.GetStage(stage).stageFlags & StageMipMapping) != 0;
    for (std::size_t frame = 0; frame < slots.size(); ++frame) {
        const std::string& diffuse = files[2 * frame];
        if (!diffuse.empty() && textureManager != nullptr) {
            slots[frame] =
                textureManager->GetTexture(mipMapping, diffuse, files[2 * frame + 1], deferred);
        }
    }
}

void Shader::ReleaseTextures() {
    for (std::vector<Texture2D*>& slots : stages) {
        for (Texture2D* texture : slots) {
            if (texture != nullptr && textureManager != nullptr) {
                textureManager->ReleaseTexture(texture);
            }
        }
    }
    // Clearing the vectors makes a second call release nothing twice.
    stages.clear();
}

std::uint32_t Shader::GetFrameCount(std::uint32_t stage) const {
    // A stage past the loaded ones has 0 frames instead of being indexed.
    return stage < stages.size() ? static_cast<std::uint32_t>(stages[stage].size()) : 0;
}

Texture2D* Shader::GetTexture(std::uint32_t stage, std::uint32_t frame) const {
    if (stage >= stages.size() || frame >= stages[stage].size()) {
        return nullptr;
    }
    return stages[stage][frame];
}

void Shader::Apply(const ShaderDescriptor& description) const {
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    if (renderSystem == nullptr) {
        // Apply cannot fall back to any state without a render system, so it throws Error.
        throw Error("Shader: there is no render system to apply the shader to");
    }
    if ((description.GetFlags() & ShaderAlphaBlending) != 0) {
        renderSystem->SetAlphaBlend(true);
        renderSystem->SetBlend(description.GetSourceBlend(), description.GetDestinationBlend());
    } else {
        renderSystem->SetAlphaBlend(false);
    }
    const std::uint32_t count = description.GetStageCount();
    for (std::uint32_t j = 0; j < count; ++j) {
        const ShaderStage& stage = description.GetStage(j);
        // GetTexture yields null when currentFrame or the stage lies past what was loaded, so such
        // a stage is unbound instead of read out of range.
        Texture2D* texture = GetTexture(j, stage.currentFrame);
        const int index = static_cast<int>(j);
        renderSystem->SetTexture(index, texture);
        // An unbound stage keeps the filter, addressing and transform it had before; only its
        // texture is cleared.
        if (texture == nullptr) {
            continue;
        }
        // Keeps a deferred texture's surface alive in the texture manager.
        texture->MarkUsed();
        renderSystem->SetTextureFilter(
            index, texture->UsesMipMapping() ? TextureFilterMipmap : TextureFilterLinear);
        renderSystem->SetTextureAddressU(index, stage.addressU);
        renderSystem->SetTextureAddressV(index, stage.addressV);
        renderSystem->SetTextureMatrix(index, stage.scaleU, stage.scaleV, stage.offsetU,
                                       stage.offsetV);
    }
    // Unbinding every device stage past the description's count means no texture from an earlier
    // call stays bound there.
    for (unsigned stage = count; stage < renderSystem->GetTextureStageCount(); ++stage) {
        renderSystem->SetTexture(static_cast<int>(stage), nullptr);
    }
}

}  // namespace QuenzaEngine
