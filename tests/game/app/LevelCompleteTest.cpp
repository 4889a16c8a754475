// The level-complete screen on the sample data's description, with the run
// path and burst of the bench's own list.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/gui/GUIWindow.h"
#include "framework/LevelManagerBase.h"
#include "game/app/GUILevelCompleteWindow.h"
#include "guitools/GUITextControl.h"
#include "tests/game/app/MenuBench.h"

namespace Mirabon::Testing {
namespace {

class LevelCompleteTest : public MenuBench {
protected:
    void SetUp() override {
        MenuBench::SetUp();
        screen = &Add(std::make_unique<GUILevelCompleteWindow>(
            Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
        record.stageIndex = 0;
        record.levelIndex = 3;
        // Per frame: how many bursts turned visible, and the result.
        eachFrame = [this] {
            for (std::size_t i = 0; i < screen->GetRunBursts().size(); ++i) {
                const bool visible = screen->GetRunBursts()[i]->IsVisible();
                if (visible && !wasVisible[i]) {
                    ++bursts[i];
                }
                wasVisible[i] = visible;
            }
            if (screen->GetResultCode() != 0) {
                resultWhileShown.push_back(screen->IsShowRequested());
            }
        };
    }
    void Open() {
        screen->Open(GameFramework::ScreenGameLogic, &record, 120.0f);
        wasVisible.assign(screen->GetRunBursts().size(), false);
    }

    GUILevelCompleteWindow* screen = nullptr;
    GameFramework::LevelRecord record;
    std::vector<bool> wasVisible = std::vector<bool>(8, false);
    std::vector<int> bursts = std::vector<int>(8, 0);
    std::vector<bool> resultWhileShown;
};

TEST_F(LevelCompleteTest, EachRunHasAModelAndABurstThatFiresOncePerOpen) {
    const std::size_t runs = screen->GetText()->GetRules().size();
    EXPECT_EQ(runs, 2u) << "the sample words have two style runs";
    EXPECT_EQ(screen->GetRunModels().size(), runs);
    EXPECT_EQ(screen->GetRunBursts().size(), runs);
    Open();
    RunFrames(1);
    EXPECT_EQ(screen->GetText()->GetPosition().x, 1000.0f) << "out of sight at first";
    RunSeconds(0.4);
    EXPECT_EQ(screen->GetText()->GetPosition().x, 0.0f);
    // The first run starts 0.17 s before the second and lands first.
    const float first = screen->GetRunModels()[0]->GetAnimationControl().GetPosition();
    const float second = screen->GetRunModels()[1]->GetAnimationControl().GetPosition();
    EXPECT_GT(first, second);
    EXPECT_TRUE(screen->GetText()->GetRules()[0]->hasOffset);
    EXPECT_TRUE(screen->GetText()->GetRules()[0]->hasColor);
    EXPECT_NEAR(screen->GetText()->GetRules()[0]->color.a, std::min(first / 80.0f, 1.0f), 1e-4f);
    // Both runs have landed by 2.4 s; a burst that fired once runs its cycle
    // on rather than starting again every frame.
    RunSeconds(2.2);
    for (const QuenzaEngine::ParticleSystem* burst : screen->GetRunBursts()) {
        EXPECT_TRUE(burst->IsVisible());
        EXPECT_FALSE(burst->emitting && burst->GetCycleTime() < 0.1f);
    }
    RunSeconds(2.0);
    EXPECT_EQ(bursts[0], 1);
    EXPECT_EQ(bursts[1], 1);
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(LevelCompleteTest, TheResultComesOncePerShowingWhileTheScreenIsHidden) {
    Open();
    ASSERT_TRUE(ComeIn(*screen));
    RunSeconds(6.0);
    EXPECT_EQ(Codes(screen), std::vector<int>{GameFramework::ResultToStart});
    EXPECT_EQ(resultWhileShown, std::vector<bool>{false});
    // The still phase lasts until 2.5 s after the last run's step: the
    // cover starts at 0.3 + 0.17 x 2 + 2.5 s and posts half a second later.
    const double posted = ResultsOf(screen).front().seconds;
    EXPECT_GT(posted, 0.3 + 0.34 + 2.5 + 0.5 - 0.05);
    EXPECT_LT(posted, 0.3 + 0.34 + 2.5 + 0.5 + 0.1);

    // Opening again restarts everything.
    Open();
    EXPECT_EQ(screen->GetElapsed(), 0.0f);
    EXPECT_EQ(screen->GetText()->GetPosition().x, 1000.0f);
    for (const QuenzaEngine::ParticleSystem* burst : screen->GetRunBursts()) {
        EXPECT_FALSE(burst->IsVisible());
    }
    RunSeconds(6.0);
    EXPECT_EQ(Codes(screen).size(), 2u);
    EXPECT_EQ(bursts[0], 2);
    EXPECT_EQ(bursts[1], 2);
}

}  // namespace
}  // namespace Mirabon::Testing
