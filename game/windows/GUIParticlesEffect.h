#pragma once
// Particles that travel along paths over a screen window: each path is an
// animated model of the data keeper (never drawn), and one particle system
// per path emits from the centre of its model's bounding box.

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace GameTools {
class DataKeeper;
}

namespace QuenzaEngine {
class GUIWindow;
class Model;
class ParticleSystem;
}  // namespace QuenzaEngine

namespace Mirabon {

class GUIParticlesEffect {
public:
    // At most this many numbered paths ("_0" to "_9") follow the plain one.
    static constexpr int kMaxNumberedPaths = 10;

    // The paths are the keeper's model of the name and its numbered models
    // "_0", "_1", ... up to the first missing number; each gets a private
    // copy animating at the speed and a clone of "ui/" + particles name over
    // the window, at its depth plus the offset. The particles emit from Start on.
    GUIParticlesEffect(GameTools::DataKeeper* dataKeeper, const std::string& modelName,
                       const std::string& particlesName, const QuenzaEngine::Vector2& offset,
                       float animationSpeed, QuenzaEngine::GUIWindow* window, float depthOffset);
    // Deletes the path copies and removes the particle systems.
    virtual ~GUIParticlesEffect();

    GUIParticlesEffect(const GUIParticlesEffect&) = delete;
    GUIParticlesEffect& operator=(const GUIParticlesEffect&) = delete;

    // Replays every path from its first frame, repeating, with the particles on.
    void Start();
    // true: the particles stop now; false: each path ends its current pass
    // and its particles stop with it.
    void Stop(bool immediately);
    // Moves the emitters' offset from the window (taken from the next update on).
    void SetOffset(const QuenzaEngine::Vector2& value) { offset = value; }
    // Per frame: advances the paths and moves the emitters along them.
    void Update();
    // Whether the first path's particles emit; false without a path.
    bool IsPlaying() const;

    const std::vector<QuenzaEngine::Model*>& GetModels() const { return models; }
    const std::vector<QuenzaEngine::ParticleSystem*>& GetParticleSystems() const {
        return particleSystems;
    }

private:
    GameTools::DataKeeper* dataKeeper;
    std::vector<QuenzaEngine::Model*> models;                    // owned copies
    std::vector<QuenzaEngine::ParticleSystem*> particleSystems;  // registered clones
    QuenzaEngine::Vector2 offset;
};

}  // namespace Mirabon
