// The level's data keeper: its resources, then done at its first own step,
// or at once when everything is loaded together.

#include "game/gameplay/GameLogicData.h"

#include <gtest/gtest.h>

#include "tests/game/support/CafeFixture.h"

namespace Mirabon::Testing {
namespace {

using GameLogicDataTest = CafeFixture;

TEST_F(GameLogicDataTest, StepByStepItIsDoneAtStep101) {
    ResourceList list;
    folder.AddQuad(list, "levels", "level/sign", {0, 0, 10, 10}, {1, 2, 3});
    folder.WriteList("levels/resources.xml", list);
    GameLogicData data("en", 2, 5);
    EXPECT_EQ(data.stage, 2);
    EXPECT_EQ(data.level, 5);
    data.LoadResources("data\\levels\\resources.xml", false);
    int frames = 0;
    while (data.GetLoadStep() < 102 && frames < 1000) {
        if (data.GetLoadStep() == 50) {
            EXPECT_FALSE(data.LoadCustomStep(50));
        }
        data.LoadStep();
        ++frames;
    }
    EXPECT_EQ(frames, 102);
    EXPECT_EQ(data.GetProgress(), 1.0f);
    EXPECT_TRUE(data.HasModel("level/sign"));
}

TEST_F(GameLogicDataTest, AllAtOnceItIsDoneAfterTheResources) {
    GameLogicData data("en", 0, 0);
    EXPECT_FALSE(data.LoadCustomStep(101));  // the keeper is at step 0
    EXPECT_TRUE(data.LoadCustomStep(-1));
    data.LoadAll();
    EXPECT_EQ(data.GetProgress(), 1.0f);
}

}  // namespace
}  // namespace Mirabon::Testing
