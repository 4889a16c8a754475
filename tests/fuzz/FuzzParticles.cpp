// Damaged particle-system files, loaded and then emitting for a few frames.

#include <memory>

#include "FuzzSupport.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemManager.h"

using namespace QuenzaEngine;

// Serves the input as "effect.psf", first loose and then packed, with render services started, and
// loads it as a particle system. It forces that system visible, looping and emitting, then runs it
// for eight 1/16 s frames, advancing the shared managers before each of its own updates.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::StartRenderServices();
    FuzzSupport::FromDiskAndPack("effect.psf", data, size, [] {
        std::unique_ptr<ParticleSystem> system(
            ParticleSystemManager::GetInstance()->LoadParticleSystem("effect.psf", nullptr, false));
        system->SetVisible(true);
        system->looping = true;
        system->emitting = true;
        for (int frame = 0; frame < 8; ++frame) {
            FuzzSupport::NextFrame();
            system->Update();
        }
    });
    return 0;
}
