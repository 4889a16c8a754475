/*
 * Creates sprite groups and keeps a table of the registered ones. A group is either handed to the
 * caller alone or added to the table. Removal deletes only groups found in the table, and each
 * frame calls Update on every group the table still holds.
 */
#include "engine/graphics/SpriteGroupManager.h"

namespace QuenzaEngine {

// The group is not added to the table, so the caller must delete it, and the manager's Update
// never touches it.
SpriteGroup* SpriteGroupManager::MakeSpriteGroup(std::uint32_t capacity,
                                                 const ShaderDescriptor* descriptor, Camera* camera,
                                                 bool deferredTextures) {
    return new SpriteGroup(capacity, descriptor, camera, deferredTextures);
}

SpriteGroup* SpriteGroupManager::CreateSpriteGroup(std::uint32_t capacity,
                                                   const ShaderDescriptor* descriptor,
                                                   Camera* camera, bool deferredTextures) {
    auto* group = new SpriteGroup(capacity, descriptor, camera, deferredTextures);
    groups.AddObject(group);
    return group;
}

SpriteGroup* SpriteGroupManager::CloneSpriteGroup(const SpriteGroup& source, bool copySprites) {
    auto* group = new SpriteGroup(source, copySprites);
    groups.AddObject(group);
    return group;
}

void SpriteGroupManager::RemoveSpriteGroup(SpriteGroup* group) {
    // Deletion happens only when RemoveObject reports the group was in the table, so a foreign
    // pointer is never deleted here.
    if (group != nullptr && groups.RemoveObject(group)) {
        delete group;
    }
}

void SpriteGroupManager::Update() {
    // Table slots may be empty, so each one is tested before its group is updated.
    for (SpriteGroup* group : groups.slots) {
        if (group != nullptr) {
            group->Update();
        }
    }
}

}  // namespace QuenzaEngine
