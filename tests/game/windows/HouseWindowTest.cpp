// The house building screen: the visits' dialogues, the offer list, a
// purchase with exactly the money (and one without enough), the mood after
// a purchase, the screen when everything is built, the celebration after
// the last part, the prompt and the fade-out after Hide. The plate under
// the printed prompt shows only while a prompt asks for a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/FileTestSupport.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUIButton.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameSoundIds.h"
#include "game/windows/HouseBackground.h"
#include "game/windows/PromptPlate.h"
#include "guitools/GUIBackgroundLayer.h"
#include "platform/DirectInput.h"
#include "tests/game/support/HouseBench.h"
#include "tests/game/support/WatchedProfile.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::TestSupport::FrameDriver;

// Fixture for the house screen. Make adds a screen to the bench and hooks every frame to record
// step changes into steps and the screen widget's first text line into printed. The helpers below
// press keys and click balloon lines in simulated time.
class HouseWindowTest : public HouseBench {
protected:
    // The bench is torn down before the cursor is released, so the pointer given to each screen
    // made here still points at a live cursor during the bench's teardown.
    void TearDown() override {
        HouseBench::TearDown();
        cursor.reset();
    }
    GUIHouseWindow& Make() {
        // One cursor for every screen a test makes: the earlier screens keep updating.
        if (!cursor) {
            cursor = std::make_unique<GUIGameCursor>();
        }
        // Add takes the new screen and hands back a reference. The screen gets the shared cursor's
        // raw pointer, not ownership of the cursor.
        GUIHouseWindow& house = Add(std::make_unique<GUIHouseWindow>(
            Audio(), &Profiles(), &Data(), &Tools(), &Menus(), Parent(), cursor.get(), nullptr));
        // Each call replaces the hook, so only the latest screen's steps and prompt are recorded.
        // A step is appended only when it differs from the last one, giving runs such as 0, 1, 2,
        // 3, 4, 9 rather than one entry per frame.
        eachFrame = [this, &house] {
            if (steps.empty() || steps.back() != house.GetStep()) {
                steps.push_back(house.GetStep());
            }
            // Empty when the screen widget holds no text line, so an empty printed means no prompt
            // was printed that frame.
            printed = house.GetScreenWidget()->textLineCount > 0
                          ? house.GetScreenWidget()->textLines[0]->text
                          : std::wstring();
        };
        return house;
    }

    // A later visit with money for the last part and every other part built.
    GUIHouseWindow& ShowLaterVisitBeforeTheLastPart() {
        // The in-memory profile is changed before Make, so the screen reads these values when it
        // is shown.
        Profile& profile = CurrentProfile();
        profile.progressFlags = GUIHouseWindow::kVisitedBit;
        profile.money = 500;
        // With these four parts bought, the tower is the only part left, so the offer list holds
        // it alone.
        profile.boughtUpgrades = {"porch", "roof", "pool", "garden"};
        GUIHouseWindow& house = Make();
        house.Show(GameFramework::ScreenStartGameLogic);
        return house;
    }
    // A key every other frame until the predicate holds (at most the seconds).
    bool PressUntil(const std::function<bool()>& done, double seconds = 20.0) {
        const double end = Seconds() + seconds;
        // Press and release fall on separate frames, so every round is a new key-down. Each round
        // takes two frames, and the loop stops as soon as the predicate holds or the simulated
        // time runs out.
        while (!done() && Seconds() < end) {
            FrameDriver::Press(DIK_SPACE);
            RunFrames(1);
            FrameDriver::Release(DIK_SPACE);
            RunFrames(1);
        }
        // Checked once more after the loop, so a predicate that became true in the very last round
        // still reports success.
        return done();
    }
    // Clicks the balloon's line once the balloon has fully appeared.
    void ClickLine(GUITextBalloonWindow& balloon, std::size_t line) {
        // Waits up to 3 s for the balloon to be fully shown. A failing assertion here ends only
        // this helper, not the calling test.
        ASSERT_TRUE(RunUntil([&] { return balloon.GetAlpha() >= 0.999f; }, 3.0));
        ASSERT_LT(line, balloon.GetAnswerButtons().size());
        // Line indices follow the order of the answer buttons: 0 is the first answer, and on an
        // offer list 1 is the first offer.
        ClickWidget(*balloon.GetAnswerButtons()[line]);
    }
    // From a later visit's greeting to the offer list.
    void ToOffers(GUIHouseWindow& house) {
        ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 7; }));
        ClickLine(*house.GetGirlBalloon(), 0);
        ASSERT_TRUE(RunUntil([&] { return house.GetStep() == 9; }, 3.0));
    }
    // Reloads the profile from the save folder by its file name, so checks see what was written to
    // disk rather than the in-memory profile.
    Profile Saved() { return Profile(CurrentProfile().fileName, driver->GetFolder().Path("save")); }
    // The raw bytes of a saved profile, so two profile files can be compared exactly.
    QuenzaEngine::TestSupport::Bytes ProfileBytes(const std::string& fileName) {
        return QuenzaEngine::TestSupport::ReadNative(
            driver->GetFolder().Native("save/profiles/" + fileName));
    }
    std::vector<float> LinePositions(const GUITextBalloonWindow& balloon) {
        std::vector<float> ys;
        for (const GUITools::GUITextControl* line : balloon.GetLines()) {
            ys.push_back(line->GetPosition().y);
        }
        return ys;
    }
    // Counts every play of the sound since the bench started, not only the plays since the last
    // call.
    int Played(int id) {
        const std::vector<int> ids = Sounds().PlayedSounds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }

    // Kept across all the screens a test makes, and released only in TearDown.
    std::unique_ptr<GUIGameCursor> cursor;
    // The distinct consecutive steps the hook has seen.
    std::vector<int> steps;
    // The screen widget's first line as of the last frame.
    std::wstring printed;
};

TEST_F(HouseWindowTest, AFirstVisitIntroducesBothAndGoesStraightToTheOffers) {
    CurrentProfile().money = 1000;
    GUIHouseWindow& house = Make();
    house.Show(GameFramework::ScreenStartGameLogic);
    // The visited bit is already on disk right after Show, before any key is pressed.
    EXPECT_EQ(Saved().progressFlags & GUIHouseWindow::kVisitedBit, GUIHouseWindow::kVisitedBit);
    ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 9; }));
    // A first visit runs steps 0 to 4, skips 5 to 8 and lands on the list at step 9.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 9}));
    // At most three offers, in file order: the garden and the tower wait for
    // the porch and the roof.
    std::vector<std::string> offered;
    for (const HouseUpgradeInfo* offer : house.GetOffers()) {
        offered.push_back(offer->name);
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"porch", "roof", "pool"}));
    const GUITextBalloonWindow& list = *house.GetGirlBalloon();
    EXPECT_EQ(&list, &house.GetBalloon(BalloonRightVeryBig));
    // Five lines: the money header at 78, the three offers, and a last line at 2, which is the
    // line a first visit clicks to take nothing.
    EXPECT_EQ(LinePositions(list), (std::vector<float>{78, 59, 40, 21, 2}));
    EXPECT_EQ(list.GetLines()[0]->GetDisplayText(), L"I have 1000");
    EXPECT_EQ(list.GetLines()[2]->GetDisplayText(), L"A roof for 200");
    // The worker's balloon stays partnered with the list.
    EXPECT_EQ(house.GetWorkerBalloon()->partner, &list);
}

// On a later visit the girl greets together with the worker: her balloon
// is partnered with his, prints no hint of its own and closes with his.
TEST_F(HouseWindowTest, ALaterVisitPairsTheGirlsGreetingWithTheWorkers) {
    CurrentProfile().progressFlags = GUIHouseWindow::kVisitedBit;
    GUIHouseWindow& house = Make();
    house.Show(GameFramework::ScreenStartGameLogic);
    GUITextBalloonWindow* worker = house.GetWorkerBalloon();
    GUITextBalloonWindow* girl = house.GetGirlBalloon();
    ASSERT_NE(worker, nullptr);
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl, &house.GetBalloon(BalloonRightSmall));
    EXPECT_EQ(girl->partner, worker);
    // The frames in which each balloon printed its hint.
    int girlHints = 0;
    int workerHints = 0;
    // The original recorder is copied so the wrapping hook still tracks steps and printed before
    // it counts hints.
    const auto record = eachFrame;
    eachFrame = [&] {
        record();
        girlHints += girl->GetHintWindow()->textLineCount > 0 ? 1 : 0;
        // These count frames, not hints: each frame in which a balloon's hint window holds a line
        // adds one.
        workerHints += worker->GetHintWindow()->textLineCount > 0 ? 1 : 0;
    };
    ASSERT_TRUE(RunUntil([&] { return girl->GetAlpha() >= 0.999f; }, 3.0));
    ASSERT_EQ(girl->GetLines().size(), 1u);
    EXPECT_EQ(girl->GetLines()[0]->GetDisplayText(), L"Say girl_hello");
    EXPECT_EQ(girlHints, 0);
    EXPECT_GT(workerHints, 0);
    // A single key closes both balloons within one frame, the girl's together with the worker's.
    FrameDriver::Press(DIK_SPACE);
    RunFrames(1);
    FrameDriver::Release(DIK_SPACE);
    EXPECT_FALSE(worker->IsAppearing());
    EXPECT_FALSE(girl->IsAppearing());
    // Restores the plain recorder so the hook stops referring to this test's local counters.
    eachFrame = record;
}

TEST_F(HouseWindowTest, DoingNothingChangesOnlyTheVisitedBit) {
    struct Case {
        const char* what;
        std::uint32_t flags;
    };
    // The first visit declines from the offer list, and the later visit declines at the worker's
    // question. Either way only the visited bit may change.
    for (const Case& c : {Case{"first visit, nothing from the list", 0},
                          Case{"later visit, do nothing", GUIHouseWindow::kVisitedBit}}) {
        SCOPED_TRACE(c.what);
        CurrentProfile().progressFlags = c.flags;
        CurrentProfile().money = 1000;
        CurrentProfile().mood = 0.4f;
        // Saved to disk so that Saved() starts from these values, and any difference comes from
        // the screen.
        CurrentProfile().Save();
        GUIHouseWindow& house = Make();
        // Steps is a fixture member, so it is cleared to start each case's sequence empty.
        steps.clear();
        house.Show(GameFramework::ScreenStartGameLogic);
        if (c.flags == 0) {
            ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 9; }));
            ClickLine(*house.GetGirlBalloon(), 4);
        } else {
            ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 7; }));
            ClickLine(*house.GetGirlBalloon(), 1);
        }
        // Step 8 is reached without any purchase, and by then the worker is gone.
        ASSERT_TRUE(RunUntil([&] { return house.GetStep() == 8; }, 3.0));
        EXPECT_TRUE(house.GetWorker().GetCharacter().empty());
        const Profile saved = Saved();
        EXPECT_EQ(saved.progressFlags, GUIHouseWindow::kVisitedBit);
        // Money and mood are unchanged: 1000 and 0.4 are still stored.
        EXPECT_EQ(saved.money, 1000u);
        EXPECT_EQ(saved.mood, 0.4f);
        EXPECT_TRUE(saved.boughtUpgrades.empty());
        EXPECT_EQ(Played(SoundHouseUpgrade), 0);
    }
}

TEST_F(HouseWindowTest, MoneyEqualToTheCostBuysAndLeavesNothing) {
    Profile& profile = CurrentProfile();
    profile.progressFlags = GUIHouseWindow::kVisitedBit;
    profile.money = 100;
    // The daysCompleted value of 9 becomes lastUpgradeDay 9 in the save made by the purchase.
    profile.daysCompleted = 9;
    profile.mood = 0.5f;
    profile.Save();
    // Reports every save of the profile through onSave, together with the values saved.
    WatchedProfile watched(Profiles());
    // What each save holds: the money, the parts bought, the day of the last, the mood.
    std::vector<std::tuple<std::uint32_t, std::vector<std::string>, std::uint32_t, float>> saves;
    watched.onSave = [&] {
        saves.emplace_back(watched.money, watched.boughtUpgrades, watched.lastUpgradeDay,
                           watched.mood);
    };
    GUIHouseWindow& house = Make();
    house.Show(GameFramework::ScreenStartGameLogic);
    ToOffers(house);
    // A later visit runs steps 5, 6 and 7, then goes to 9.
    EXPECT_EQ(steps, (std::vector<int>{5, 6, 7, 9}));
    // The roof costs 200: not enough, back to the list.
    ClickLine(*house.GetGirlBalloon(), 2);
    // A refused purchase goes to step 10 with the no-money sound and the miss pictures, and the
    // stored money stays at 100.
    ASSERT_TRUE(RunUntil([&] { return house.GetStep() == 10; }, 2.0));
    EXPECT_EQ(Played(SoundHouseNoMoney), 1);
    EXPECT_EQ(house.GetWorker().GetCharacter(), "worker_miss");
    EXPECT_EQ(house.GetGirl().GetCharacter(), "girl_miss");
    EXPECT_EQ(Saved().money, 100u);
    // Keys lead from step 10 back to the list at step 9.
    ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 9; }));

    // The porch costs 100.
    Profile expected = Saved();
    // From here only the saves made by the porch purchase are collected; expected holds the
    // profile as it was stored before buying.
    saves.clear();
    ClickLine(*house.GetGirlBalloon(), 1);
    ASSERT_TRUE(RunUntil([&] { return house.GetStep() == 11; }, 2.0));
    EXPECT_EQ(Played(SoundHouseUpgrade), 1);
    // One save, once every change is made: the file never holds the money
    // paid without the part bought.
    ASSERT_EQ(saves.size(), 1u);
    // The mood rises from 0.5 to 0.75, a gain of 0.25.
    EXPECT_EQ(saves[0], std::make_tuple(0u, std::vector<std::string>{"porch"}, 9u, 0.75f));
    const Profile saved = Saved();
    EXPECT_EQ(saved.money, 0u);
    EXPECT_EQ(saved.boughtUpgrades, std::vector<std::string>{"porch"});
    EXPECT_EQ(saved.lastUpgradeDay, 9u);
    EXPECT_FLOAT_EQ(saved.mood, 0.75f);
    EXPECT_EQ(saved.progressFlags, GUIHouseWindow::kVisitedBit);
    // The file holds nothing else that changed.
    expected.money = 0;
    expected.boughtUpgrades = {"porch"};
    expected.lastUpgradeDay = 9;
    expected.mood = 0.75f;
    // A separate file name keeps the reference from overwriting the real profile.
    expected.fileName = "expected.prf";
    ASSERT_TRUE(expected.Save());
    // The two files must match byte for byte, so any other field the purchase changed would show
    // up here.
    EXPECT_EQ(ProfileBytes(saved.fileName), ProfileBytes(expected.fileName));
    EXPECT_EQ(house.GetHouse().GetBuildEffects().size(), 2u) << "the porch and its lamp";
    EXPECT_EQ(house.GetWorker().GetCharacter(), "worker_look");
    // Something is left to buy: the worker asks again.
    ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 7; }));
    EXPECT_EQ(steps.back(), 7);
    // Step 7 is reached from 6, the same way a visit's greeting reaches the question.
    EXPECT_EQ(steps[steps.size() - 2], 6);
}

TEST_F(HouseWindowTest, TheMoodAfterAPurchaseIsClampedBelowOnlyAndOneAfterTheLast) {
    struct Case {
        std::vector<std::string> bought;
        float mood;
        float expected;
    };
    // The tower is the only offer once the other four are bought.
    const std::vector<Case> cases = {{{}, 0.9f, 1.15f},
                                     {{}, 1.5f, 1.25f},
                                     {{}, -2.0f, 0.25f},
                                     {{"porch", "roof", "pool", "garden"}, 0.1f, 1.0f}};
    // Each case adds 0.25 to the mood after limiting it to 0..1. So 0.9 gives 1.15, 1.5 becomes
    // 1.0 and gives 1.25, and −2.0 becomes 0 and gives 0.25. Buying the last part sets 1.0
    // whatever the mood was, so 0.1 gives 1.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mood);
        Profile& profile = CurrentProfile();
        profile.progressFlags = GUIHouseWindow::kVisitedBit;
        // Money of 1000 covers any offer.
        profile.money = 1000;
        profile.mood = c.mood;
        profile.boughtUpgrades = c.bought;
        GUIHouseWindow& house = Make();
        house.Show(GameFramework::ScreenStartGameLogic);
        ToOffers(house);
        ClickLine(*house.GetGirlBalloon(), 1);
        ASSERT_TRUE(RunUntil([&] { return house.GetStep() == 11; }, 2.0));
        EXPECT_FLOAT_EQ(Saved().mood, c.expected);
        // Hiding and waiting 2.5 s lets this screen fade before the next case makes another one on
        // the same cursor.
        house.Hide();
        RunSeconds(2.5);
    }
}

TEST_F(HouseWindowTest, OfferListsOfOneAndTwoOffersStandAtTheirHeights) {
    struct Case {
        std::vector<std::string> bought;
        std::vector<float> lines;
    };
    const std::vector<Case> cases = {{{"porch", "roof", "pool", "garden"}, {68, 40, 12}},
                                     {{"porch", "roof", "pool"}, {76, 52, 28, 4}}};
    for (const Case& c : cases) {
        // The line count names the case in a failure message.
        SCOPED_TRACE(c.lines.size());
        CurrentProfile().progressFlags = GUIHouseWindow::kVisitedBit;
        CurrentProfile().boughtUpgrades = c.bought;
        GUIHouseWindow& house = Make();
        house.Show(GameFramework::ScreenStartGameLogic);
        ToOffers(house);
        EXPECT_EQ(LinePositions(*house.GetGirlBalloon()), c.lines);
        house.Hide();
        RunSeconds(2.5);
    }
}

class HouseWithoutOffersTest : public HouseWindowTest {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the bench builds its data from
    // these two parts.
    HouseWithoutOffersTest() {
        // Each waits for the other: nothing can be offered.
        houseOptions.houseUpgrades = {{"porch", 100, {"roof"}}, {"roof", 100, {"porch"}}};
    }
};

TEST_F(HouseWithoutOffersTest, TheHeaderAndNothingAreSpacedAsTheLinesOfOneOffer) {
    CurrentProfile().progressFlags = GUIHouseWindow::kVisitedBit;
    GUIHouseWindow& house = Make();
    house.Show(GameFramework::ScreenStartGameLogic);
    ToOffers(house);
    EXPECT_TRUE(house.GetOffers().empty());
    // Only two lines remain, at 40 and 12, the same as the last two lines of a one-offer list.
    EXPECT_EQ(LinePositions(*house.GetGirlBalloon()), (std::vector<float>{40, 12}));
    ClickLine(*house.GetGirlBalloon(), 1);
    EXPECT_TRUE(RunUntil([&] { return house.GetStep() == 8; }, 2.0));
}

TEST_F(HouseWindowTest, EverythingBuiltShowsTheGirlAndThePromptAfterItsDelay) {
    CurrentProfile().boughtUpgrades = {"porch", "roof", "garden", "pool", "tower"};
    GUIHouseWindow& house = Make();
    house.Show(GameFramework::ScreenStartGameLogic);
    // With all five parts built, Show goes straight to step 8, with the girl alone and no worker
    // balloon.
    EXPECT_EQ(house.GetStep(), 8);
    EXPECT_EQ(house.GetGirl().GetCharacter(), "girl_stand");
    EXPECT_EQ(house.GetWorker().GetCharacter(), "");
    EXPECT_EQ(house.GetWorkerBalloon(), nullptr);
    // A key every frame: none counts before the prompt's fade passes 0.2.
    double firstPrinted = -1.0;
    // Starts true and can only turn false: one printed frame with the cursor trail on makes it
    // false for good.
    bool trailOffWhilePrinted = true;
    const auto record = eachFrame;
    eachFrame = [&] {
        record();
        if (!printed.empty()) {
            trailOffWhilePrinted = trailOffWhilePrinted && !cursor->IsTrailEnabled();
            if (firstPrinted < 0.0) {
                // Only the first printed frame sets the time, one frame past the clock read in the
                // hook, and the prompt text is checked then.
                firstPrinted = Seconds() + driverOptions.frameSeconds;
                EXPECT_EQ(printed, L"Press a button");
            }
        }
    };
    const double shown = Seconds();
    // The key goes down and up on alternate frames, for at most 300 frames or until the screen
    // posts a result.
    for (int i = 0; i < 300 && ResultsOf(&house).empty(); ++i) {
        if (i % 2 == 0) {
            FrameDriver::Press(DIK_SPACE);
        } else {
            FrameDriver::Release(DIK_SPACE);
        }
        RunFrames(1);
    }
    ASSERT_EQ(ResultsOf(&house).size(), 1u);
    const double frame = driverOptions.frameSeconds;
    // The prompt first prints about 1.2 + 0.2 = 1.4 s after Show, within 2.5 frames, and the first
    // key that counts ends the screen at about that same time.
    EXPECT_NEAR(firstPrinted - shown, 1.2 + 0.2, 2.5 * frame);
    EXPECT_NEAR(ResultsOf(&house).front().seconds - shown, 1.2 + 0.2, 2.5 * frame);
    // The result is never posted before the prompt is printed.
    EXPECT_GE(ResultsOf(&house).front().seconds, firstPrinted);
    EXPECT_TRUE(trailOffWhilePrinted);
    EXPECT_EQ(house.GetGirl().GetCharacter(), "") << "the pictures fade as the screen ends";
}

TEST_F(HouseWindowTest, TheLastPartReleasesAHundredBalloonsAndThePromptFollowsTheLast) {
    GUIHouseWindow& house = ShowLaterVisitBeforeTheLastPart();
    ToOffers(house);
    std::vector<double> releases;
    bool releasing = false;
    double promptStarted = -1.0;
    int mostVisible = 0;
    const auto record = eachFrame;
    eachFrame = [&] {
        record();
        // Latches on once the release index drops below kBalloonCount, so releases are collected
        // from the first one onward.
        releasing = releasing || house.GetReleaseIndex() < GUIHouseWindow::kBalloonCount;
        // Each time the index grows, the time is recorded; the index may grow by at most one per
        // frame.
        if (releasing && releases.size() < house.GetReleaseIndex()) {
            EXPECT_EQ(releases.size() + 1, house.GetReleaseIndex()) << "one a frame at most";
            releases.push_back(Seconds());
        }
        // The first frame with a positive prompt fade marks when the prompt started.
        if (promptStarted < 0.0 && house.GetPromptFade() > 0.0f) {
            promptStarted = Seconds();
        }
        int visible = 0;
        // Counts the celebration balloons flagged visible this frame, and keeps the largest count
        // seen.
        for (const QuenzaEngine::Model* balloon : house.GetCelebrationBalloons()) {
            visible += (balloon->GetFlags() & QuenzaEngine::ModelVisible) != 0 ? 1 : 0;
        }
        mostVisible = std::max(mostVisible, visible);
    };
    ClickLine(*house.GetGirlBalloon(), 1);
    // Clicking the tower, the last part, leads on keys to step 13, plays the completion sound once
    // and sets the mood to 1.0.
    ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 13; })) << "after the built line";
    EXPECT_EQ(Played(SoundHouseComplete), 1);
    EXPECT_FLOAT_EQ(Saved().mood, 1.0f);
    ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 8; }));
    EXPECT_EQ(steps.back(), 8);
    // Keys lead from step 13 on to step 8, entered from step 12, with the worker gone.
    EXPECT_EQ(steps[steps.size() - 2], 12);
    EXPECT_TRUE(house.GetWorker().GetCharacter().empty());
    ASSERT_TRUE(RunUntil([&] { return promptStarted > 0.0; }, 20.0));
    // All 100 balloons are released before the prompt starts.
    ASSERT_EQ(releases.size(), 100u);
    for (std::size_t i = 1; i < releases.size(); ++i) {
        // Consecutive releases are at most 0.15 s apart, plus one frame and a small margin.
        EXPECT_LE(releases[i] - releases[i - 1], 0.15 + driverOptions.frameSeconds + 1e-6);
    }
    EXPECT_GT(mostVisible, 1);
    // The prompt starts 1.2 s after the last release, within 2.5 frames.
    EXPECT_NEAR(promptStarted - releases.back(), 1.2, 2.5 * driverOptions.frameSeconds);
}

// Whether the plate shows, and at the strength of the prompt its window
// printed this frame (shown exactly while that prompt is printed visibly).
void ExpectPlateFollows(const PromptPlate& plate, const QuenzaEngine::GUIWindow& printer,
                        const char* whose, int& shownFrames) {
    // Without the plate's window nothing else here can be checked.
    ASSERT_NE(plate.GetWindow(), nullptr) << whose;
    const bool shown = (plate.GetWindow()->flags & QuenzaEngine::GUIWindowShown) != 0;
    // A prompt counts as printed only when its first line's alpha is above PromptPlate::kUnseen.
    const bool printed =
        printer.textLineCount > 0 && printer.textLines[0]->color.a > PromptPlate::kUnseen;
    EXPECT_EQ(shown, printed) << whose;
    if (shown && printed) {
        // Counts the frames with a plate shown, for the caller's totals.
        ++shownFrames;
        // The plate's alpha is kept in its vertices' 8-bit colours.
        EXPECT_NEAR(plate.GetWindow()->GetAlpha(), printer.textLines[0]->color.a, 0.5 / 255 + 1e-5)
            << whose;
    }
}

// From a later visit's greeting through the girl's choices and the last
// part's purchase to the closing prompt and the screen's hiding, every
// frame: each balloon's plate and the screen's follow their prompts, never
// more than one shows, and none while the girl chooses.
TEST_F(HouseWindowTest, ThePromptsPlateShowsOnlyWhileAClickIsAskedFor) {
    GUIHouseWindow& house = ShowLaterVisitBeforeTheLastPart();
    int balloonPlates = 0;
    int promptPlates = 0;
    int choosing = 0;
    const auto record = eachFrame;
    eachFrame = [&] {
        record();
        // The plates counted before this frame's checks, so the checks can tell how many this
        // frame added.
        const int before = balloonPlates + promptPlates;
        // Every balloon kind from BalloonLeftSmall to BalloonRightVeryBig is checked, not only the
        // ones in use.
        for (int kind = BalloonLeftSmall; kind <= BalloonRightVeryBig; ++kind) {
            const GUITextBalloonWindow& balloon = house.GetBalloon(kind);
            ASSERT_NE(balloon.GetHintPlate(), nullptr);
            ExpectPlateFollows(*balloon.GetHintPlate(), *balloon.GetHintWindow(), "a balloon's",
                               balloonPlates);
        }
        ExpectPlateFollows(house.GetPromptPlate(), *house.GetScreenWidget(), "the screen's",
                           promptPlates);
        // At most one plate may be added in a single frame.
        EXPECT_LE(balloonPlates + promptPlates - before, 1) << "two plates at once";
        const GUITextBalloonWindow* girl = house.GetGirlBalloon();
        // The girl counts as choosing at step 7 or 9 while her balloon is more than half shown,
        // and no plate may show then.
        if ((house.GetStep() == 7 || house.GetStep() == 9) && girl != nullptr &&
            girl->GetAlpha() > 0.5f) {
            ++choosing;
            EXPECT_EQ(balloonPlates + promptPlates, before) << "a plate while the girl chooses";
        }
    };
    ToOffers(house);
    ClickLine(*house.GetGirlBalloon(), 1);
    // Clicking the first offer, the tower, buys the last part; keys then lead to step 8.
    ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 8; }));
    // The balloon plates counted up to the closing prompt, from the greeting through the
    // celebration.
    const int platesBeforeTheEnd = balloonPlates;
    // Waits for the prompt fade to reach its top of 1.05 before hiding.
    ASSERT_TRUE(RunUntil([&] { return house.GetPromptFade() >= 1.05f - 1e-4f; }, 20.0));
    house.Hide();
    // After Hide the fade runs down to 0 within 5 s.
    ASSERT_TRUE(RunUntil([&] { return house.GetPromptFade() <= 0.0f; }, 5.0));
    EXPECT_GT(platesBeforeTheEnd, 20) << "the greeting's and the worker's lines";
    EXPECT_GT(promptPlates, 20) << "the closing prompt";
    EXPECT_GT(choosing, 20) << "the answers and the offers";
    // Restores the plain recorder so the hook stops referring to this test's local counters.
    eachFrame = record;
}

TEST_F(HouseWindowTest, HidingFadesThePromptThenTheHouseThenHidesTheContainer) {
    CurrentProfile().boughtUpgrades = {"porch", "roof", "garden", "pool", "tower"};
    GUIHouseWindow& house = Make();
    house.Show(GameFramework::ScreenStartGameLogic);
    RunSeconds(3.0);
    // After 3 s the prompt fade is above 1.0 and the cursor trail is off.
    ASSERT_GT(house.GetPromptFade(), 1.0f);
    EXPECT_FALSE(cursor->IsTrailEnabled());
    house.Hide();
    // The house stops showing within 2 s of Hide.
    ASSERT_TRUE(RunUntil([&] { return !house.GetHouse().IsShowing(); }, 2.0));
    EXPECT_LT(house.GetPromptFade(), 0.2f);
    EXPECT_GT(Seconds(), 3.0 + 0.8) << "the prompt fell from 1.05 first";
    // The cursor trail is back on once the prompt has faded.
    EXPECT_TRUE(cursor->IsTrailEnabled());
    EXPECT_TRUE(house.GetContainer()->visible) << "the house fades for a second";
    EXPECT_TRUE(RunUntil([&] { return !house.GetContainer()->visible; }, 1.5));
    // Hiding ends the screen without posting a result.
    EXPECT_TRUE(ResultsOf(&house).empty());
}

}  // namespace
}  // namespace Mirabon::Testing

namespace Mirabon::Testing {
namespace {

class HouseOfFourFreeUpgradesTest : public HouseWindowTest {
protected:
    HouseOfFourFreeUpgradesTest() {
        // Four parts with no requirements, each costing 100, so all four qualify for the list.
        houseOptions.houseUpgrades = {
            {"porch", 100, {}}, {"roof", 100, {}}, {"pool", 100, {}}, {"tower", 100, {}}};
    }
};

TEST_F(HouseOfFourFreeUpgradesTest, TheListHoldsTheFirstThree) {
    CurrentProfile().progressFlags = GUIHouseWindow::kVisitedBit;
    GUIHouseWindow& house = Make();
    house.Show(GameFramework::ScreenStartGameLogic);
    ToOffers(house);
    // Only three make the list, in file order, and the tower is left out.
    ASSERT_EQ(house.GetOffers().size(), 3u);
    EXPECT_EQ(house.GetOffers()[2]->name, "pool");
    // Five lines: the header, the three offers and the last line.
    EXPECT_EQ(house.GetGirlBalloon()->GetLines().size(), 5u);
}

}  // namespace
}  // namespace Mirabon::Testing
