// The café's level catalogue: only the shape of the levels file counts.

#include <gtest/gtest.h>

#include "framework/FrameworkTestSupport.h"
#include "game/app/LevelManager.h"

namespace Mirabon::Testing {
namespace {

// The stages are the root's children and the levels are their children, counted by position alone:
// node names and attributes such as a="1" play no part.
TEST(LevelManagerTest, StagesAndLevelsWhateverTheNodesAreCalled) {
    GameFramework::Testing::FrameworkFiles files;
    const std::string text =
        "<levels><spring a=\"1\"><x/><day/><y/></spring><summer><z b=\"2\"/></summer></levels>";
    GameFramework::Testing::WriteNative(files.Game("data/levels/levels.xml"),
                                        GameFramework::Testing::Bytes(text.begin(), text.end()));
    // Constructing the manager reads the catalogue written above.
    LevelManager levels;
    ASSERT_EQ(levels.GetStageCount(), 2);
    EXPECT_EQ(levels.GetStage(0)->levelCount, 3);
    EXPECT_EQ(levels.GetStage(1)->levelCount, 1);
    std::vector<std::pair<int, int>> records;
    for (const auto& stage : levels.levels) {
        for (const auto& level : stage) {
            records.emplace_back(level->stageIndex, level->levelIndex);
        }
    }
    // Indices run in file order and restart at 0 in each stage.
    EXPECT_EQ(records, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));
    std::vector<std::string> lists;
    // The file names no resources, so level 1 of stage 0 adds nothing to the list.
    levels.GetLevelResourceFiles({0, 1}, lists);
    EXPECT_TRUE(lists.empty());
}

}  // namespace
}  // namespace Mirabon::Testing
