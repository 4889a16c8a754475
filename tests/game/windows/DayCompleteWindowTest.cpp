// The day's results: the rating of each grade, the served count's colour,
// the figures counting up one after the other to the till's sound, and the
// button that ends the count at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIButton.h"
#include "game/windows/GUIDayCompleteWindow.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUIWindowControl.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/game/support/HouseBench.h"

namespace Mirabon::Testing {
namespace {

using GameFramework::AudioRequest;
using QuenzaEngine::Color;

// Expected text colours, compared channel by channel through ExpectColour.
const Color kGreen(0.11372549f, 0.7882353f, 0.12941177f, 1.0f);
const Color kOrange(1.2233009f, 0.80784315f, 0.0f, 1.0f);
const Color kRed(0.9137255f, 0.0f, 0.0f, 1.0f);

// Checking each channel separately makes a failure name the channel that differs.
void ExpectColour(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

class DayCompleteWindowTest : public HouseBench {
protected:
    // The bench takes ownership through Add and returns the window, built on the bench's audio,
    // profiles, data, tools, menus and parent.
    GUIDayCompleteWindow& Make() {
        return Add(std::make_unique<GUIDayCompleteWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                          &Menus(), Parent()));
    }
    // The screen reads these results of the current profile when it is shown, so tests set them
    // before calling Show.
    DayResults& Results() { return CurrentProfile().dayResults; }
    float SmileFrame(const GUIDayCompleteWindow& screen) {
        // The smile's face is the position of control 0 of the smile window's shader user; each
        // grade moves it on by 16.
        return screen.GetSmile()->GetWindow()->GetShaderUser()->GetControl(0).GetPosition();
    }
};

TEST_F(DayCompleteWindowTest, EachGradeHasItsFaceTextAndColourAndOthersChangeNothing) {
    GUIDayCompleteWindow& screen = Make();
    struct Case {
        unsigned grade;
        float frame;
        const char* key;
        Color colour;
    };
    // Grade n gives frame 16·n. Grade 7 lies past the table and keeps grade 3's frame, key and
    // colour.
    const std::vector<Case> cases = {{0, 0.0f, "day_complete/service_0", kGreen},
                                     {1, 16.0f, "day_complete/service_1", kOrange},
                                     {2, 32.0f, "day_complete/service_2", kRed},
                                     {3, 48.0f, "day_complete/service_3", kRed},
                                     // Outside the table: grade 3's look stays.
                                     {7, 48.0f, "day_complete/service_3", kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        Results().averageGrade = c.grade;
        // Each Show reads the results again, so one screen serves every case.
        screen.Show(GameFramework::ScreenStartGameLogic);
        EXPECT_EQ(SmileFrame(screen), c.frame);
        EXPECT_EQ(screen.GetServiceText()->GetSourceText(), c.key);
        ExpectColour(screen.GetServiceText()->GetColor(), c.colour);
    }
}

TEST_F(DayCompleteWindowTest, TheServedCountIsColouredByItsShare) {
    GUIDayCompleteWindow& screen = Make();
    struct Case {
        unsigned served;
        unsigned total;
        Color colour;
    };
    // A day without customers reads red and divides nothing.
    const std::vector<Case> cases = {
        {4, 4, kGreen}, {2, 3, kOrange}, {3, 5, kRed}, {1, 4, kRed}, {0, 0, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.served) + "/" + std::to_string(c.total));
        Results().servedCustomers = c.served;
        Results().customerCount = c.total;
        screen.Show(GameFramework::ScreenStartGameLogic);
        ExpectColour(screen.GetCustomersServedText()->GetColor(), c.colour);
        EXPECT_EQ(FirstLine(*screen.GetCustomersServedText()),
                  L"Served " + std::to_wstring(c.served) + L" of " + std::to_wstring(c.total));
    }
}

class DayCompleteCountTest : public DayCompleteWindowTest {
protected:
    DayCompleteCountTest() {
        // With loopback sound, every play and stop request is recorded in Sounds(), which TimesOf
        // reads.
        driverOptions.sound = QuenzaEngine::TestSupport::FrameDriverOptions::Sound::Loopback;
    }
    void SetUp() override {
        DayCompleteWindowTest::SetUp();
        using namespace QuenzaEngine::SoundTesting;
        // The till sound is 4000 mono 16-bit samples at 22050 Hz, about 0.18 s long.
        Folder().WriteData("till.wav",
                           PcmWav(1, 16, 22050, Samples16(std::vector<int>(4000, 900))));
        Audio()->AddSound(SoundChargeMoney, "till.wav", true, 1, true);
        // These give the figures Sales 500, Tips 37 and Total 537, and the title "Day 3".
        Results().sales = 500;
        Results().tips = 37;
        Results().customerCount = 5;
        Results().servedCustomers = 5;
        CurrentProfile().daysCompleted = 3;
    }
    std::vector<std::wstring> Figures(GUIDayCompleteWindow& screen) {
        return {FirstLine(*screen.GetFoodSalesText()), FirstLine(*screen.GetTipsText()),
                FirstLine(*screen.GetTotalSalesText())};
    }
    // The screen's timer at each till request of the kind.
    std::vector<float> TimesOf(AudioRequest::Kind kind, const std::vector<float>& frameTimers,
                               const std::vector<std::size_t>& requestCounts) {
        // requestCounts[f] is the entry count after frame f. The entries between the previous
        // count and it are given frame f's timer. For example, counts {0, 2, 3} place entries 0
        // and 1 in frame 1 and entry 2 in frame 2.
        std::vector<float> times;
        std::size_t seen = 0;
        const auto& entries = Sounds().entries;
        for (std::size_t frame = 0; frame < requestCounts.size(); ++frame) {
            for (; seen < requestCounts[frame]; ++seen) {
                const AudioRequest& request = entries[seen].request;
                if (request.kind == kind && request.id == SoundChargeMoney) {
                    times.push_back(frameTimers[frame]);
                }
            }
        }
        return times;
    }
};

TEST_F(DayCompleteCountTest, FiguresCountUpInTurnToTheTillWithinTheirSeconds) {
    GUIDayCompleteWindow& screen = Make();
    // Clearing first keeps only the requests made from Show onward.
    Sounds().Clear();
    screen.Show(GameFramework::ScreenStartGameLogic);
    EXPECT_EQ(Figures(screen), (std::vector<std::wstring>{L"Sales 0", L"Tips 0", L"Total 0"}));
    EXPECT_EQ(FirstLine(*screen.GetTitle()), L"Day 3");
    std::vector<float> timers;
    std::vector<std::size_t> requests;
    // Both vectors grow by one per frame, so index f pairs the timer with the request count for
    // that frame.
    eachFrame = [&] {
        timers.push_back(screen.GetTimer());
        requests.push_back(Sounds().entries.size());
    };
    // The sales count from 0.85 s over one second, so at 1.35 s they are half way, at about 250.
    // The 1e-4 allows for float error in the timer.
    ASSERT_TRUE(RunUntil([&] { return screen.GetTimer() >= 1.35f - 1e-4f; }, 3.0));
    const std::vector<std::wstring> early = Figures(screen);
    // substr(6) drops "Sales " (or "Total ") and leaves the number.
    EXPECT_NEAR(std::stoi(early[0].substr(6)), 250, 1) << "half the sales after half a second";
    EXPECT_EQ(early[1], L"Tips 0");
    EXPECT_EQ(early[2], L"Total 0");
    // The total counts from 3.35 s, after the tips: half way through its second.
    ASSERT_TRUE(RunUntil([&] { return screen.GetTimer() >= 3.85f - 1e-4f; }, 3.0));
    const std::vector<std::wstring> middle = Figures(screen);
    EXPECT_EQ(middle[1], L"Tips 37");
    // By then the total has counted for (timer − 3.35) s at 537 per second.
    EXPECT_NEAR(std::stoi(middle[2].substr(6)), (screen.GetTimer() - 3.35f) * 537.0f, 1.5f);
    ASSERT_TRUE(RunUntil([&] { return screen.GetTimer() >= 4.35f; }, 4.0));
    EXPECT_EQ(Figures(screen), (std::vector<std::wstring>{L"Sales 500", L"Tips 37", L"Total 537"}));
    // An extra second lets the stop request after the last count be recorded.
    RunSeconds(1.0);

    // The till starts inside each counting second and stops after it.
    const std::vector<float> plays = TimesOf(AudioRequest::Kind::PlaySound, timers, requests);
    const std::vector<float> stops = TimesOf(AudioRequest::Kind::StopSound, timers, requests);
    ASSERT_EQ(plays.size(), 3u);
    ASSERT_EQ(stops.size(), 3u);
    // Sales count from 0.85 to 1.85, tips from 2.1 to 3.1 and the total from 3.35 to 4.35, with a
    // 0.25 s gap between counts.
    const float starts[3] = {0.85f, 2.1f, 3.35f};
    const float frame = static_cast<float>(driverOptions.frameSeconds);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(plays[i], starts[i]);
        // Each request is seen within one frame of its moment, with 2 ms of slack for float
        // timers.
        EXPECT_LE(plays[i], starts[i] + frame + 2e-3f);
        EXPECT_GE(stops[i], starts[i] + 1.0f);
        EXPECT_LE(stops[i], starts[i] + 1.0f + frame + 2e-3f);
    }
}

TEST_F(DayCompleteCountTest, TheButtonShowsTheFinalFiguresAtOnceAndStopsTheTill) {
    GUIDayCompleteWindow& screen = Make();
    screen.Show(GameFramework::ScreenStartGameLogic);
    ASSERT_TRUE(RunUntil([&] { return screen.GetTimer() > 1.0f; }, 3.0));
    // A status of 0 means the till is playing, so the click below lands mid-count.
    ASSERT_EQ(Audio()->GetSoundStatus(SoundChargeMoney), 0) << "the till plays";
    std::vector<std::wstring> whenPosted;
    eachFrame = [&] {
        // This captures the figures in the first frame that has a result code, to show they were
        // final when the result was posted.
        if (screen.GetResultCode() != 0 && whenPosted.empty()) {
            whenPosted = Figures(screen);
        }
    };
    ClickWidget(*screen.GetCloseButton());
    ASSERT_EQ(ResultsOf(&screen).size(), 1u);
    // The close button posts exactly one result, with code 13.
    EXPECT_EQ(ResultsOf(&screen).front().code, 13);
    EXPECT_EQ(whenPosted, (std::vector<std::wstring>{L"Sales 500", L"Tips 37", L"Total 537"}));
    RunFrames(2);
    // Two frames after the click the till is no longer playing.
    EXPECT_NE(Audio()->GetSoundStatus(SoundChargeMoney), 0);
}

class DayCompleteWithoutControlsTest : public DayCompleteWindowTest {
protected:
    DayCompleteWithoutControlsTest() {
        // Each of these four names is dropped from the written description, so the screen has to
        // cope without them.
        houseOptions.missingControls = {
            "window_day_complete/window/smile", "window_day_complete/window/service",
            "window_day_complete/window/customers_served", "window_day_complete/window/tips"};
    }
};

TEST_F(DayCompleteWithoutControlsTest, MissingControlsAreLoggedAndSkipped) {
    Results().sales = 80;
    Results().averageGrade = 1;
    GUIDayCompleteWindow& screen = Make();
    // The missing controls are reported when the screen is built, before any Show.
    EXPECT_TRUE(LoggedError(
        "(GUIWindowBase::GetWindowControl): Unknown \"window_day_complete/window/smile\" control"));
    EXPECT_TRUE(LoggedError(
        "(GUIWindowBase::GetTextControl): Unknown \"window_day_complete/window/tips\" control"));
    screen.Show(GameFramework::ScreenStartGameLogic);
    RunSeconds(5.0);
    // With tips at 0 and no tips control, the sales and total still count to their final 80.
    EXPECT_EQ(FirstLine(*screen.GetFoodSalesText()), L"Sales 80");
    EXPECT_EQ(FirstLine(*screen.GetTotalSalesText()), L"Total 80");
}

}  // namespace
}  // namespace Mirabon::Testing
