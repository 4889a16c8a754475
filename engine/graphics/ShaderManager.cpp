#include "engine/graphics/ShaderManager.h"

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/render/TextureManager.h"

namespace QuenzaEngine {

ShaderManager::ShaderManager() : textureManager(std::make_unique<TextureManager>()) {}

ShaderManager::~ShaderManager() {
    // Users go first: their shaders release textures to the texture manager.
    users.clear();
    textureManager.reset();
}

ShaderUser* ShaderManager::GetShaderUser(const ShaderDescriptor& description,
                                         bool deferredTextures) {
    const std::uint32_t key = description.GetNameHash();
    Shader* shader = nullptr;
    auto [first, last] = users.equal_range(key);
    for (auto entry = first; entry != last && shader == nullptr; ++entry) {
        if (*entry->second == description) {
            shader = entry->second->GetShader();
        }
    }
    std::unique_ptr<Shader> made;
    if (shader == nullptr) {
        made = std::make_unique<Shader>(textureManager.get(), description, deferredTextures);
        shader = made.get();
    }
    auto user = std::make_unique<ShaderUser>(shader, description);
    if (made) {
        // From here on the user deletes the shader with its last reference.
        made.release();
        ++shaderCount;
    }
    ShaderUser* result = user.get();
    users.emplace(key, std::move(user));
    return result;
}

ShaderUser* ShaderManager::GetShaderUser(const std::string& fileName, bool deferredTextures) {
    std::unique_ptr<ShaderDescriptor> description;
    try {
        description = std::make_unique<ShaderDescriptor>(fileName);
    } catch (const FatalError&) {
        // A fatal error has been logged as ending the run: it must not be
        // turned into a default shader.
        throw;
    } catch (const Error&) {
        // Already logged by the reader; a plain surface takes the file's place.
        description = std::make_unique<ShaderDescriptor>();
    }
    return GetShaderUser(*description, deferredTextures);
}

void ShaderManager::RemoveShaderUser(ShaderUser* user) {
    if (user == nullptr) {
        return;
    }
    // Found by address, so that a pointer the manager does not hold (one
    // already removed, say) is never read.
    auto entry = users.begin();
    while (entry != users.end() && entry->second.get() != user) {
        ++entry;
    }
    if (entry == users.end()) {
        MessageManager* log = MessageManager::GetInstance();
        if (log != nullptr) {
            log->LogFatalError("Shader Manager: Failed to remove shader");
        }
        throw FatalError("Shader Manager: Failed to remove shader");
    }
    if (user->GetShader()->GetReferenceCount() == 1) {
        --shaderCount;
    }
    users.erase(entry);
}

void ShaderManager::Update() {
    for (auto& [key, user] : users) {
        user->Update();
    }
    textureManager->Update();
}

}  // namespace QuenzaEngine
