// Cheat mode and the framework's console commands.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Config.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/Console.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "framework/testgame/TestGame.h"
#include "platform/DirectInput.h"

namespace GameFramework::TestGame {
namespace {

using QuenzaEngine::Config;
using QuenzaEngine::Console;

// Maps each character the tests type to its scan code; map::at throws std::out_of_range for any
// other character, so phrases may use only these letters and the space.
BYTE KeyOf(char c) {
    static const std::map<char, BYTE> keys = {
        {'l', DIK_L}, {'e', DIK_E}, {'t', DIK_T}, {'m', DIK_M},     {'i', DIK_I},
        {'n', DIK_N}, {'o', DIK_O}, {'k', DIK_K}, {' ', DIK_SPACE}, {'x', DIK_X}};
    return keys.at(c);
}

class AppCheatTest : public ::testing::Test {
protected:
    // Each key is tapped and one frame is run, so the game sees one press per frame. The ASSERT
    // inside the loop returns only from this helper.
    void TypeKeys(const std::string& text) {
        for (char c : text) {
            run.Driver().Tap(KeyOf(c));
            ASSERT_TRUE(run.Run());
        }
    }
    // Reads the game's HTML log from the per-user folder; the tests call run.Stop() before reading
    // it.
    std::string Log() {
        return run.Driver().ReadLogFile(run.Platform().PerUser() / "Test Game.html");
    }

    GameRun run;
};

TEST_F(AppCheatTest, ThePhraseOpensTheConsole) {
    ASSERT_NO_FATAL_FAILURE(run.RunToMenu());
    EXPECT_FALSE(Console::GetInstance()->IsEnabled());
    TypeKeys("let me in ok");
    EXPECT_TRUE(Console::GetInstance()->IsEnabled());
    // Completing the phrase clears the letters typed so far.
    EXPECT_TRUE(run.Game().GetTypedCheatLetters().empty());
    // Typing it again while the console is on does nothing.
    TypeKeys("l");
    EXPECT_TRUE(run.Game().GetTypedCheatLetters().empty());

    // The command takes effect on the next frame, which closes the console; the log keeps the line
    // written when cheat mode came on.
    Config::GetInstance()->Execute("g_disable_cheats");
    ASSERT_TRUE(run.Run());
    EXPECT_FALSE(Console::GetInstance()->IsEnabled());
    run.Stop();
    EXPECT_NE(Log().find("- CHEAT MODE ON"), std::string::npos);
}

TEST_F(AppCheatTest, AWrongLetterStartsAgain) {
    ASSERT_NO_FATAL_FAILURE(run.RunToMenu());
    // 't' is one of the mapped letters but comes in the wrong place here, so the typed letters are
    // cleared.
    TypeKeys("let mt");  // a watched letter out of place
    EXPECT_EQ(run.Game().GetTypedCheatLetters(), "");
    // The wrong letter is 'l', which is itself the phrase's start, so a new attempt begins with
    // it.
    TypeKeys("let ml");  // the phrase's first letter as the wrong one
    EXPECT_EQ(run.Game().GetTypedCheatLetters(), "l");
    TypeKeys("et me in ok");
    EXPECT_TRUE(Console::GetInstance()->IsEnabled());
}

TEST_F(AppCheatTest, AHeldKeyCountsOnce) {
    ASSERT_NO_FATAL_FAILURE(run.RunToMenu());
    // The key stays down for four frames, yet it counts as a single letter.
    QuenzaEngine::TestSupport::FrameDriver::Press(DIK_L);
    ASSERT_TRUE(run.Run(4));
    QuenzaEngine::TestSupport::FrameDriver::Release(DIK_L);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.Game().GetTypedCheatLetters(), "l");
}

TEST_F(AppCheatTest, MapCommandsWithoutAProfileOnlySetThemselvesIdle) {
    ASSERT_NO_FATAL_FAILURE(run.RunToMenu());
    // With no current profile, both map commands only mark themselves idle and do nothing else.
    ASSERT_EQ(run.Game().GetProfileManager()->GetCurrentProfile(), nullptr);
    Config::GetInstance()->Execute("g_open_map");
    Config::GetInstance()->Execute("g_reset_map");
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(Config::GetInstance()->IsCommandIdle("g_open_map"));
    EXPECT_TRUE(Config::GetInstance()->IsCommandIdle("g_reset_map"));
}

TEST_F(AppCheatTest, OpenMapOpensEveryLevelAndResetMapGoesBack) {
    ASSERT_NO_FATAL_FAILURE(run.CreateProfile(L"Anna"));
    ProfileBase& profile = *run.Game().GetProfileManager()->GetCurrentProfile();
    // Starting from stage 0, level 1, opening the map yields reached stage 1, level 0, and moves
    // the current level to 0.
    profile.currentStage = 0;
    profile.currentLevel = 1;
    Config::GetInstance()->Execute("g_open_map");
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(profile.reachedStage, 1);
    EXPECT_EQ(profile.reachedLevel, 0);
    EXPECT_EQ(profile.currentLevel, 0);

    // Score and the in-progress flag are set so the test can check that the reset clears them.
    profile.totalScore = 9;
    profile.gameInProgress = true;
    Config::GetInstance()->Execute("g_reset_map");
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(profile.reachedStage, 0);
    EXPECT_EQ(profile.reachedLevel, 0);
    EXPECT_FALSE(profile.reachedLevelCompleted);
    EXPECT_EQ(profile.totalScore, 0);
    EXPECT_FALSE(profile.gameInProgress);
}

TEST_F(AppCheatTest, DebugCommandsReportTheManagers) {
    ASSERT_NO_FATAL_FAILURE(run.RunToMenu());
    // Each debug command writes its report to the log, which is checked for the expected lines
    // after the run stops.
    Config::GetInstance()->Execute("d_get_used_video_memory_size");
    Config::GetInstance()->Execute("d_get_manages_occupation");
    Config::GetInstance()->Execute("d_get_loaded_textures");
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(Config::GetInstance()->IsCommandIdle("d_get_manages_occupation"));
    run.Stop();
    const std::string log = Log();
    EXPECT_NE(log.find("Video Memory Used: "), std::string::npos);
    EXPECT_NE(log.find(" Mb"), std::string::npos);
    for (const char* line : {"Shader users count: ", "Shaders count: ", "Textures count: ",
                             "Models count: ", "Sounds count: 0", "Texture 0: "}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace GameFramework::TestGame
