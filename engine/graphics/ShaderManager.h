#pragma once
// The engine service that hands out shader users. It owns the texture
// manager and every shader user, shares one Shader between users of equal
// descriptions, and once per frame advances the users' texture animation and
// then the texture manager.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/GlobalPointerHolder.h"

namespace QuenzaEngine {

class ShaderDescriptor;
class ShaderUser;
class TextureManager;

class ShaderManager : public GlobalPointerHolder<ShaderManager> {
public:
    // No users and no shaders; creates the texture manager.
    ShaderManager();
    // Deletes every user (and with them the shaders and their textures), then
    // the texture manager.
    virtual ~ShaderManager();
    ShaderManager(const ShaderManager&) = delete;
    ShaderManager& operator=(const ShaderManager&) = delete;

    // A new user of the description, sharing the shader of an equal
    // description already in use, or of a new shader whose textures are
    // loaded (deferred: their surfaces are made when first bound).
    ShaderUser* GetShaderUser(const ShaderDescriptor& description, bool deferredTextures);
    // A new user of the description read from the shader resource file; a
    // file that cannot be read (the error is logged) gives a user without stages.
    ShaderUser* GetShaderUser(const std::string& fileName, bool deferredTextures);
    // Deletes a user of this manager, and its shader when it was the last
    // user; null does nothing. A user the manager does not hold is fatal.
    void RemoveShaderUser(ShaderUser* user);
    // Per frame: advances every user's texture animation, then updates the texture manager.
    void Update();

    // The texture manager the shaders take their textures from.
    TextureManager* GetTextureManager() const { return textureManager.get(); }
    // The number of shader users.
    int GetShaderUserCount() const { return static_cast<int>(users.size()); }
    // The number of distinct shaders alive.
    int GetShaderCount() const { return shaderCount; }

private:
    using UserTable = std::unordered_multimap<std::uint32_t, std::unique_ptr<ShaderUser>>;

    std::unique_ptr<TextureManager> textureManager;
    UserTable users;
    int shaderCount = 0;
};

}  // namespace QuenzaEngine
