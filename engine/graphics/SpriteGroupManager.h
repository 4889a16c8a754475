#pragma once
// The engine's owner of registered sprite groups: it makes groups and
// rebuilds the vertices of every registered one once per frame.

#include <cstdint>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/ObjectManager.h"
#include "engine/graphics/SpriteGroup.h"

namespace QuenzaEngine {

class SpriteGroupManager : public GlobalPointerHolder<SpriteGroupManager> {
public:
    // An empty table.
    SpriteGroupManager() = default;
    // Deletes every registered group.
    virtual ~SpriteGroupManager() = default;
    SpriteGroupManager(const SpriteGroupManager&) = delete;
    SpriteGroupManager& operator=(const SpriteGroupManager&) = delete;

    // A new group, owned by the caller and not updated by the manager.
    SpriteGroup* MakeSpriteGroup(std::uint32_t capacity, const ShaderDescriptor* descriptor,
                                 Camera* camera, bool deferredTextures);
    // A new group, registered.
    SpriteGroup* CreateSpriteGroup(std::uint32_t capacity, const ShaderDescriptor* descriptor,
                                   Camera* camera, bool deferredTextures);
    // A copy of the source, registered.
    SpriteGroup* CloneSpriteGroup(const SpriteGroup& source, bool copySprites);
    // Deletes a registered group; an unregistered or null one is left alone.
    void RemoveSpriteGroup(SpriteGroup* group);
    // Updates every registered group in table order.
    void Update();

    // The registered groups.
    const ObjectManager<SpriteGroup>& GetSpriteGroups() const { return groups; }

private:
    ObjectManager<SpriteGroup> groups;
};

}  // namespace QuenzaEngine
