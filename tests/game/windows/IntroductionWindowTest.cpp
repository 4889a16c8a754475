/*
 * Tests the introduction comic screen in simulated frames of 0.05 s. The cases cover the page
 * before Start, the whole run of steps under repeated keys and its timing, keys that come too
 * early or stay held, controls missing from the data, and where Russian balloon lines break on
 * sample data. The fixture's Make adds the screen to the bench and hooks every frame to record
 * each step change with its time. Key presses space on one frame and releases it on the next, so
 * every call is a fresh press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/gui/GUIWindow.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUIControl.h"
#include "guitools/GUITextControl.h"
#include "platform/DirectInput.h"
#include "tests/game/support/ScreenBench.h"
#include "tests/sampledata/Words.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::TestSupport::FrameDriver;

class IntroductionWindowTest : public ScreenBench {
protected:
    // Set in the constructor, before the bench's SetUp runs, so every frame advances the clock by
    // 0.05 s.
    IntroductionWindowTest() { driverOptions.frameSeconds = 0.05; }

    GUIIntroductionWindow& Make() {
        GUIIntroductionWindow& comic = Add(std::make_unique<GUIIntroductionWindow>(
            Audio(), &Profiles(), &Data(), &Tools(), nullptr));
        // A step is recorded only when it differs from the last one, and its time is taken as one
        // frame past the clock read in the hook.
        eachFrame = [this, &comic] {
            if (steps.empty() || steps.back() != comic.GetStep()) {
                steps.push_back(comic.GetStep());
                stepTimes.push_back(Seconds() + driverOptions.frameSeconds);
            }
        };
        return comic;
    }
    // A key down on one frame and up on the next.
    void Key() {
        FrameDriver::Press(DIK_SPACE);
        RunFrames(1);
        FrameDriver::Release(DIK_SPACE);
        RunFrames(1);
    }
    // Keys until the step is reached (at most the seconds); true when it was.
    bool KeysUntilStep(GUIIntroductionWindow& comic, int step, double seconds) {
        const double end = Seconds() + seconds;
        // Stops as soon as the step is reached or the time runs out; each round of the loop takes
        // two frames.
        while (Seconds() < end && comic.GetStep() != step) {
            Key();
        }
        return comic.GetStep() == step;
    }
    bool Visible(GUIIntroductionWindow& comic, const std::string& leaf) {
        // The visibility of the comic control named window_introduction/comics_ followed by the
        // leaf.
        return comic.GetControl("window_introduction/comics_" + leaf)->GetWindow()->visible;
    }

    std::vector<int> steps;
    std::vector<double> stepTimes;
};

TEST_F(IntroductionWindowTest, BeforeStartThePageShowsOnlyItsBackground) {
    GUIIntroductionWindow& comic = Make();
    comic.Show(GameFramework::ScreenLogos);
    EXPECT_EQ(comic.GetOpenerId(), 2);
    RunSeconds(3.0);
    // Without Start the comic stays at step 0 for the whole 3 s.
    EXPECT_EQ(comic.GetStep(), 0);
    EXPECT_TRUE(Visible(comic, "background_0"));
    for (const char* leaf : {"paper", "photo", "background_1", "frame_0_0_anim_0", "mouse"}) {
        EXPECT_FALSE(Visible(comic, leaf)) << leaf;
    }
    EXPECT_TRUE(comic.IsShown());
}

TEST_F(IntroductionWindowTest, WithKeysAsSoonAsTheyCountTheComicEndsAfterAbout62Seconds) {
    GUIIntroductionWindow& comic = Make();
    comic.Show(GameFramework::ScreenLogos);
    RunFrames(2);
    // Start comes only after the screen has been shown for two frames.
    comic.Start();
    const double started = Seconds();
    for (int i = 0; i < 1000 && ResultsOf(&comic).empty(); ++i) {
        Key();
    }
    ASSERT_FALSE(ResultsOf(&comic).empty());
    // Step 1 lasts within the first frame.
    const std::vector<int> expected = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                       16, 17, 18, 20, 21, 22, 19, 23, 24, 25, 26, 27, 28, 29, 0};
    // Step 19 comes after 22 rather than after 18, so the order is the comic's own and not
    // numeric.
    EXPECT_EQ(steps, expected);
    // With 0.05 s frames, the upper bound below works out to 62.3 + 2 × 31 × 0.05 = 65.4 s.
    const double took = ResultsOf(&comic).front().seconds - started;
    const double frame = driverOptions.frameSeconds;
    EXPECT_GE(took, 62.3);
    // A frame per step change, and a key waits for at most one frame more.
    EXPECT_LE(took, 62.3 + 2.0 * 31.0 * frame);
    EXPECT_EQ(ResultsOf(&comic).front().code, 1);
    const std::vector<int> played = Sounds().PlayedSounds();
    const int balloons = static_cast<int>(std::count(played.begin(), played.end(), SoundBalloon));
    // Eight balloon sounds in the whole run, the same count as the distinct balloons in the
    // Russian test.
    EXPECT_EQ(balloons, 8);
    // Two seconds later the step is back at 0, and still only one result has been posted.
    RunSeconds(2.0);
    EXPECT_EQ(comic.GetStep(), 0);
    EXPECT_EQ(ResultsOf(&comic).size(), 1u) << "posted once";
}

TEST_F(IntroductionWindowTest, EarlyAndHeldKeysDoNothing) {
    GUIIntroductionWindow& comic = Make();
    comic.Show(GameFramework::ScreenLogos);
    comic.Start();
    ASSERT_TRUE(RunUntil([&] { return comic.GetStep() == 7; }, 20.0));
    // The press-a-button page: a key in its first 1.5 s is ignored.
    RunSeconds(1.0);
    Key();
    RunSeconds(2.0);
    // The key pressed 1.0 s into the page did nothing, even 2 s later.
    EXPECT_EQ(comic.GetStep(), 7);
    Key();
    // A key pressed after the first 1.5 s moves on to step 8 within 1.2 s.
    EXPECT_TRUE(RunUntil([&] { return comic.GetStep() == 8; }, 1.2));

    ASSERT_TRUE(RunUntil([&] { return comic.GetStep() == 12; }, 20.0));
    EXPECT_TRUE(Visible(comic, "balloon_160"));
    // A key in the balloon's first 0.5 s is ignored.
    Key();
    RunSeconds(1.0);
    EXPECT_EQ(comic.GetStep(), 12);
    // After the ignored key the balloon is still asked to be shown.
    EXPECT_TRUE(comic.GetControl("window_introduction/comics_balloon_160")->IsShowRequested());
    // A held key counts once: the next balloon waits for a new press.
    FrameDriver::Press(DIK_SPACE);
    // The key is pressed once and then held down through steps 13 and 14.
    ASSERT_TRUE(RunUntil([&] { return comic.GetStep() == 14; }, 3.0));
    RunSeconds(3.0);
    FrameDriver::Release(DIK_SPACE);
    // Three more seconds of holding leave the comic at step 14.
    EXPECT_EQ(comic.GetStep(), 14);
    // Only fresh presses move the comic on to step 15.
    EXPECT_TRUE(KeysUntilStep(comic, 15, 2.0));
}

class IntroductionWithoutControlsTest : public IntroductionWindowTest {
protected:
    IntroductionWithoutControlsTest() {
        // These controls are absent from the loaded data; setting them in the constructor puts
        // them in place before SetUp.
        storyOptions.missingControls = {"window_introduction/comics_mouse",
                                        "window_introduction/comics_frame_2_1_anim_1",
                                        "window_introduction/comics_balloon_300"};
    }
};

TEST_F(IntroductionWithoutControlsTest, MissingControlsAreLoggedAndSkipped) {
    GUIIntroductionWindow& comic = Make();
    comic.Show(GameFramework::ScreenLogos);
    comic.Start();
    for (int i = 0; i < 1000 && ResultsOf(&comic).empty(); ++i) {
        Key();
    }
    ASSERT_FALSE(ResultsOf(&comic).empty());
    // Each missing control logs its own error, and the comic still runs on to its result.
    for (const char* missing :
         {"(GUIWindowBase::GetWindowControl): Unknown \"window_introduction/comics_mouse\" control",
          "(GUIWindowBase::GetControl): Unknown "
          "\"window_introduction/comics_frame_2_1_anim_1\" control",
          "(GUIWindowBase::GetControl): Unknown \"window_introduction/comics_balloon_300\" "
          "control"}) {
        EXPECT_TRUE(LoggedError(missing)) << missing;
    }
}

// The comic on the sample data in Russian: each balloon's text, laid out in
// the box the comic gives that balloon, keeps every word of one or two
// letters off a line's end.
class RussianComicTest : public IntroductionWindowTest {
protected:
    RussianComicTest() {
        sampleData = true;
        language = "ru";
        moreResources = {"data\\ui\\resources_introduction_comics.xml"};
    }
};

TEST_F(RussianComicTest, NoBalloonLineEndsWithAShortWord) {
    GUIIntroductionWindow& comic = Make();
    comic.Show(GameFramework::ScreenLogos);
    RunFrames(2);
    comic.Start();
    GUITools::GUITextControl* text =
        comic.GetTextControl("window_introduction/comics_balloon_text");
    ASSERT_NE(text, nullptr);
    std::set<std::wstring> balloons;
    // Each distinct balloon text is checked once, whichever frame it first appears in.
    for (int i = 0; i < 1000 && ResultsOf(&comic).empty(); ++i) {
        Key();
        // Skips frames where the text is hidden, or where its text has already been checked.
        if (!text->IsShown() || !balloons.insert(text->GetDisplayText()).second) {
            continue;
        }
        // The layout is refreshed so that the lines read below match the text shown now.
        text->RefreshLayout();
        for (const std::wstring& line : text->GetLines()) {
            EXPECT_FALSE(SampleData::TestSupport::EndsWithAShortWord(line))
                << "\"" << SampleData::TestSupport::Utf8(line) << "\" at step " << comic.GetStep();
        }
    }
    // The comic shows exactly eight distinct balloon texts.
    EXPECT_EQ(balloons.size(), 8u);
}

}  // namespace
}  // namespace Mirabon::Testing
