/*
 * Tests the start-of-day screen's animated counts, bars, texts, sounds and arrow on a ScreenBench
 * with story tables loaded. Each test first writes a profile state with ProfileFixture, then shows
 * the screen with an opener screen id and runs frames. An eachFrame callback samples the
 * animations on every frame, and times are measured from the moment the screen came into view. The
 * cheat subclass also creates or enables the console, presses function keys and reads the profile
 * back from its file to see what was saved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Strings.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/gui/Console.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/BoundingVolume.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GameScreenIds.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "platform/DirectInput.h"
#include "tests/game/support/ProfileFixture.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using namespace GameFramework;
using QuenzaEngine::TestSupport::FrameDriver;

// Fixture that builds the start-of-day screen and reads its controls by path under
// "window_start_game".
class StartGameDisplaysTest : public ScreenBench {
protected:
    StartGameDisplaysTest() { storyOptions.tables = StoryTables(); }

    GUIStartGameLogicWindow& Make() {
        return Add(std::make_unique<GUIStartGameLogicWindow>(Audio(), nullptr, &Profiles(), &Data(),
                                                             &Tools(), &Menus(), Parent()));
    }
    // The layout is refreshed first so the lines reflect the text set during the last frame. Only
    // the first line is returned, and an empty string when the control has no lines.
    std::wstring TextOf(GUIStartGameLogicWindow& screen, const std::string& path) {
        GUITools::GUITextControl* text = screen.GetTextControl("window_start_game" + path);
        text->RefreshLayout();
        return text->GetLines().empty() ? L"" : text->GetLines().front();
    }
    bool Enabled(GUIStartGameLogicWindow& screen, const std::string& path) {
        return screen.IsControlEnabled("window_start_game" + path);
    }
    GUITools::GUIControl* Control(GUIStartGameLogicWindow& screen, const std::string& path) {
        return screen.GetControl("window_start_game" + path);
    }
    // Counts how often one sound id appears among the sounds played so far. Tests compare this
    // count before and after an action, or after Sounds().Clear().
    int Played(int sound) {
        int count = 0;
        for (int id : Sounds().PlayedSounds()) {
            count += id == sound ? 1 : 0;
        }
        return count;
    }
    // The button's clicked flag is set from the beforeScreens hook, so it is in place when the
    // screens update in that one frame. The hook is cleared afterwards so later frames do not
    // click again.
    void Click(GUIStartGameLogicWindow& screen, const std::string& path) {
        QuenzaEngine::GUIButton* button = screen.GetButton("window_start_game" + path);
        beforeScreens = [button] { button->clicked = true; };
        RunFrames(1);
        beforeScreens = nullptr;
    }
    // Opens the screen with the opener and runs until it has come into view;
    // the seconds at which it did.
    double OpenAndWait(GUIStartGameLogicWindow& screen, int opener) {
        screen.Show(opener);
        EXPECT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
        return Seconds();
    }
    // The fixed length of one driver frame. The timing checks below use it as their tolerance.
    double Frame() const { return driverOptions.frameSeconds; }
};

// With three machines cafe slot 0 is full and slot 1 is not. The test leaves through button_0,
// raises the machines to six and reopens from ScreenUpgrade. The count must then run from 3 up to
// 6.
TEST_F(StartGameDisplaysTest, BackFromTheShopTheCafeCountsAndCompletesASlot) {
    ProfileFixture().Flags(0x1F).Machines(3).Money(1000).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    OpenAndWait(screen, 0);
    EXPECT_TRUE(Enabled(screen, "/window/cafe_0/full"));
    EXPECT_FALSE(Enabled(screen, "/window/cafe_1/full"));
    Click(screen, "/window/button_0");
    ProfileFixture().Flags(0x1F).Machines(6).Apply(CurrentProfile());
    screen.Hide();
    RunFrames(20);
    screen.Show(ScreenUpgrade);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    // The origin lies one frame before the frame in which the screen reported itself shown. Each
    // sample adds Frame() to Seconds() before subtracting it.
    const double shown = Seconds() - Frame();
    double pauseAt = -1.0;
    double pauseEnd = -1.0;
    bool hintGlittered = false;
    std::vector<std::pair<double, double>> counts;
    eachFrame = [&] {
        const auto& cafe = screen.GetCafeAnimation();
        counts.emplace_back(Seconds() + Frame() - shown, cafe.shown);
        hintGlittered = hintGlittered || screen.GetCafeHint(1).IsPlaying();
        // The first paused frame must show exactly 6. Slot 1 is full at that moment, the burst is
        // emitting and the new-class sound has played once.
        if (cafe.paused && pauseAt < 0.0) {
            pauseAt = Seconds() + Frame() - shown;
            EXPECT_NEAR(cafe.shown, 6.0, 1e-9) << "the completed slot, exactly";
            EXPECT_TRUE(Enabled(screen, "/window/cafe_1/full"));
            EXPECT_TRUE(screen.GetCafeBurst()->emitting);
            EXPECT_EQ(Played(SoundNewCafeClass), 1);
        }
        if (pauseAt >= 0.0 && !cafe.paused && pauseEnd < 0.0) {
            pauseEnd = Seconds() + Frame() - shown;
        }
    };
    ASSERT_TRUE(RunUntil([&] { return !screen.GetCafeAnimation().running; }, 8.0));
    // The count holds at 3 for the first second, then climbs one per second. For example, at t =
    // 2.5 it must be 4.5, within two frames. The pause starts at 4 s, when 6 is reached, and lasts
    // about one second.
    for (const auto& [t, value] : counts) {
        if (t < 1.0 - Frame()) {
            EXPECT_NEAR(value, 3.0, 0.001) << "waits a second, at " << t;
        } else if (t > 1.1 && t < 3.9) {
            EXPECT_NEAR(value, 3.0 + (t - 1.0), 2.0 * Frame()) << "one a second, at " << t;
        }
    }
    EXPECT_NEAR(pauseAt, 4.0, 3.0 * Frame());
    EXPECT_NEAR(pauseEnd - pauseAt, 1.0, 3.0 * Frame());
    EXPECT_TRUE(hintGlittered);
    EXPECT_GT(Played(SoundChargeCafeClass), 0);
    EXPECT_FALSE(Sounds().Requests(GameFramework::AudioRequest::Kind::StopSound).empty());
    const QuenzaEngine::AnimationControl* bar = screen.GetCafeBarAnimation(1);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 10.0f) << "the full bar of eleven frames";
    EXPECT_EQ(screen.GetSceneName(), "cafe_class_changed_2");
}

// Each row runs on a fresh screen. The money count starts from the money minus the day's takings:
// 1000 − 150 − 30 = 820 for the second row. With no tips earned the qualification count does not
// run.
TEST_F(StartGameDisplaysTest, AfterADayMoneyThenQualificationThenMood) {
    struct Row {
        std::uint32_t tips;
        bool qualificationRuns;
    };
    for (const Row& row : {Row{0, false}, Row{30, true}}) {
        SCOPED_TRACE(row.tips);
        ProfileFixture()
            .Flags(0x17)
            .Money(1000)
            .Tips(40)
            .Mood(0.8f)
            .LastDay(150, row.tips, 0.5f)
            .Apply(CurrentProfile());
        GUIStartGameLogicWindow& screen = Make();
        const double shown = OpenAndWait(screen, ScreenDayComplete) - Frame();
        EXPECT_DOUBLE_EQ(screen.GetMoneyAnimation().start, 1000.0 - 150.0 - row.tips);
        EXPECT_EQ(screen.GetQualificationAnimation().running, row.qualificationRuns);
        double moneyEnd = -1.0;
        double qualificationStart = -1.0;
        double moodStart = -1.0;
        // Each frame the first moments are recorded when the money stops, when the tips count
        // leaves its start and when the mood leaves the day's 0.5.
        eachFrame = [&] {
            const double t = Seconds() + Frame() - shown;
            if (!screen.GetMoneyAnimation().running && moneyEnd < 0.0) {
                moneyEnd = t;
            }
            const auto& tips = screen.GetQualificationAnimation();
            if (tips.running && tips.shown > tips.start + 0.001 && qualificationStart < 0.0) {
                qualificationStart = t;
            }
            if (screen.GetMoodAnimation().shown != 0.5 && moodStart < 0.0) {
                moodStart = t;
            }
            // The money text truncates the count.
            EXPECT_EQ(TextOf(screen, "/window/money/text"),
                      QuenzaEngine::UnsignedToWString(
                          static_cast<unsigned>(screen.GetMoneyAnimation().shown)) +
                          L" coins");
        };
        const int moodSounds = Played(SoundMoodGood);
        ASSERT_TRUE(RunUntil([&] { return !screen.GetMoodAnimation().running; }, 12.0));
        EXPECT_NEAR(moneyEnd, 2.5, 3.0 * Frame());
        // With tips, the qualification count starts at least half a second after the money ends,
        // and the mood waits more than 2.5 s after the money. Without tips, the mood follows the
        // money after 0.75 s.
        if (row.qualificationRuns) {
            EXPECT_GT(qualificationStart, moneyEnd + 0.5 - Frame());
            EXPECT_GT(moodStart, moneyEnd + 2.5);
        } else {
            EXPECT_LT(qualificationStart, 0.0);
            EXPECT_NEAR(moodStart, moneyEnd + 0.75, 3.0 * Frame());
        }
        EXPECT_EQ(Played(SoundMoodGood), moodSounds + 1);
        EXPECT_EQ(TextOf(screen, "/window/money/text"), L"1000 coins");
        eachFrame = nullptr;
        screen.Hide();
        // Twenty frames after Hide let the screen finish leaving before the next row shows it
        // again.
        RunFrames(20);
    }
}

// Back from the house the mood moves from the value it had when build was
// clicked (not from the last day's end) down to the profile's, with the bad
// mood's sound.
TEST_F(StartGameDisplaysTest, BackFromTheHouseTheMoodFallsFromItsValueAtTheBuildClick) {
    // The mood at the build click is 0.8, while the last day ended at 0.6. The profile's mood is
    // then lowered to 0.3 while the screen is away.
    ProfileFixture()
        .Flags(0x177)
        .HouseUpgrades({"porch"})
        .Mood(0.8f)
        .LastDay(100, 0, 0.6f)
        .Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    OpenAndWait(screen, 0);
    Click(screen, "/window/button_1");
    ASSERT_EQ(ResultsOf(&screen).back().code, ResultToHouse);
    CurrentProfile().mood = 0.3f;
    screen.Hide();
    RunFrames(20);
    // Clearing the recorded sounds makes the counts below cover only this return.
    Sounds().Clear();
    screen.Show(ScreenHouse);
    EXPECT_TRUE(screen.GetMoodAnimation().running);
    EXPECT_FLOAT_EQ(static_cast<float>(screen.GetMoodAnimation().start), 0.8f);
    EXPECT_FLOAT_EQ(static_cast<float>(screen.GetMoodAnimation().target), 0.3f);
    ASSERT_TRUE(RunUntil([&] { return !screen.GetMoodAnimation().running; }, 6.0));
    EXPECT_EQ(Played(SoundMoodBad), 1);
    EXPECT_EQ(Played(SoundMoodGood), 0);
}

// The day's takings of 100 + 30 exceed the 50 coins, and its 30 tips exceed the 20 earned. Both
// starts are clamped to 0 rather than wrapping around the unsigned values.
TEST_F(StartGameDisplaysTest, CountsStartNeverBelowZero) {
    // Cheat keys can leave less money than the day's takings.
    ProfileFixture().Flags(0x17).Money(50).Tips(20).LastDay(100, 30, 0.5f).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    screen.Show(ScreenDayComplete);
    EXPECT_DOUBLE_EQ(screen.GetMoneyAnimation().start, 0.0);
    EXPECT_DOUBLE_EQ(screen.GetQualificationAnimation().start, 0.0);
    EXPECT_EQ(TextOf(screen, "/window/money/text"), L"0 coins");
}

// The tips start at 3950 − 1600 = 2350, between 1450 and 2450, and end at 3950, the last
// threshold. The qualification count runs first and pauses at each new star.
TEST_F(StartGameDisplaysTest, ReachingTheHighestStarSwapsTheBarForTheMaximumText) {
    // Thresholds 0, 50, 150, 350, 750, 1450, 2450, 3950: from level 5 to level 7.
    ProfileFixture()
        .Flags(0x17)
        .Money(1000)
        .Tips(3950)
        .LastDay(100, 1600, 0.5f)
        .Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    OpenAndWait(screen, ScreenDayComplete);
    EXPECT_EQ(screen.GetSceneName(), "qualification_changed_7");
    EXPECT_TRUE(screen.GetQualificationAnimation().first) << "before the money";
    EXPECT_TRUE(Control(screen, "/window/experience_progress")->IsShowRequested());
    EXPECT_FALSE(Enabled(screen, "/window/star_experience_5/full"));
    int pauses = 0;
    bool wasPaused = false;
    eachFrame = [&] {
        const bool paused = screen.GetQualificationAnimation().paused;
        pauses += paused && !wasPaused ? 1 : 0;
        wasPaused = paused;
    };
    ASSERT_TRUE(RunUntil([&] { return !screen.GetQualificationAnimation().running; }, 10.0));
    EXPECT_EQ(pauses, 2) << "stars 6 and 7";
    EXPECT_EQ(Played(SoundNewQualification), 2);
    EXPECT_TRUE(Enabled(screen, "/window/star_experience_6/full"));
    EXPECT_FALSE(Control(screen, "/window/experience_progress")->IsShowRequested());
    EXPECT_TRUE(Enabled(screen, "/window/experience_max"));
    EXPECT_TRUE(Control(screen, "/window/experience_max")->IsShowRequested());
    EXPECT_TRUE(screen.GetMoneyAnimation().running) << "the money follows";

    // An opening at the highest level shows the maximum text at once.
    screen.Hide();
    RunFrames(20);
    EXPECT_FALSE(Enabled(screen, "/window/experience_progress"));
    screen.Show(0);
    EXPECT_FALSE(Enabled(screen, "/window/experience_progress"));
    EXPECT_TRUE(Enabled(screen, "/window/experience_max"));
}

// 75 tips lie 25 into the 100-tip span of level 1. The text reads 25/100, and the bar sits at 25%
// of its ten positions, which is 2.5.
TEST_F(StartGameDisplaysTest, TheQualificationBarAndText) {
    // Level 1 runs from 50 to 150 tips.
    ProfileFixture().Flags(0x17).Tips(75).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    screen.Show(0);
    EXPECT_TRUE(Enabled(screen, "/window/star_experience_0/full"));
    EXPECT_FALSE(Enabled(screen, "/window/star_experience_1/full"));
    EXPECT_EQ(TextOf(screen, "/window/experience_progress/text"), L"25/100");
    EXPECT_FLOAT_EQ(screen.GetQualificationBarAnimation()->GetPosition(), 2.5f);
}

// Each row sets a mood and house upgrades and checks the mood text, the building status text and
// the status colour's red and green.
TEST_F(StartGameDisplaysTest, MoodTextBarAndBuildingStatus) {
    struct Row {
        float mood;
        std::vector<std::string> houses;
        const wchar_t* moodText;
        const wchar_t* status;
        float red, green;
    };
    GUIStartGameLogicWindow& screen = Make();
    for (const Row& row :
         {Row{1.0f, {}, L"Mood 4", L"Status 4", 0.0f, 1.0f},
          Row{1.7f, {}, L"Mood 4", L"Status 4", 0.0f, 1.0f},
          Row{0.1f, {"porch", "garden", "roof"}, L"Mood 0", L"Status 5", 1.0f, 0.0f},
          Row{0.5f, {"porch", "garden"}, L"Mood 2", L"Status 2", 1.0f, 1.0f}}) {
        SCOPED_TRACE(row.mood);
        ProfileFixture()
            .Flags(0x37)
            .Mood(row.mood)
            .HouseUpgrades(row.houses)
            .Apply(CurrentProfile());
        screen.Show(0);
        EXPECT_TRUE(Enabled(screen, "/window/building_status"));
        EXPECT_EQ(TextOf(screen, "/window/mood_progress/text"), row.moodText);
        EXPECT_EQ(TextOf(screen, "/window/building_status"), row.status);
        const QuenzaEngine::Color colour =
            screen.GetTextControl("window_start_game/window/building_status")->GetColor();
        EXPECT_FLOAT_EQ(colour.r, row.red);
        EXPECT_FLOAT_EQ(colour.g, row.green);
        // The bar position is min(mood, 1) × 10, so the mood 1.7 shows the same full bar of 10 as
        // 1.0.
        EXPECT_FLOAT_EQ(screen.GetMoodBarAnimation()->GetPosition(),
                        std::min(row.mood, 1.0f) * 10.0f);
        screen.Hide();
        RunFrames(1);
    }
    // The same screen is shown again with Flags(0x17) instead of Flags(0x37), and the status
    // control must then stay disabled.
    ProfileFixture().Flags(0x17).Apply(CurrentProfile());
    screen.Show(0);
    EXPECT_FALSE(Enabled(screen, "/window/building_status")) << "before the house is introduced";
}

// One machine and enough money. The arrow first settles at place 1, at (191, 355) with angle 5.75.
TEST_F(StartGameDisplaysTest, TheArrowMovesOnlyOnceItHasDisappeared) {
    ProfileFixture().Flags(0x7).Machines(1).Money(1000).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    OpenAndWait(screen, 0);
    ASSERT_TRUE(RunUntil([&] { return screen.GetArrowShown() == 1; }, 2.0));
    GUITools::GUIWindowControl* arrow = screen.GetArrow();
    EXPECT_FLOAT_EQ(arrow->GetPosition().x, 191.0f);
    EXPECT_FLOAT_EQ(arrow->GetPosition().y, 355.0f);
    EXPECT_FLOAT_EQ(screen.GetArrowAngle(), 5.75f);
    RunFrames(30);
    // The arrow turns about its widget's centre.
    const QuenzaEngine::GUIWindow* widget = arrow->GetWindow();
    const auto& box = widget->model->GetBoundingVolume();
    EXPECT_NEAR(box.centre.x, widget->GetAbsolutePosition().x + widget->size.x / 2, 0.01);
    EXPECT_NEAR(box.centre.y, widget->GetAbsolutePosition().y + widget->size.y / 2, 0.01);
    // The scene's end asks for position 4 (the girl wants an upgrade): the
    // arrow first fades out at 1, then comes in at 4.
    double hideStart = -1.0;
    double moved = -1.0;
    eachFrame = [&] {
        if (screen.GetArrowWanted() == 4 && !arrow->IsShowRequested() && hideStart < 0.0) {
            hideStart = Seconds();
        }
        if (screen.GetArrowShown() == 4 && moved < 0.0) {
            moved = Seconds();
        }
    };
    // Space is pressed and released on alternate frames to advance the scene, with at most 900
    // presses, until the arrow reports place 4.
    for (int i = 0; i < 900 && screen.GetArrowShown() != 4; ++i) {
        FrameDriver::Press(DIK_SPACE);
        RunFrames(1);
        FrameDriver::Release(DIK_SPACE);
        RunFrames(1);
    }
    ASSERT_GE(hideStart, 0.0);
    // The arrow must not come in at its new place until at least one panel fade has passed since
    // it began to hide, less one frame of tolerance.
    EXPECT_GE(moved - hideStart, kPanelFadeSeconds - Frame());
    EXPECT_TRUE(arrow->IsShowRequested());
    EXPECT_FLOAT_EQ(arrow->GetPosition().x, 558.0f);
    EXPECT_FLOAT_EQ(screen.GetArrowAngle(), 9.95f);
}

// The test forces the widget to 48 by 32. At angle 0 the model's world box must match the widget's
// rectangle within 0.001.
TEST_F(StartGameDisplaysTest, AtAngleZeroTheArrowCoversItsWidget) {
    ProfileFixture().Flags(0x17).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    OpenAndWait(screen, 0);
    EXPECT_EQ(screen.GetArrowAngle(), 0.0f);
    QuenzaEngine::GUIWindow* widget = screen.GetArrow()->GetWindow();
    // The hidden arrow keeps the size the test gives its widget.
    widget->size = QuenzaEngine::Vector2(48.0f, 32.0f);
    RunFrames(1);
    const auto& box = widget->model->GetBoundingVolume();
    const QuenzaEngine::Vector2 at = widget->GetAbsolutePosition();
    EXPECT_NEAR(box.worldMinimum.x, at.x, 0.001);
    EXPECT_NEAR(box.worldMinimum.y, at.y, 0.001);
    EXPECT_NEAR(box.worldMaximum.x, at.x + 48.0f, 0.001);
    EXPECT_NEAR(box.worldMaximum.y, at.y + 32.0f, 0.001);
}

// Adds the console-controlled cheat keys to the start-of-day fixture.
class StartGameCheatTest : public StartGameDisplaysTest {
protected:
    // A console is created only if none exists yet. Its enabled flag is what these tests switch to
    // turn cheat mode on and off.
    void EnableCheats(bool enabled) {
        if (QuenzaEngine::Console::GetInstance() == nullptr) {
            driver->GetEngine().CreateConsole("console", QuenzaEngine::ShaderDescriptor(), -1, L'_',
                                              L'>', L'*', "GRAVE", 0.8f, 0.5f, 4.0f);
        }
        QuenzaEngine::Console::GetInstance()->SetEnabled(enabled);
    }
    // Left Shift is held down across the key's press and release. Each step runs one frame, so the
    // key is read with Shift still down.
    void Key(BYTE key, bool shift) {
        if (shift) {
            FrameDriver::Press(DIK_LSHIFT);
        }
        FrameDriver::Press(key);
        RunFrames(1);
        FrameDriver::Release(key);
        if (shift) {
            FrameDriver::Release(DIK_LSHIFT);
        }
        RunFrames(1);
    }
    // Loads the current profile again from its file in the profiles folder, so the checks see what
    // was saved and not the profile in memory.
    Profile Saved() { return Profile(CurrentProfile().fileName, Profiles().GetFolder()); }
};

// With cheats off, F1 and F6 leave the saved money and mood as they were.
TEST_F(StartGameCheatTest, FunctionKeysChangeAndSaveOnlyInCheatMode) {
    ProfileFixture().Flags(0x17).Money(1005).Tips(145).Mood(0.5f).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    OpenAndWait(screen, 0);
    EnableCheats(false);
    Key(DIK_F1, false);
    Key(DIK_F6, false);
    EXPECT_EQ(Saved().money, 1005u);
    EXPECT_FLOAT_EQ(Saved().mood, 0.5f);
    EnableCheats(true);
    struct Row {
        BYTE key;
        bool shift;
        std::uint32_t money, tips;
        float mood;
    };
    // The rows build on one another. F1 and Shift+F1 add and take 1000 coins: 1005 → 2005 → 1005 →
    // 5, and a further Shift+F1 at 5 does nothing. F2 and F3 move the money by 100 and 10, F4 and
    // F5 move the tips by 100 and 10, and F6 and Shift+F6 set the mood to 1 and 0.
    for (const Row& row : {Row{DIK_F1, false, 2005, 145, 0.5f}, Row{DIK_F1, true, 1005, 145, 0.5f},
                           Row{DIK_F1, true, 5, 145, 0.5f}, Row{DIK_F1, true, 5, 145, 0.5f},
                           Row{DIK_F2, false, 105, 145, 0.5f}, Row{DIK_F2, true, 5, 145, 0.5f},
                           Row{DIK_F3, false, 15, 145, 0.5f}, Row{DIK_F3, true, 5, 145, 0.5f},
                           Row{DIK_F4, true, 5, 45, 0.5f}, Row{DIK_F4, true, 5, 45, 0.5f},
                           Row{DIK_F4, false, 5, 145, 0.5f}, Row{DIK_F5, true, 5, 135, 0.5f},
                           Row{DIK_F5, false, 5, 145, 0.5f}, Row{DIK_F5, false, 5, 155, 0.5f},
                           Row{DIK_F6, false, 5, 155, 1.0f}, Row{DIK_F6, true, 5, 155, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << int(row.key) << " " << row.shift);
        Key(row.key, row.shift);
        const Profile saved = Saved();
        EXPECT_EQ(saved.money, row.money);
        EXPECT_EQ(saved.tipsTotal, row.tips);
        EXPECT_FLOAT_EQ(saved.mood, row.mood);
    }
    EXPECT_EQ(TextOf(screen, "/window/money/text"), L"5 coins") << "shown at once";
    EXPECT_EQ(TextOf(screen, "/window/mood_progress/text"), L"Mood 0");
    EXPECT_TRUE(Enabled(screen, "/window/star_experience_1/full")) << "155 tips reach level 2";
    EXPECT_FALSE(Enabled(screen, "/window/star_experience_2/full"));
}

// With left Shift a key takes its step away when exactly one step is left,
// and nothing when less is left.
TEST_F(StartGameCheatTest, TakingAwayReachesZeroFromExactlyOneStep) {
    ProfileFixture().Flags(0x17).Money(0).Tips(0).Mood(0.5f).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    OpenAndWait(screen, 0);
    EnableCheats(true);
    struct Row {
        BYTE key;
        std::uint32_t money, tips;
        std::uint32_t moneyAfter, tipsAfter;
    };
    // Each row sets the money and tips directly before the key. With Shift, exactly one step left
    // reaches 0, for example F1 at 1000 gives 0, while 999 stays 999.
    for (const Row& row :
         {Row{DIK_F1, 1000, 0, 0, 0}, Row{DIK_F1, 999, 0, 999, 0}, Row{DIK_F2, 100, 0, 0, 0},
          Row{DIK_F2, 99, 0, 99, 0}, Row{DIK_F3, 10, 0, 0, 0}, Row{DIK_F3, 9, 0, 9, 0},
          Row{DIK_F4, 0, 100, 0, 0}, Row{DIK_F4, 0, 99, 0, 99}, Row{DIK_F5, 0, 10, 0, 0},
          Row{DIK_F5, 0, 9, 0, 9}}) {
        SCOPED_TRACE(testing::Message()
                     << int(row.key) << " from " << row.money << "/" << row.tips);
        CurrentProfile().money = row.money;
        CurrentProfile().tipsTotal = row.tips;
        Key(row.key, true);
        const Profile saved = Saved();
        EXPECT_EQ(saved.money, row.moneyAfter);
        EXPECT_EQ(saved.tipsTotal, row.tipsAfter);
    }
}

}  // namespace
}  // namespace Mirabon::Testing
