#pragma once
// The engine's owner of registered particle systems: it makes default and
// file systems as templates, clones registered copies of them and updates
// the registered ones once per frame.

#include <string>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/ObjectManager.h"
#include "engine/graphics/ParticleSystem.h"

namespace QuenzaEngine {

class Camera;

class ParticleSystemManager : public GlobalPointerHolder<ParticleSystemManager> {
public:
    // An empty table.
    ParticleSystemManager() = default;
    // Deletes every registered system.
    virtual ~ParticleSystemManager() = default;
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;

    // A new default system, owned by the caller.
    ParticleSystem* MakeParticleSystem(Camera* camera);
    // A new system from the named particle file, owned by the caller; a
    // default system when the file cannot be read.
    ParticleSystem* LoadParticleSystem(const std::string& name, Camera* camera,
                                       bool deferredTextures);
    // A copy of the source with fresh state, registered.
    ParticleSystem* CloneParticleSystem(const ParticleSystem& source);
    // Deletes a registered system; an unregistered or null one is left alone.
    void RemoveParticleSystem(ParticleSystem* system);
    // Updates every registered system in table order.
    void Update();

    // The registered systems.
    const ObjectManager<ParticleSystem>& GetParticleSystems() const { return systems; }

private:
    ObjectManager<ParticleSystem> systems;
};

}  // namespace QuenzaEngine
