#pragma once
// Short-lived particles emitted over a cycle of six key frames and drawn as
// the sprites of one sprite group. A system is built in, read from a particle
// file, or copied from another with fresh run-time state.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/graphics/ParticleSystemSettings.h"
#include "engine/render/BoundingVolume.h"

namespace QuenzaEngine {

class Camera;
class Model;
class ParticleSystemDescription;
class ShaderDescriptor;
class ShaderUser;
class SpriteGroup;

// One particle slot; its sprite lives in the system's sprite group.
struct Particle {
    bool dead = true;
    // Its sprite in the group.
    std::int32_t spriteIndex = -1;
    // Seconds it lives, and seconds it has lived.
    float life = 0.0f;
    float age = 0.0f;
    // Current unit direction of motion.
    Vector3 direction;
    // Unit direction and speed at each key of its life.
    ParticleSystemSettings::Keys<Vector3> keyDirections{};
    ParticleSystemSettings::Keys<float> keySpeeds{};
    // Scales its speed; lowered at every floor contact.
    float speedFactor = 1.0f;
    // Downward speed gained from gravity since the last floor contact.
    float fallSpeed = 0.0f;
};

class ParticleSystem {
public:
    // The built-in system "self_made" with default settings and shader; a
    // null camera means the default camera.
    explicit ParticleSystem(Camera* camera);
    // A system read from the named particle file and the shader resource file
    // beside it; throws Error, after logging it, when the particle file
    // cannot be read.
    ParticleSystem(const std::string& name, Camera* camera, bool deferredTextures);
    // A copy of the other's name, capacity, settings, emitter and bounds with
    // a new sprite group and fresh run-time state.
    ParticleSystem(const ParticleSystem& other);
    // Removes its sprite group.
    virtual ~ParticleSystem();
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Advances the cycle, emits, ages and moves the particles by the frame
    // time; nothing while hidden.
    void Update();
    // Where new particles start.
    void SetPosition(const Vector3& position) { emitterPosition = position; }
    // Shows or hides the sprite group.
    void SetVisible(bool visible);
    // True while the sprite group is visible.
    bool IsVisible() const;
    // Starts the emission cycle afresh: time 0, nothing owed, no key
    // passed yet (particles already out live on).
    void RestartCycle();
    // Tints every sprite.
    void SetColor(const Color& colour);
    // Gives the sprites the shader.
    void SetShader(const ShaderDescriptor& descriptor);
    // The sprite group's model and its shader user.
    Model* GetModel() const;
    ShaderUser* GetShader() const;

    // The resource name.
    const std::string& GetName() const { return name; }
    // The number of particle records and sprites.
    std::uint32_t GetCapacity() const { return capacity; }
    // The sprites of the particles.
    SpriteGroup* GetSpriteGroup() const { return spriteGroup; }
    // The particle records, in slot order.
    const std::vector<Particle>& GetParticles() const { return particles; }
    // The free particle slots, the next one handed out at the back.
    const std::vector<std::uint32_t>& GetFreeParticles() const { return freeParticles; }
    // Seconds into the current cycle.
    float GetCycleTime() const { return cycleTime; }
    // Particles owed, fraction carried from frame to frame.
    float GetEmissionAccumulator() const { return emissionAccumulator; }
    // Where new particles start.
    const Vector3& GetPosition() const { return emitterPosition; }
    // Point, box or origin emitter.
    std::uint32_t GetEmitterKind() const { return emitterKind; }
    // Its box is the box emitter's range.
    const BoundingVolume& GetBoundingVolume() const { return boundingVolume; }
    // The same box, for owners that move the box emitter's range.
    BoundingVolume& GetBoundingVolume() { return boundingVolume; }

    // The behaviour over one cycle, set from the file and by owners.
    ParticleSystemSettings settings;
    // The cycle repeats.
    bool looping = false;
    // The system emits; cleared at the end of a cycle that does not repeat.
    bool emitting = false;

private:
    void Build(const ParticleSystemDescription& description, Camera* camera, bool deferredTextures);
    void ResetParticles();
    void AdvanceCycle(float dt);
    void Emit(float dt);
    bool EmitParticle(float life, float lifeSpread);
    Vector3 StartPosition() const;
    void UpdateParticle(std::uint32_t index, float dt);

    std::string name = "self_made";
    SpriteGroup* spriteGroup = nullptr;
    float cycleTime = 0.0f;
    float emissionAccumulator = 0.0f;
    std::vector<std::uint32_t> freeParticles;
    std::uint32_t capacity = 100;
    std::vector<Particle> particles;
    std::int32_t lastSegment = -1;
    Vector3 emitterPosition;
    std::uint32_t emitterKind = EmitterPoint;
    BoundingVolume boundingVolume;
};

}  // namespace QuenzaEngine
