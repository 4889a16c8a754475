/*
 * Builds one animated path copy and one particle-system clone per path name, kept at matching
 * indices in models and particleSystems. Update advances each path and moves its emitter to the
 * path's bounding-volume centre plus the offset. Start rewinds and loops both. Stop either cuts
 * emission at once or lets each path finish its pass, after which Update turns that emitter off.
 */
#include "game/windows/GUIParticlesEffect.h"

#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "gametools/DataKeeper.h"

namespace Mirabon {

using QuenzaEngine::Model;
using QuenzaEngine::ParticleSystem;
using QuenzaEngine::ParticleSystemManager;

namespace {

// The model name itself when held, then "_0", "_1", ... until one is missing.
std::vector<std::string> PathNames(const GameTools::DataKeeper& keeper, const std::string& name) {
    std::vector<std::string> names;
    // For example, with "spark", "spark_0" and "spark_1" held but not "spark_2", the names are
    // spark, spark_0, spark_1. A gap ends the search, and numbered names are still taken when the
    // plain one is missing.
    if (keeper.HasModel(name)) {
        names.push_back(name);
    }
    for (int i = 0; i < GUIParticlesEffect::kMaxNumberedPaths; ++i) {
        const std::string numbered = name + "_" + std::to_string(i);
        if (!keeper.HasModel(numbered)) {
            break;
        }
        names.push_back(numbered);
    }
    return names;
}

}  // namespace

GUIParticlesEffect::GUIParticlesEffect(GameTools::DataKeeper* dataKeeper,
                                       const std::string& modelName,
                                       const std::string& particlesName,
                                       const QuenzaEngine::Vector2& offset, float animationSpeed,
                                       QuenzaEngine::GUIWindow* window, float depthOffset)
    : dataKeeper(dataKeeper), offset(offset) {
    // All emitters share one depth: the window's depth plus the offset, or the offset alone
    // without a window.
    const float depth = (window != nullptr ? window->depth : 0.0f) + depthOffset;
    for (const std::string& name : PathNames(*dataKeeper, modelName)) {
        // Each path is a copy, so its animation position belongs to this effect alone. The
        // destructor deletes these copies.
        Model* path = QuenzaEngine::ModelManager::GetInstance()->CopyModel(
            *dataKeeper->GetModel(name), nullptr, 0);
        QuenzaEngine::AnimationControl& animation = path->GetAnimationControl();
        animation.speed = animationSpeed;
        animation.repeat = true;
        animation.Play();
        models.push_back(path);

        // The same "ui/" system is cloned once per path and pushed together with its model, so
        // particleSystems[i] belongs to models[i], which Update relies on.
        ParticleSystem* system = ParticleSystemManager::GetInstance()->CloneParticleSystem(
            *dataKeeper->GetParticleSystem("ui/" + particlesName));
        Model* sprites = system->GetModel();
        // The sprites take the GUI camera and a fixed depth, so they are placed in GUI space
        // rather than the world camera.
        sprites->SetCamera(QuenzaEngine::GUIManager::GetInstance()->GetCamera());
        sprites->SetFlags(QuenzaEngine::ModelFixedDepth);
        sprites->SetDepth(depth);
        system->SetVisible(true);
        system->looping = true;
        system->RestartCycle();
        particleSystems.push_back(system);
    }
}

GUIParticlesEffect::~GUIParticlesEffect() {
    for (Model* path : models) {
        delete path;
    }
    // The clones are removed only while the particle-system manager still exists.
    if (ParticleSystemManager* manager = ParticleSystemManager::GetInstance()) {
        for (ParticleSystem* system : particleSystems) {
            manager->RemoveParticleSystem(system);
        }
    }
}

void GUIParticlesEffect::Start() {
    for (Model* path : models) {
        QuenzaEngine::AnimationControl& animation = path->GetAnimationControl();
        animation.SetPosition(0.0f);
        animation.repeat = true;
        animation.Play();
    }
    for (ParticleSystem* system : particleSystems) {
        system->RestartCycle();
        system->looping = true;
        system->emitting = true;
    }
}

void GUIParticlesEffect::Stop(bool immediately) {
    // An immediate stop ends emission only; the paths keep animating.
    if (immediately) {
        for (ParticleSystem* system : particleSystems) {
            system->emitting = false;
        }
        return;
    }
    // Clearing repeat lets the current pass run out. Once the animation stops playing, Update
    // turns off that path's emitter.
    for (Model* path : models) {
        path->GetAnimationControl().repeat = false;
    }
}

void GUIParticlesEffect::Update() {
    for (std::size_t i = 0; i < models.size(); ++i) {
        models[i]->Update(false);
        // The centre is read after this frame's model update. The cast selects the const
        // GetBoundingVolume.
        const QuenzaEngine::Vector3& centre =
            static_cast<const Model*>(models[i])->GetBoundingVolume().centre;
        // For example, a centre at (120, 80) with offset (0, -10) puts the emitter at (120, 70),
        // with z at 0.
        particleSystems[i]->SetPosition(
            QuenzaEngine::Vector3(centre.x + offset.x, centre.y + offset.y, 0.0f));
        if (!models[i]->GetAnimationControl().IsPlaying()) {
            particleSystems[i]->emitting = false;
        }
    }
}

bool GUIParticlesEffect::IsPlaying() const {
    // Only the first system is checked, so when paths end at different times the result follows
    // path 0 alone.
    return !models.empty() && particleSystems.front()->emitting;
}

}  // namespace Mirabon
