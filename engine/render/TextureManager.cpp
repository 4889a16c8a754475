/*
 * Owns every texture made from file names in a map keyed by MakeKey, so equal requests share one
 * Texture2D. GetTexture raises a texture's reference count, and ReleaseTexture lowers it and
 * deletes the texture at zero. Update is meant to run once per frame to release the surfaces of
 * deferred textures left unused.
 */
#include "engine/render/TextureManager.h"

#include "engine/core/Error.h"
#include "engine/core/Strings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace QuenzaEngine {

TextureManager::TextureManager() = default;

TextureManager::~TextureManager() = default;

std::string TextureManager::MakeKey(const std::string& colorName, const std::string& alphaName) {
    // Lower-casing lets names that differ only in case share one texture: "Rock.BMP" with no alpha
    // gives "diffuse_rock.bmp_with_mip_mapping".
    std::string key = "diffuse_" + ToLower(colorName);
    if (!alphaName.empty()) {
        key += "_plus_opacity_" + ToLower(alphaName);
    }
    return key + "_with_mip_mapping";
}

Texture2D* TextureManager::GetTexture(bool /*mipMapping*/, const std::string& colorName,
                                      const std::string& alphaName, bool deferred) {
    const std::string key = MakeKey(colorName, alphaName);
    auto found = textures.find(key);
    if (found != textures.end()) {
        found->second->AddReference();
        return found->second.get();
    }
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    if (renderSystem == nullptr) {
        // Throws rather than returning null, and leaves the map unchanged.
        throw Error("Texture Manager: there is no render system to create \"" + key + "\"");
    }
    std::unique_ptr<Texture2D> texture =
        renderSystem->CreateTexture(key, colorName, alphaName, 1, deferred);
    Texture2D* made = texture.get();
    // The map owns the texture; the returned pointer stays valid until ReleaseTexture erases it or
    // the manager is destroyed.
    textures.emplace(key, std::move(texture));
    return made;
}

void TextureManager::ReleaseTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    // Found by address, so that a pointer the manager never held (or has
    // already deleted) is not read.
    auto found = textures.begin();
    // A linear search, one step per held texture.
    while (found != textures.end() && found->second.get() != texture) {
        ++found;
    }
    if (found == textures.end()) {
        return;
    }
    if (texture->DropReference() <= 0) {
        // Erasing destroys the texture through its unique_ptr.
        textures.erase(found);
    }
}

void TextureManager::Update() {
    for (auto& [key, texture] : textures) {
        if (!texture->IsDeferred()) {
            continue;
        }
        // The count is tested before it is raised, so a texture whose surface was just released is
        // still counted again.
        if (texture->GetUnusedFrames() > 2) {
            texture->ReleaseSurface();
        }
        texture->CountUnusedFrame();
    }
}

std::uint32_t TextureManager::GetTextureCount() const {
    return static_cast<std::uint32_t>(textures.size());
}

std::uint32_t TextureManager::GetTextureMemory() const {
    std::uint32_t total = 0;
    for (const auto& [key, texture] : textures) {
        total += texture->GetSurfaceBytes();
    }
    return total;
}

void TextureManager::GetTextures(std::vector<Texture2D*>& out) const {
    // Cleared first so the vector ends up holding only this manager's textures.
    out.clear();
    out.reserve(textures.size());
    for (const auto& [key, texture] : textures) {
        out.push_back(texture.get());
    }
}

}  // namespace QuenzaEngine
