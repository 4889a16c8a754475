/*
 * Tests LevelManagerBase reading data/levels/levels.xml and stepping through the stages and levels
 * it finds. TestLevels calls Load in its constructor, so each test writes the file first and then
 * constructs. Where the count message is checked, the log is cleared just before construction.
 * GetNextLevel and IsLastLevel are checked on valid pairs, at stage ends, across empty stages and
 * on pairs outside the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrameworkTestSupport.h"
#include "engine/core/Error.h"
#include "framework/LevelManagerBase.h"

namespace GameFramework {
namespace {

using namespace Testing;

// Hands plain StageRecord and LevelRecord objects to the base class's factory hooks and loads the
// list on construction.
class TestLevels : public LevelManagerBase {
public:
    TestLevels() { Load(); }
    StageRecord* CreateStage() override { return new StageRecord; }
    LevelRecord* CreateLevel() override { return new LevelRecord; }
};

class LevelManagerTest : public ::testing::Test {
protected:
    void WriteList(const std::string& text) {
        // Writes the list as raw bytes under the game folder, replacing any earlier list.
        WriteNative(files.Game("data/levels/levels.xml"), Bytes(text.begin(), text.end()));
    }
    FrameworkFiles files;
};

TEST_F(LevelManagerTest, CountsStagesAndLevelsAndStepsThroughThem) {
    // Element names are not checked: s, stage and empty are all stages, and l, x and y are all
    // levels. That gives 3 + 2 + 0 = 5 levels.
    WriteList("<levels><s><l/><l/><l/></s><stage a=\"1\"><x/><y/></stage><empty/></levels>");
    FreshLog();
    TestLevels levels;
    EXPECT_NE(LogText().find("Level Manager: Found 3 stages with 5 levels..."), std::string::npos);
    ASSERT_EQ(levels.GetStageCount(), 3);
    EXPECT_EQ(levels.stages[1]->levelCount, 2);
    EXPECT_EQ(levels.stages[2]->levelCount, 0);
    EXPECT_EQ(levels.GetLevel(1, 1)->stageIndex, 1);
    EXPECT_EQ(levels.GetLevel(1, 1)->levelIndex, 1);
    // 0-2 crosses to 1-0. 1-1 is last because stage 2 has no level, and its next is itself. Pairs
    // in the empty stage 2 or outside the list come back unchanged and are never last.
    const struct {
        LevelPair from;
        LevelPair next;
        bool last;
    } cases[] = {
        {{0, 0}, {0, 1}, false}, {{0, 2}, {1, 0}, false}, {{1, 0}, {1, 1}, false},
        {{1, 1}, {1, 1}, true},  {{2, 0}, {2, 0}, false}, {{-1, 0}, {-1, 0}, false},
        {{0, 3}, {0, 3}, false}, {{7, 0}, {7, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(levels.GetNextLevel(c.from), c.next) << c.from.stage << "-" << c.from.level;
        EXPECT_EQ(levels.IsLastLevel(c.from), c.last) << c.from.stage << "-" << c.from.level;
    }
}

// Stages of 2, 0, 1 and 0 levels: the next level passes over the empty
// stage, and the level of the third stage is the game's last.
TEST_F(LevelManagerTest, TheNextLevelPassesOverEmptyStages) {
    WriteList("<levels><s><l/><l/></s><s/><s><l/></s><s/></levels>");
    TestLevels levels;
    std::vector<LevelPair> walk{{0, 0}};
    // The cap of six entries ends the walk even if no level is ever reported as last.
    while (walk.size() < 6 && !levels.IsLastLevel(walk.back())) {
        walk.push_back(levels.GetNextLevel(walk.back()));
    }
    EXPECT_EQ(walk, (std::vector<LevelPair>{{0, 0}, {0, 1}, {2, 0}}));
    // 2-0 is the game's last level, so its next is itself.
    EXPECT_EQ(levels.GetNextLevel({2, 0}), (LevelPair{2, 0}));
    EXPECT_FALSE(levels.IsLastLevel({0, 1}));
}

TEST_F(LevelManagerTest, TheLastLevelIsItsOwnNext) {
    WriteList("<levels><s><l/><l/><l/></s><s><l/><l/></s></levels>");
    TestLevels levels;
    EXPECT_TRUE(levels.IsLastLevel({1, 1}));
    EXPECT_EQ(levels.GetNextLevel({1, 1}), (LevelPair{1, 1}));
    // A level index one past the stage's end is not valid.
    EXPECT_FALSE(levels.IsValidLevel({1, 2}));
}

TEST_F(LevelManagerTest, AnEmptyListHasNoStages) {
    WriteList("<levels/>");
    FreshLog();
    TestLevels levels;
    EXPECT_EQ(levels.GetStageCount(), 0);
    EXPECT_NE(LogText().find("Found 0 stages with 0 levels"), std::string::npos);
    // With no levels, no pair is last, not even 0-0.
    EXPECT_FALSE(levels.IsLastLevel({0, 0}));
}

TEST_F(LevelManagerTest, AListWithoutLevelsIsFatal) {
    // A wrong root element, XML that does not parse, and a missing file each make construction
    // throw FatalError.
    for (const char* text :
         std::initializer_list<const char*>{"<stages/>", "<levels><s></x></levels>", nullptr}) {
        if (text != nullptr) {
            WriteList(text);
        } else {
            std::filesystem::remove(files.Game("data/levels/levels.xml"));
        }
        FreshLog();
        EXPECT_THROW(TestLevels(), QuenzaEngine::FatalError) << (text ? text : "missing");
    }
    // Repeats the wrong-root case to check that the error text names the file.
    WriteList("<stages/>");
    try {
        TestLevels levels;
    } catch (const QuenzaEngine::FatalError& error) {
        EXPECT_EQ(error.GetText(), "Incorrect \"data/levels/levels.xml\" file format");
    }
}

}  // namespace
}  // namespace GameFramework
