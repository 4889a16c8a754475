/*
 * Tests GUIParticlesEffect, which builds one model and one particle system for each path it finds
 * under a name. Update places each system's emitter on its path. The tests check how many paths
 * are found, where the emitters go with the offset and depth, and how IsPlaying follows Start,
 * Update and the two kinds of Stop.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/windows/GUIParticlesEffect.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using ParticlesEffectTest = ScreenBench;

TEST_F(ParticlesEffectTest, PathsAreThePlainNameAndTheNumbersUpToTheFirstGap) {
    const struct {
        const char* name;
        std::size_t paths;
    } cases[] = {{"ui/path", 2}, {"ui/lone", 1}, {"ui/none", 0}};
    for (const auto& c : cases) {
        // The constructor takes the data, the path name, the particle name, an offset, a time, a
        // parent and a depth.
        GUIParticlesEffect effect(&Data(), c.name, "glitter", {0, 0}, 2.0f, nullptr, 0.0f);
        EXPECT_EQ(effect.GetModels().size(), c.paths) << c.name;
        EXPECT_EQ(effect.GetParticleSystems().size(), c.paths) << c.name;
        effect.Start();
        effect.Update();
        // A name with no paths builds nothing, so Start leaves it not playing.
        EXPECT_EQ(effect.IsPlaying(), c.paths > 0) << c.name;
    }
}

TEST_F(ParticlesEffectTest, EmittersFollowTheirPathsWithTheOffset) {
    GUIParticlesEffect effect(&Data(), "ui/path", "glitter", {5, -5}, 2.0f, nullptr, -2.0f);
    effect.Start();
    effect.Update();
    for (const QuenzaEngine::ParticleSystem* system : effect.GetParticleSystems()) {
        // Every emitter sits at the same point, which includes the {5, -5} offset given to the
        // constructor.
        EXPECT_FLOAT_EQ(system->GetPosition().x, 125.0f);
        EXPECT_FLOAT_EQ(system->GetPosition().y, 205.0f);
        // The depth is the constructor's last argument, -2.
        EXPECT_FLOAT_EQ(system->GetModel()->GetDepth(), -2.0f);
        EXPECT_TRUE(system->looping);
    }
}

TEST_F(ParticlesEffectTest, PlayingFollowsStartAndBothKindsOfStop) {
    GUIParticlesEffect effect(&Data(), "ui/path", "glitter", {0, 0}, 4.0f, nullptr, 0.0f);
    // From here on every bench frame calls Update, which is what moves the effect through time.
    eachFrame = [&effect] { effect.Update(); };
    EXPECT_FALSE(effect.IsPlaying()) << "silent until started";
    RunSeconds(0.5);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Start();
    EXPECT_TRUE(effect.IsPlaying());
    RunSeconds(2.0);
    EXPECT_TRUE(effect.IsPlaying()) << "the paths repeat";
    // Stop(true) ends play at once, while the path models' animation keeps running.
    effect.Stop(true);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.GetModels().front()->GetAnimationControl().IsPlaying());

    effect.Start();
    // Stop(false) lets the current pass finish, so the effect still reports playing until the pass
    // ends, and then the models' animation stops too.
    effect.Stop(false);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(RunUntil([&] { return !effect.IsPlaying(); }, 2.0)) << "ends with its pass";
    EXPECT_FALSE(effect.GetModels().front()->GetAnimationControl().IsPlaying());

    effect.Start();
    // A restart begins the particle cycle again from zero.
    EXPECT_FLOAT_EQ(effect.GetParticleSystems().front()->GetCycleTime(), 0.0f);
    RunSeconds(2.0);
    EXPECT_TRUE(effect.IsPlaying()) << "repeating again";
}

}  // namespace
}  // namespace Mirabon::Testing
