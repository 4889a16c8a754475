#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ParticleSystemDescription.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/SpriteGroup.h"
#include "engine/graphics/SpriteGroupManager.h"

namespace QuenzaEngine {

namespace {

// The keys span five equal segments; key s starts a segment, key s + 1 (or
// key 0 after the last) ends it.
constexpr int kSegments = ParticleSystemSettings::kKeyCount - 1;
// Keys this short in every direction carry the previous key's direction on.
constexpr float kShortDirection = 0.05f;
// How far above the floor a particle is put back after touching it.
constexpr float kFloorLift = 0.001f;
// Added to a stopped particle's life so that it dies at the next update.
constexpr float kPastLife = 0.0001f;
// Motion per second of a unit speed.
constexpr float kSpeedScale = 100.0f;

// Where a fraction of a cycle or a life falls among the keys.
struct KeyPosition {
    int segment;  // the key at the segment's start
    int next;     // the key at its end
    float blend;  // 0 at the start, towards 1 at the end
};

// The fraction is below 1 by the callers' own tests; rounding can still put
// it at 1, which must not step past the last segment.
KeyPosition FindKeys(float fraction) {
    const float scaled = fraction * static_cast<float>(kSegments);
    const int segment = std::clamp(static_cast<int>(scaled), 0, kSegments - 1);
    const int next = segment + 1 == ParticleSystemSettings::kKeyCount ? 0 : segment + 1;
    return {segment, next, scaled - static_cast<float>(segment)};
}

template <class T>
T Blend(const ParticleSystemSettings::Keys<T>& keys, const KeyPosition& at) {
    return keys[at.segment] * (1.0f - at.blend) + keys[at.next] * at.blend;
}

float FrameTime() {
    const TimerManager* timers = TimerManager::GetInstance();
    return timers != nullptr ? timers->GetFrameTime() : 0.0f;
}

}  // namespace

ParticleSystem::ParticleSystem(Camera* camera) {
    Build(ParticleSystemDescription(), camera, false);
}

ParticleSystem::ParticleSystem(const std::string& name, Camera* camera, bool deferredTextures) {
    Build(ParticleSystemDescription(name), camera, deferredTextures);
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : settings(other.settings),
      name(other.name),
      capacity(other.capacity),
      emitterKind(other.emitterKind),
      boundingVolume(other.boundingVolume) {
    spriteGroup = SpriteGroupManager::GetInstance()->CloneSpriteGroup(*other.spriteGroup, false);
    ResetParticles();
}

ParticleSystem::~ParticleSystem() {
    SpriteGroupManager::GetInstance()->RemoveSpriteGroup(spriteGroup);
}

void ParticleSystem::Build(const ParticleSystemDescription& description, Camera* camera,
                           bool deferredTextures) {
    name = description.name;
    capacity = description.capacity;
    settings = description.settings;
    emitterKind = description.emitterKind;
    boundingVolume = description.boundingVolume;
    spriteGroup = SpriteGroupManager::GetInstance()->CreateSpriteGroup(
        capacity, &description.shaderDescriptor, camera, deferredTextures);
    ResetParticles();
}

void ParticleSystem::ResetParticles() {
    particles.assign(capacity, Particle());
    freeParticles.clear();
    freeParticles.reserve(capacity);
    for (std::uint32_t i = capacity; i > 0; --i) {
        freeParticles.push_back(i - 1);
    }
}

void ParticleSystem::RestartCycle() {
    cycleTime = 0.0f;
    emissionAccumulator = 0.0f;
    lastSegment = -1;
}

void ParticleSystem::SetVisible(bool visible) {
    spriteGroup->SetVisible(visible);
}

bool ParticleSystem::IsVisible() const {
    return spriteGroup->IsVisible();
}

void ParticleSystem::SetColor(const Color& colour) {
    spriteGroup->colour = colour;
}

void ParticleSystem::SetShader(const ShaderDescriptor& descriptor) {
    spriteGroup->SetShader(descriptor);
}

Model* ParticleSystem::GetModel() const {
    return spriteGroup->GetModel();
}

ShaderUser* ParticleSystem::GetShader() const {
    return spriteGroup->GetShaderUser();
}

void ParticleSystem::Update() {
    if (!spriteGroup->IsVisible()) {
        return;
    }
    const float dt = FrameTime();
    if (emitting) {
        AdvanceCycle(dt);
    }
    if (emitting) {
        Emit(dt);
    }
    for (std::uint32_t i = 0; i < capacity; ++i) {
        if (!particles[i].dead) {
            UpdateParticle(i, dt);
        }
    }
}

void ParticleSystem::AdvanceCycle(float dt) {
    cycleTime += dt;
    if (looping) {
        // One remainder, however many cycles the frame spans: repeated
        // subtraction stops changing the time once the length is tiny
        // beside it.
        if (cycleTime >= settings.cycleLength) {
            cycleTime = std::fmod(cycleTime, settings.cycleLength);
        }
    } else if (cycleTime >= settings.cycleLength) {
        cycleTime = 0.0f;
        lastSegment = -1;
        emitting = false;
    }
}

void ParticleSystem::Emit(float dt) {
    const KeyPosition at = FindKeys(cycleTime / settings.cycleLength);
    float life = 0.0f;
    float lifeSpread = 0.0f;
    if (settings.interpolateKeys) {
        emissionAccumulator += Blend(settings.rateKeys, at) * dt;
        life = Blend(settings.lifeKeys, at);
        lifeSpread = Blend(settings.lifeSpreadKeys, at);
    } else {
        if (at.segment != lastSegment) {
            emissionAccumulator += settings.rateKeys[at.segment];
        }
        life = settings.lifeKeys[at.segment];
        lifeSpread = settings.lifeSpreadKeys[at.segment];
    }
    const float owed = std::trunc(emissionAccumulator);
    if (owed > 0.0f) {
        emissionAccumulator -= owed;
    }
    // Particles owed beyond the free records are dropped; a debt of none or
    // less (a negative rate set by code, or a value that is not a number)
    // emits nothing.
    const float free = static_cast<float>(freeParticles.size());
    const auto count = owed > 0.0f ? static_cast<std::size_t>(std::min(owed, free)) : 0u;
    for (std::size_t i = 0; i < count; ++i) {
        if (!EmitParticle(life, lifeSpread)) {
            break;
        }
    }
    lastSegment = at.segment;
}

Vector3 ParticleSystem::StartPosition() const {
    switch (emitterKind) {
        case EmitterBox: {
            const Vector3& low = boundingVolume.localMinimum;
            const Vector3& high = boundingVolume.localMaximum;
            const float x = RandomFloatRange(low.x, high.x);
            const float y = RandomFloatRange(low.y, high.y);
            const float z = RandomFloatRange(low.z, high.z);
            return emitterPosition + Vector3(x, y, z);
        }
        case EmitterOrigin:
            return Vector3();
        default:
            return emitterPosition;
    }
}

bool ParticleSystem::EmitParticle(float life, float lifeSpread) {
    const std::uint32_t index = freeParticles.back();
    const std::uint32_t sprite =
        spriteGroup->AddSprite(StartPosition(), settings.sizeKeys[0], settings.colorKeys[0]);
    if (sprite == InvalidSprite) {
        return false;
    }
    freeParticles.pop_back();
    Particle& particle = particles[index];
    particle.dead = false;
    particle.spriteIndex = static_cast<std::int32_t>(sprite);
    particle.life = RandomCentered(life, lifeSpread);
    particle.age = 0.0f;
    particle.direction = Vector3();
    for (int k = 0; k < ParticleSystemSettings::kKeyCount; ++k) {
        const Vector3& centre = settings.directionKeys[k];
        const Vector3& spread = settings.directionSpreadKeys[k];
        Vector3& direction = particle.keyDirections[k];
        if (k > 0 && centre.Length() < kShortDirection && spread.Length() < kShortDirection) {
            direction = particle.keyDirections[k - 1];
        } else {
            const float x = RandomCentered(centre.x, spread.x);
            const float y = RandomCentered(centre.y, spread.y);
            const float z = RandomCentered(centre.z, spread.z);
            direction = Vector3(x, y, z);
        }
        direction.SetLength(1.0f);
    }
    for (int k = 0; k < ParticleSystemSettings::kKeyCount; ++k) {
        particle.keySpeeds[k] = RandomCentered(settings.speedKeys[k], settings.speedSpreadKeys[k]);
    }
    particle.speedFactor = 1.0f;
    particle.fallSpeed = 0.0f;
    return true;
}

void ParticleSystem::UpdateParticle(std::uint32_t index, float dt) {
    Particle& particle = particles[index];
    const auto spriteIndex = static_cast<std::uint32_t>(particle.spriteIndex);
    particle.age += dt;
    // Also ends a particle born with no life at all, before its age is
    // divided by that life.
    if (particle.age >= particle.life) {
        spriteGroup->RemoveSprite(spriteIndex);
        particle.dead = true;
        freeParticles.push_back(index);
        return;
    }
    const KeyPosition at = FindKeys(particle.age / particle.life);
    const float speed = Blend(particle.keySpeeds, at) * particle.speedFactor;
    particle.direction = Blend(particle.keyDirections, at);
    particle.direction.SetLength(1.0f);
    Vector3 move = particle.direction * (speed * kSpeedScale * dt);
    if (settings.gravityOn) {
        particle.fallSpeed += settings.gravity * dt;
        move.z -= particle.fallSpeed * kSpeedScale * dt;
    }
    Sprite& sprite = spriteGroup->GetSprite(spriteIndex);
    sprite.position += move;
    if (settings.floorOn && settings.floorHeight > sprite.position.z) {
        sprite.position.z = settings.floorHeight + kFloorLift;
        particle.fallSpeed = 0.0f;
        particle.speedFactor *= settings.bounceFactor;
        if (particle.speedFactor < settings.stopThreshold) {
            particle.speedFactor = 0.0f;
            if (settings.stopKills) {
                particle.age = particle.life + kPastLife;
            }
        }
        particle.direction = Vector3(move.x, move.y, std::fabs(move.z));
        particle.direction.SetLength(1.0f);
        particle.keyDirections.fill(particle.direction);
    }
    sprite.colour = Blend(settings.colorKeys, at);
    sprite.size = Blend(settings.sizeKeys, at);
}

}  // namespace QuenzaEngine
