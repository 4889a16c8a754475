#pragma once
// Shares the textures made from files: every request for the same colour and
// alpha file names gets the same texture, counted by references. Drops the
// surfaces of deferred textures that stay unbound, and reports the textures
// and the bytes their surfaces use.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuenzaEngine {

class Texture2D;

class TextureManager {
public:
    // An empty manager.
    TextureManager();
    // Deletes every texture, whatever its reference count.
    virtual ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // The key of a texture: "diffuse_" + the colour name lower-cased, then
    // "_plus_opacity_" + the alpha name lower-cased when there is one, then "_with_mip_mapping".
    static std::string MakeKey(const std::string& colorName, const std::string& alphaName);
    // The shared texture of the files (one more reference), made by the render
    // system on the first request. Textures are always made with mip mapping.
    Texture2D* GetTexture(bool mipMapping, const std::string& colorName,
                          const std::string& alphaName, bool deferred);
    // Drops one reference of a texture of this manager and deletes it at 0;
    // nothing for null or a texture the manager does not hold.
    void ReleaseTexture(Texture2D* texture);
    // Per frame: releases the surface of each deferred texture that has not been
    // bound for three updates, and counts one more unused frame for it.
    void Update();
    // The number of textures.
    std::uint32_t GetTextureCount() const;
    // The bytes of every texture's surface.
    std::uint32_t GetTextureMemory() const;
    // Replaces the vector's contents with the textures, in key order.
    void GetTextures(std::vector<Texture2D*>& textures) const;

private:
    std::map<std::string, std::unique_ptr<Texture2D>> textures;
};

}  // namespace QuenzaEngine
