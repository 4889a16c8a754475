// Particle systems at run time: emission over the cycle (interpolated and
// burst), aging through the key frames, motion with gravity and the floor,
// emitters, copies, and the manager's templates and registered clones.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/SpriteGroupManager.h"
#include "tests/engine/graphics/ModelTestSupport.h"
#include "tools/common/ParticleWriter.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// Tests that drive particle systems frame by frame. Each test builds a system with Started or
// loads one from a particle file written by InstallParticles, then calls Frame and Update in turn.
// The assertions read the particle records, their sprites in the system's own sprite group, the
// free lists and the cycle clock. The fixture creates the model, sprite group and particle
// managers in that order and resets them in reverse. kLongLife is a particle life longer than any
// test runs, so only tests that shorten the life see particles die.
constexpr float kLongLife = 100.0f;

class ParticleSystemTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        models.Emplace();
        groups.Emplace();
        particles.Emplace();
        // A fixed seed makes the random direction spreads and box positions the same on every run.
        SetRandomSeed(7);
    }
    void DestroyServices() override {
        // Teardown runs in the reverse of the order in SetUp.
        particles.Reset();
        groups.Reset();
        models.Reset();
        ModelFixture::DestroyServices();
    }

    // A default system, without gravity, whose particles outlive the test,
    // changed further by the caller, and started.
    std::unique_ptr<ParticleSystem> Started(
        const std::function<void(ParticleSystemSettings&)>& change, bool looping) {
        // The caller owns this system through the unique_ptr. Clones made by the manager are
        // handled differently.
        std::unique_ptr<ParticleSystem> system(particles->MakeParticleSystem(nullptr));
        system->settings.gravityOn = false;
        // Every life key is set to kLongLife, so no particle dies unless the change callback
        // shortens the life.
        system->settings.lifeKeys.fill(kLongLife);
        // The callback runs after the defaults, so a test can turn gravity back on or set its own
        // life keys.
        change(system->settings);
        system->looping = looping;
        system->emitting = true;
        return system;
    }
    // One frame of the given length on the test clock.
    void Frame(double seconds) {
        // The clock moves first and the timers update after it, so the time of this frame is in
        // place before a test calls Update on a system or the manager.
        Platform::TestClock::Advance(seconds);
        timers->Update();
    }
    static int Alive(const ParticleSystem& system) {
        int alive = 0;
        for (const Particle& particle : system.GetParticles()) {
            // Dead particles stay in the array, so the live ones must be counted rather than taken
            // from its size.
            alive += particle.dead ? 0 : 1;
        }
        return alive;
    }
    static const Particle& First(const ParticleSystem& system) { return system.GetParticles()[0]; }
    static Sprite& SpriteOf(const ParticleSystem& system, const Particle& particle) {
        // The particle stores its sprite index as a wider type, so it is narrowed to match
        // GetSprite.
        return system.GetSpriteGroup()->GetSprite(static_cast<std::uint32_t>(particle.spriteIndex));
    }
    void InstallParticles(std::string name, const Tools::ParticleFile& file) {
        // Backslashes become slashes only in the path on disk. The system keeps the name as it was
        // given, which the clone test checks.
        std::replace(name.begin(), name.end(), '\\', '/');
        WriteNative(temp.Native("data/" + name), Tools::EncodeParticleFile(file));
    }

    ScopedService<ModelManager> models;
    ScopedService<SpriteGroupManager> groups;
    ScopedService<ParticleSystemManager> particles;
};

TEST_F(ParticleSystemTest, InterpolatedRateCarriesTheFractionFromFrameToFrame) {
    auto system = Started([](ParticleSystemSettings&) {}, true);
    // Ten particles a second at 1/32 s frames: 0.3125 owed per frame.
    for (int frame = 1; frame <= 40; ++frame) {
        // Each frame owes 10 × 1/32 = 0.3125 particles, and only whole ones come out.
        Frame(1.0 / 32);
        system->Update();
        // Frame 3 has built up 0.9375 particles, so none has come out yet. Frame 4 reaches 1.25,
        // which gives the first particle.
        ASSERT_EQ(Alive(*system), static_cast<int>(0.3125 * frame)) << "frame " << frame;
    }
    // Forty frames owe 12.5 particles: twelve have come out and the half that is left waits for
    // the next frame.
    EXPECT_FLOAT_EQ(system->GetEmissionAccumulator(), 0.5f);
    EXPECT_TRUE(system->emitting);
}

TEST_F(ParticleSystemTest, SteppedKeysBurstAtTheStartOfEachCycle) {
    struct Case {
        bool looping;
        int afterFirst, afterOneCycle, afterTwoCycles;
        bool emittingAtEnd;
    };
    // Each case lists the looping flag, the live count after frame 1, after one cycle and after
    // two cycles, and whether the system is still emitting at the end.
    for (const Case& c : {Case{true, 3, 6, 9, true}, Case{false, 3, 3, 3, false}}) {
        SCOPED_TRACE(c.looping ? "looping" : "once");
        auto system = Started(
            [](ParticleSystemSettings& s) {
                // With stepped keys, the first key's rate of 3 comes out as a single burst on the
                // first frame of a cycle.
                s.interpolateKeys = false;
                s.rateKeys = {3, 0, 0, 0, 0, 0};
            },
            c.looping);
        for (int frame = 1; frame <= 32; ++frame) {
            Frame(1.0 / 16);
            system->Update();
            if (frame == 1) {
                EXPECT_EQ(Alive(*system), c.afterFirst);
            } else if (frame == 15) {
                EXPECT_EQ(Alive(*system), c.afterFirst);
                EXPECT_TRUE(system->emitting);
            } else if (frame == 16) {
                // The sixteenth frame of 1/16 s ends the first one-second cycle. A looping system
                // starts the next cycle with a new burst, while a one-shot system does not.
                EXPECT_EQ(Alive(*system), c.afterOneCycle);
            }
        }
        EXPECT_EQ(Alive(*system), c.afterTwoCycles);
        EXPECT_EQ(system->emitting, c.emittingAtEnd);
        if (!c.looping) {
            // A one-shot system that has finished stops emitting and sets its cycle clock back to
            // zero.
            EXPECT_EQ(system->GetCycleTime(), 0.0f);
        }
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheParticlesOwnLife) {
    auto system = Started(
        [](ParticleSystemSettings& s) {
            s.interpolateKeys = false;
            s.rateKeys = {1, 0, 0, 0, 0, 0};
            // A life of one second over six keys gives five segments of 0.2 s each.
            s.lifeKeys.fill(1.0f);
            s.colorKeys[0] = Color(1, 0, 0, 1);
            s.colorKeys[1] = Color(0, 0, 1, 0.5f);
            s.sizeKeys[0] = 2.0f;
            s.sizeKeys[1] = 4.0f;
        },
        false);
    Frame(0.1);
    system->Update();
    ASSERT_EQ(Alive(*system), 1);
    const Particle& particle = First(*system);
    EXPECT_NEAR(particle.age, 0.1f, 1e-4f);
    // A fifth of the life per segment: halfway between keys 0 and 1.
    const Sprite& sprite = SpriteOf(*system, particle);
    // After 0.1 s, red goes halfway from 1 to 0 and blue halfway from 0 to 1. Alpha goes halfway
    // from 1 to 0.5, giving 0.75, and size goes halfway from 2 to 4, giving 3.
    EXPECT_NEAR(sprite.colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite.colour.b, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite.colour.a, 0.75f, 1e-3f);
    EXPECT_NEAR(sprite.size, 3.0f, 1e-2f);

    for (int frame = 0; frame < 10; ++frame) {
        Frame(0.1);
        system->Update();
    }
    // Ten more frames bring the age to 1.1 s, past the one-second life.
    EXPECT_EQ(Alive(*system), 0);
    EXPECT_EQ(system->GetFreeParticles().size(), system->GetCapacity());
    // The dead record keeps its sprite index, and that sprite slot has been handed back to the
    // group.
    EXPECT_TRUE(system->GetSpriteGroup()
                    ->GetSprite(static_cast<std::uint32_t>(First(*system).spriteIndex))
                    .free);
}

TEST_F(ParticleSystemTest, ParticleWithoutLifeDiesAtOnce) {
    auto system = Started([](ParticleSystemSettings& s) { s.lifeKeys.fill(0.0f); }, true);
    for (int frame = 0; frame < 8; ++frame) {
        Frame(1.0 / 16);
        system->Update();
        // A particle with no life is never alive after an update.
        EXPECT_EQ(Alive(*system), 0);
    }
    EXPECT_EQ(system->GetFreeParticles().size(), system->GetCapacity());
    // Both the particle records and the sprite slots go back in full, so dying at once leaks
    // neither.
    EXPECT_EQ(system->GetSpriteGroup()->GetFreeSlots().size(), system->GetCapacity());
}

TEST_F(ParticleSystemTest, ZeroDirectionsMoveOnlyByGravity) {
    for (const bool gravity : {false, true}) {
        SCOPED_TRACE(gravity ? "gravity" : "no gravity");
        auto system = Started(
            [gravity](ParticleSystemSettings& s) {
                s.directionSpreadKeys.fill(Vector3());
                s.gravityOn = gravity;
                // The floor is turned off, so gravity can pull the particle down without a limit.
                s.floorOn = false;
            },
            true);
        // The position is set before the first update, so particles start at (3, 4, 5).
        system->SetPosition(Vector3(3, 4, 5));
        for (int frame = 0; frame < 8; ++frame) {
            Frame(1.0 / 16);
            system->Update();
        }
        const Particle& particle = First(*system);
        ASSERT_FALSE(particle.dead);
        EXPECT_EQ(particle.direction, Vector3());
        const Vector3& at = SpriteOf(*system, particle).position;
        // A zero direction leaves x and y where the particle started. Only gravity changes z.
        EXPECT_FLOAT_EQ(at.x, 3.0f);
        EXPECT_FLOAT_EQ(at.y, 4.0f);
        if (gravity) {
            EXPECT_LT(at.z, 5.0f);
        } else {
            EXPECT_FLOAT_EQ(at.z, 5.0f);
        }
    }
}

TEST_F(ParticleSystemTest, ShortDirectionKeyCarriesThePreviousKeyOn) {
    auto system = Started(
        [](ParticleSystemSettings& s) {
            s.directionKeys.fill(Vector3(0, 0, 1));
            // Key 3 has a direction and spread far shorter than a unit vector.
            s.directionKeys[3] = Vector3(0.01f, 0, 0);
            s.directionSpreadKeys[3] = Vector3(0.01f, 0.01f, 0.01f);
        },
        true);
    Frame(1.0 / 8);
    system->Update();
    ASSERT_GT(Alive(*system), 0);
    for (const Particle& particle : system->GetParticles()) {
        if (particle.dead) {
            continue;
        }
        // The short key does not survive: the particle reuses the direction of key 2 for it, and
        // every key direction stays unit length.
        EXPECT_EQ(particle.keyDirections[3], particle.keyDirections[2]);
        for (const Vector3& direction : particle.keyDirections) {
            EXPECT_NEAR(direction.Length(), 1.0f, 1e-5f);
        }
    }
}

TEST_F(ParticleSystemTest, FloorBouncesAndStopsParticles) {
    for (const bool stopKills : {false, true}) {
        SCOPED_TRACE(stopKills ? "stop kills" : "stop rests");
        auto system = Started(
            [stopKills](ParticleSystemSettings& s) {
                s.interpolateKeys = false;
                s.rateKeys = {1, 0, 0, 0, 0, 0};
                s.directionSpreadKeys.fill(Vector3());
                s.gravityOn = true;
                s.bounceFactor = 0.9f;
                s.stopKills = stopKills;
            },
            false);
        // Two frames of falling from z = 0 reach the floor at -1.
        Frame(1.0 / 16);
        system->Update();
        Frame(1.0 / 16);
        system->Update();
        const Particle& particle = First(*system);
        const Sprite& sprite = SpriteOf(*system, particle);
        // The particle is held 0.001 above the floor. Its speed factor takes the bounce factor,
        // its fall speed is cleared, and every key direction points straight up.
        EXPECT_NEAR(sprite.position.z, -0.999f, 1e-6f);
        EXPECT_FLOAT_EQ(particle.speedFactor, 0.9f);
        EXPECT_EQ(particle.fallSpeed, 0.0f);
        for (const Vector3& direction : particle.keyDirections) {
            EXPECT_EQ(direction, Vector3(0, 0, 1));
        }
        Frame(1.0 / 16);
        system->Update();
        // On the next frame the bounced particle rises again.
        EXPECT_GT(sprite.position.z, -0.999f);

        // Every contact takes a tenth off; below 0.4 the particle stops.
        system->settings.bounceFactor = 0.5f;
        // The 200-frame limit stops the loop if the particle never comes to rest.
        for (int frame = 0; frame < 200 && particle.speedFactor > 0.0f; ++frame) {
            Frame(1.0 / 16);
            system->Update();
        }
        ASSERT_EQ(particle.speedFactor, 0.0f);
        Frame(1.0 / 16);
        system->Update();
        // One frame after stopping, the particle either dies or stays alive, depending on
        // stopKills.
        EXPECT_EQ(particle.dead, stopKills);
        if (!stopKills) {
            for (int frame = 0; frame < 4; ++frame) {
                Frame(1.0 / 16);
                system->Update();
                // A particle at rest stays at the floor height on every later frame.
                EXPECT_NEAR(sprite.position.z, -0.999f, 1e-6f);
            }
        }
    }
}

TEST_F(ParticleSystemTest, HiddenSystemIsFrozen) {
    auto system = Started([](ParticleSystemSettings& s) { s.gravityOn = true; }, true);
    for (int frame = 0; frame < 4; ++frame) {
        Frame(1.0 / 16);
        system->Update();
    }
    // Four frames first, so there are live particles, ages, positions and a cycle time to compare
    // against.
    system->SetVisible(false);
    EXPECT_FALSE(system->IsVisible());
    const int alive = Alive(*system);
    const float age = First(*system).age;
    const Vector3 at = SpriteOf(*system, First(*system)).position;
    const float cycle = system->GetCycleTime();
    for (int frame = 0; frame < 8; ++frame) {
        Frame(1.0 / 16);
        system->Update();
    }
    // While hidden, Update changes nothing: not the count, age, position or cycle clock.
    EXPECT_EQ(Alive(*system), alive);
    EXPECT_EQ(First(*system).age, age);
    EXPECT_EQ(SpriteOf(*system, First(*system)).position, at);
    EXPECT_EQ(system->GetCycleTime(), cycle);
}

TEST_F(ParticleSystemTest, EmitterKindsPlaceNewParticles) {
    struct Case {
        std::uint32_t kind;
        const char* what;
    };
    const Vector3 emitter(10, 20, 30);
    // Kind 7 is not one of the three handled kinds, and it places particles in the same way as
    // kind 0.
    for (const Case& c : {Case{0, "point"}, Case{1, "box"}, Case{2, "origin"}, Case{7, "other"}}) {
        SCOPED_TRACE(c.what);
        Tools::ParticleFile file;
        file.emitterKind = c.kind;
        file.boxMinimum = {-1, -2, -3};
        file.boxMaximum = {1, 2, 3};
        // Zero speed and no gravity keep each particle where it was placed, so its sprite position
        // shows where it was emitted.
        file.speedKeys.fill(0.0f);
        file.gravityOn = 0;
        file.lifeKeys.fill(kLongLife);
        InstallParticles("spark.psf", file);
        std::unique_ptr<ParticleSystem> system(
            particles->LoadParticleSystem("spark.psf", nullptr, false));
        system->SetPosition(emitter);
        system->emitting = true;
        for (int frame = 0; frame < 5; ++frame) {
            Frame(0.1);
            system->Update();
        }
        // More than one live particle is needed so the box bounds are checked over several random
        // placements.
        ASSERT_GT(Alive(*system), 1);
        for (const Particle& particle : system->GetParticles()) {
            if (particle.dead) {
                continue;
            }
            const Vector3& at = SpriteOf(*system, particle).position;
            switch (c.kind) {
                case 1:
                    // The box is offset from the emitter: x is 10 ± 1, y is 20 ± 2 and z is 30 ±
                    // 3.
                    EXPECT_GE(at.x, 9.0f);
                    EXPECT_LE(at.x, 11.0f);
                    EXPECT_GE(at.y, 18.0f);
                    EXPECT_LE(at.y, 22.0f);
                    EXPECT_GE(at.z, 27.0f);
                    EXPECT_LE(at.z, 33.0f);
                    break;
                case 2:
                    EXPECT_EQ(at, Vector3());
                    break;
                default:
                    EXPECT_EQ(at, emitter);
            }
        }
    }
}

TEST_F(ParticleSystemTest, ParticlesBeyondTheFreeRecordsAreDropped) {
    Tools::ParticleFile file;
    file.capacity = 2;
    file.interpolateKeys = 0;
    file.rateKeys = {5, 5, 5, 5, 5, 5};
    file.lifeKeys.fill(kLongLife);
    InstallParticles("few.psf", file);
    std::unique_ptr<ParticleSystem> system(
        particles->LoadParticleSystem("few.psf", nullptr, false));
    ASSERT_EQ(system->GetCapacity(), 2u);
    // The sprite group is sized to the particle capacity.
    EXPECT_EQ(system->GetSpriteGroup()->GetCapacity(), 2u);
    system->emitting = true;
    system->looping = true;
    Frame(1.0 / 16);
    system->Update();
    EXPECT_EQ(Alive(*system), 2);
    EXPECT_TRUE(system->GetFreeParticles().empty());
    // A burst of 5 finds only 2 free records. The other three are dropped and are not owed to
    // later frames.
    EXPECT_EQ(system->GetEmissionAccumulator(), 0.0f);
    // The next burst finds no free record either.
    Frame(0.25);
    system->Update();
    EXPECT_EQ(Alive(*system), 2);
}

TEST_F(ParticleSystemTest, NegativeRatesSetByCodeEmitNothing) {
    for (const bool interpolate : {true, false}) {
        SCOPED_TRACE(interpolate ? "interpolated" : "stepped");
        auto system = Started(
            [interpolate](ParticleSystemSettings& s) {
                s.interpolateKeys = interpolate;
                // A file cannot hold these negative rates, but code can set them.
                s.rateKeys.fill(-1000.0f);
            },
            true);
        for (int frame = 0; frame < 4; ++frame) {
            Frame(0.25);
            system->Update();
            ASSERT_EQ(Alive(*system), 0);
            // Neither mode takes a record, so the free list stays full.
            ASSERT_EQ(system->GetFreeParticles().size(), system->GetCapacity());
        }
    }
}

TEST_F(ParticleSystemTest, LoopingCycleKeepsTheRemainderOfALongFrame) {
    // A frame (at most 0.1 s) of more than three cycles.
    auto system = Started([](ParticleSystemSettings& s) { s.cycleLength = 0.03f; }, true);
    Frame(0.1);
    system->Update();
    // Three cycles of 0.03 fit in the 0.1 s frame, leaving 0.1 − 0.09 = 0.01 on the cycle clock.
    EXPECT_NEAR(system->GetCycleTime(), 0.01f, 1e-6f);
    EXPECT_TRUE(system->emitting);

    // A length set by code far below the frame time still ends the frame.
    auto tiny = Started([](ParticleSystemSettings& s) { s.cycleLength = 4.5e-43f; }, true);
    Frame(0.5);
    tiny->Update();
    // The remainder still lands in the range [0, cycle length).
    EXPECT_LT(tiny->GetCycleTime(), 4.5e-43f);
    EXPECT_GE(tiny->GetCycleTime(), 0.0f);
}

TEST_F(ParticleSystemTest, ClonesCopyTheSettingsWithFreshState) {
    Tools::ParticleFile file;
    file.capacity = 12;
    file.cycleLength = 2.5f;
    file.emitterKind = 1;
    file.sizeKeys = {3, 3, 3, 3, 3, 3};
    // The backslash in the name tests that the clone keeps the name as loaded.
    InstallParticles("fx\\smoke.psf", file);
    std::unique_ptr<ParticleSystem> source(
        particles->LoadParticleSystem("fx\\smoke.psf", nullptr, false));
    source->emitting = true;
    source->looping = true;
    // The source is emitting, looping and moved, so the clone can show that none of this state is
    // copied.
    source->SetPosition(Vector3(1, 1, 1));
    Frame(0.1);
    source->Update();
    ASSERT_GT(Alive(*source), 0);

    // The clone is registered with the manager, and the test does not delete it.
    ParticleSystem* clone = particles->CloneParticleSystem(*source);
    EXPECT_EQ(clone->GetName(), "fx\\smoke.psf");
    EXPECT_EQ(clone->GetCapacity(), 12u);
    EXPECT_EQ(clone->settings.cycleLength, 2.5f);
    EXPECT_EQ(clone->settings.sizeKeys[0], 3.0f);
    EXPECT_EQ(clone->GetEmitterKind(), 1u);
    EXPECT_EQ(Alive(*clone), 0);
    EXPECT_FALSE(clone->emitting);
    EXPECT_FALSE(clone->looping);
    EXPECT_EQ(clone->GetCycleTime(), 0.0f);
    EXPECT_EQ(clone->GetPosition(), Vector3());
    EXPECT_EQ(clone->GetFreeParticles().size(), 12u);
    // The clone gets its own sprite group with all twelve slots free, not a share of the source's
    // group.
    EXPECT_NE(clone->GetSpriteGroup(), source->GetSpriteGroup());
    EXPECT_EQ(clone->GetSpriteGroup()->GetFreeSlots().size(), 12u);

    // The manager moves its registered clones only.
    clone->emitting = true;
    clone->looping = true;
    const float sourceCycle = source->GetCycleTime();
    Frame(0.1);
    particles->Update();
    EXPECT_GT(Alive(*clone), 0);
    // The manager's update moved the clone but not the loaded source, whose cycle clock did not
    // change.
    EXPECT_EQ(source->GetCycleTime(), sourceCycle);
}

TEST_F(ParticleSystemTest, ManagerFallsBackAndRemovesOnlyClones) {
    std::unique_ptr<ParticleSystem> fallback(
        particles->LoadParticleSystem("missing.psf", nullptr, false));
    // A file that cannot be read gives a built-in system with capacity 100 that is visible but not
    // emitting, and the missing name goes to the log.
    EXPECT_EQ(fallback->GetName(), "self_made");
    EXPECT_EQ(fallback->GetCapacity(), 100u);
    EXPECT_FALSE(fallback->emitting);
    EXPECT_TRUE(fallback->IsVisible());
    EXPECT_NE(LogText().find("missing.psf"), std::string::npos);

    const int groupCount = groups->GetSpriteGroups().GetLiveCount();
    // Removing a system the manager did not register, or removing null, leaves the sprite groups
    // as they were. The fallback is still owned by its unique_ptr.
    particles->RemoveParticleSystem(fallback.get());
    particles->RemoveParticleSystem(nullptr);
    EXPECT_EQ(groups->GetSpriteGroups().GetLiveCount(), groupCount);

    ParticleSystem* clone = particles->CloneParticleSystem(*fallback);
    // Only the clone counts as registered, and it brings one new sprite group with it.
    EXPECT_EQ(particles->GetParticleSystems().GetLiveCount(), 1);
    EXPECT_EQ(groups->GetSpriteGroups().GetLiveCount(), groupCount + 1);
    particles->RemoveParticleSystem(clone);
    EXPECT_EQ(particles->GetParticleSystems().GetLiveCount(), 0);
    // Removing the clone unregisters it and gives back its sprite group.
    EXPECT_EQ(groups->GetSpriteGroups().GetLiveCount(), groupCount);
}

}  // namespace
}  // namespace QuenzaEngine
