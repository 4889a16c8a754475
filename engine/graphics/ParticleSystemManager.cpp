/*
 * Creates particle systems on request. Default and file-loaded systems go to the caller
 * unregistered, while clones enter the table, which RemoveParticleSystem deletes from and Update
 * walks.
 */
#include "engine/graphics/ParticleSystemManager.h"

#include "engine/core/Error.h"

namespace QuenzaEngine {

ParticleSystem* ParticleSystemManager::MakeParticleSystem(Camera* camera) {
    return new ParticleSystem(camera);
}

// The reader has logged why the file could not be read.
ParticleSystem* ParticleSystemManager::LoadParticleSystem(const std::string& name, Camera* camera,
                                                          bool deferredTextures) {
    try {
        return new ParticleSystem(name, camera, deferredTextures);
    } catch (const Error&) {
        // A failed load gives the caller a default system in place of an Error, so callers cannot
        // tell the two apart by the result.
        return new ParticleSystem(camera);
    }
}

ParticleSystem* ParticleSystemManager::CloneParticleSystem(const ParticleSystem& source) {
    auto* system = new ParticleSystem(source);
    // Only clones are registered, so only they are updated here and deletable through
    // RemoveParticleSystem.
    systems.AddObject(system);
    return system;
}

void ParticleSystemManager::RemoveParticleSystem(ParticleSystem* system) {
    if (system != nullptr && systems.RemoveObject(system)) {
        delete system;
    }
}

void ParticleSystemManager::Update() {
    for (ParticleSystem* system : systems.slots) {
        // Empty slots in the table are skipped.
        if (system != nullptr) {
            system->Update();
        }
    }
}

}  // namespace QuenzaEngine
