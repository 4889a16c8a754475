// Staged loading of the data keeper: the step sequence and progress, each
// resource step's share of the queue, the temporary shader users of step 0,
// the time budget of a call, and loading everything at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataKeeperTestSupport.h"
#include "engine/render/TextureManager.h"
#include "gametools/DataKeeper.h"

namespace GameTools {
namespace {

using namespace TestSupport;
using QuenzaEngine::ShaderStage;
using Strings = std::vector<std::string>;

// A name and its number, with what follows.
// Built by appending: see "GCC 12's false warnings" in README.md.
std::string Numbered(const char* name, int number, const char* after = "") {
    return std::string(name).append(std::to_string(number)).append(after);
}

class DataKeeperLoadingTest : public KeeperFixture {
protected:
    // Queues `count` models m0, m1, ... of one triangle each, below "props".
    void QueueModels(DataKeeper& keeper, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string file = Numbered("props\\m", i, ".mdl");
            InstallModel(file);
            keeper.AddModelResource(Numbered("m", i), file, false, false, 0.0f, false, false,
                                    false);
        }
    }
    // A shader resource file whose two stages animate two diffuse files each.
    static Tools::ShaderFile TwoStagesTwoFrames() {
        Tools::ShaderFile file;
        for (const char* name : {"fire0.bmp", "glow0.bmp"}) {
            Tools::ShaderFileStage stage;
            stage.stageFlags = QuenzaEngine::StageMipMapping;
            stage.kind = QuenzaEngine::ShaderAnimationDiffusePerFrame;
            stage.frameCount = 2;
            stage.diffuseName = name;
            file.stages.push_back(stage);
        }
        return file;
    }
    static void Steps(DataKeeper& keeper, int calls) {
        for (int i = 0; i < calls; ++i) {
            keeper.LoadStep();
        }
    }
};

TEST_F(DataKeeperLoadingTest, EmptyQueueTakesOneCallPerStepAndCompletesAtTheCustomStep) {
    ProbeKeeper& game = MakeKeeper();
    game.LoadStep();
    EXPECT_EQ(game.GetLoadStep(), 1u);
    EXPECT_FLOAT_EQ(game.GetProgress(), 1.0f / 102.0f);
    Steps(game, 100);
    EXPECT_EQ(game.GetLoadStep(), 101u);
    // The built-in steps all finished, so the custom step was not asked yet.
    EXPECT_TRUE(game.customCalls.empty());
    game.LoadStep();
    EXPECT_EQ(game.customCalls, (std::vector<int>{101}));
    EXPECT_EQ(game.GetLoadStep(), 102u);
    EXPECT_EQ(game.GetProgress(), 1.0f);
    // Past completion every step kind reports not done.
    game.LoadStep();
    EXPECT_EQ(game.GetLoadStep(), 102u);

    // A keeper of the base class alone never gets past its custom step.
    DataKeeper plain("en");
    Steps(plain, 110);
    EXPECT_EQ(plain.GetLoadStep(), 101u);
    EXPECT_LT(plain.GetProgress(), 1.0f);
}

TEST_F(DataKeeperLoadingTest, EachResourceStepCreatesItsShareOfTheQueue) {
    ProbeKeeper& keeper = MakeKeeper();
    QueueModels(keeper, 3);
    keeper.LoadStep();  // step 0
    const std::pair<int, std::size_t> marks[] = {{33, 0}, {34, 1}, {66, 1},
                                                 {67, 2}, {99, 2}, {100, 3}};
    int done = 0;
    for (const auto& [step, created] : marks) {
        Steps(keeper, step - done);
        done = step;
        EXPECT_EQ(keeper.GetLoadStep(), static_cast<unsigned>(step + 1));
        EXPECT_EQ(keeper.ModelCount(), created) << "after step " << step;
    }
    EXPECT_EQ(keeper.ModelNames(), (Strings{"m0", "m1", "m2"}));
    EXPECT_EQ(keeper.UnnamedShaderUserCount(), 0u);
}

TEST_F(DataKeeperLoadingTest, CompanionDescriptionsQueueTemporaryShaderUsersAhead) {
    InstallData("props\\m1.srf", Tools::EncodeShaderFile(TwoStagesTwoFrames()));
    for (const char* picture :
         {"props\\fire0.bmp", "props\\fire1.bmp", "props\\glow0.bmp", "props\\glow1.bmp"}) {
        InstallPicture(picture);
    }
    ProbeKeeper& keeper = MakeKeeper();
    QueueModels(keeper, 2);
    keeper.LoadStep();
    const Strings queue = keeper.Queue();
    ASSERT_EQ(queue.size(), 6u);
    const auto m1 = std::find(queue.begin(), queue.end(), "m1=props\\m1.mdl");
    ASSERT_NE(m1, queue.end());
    const std::string index = std::to_string(m1 - queue.begin() - 4);
    const Strings temporary(m1 - 4, m1);
    EXPECT_EQ(temporary,
              (Strings{"temp_loading_" + index + "_0_0", "temp_loading_" + index + "_0_1",
                       "temp_loading_" + index + "_1_0", "temp_loading_" + index + "_1_1"}));
    const std::size_t first = static_cast<std::size_t>(m1 - queue.begin() - 4);
    const char* expected[] = {"props\\fire0.bmp", "props\\fire1.bmp", "props\\glow0.bmp",
                              "props\\glow1.bmp"};
    for (std::size_t k = 0; k < 4; ++k) {
        const PendingResource& record = *keeper.Pending()[first + k];
        EXPECT_TRUE(record.unnamed);
        ASSERT_EQ(record.descriptor->GetStageCount(), 1u);
        const ShaderStage& stage = record.descriptor->GetStage(0);
        EXPECT_EQ(stage.diffuseName, expected[k]);
        EXPECT_EQ(stage.stageFlags, QuenzaEngine::StageMipMapping);
        EXPECT_EQ(stage.animationKind, QuenzaEngine::ShaderAnimationStatic);
    }

    Steps(keeper, 101);
    EXPECT_EQ(keeper.GetProgress(), 1.0f);
    EXPECT_EQ(keeper.UnnamedShaderUserCount(), 4u);
    EXPECT_EQ(keeper.ModelNames(), (Strings{"m0", "m1"}));
    EXPECT_EQ(shaders->GetTextureManager()->GetTextureCount(), 4u);
}

TEST_F(DataKeeperLoadingTest, DamagedCompanionIsLoggedAndSkipped) {
    InstallData("props\\m0.srf", ToBytes("not a shader resource file"));
    ProbeKeeper& keeper = MakeKeeper();
    QueueModels(keeper, 1);
    keeper.LoadStep();
    EXPECT_EQ(keeper.GetLoadStep(), 1u);
    EXPECT_EQ(keeper.Queue(), Strings{"m0=props\\m0.mdl"});
    EXPECT_NE(LogText().find("m0.srf"), std::string::npos);
    Steps(keeper, 101);
    EXPECT_EQ(keeper.GetProgress(), 1.0f);
    EXPECT_TRUE(keeper.HasModel("m0"));
}

TEST_F(DataKeeperLoadingTest, StepZeroShufflesTheQueue) {
    std::vector<Strings> orders;
    for (unsigned seed : {1u, 2u}) {
        QuenzaEngine::SetRandomSeed(seed);
        ProbeKeeper keeper;
        for (int i = 0; i < 12; ++i) {
            keeper.AddShaderUserResource(Numbered("s", i), QuenzaEngine::ShaderDescriptor(), false,
                                         false, false);
        }
        const Strings queued = keeper.Queue();
        keeper.LoadStep();
        Strings shuffled = keeper.Queue();
        orders.push_back(shuffled);
        std::sort(shuffled.begin(), shuffled.end());
        Strings sorted = queued;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(shuffled, sorted);
    }
    EXPECT_NE(orders[0], orders[1]);
}

TEST_F(DataKeeperLoadingTest, CallStopsAfterTheResourceThatEndsTheSlice) {
    ProbeKeeper& keeper = MakeKeeper();
    QueueModels(keeper, 300);
    keeper.LoadStep();  // step 0: no companion files, no time spent
    ASSERT_EQ(keeper.GetLoadStep(), 1u);
    renderer->secondsPerBuffer = 0.06;
    // Step 1's share is 3 models; the second ends the call at 0.12 s.
    keeper.LoadStep();
    EXPECT_EQ(keeper.ModelCount(), 2u);
    EXPECT_EQ(keeper.GetLoadStep(), 1u);
    // The unfinished step was offered to the custom step, which declined it.
    EXPECT_EQ(keeper.customCalls, (std::vector<int>{1}));
    // Time between frames is not counted: each call starts its budget afresh.
    Platform::TestClock::Advance(5.0);
    keeper.LoadStep();
    EXPECT_EQ(keeper.ModelCount(), 3u);
    EXPECT_EQ(keeper.GetLoadStep(), 2u);
    keeper.LoadStep();
    EXPECT_EQ(keeper.ModelCount(), 5u);
    EXPECT_EQ(keeper.GetLoadStep(), 2u);
}

TEST_F(DataKeeperLoadingTest, LoadingAllAtOnceGivesTheSameKeeper) {
    InstallData("props\\m1.srf", Tools::EncodeShaderFile(TwoStagesTwoFrames()));
    for (const char* picture :
         {"props\\fire0.bmp", "props\\fire1.bmp", "props\\glow0.bmp", "props\\glow1.bmp"}) {
        InstallPicture(picture);
    }
    InstallList("props\\list.xml",
                "<resources><loop count='3'><model name='m%i%' file_name='m%i%.mdl'/>"
                "<shader name='s%i%' diffuse_file_name='fire0.bmp'/></loop>"
                "<particles name='p' file_name='p.psf'/></resources>");
    ProbeKeeper& staged = MakeKeeper();
    ProbeKeeper& atOnce = MakeKeeper();
    for (ProbeKeeper* keeper : {&staged, &atOnce}) {
        keeper->LoadResources("data\\props\\list.xml", false);
    }
    for (int i = 0; i < 3; ++i) {
        InstallModel("props\\m" + std::to_string(i) + ".mdl");
    }
    Steps(staged, 102);
    ASSERT_EQ(staged.GetProgress(), 1.0f);
    atOnce.LoadAll();

    EXPECT_EQ(atOnce.customCalls, (std::vector<int>{-1}));
    EXPECT_EQ(atOnce.GetLoadStep(), 101u);
    EXPECT_EQ(atOnce.GetProgress(), 1.0f);
    EXPECT_EQ(atOnce.UnnamedShaderUserCount(), 0u);
    // One for each shader's texture and four for m1's companion description.
    EXPECT_EQ(staged.UnnamedShaderUserCount(), 7u);
    for (const ProbeKeeper* keeper : {&staged, &atOnce}) {
        EXPECT_EQ(keeper->ModelNames(), (Strings{"m0", "m1", "m2"}));
        EXPECT_EQ(keeper->ShaderUserNames(), (Strings{"s0", "s1", "s2"}));
        EXPECT_EQ(keeper->ParticleSystemCount(), 1u);
    }
}

}  // namespace
}  // namespace GameTools
