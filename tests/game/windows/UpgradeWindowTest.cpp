// The upgrade shop: the upgrades on sale and their order, the page it opens
// on, the page buttons, a purchase with exactly the money, the red runs and
// the greyed preview of a page out of reach, and a shop with nothing on sale.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/gui/GUIButton.h"
#include "game/gameplay/GameDataRecords.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GUIUpgradeWindow.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUIWindowControl.h"
#include "tests/game/support/HouseBench.h"
#include "tests/game/support/WatchedProfile.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Color;
using QuenzaEngine::GUIButtonDisabled;

// The colour the shop gives a run when its requirement is not met; the tests compare r, g and b
// only.
const Color kRed(0.9f, 0.0f, 0.0f, 1.0f);
// The colour the shop gives a run when its requirement is met.
const Color kGreen(0.25f, 0.8f, 0.04f, 1.0f);

class UpgradeWindowTest : public HouseBench {
protected:
    // The shop is added to the bench, which owns it, and gets the bench's profiles, data, tools,
    // menus and parent window.
    GUIUpgradeWindow& Make() {
        return Add(std::make_unique<GUIUpgradeWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                      &Menus(), Parent()));
    }
    // Opens the shop on the game-logic screen and waits up to 2 s until it reports shown.
    GUIUpgradeWindow& Open() {
        GUIUpgradeWindow& shop = Make();
        shop.Show(GameFramework::ScreenStartGameLogic);
        EXPECT_TRUE(RunUntil([&] { return shop.IsShown(); }, 2.0));
        return shop;
    }
    // Any state other than disabled counts as enabled.
    static bool Enabled(const QuenzaEngine::GUIButton* button) {
        return button->state != GUIButtonDisabled;
    }
    // Each name is followed by a space, which is why the expected strings end in one.
    static std::string Names(const GUIUpgradeWindow& shop) {
        std::string names;
        for (const MachineUpgradeInfo* upgrade : shop.GetUpgrades()) {
            names += upgrade->name + " ";
        }
        return names;
    }
    // The text of the mechanic's balloon once it speaks (at most 2 s).
    std::wstring Comment(const GUIUpgradeWindow& shop) {
        RunUntil(
            [&] {
                const GUITextBalloonWindow* balloon = shop.GetActiveBalloon();
                return balloon != nullptr && balloon->active && !balloon->GetLines().empty();
            },
            2.0);
        const GUITextBalloonWindow* balloon = shop.GetActiveBalloon();
        // If no balloon with lines appears within the 2 s, the result is empty; this is how a shop
        // whose mechanic says nothing compares to L"".
        if (balloon == nullptr || balloon->GetLines().empty()) {
            return L"";
        }
        return balloon->GetLines()[0]->GetDisplayText();
    }
    // Checks that rule number run of the text has a colour and that its r, g and b match colour;
    // alpha is not compared.
    static void ExpectRun(GUITools::GUITextControl& text, std::size_t run, const Color& colour) {
        ASSERT_LT(run, text.GetRules().size());
        const GUITools::GUITextRule& rule = *text.GetRules()[run];
        EXPECT_TRUE(rule.hasColor);
        EXPECT_FLOAT_EQ(rule.color.r, colour.r);
        EXPECT_FLOAT_EQ(rule.color.g, colour.g);
        EXPECT_FLOAT_EQ(rule.color.b, colour.b);
    }
};

class ShuffledShopTest : public UpgradeWindowTest {
protected:
    // Each entry is a name, a level and a cost.
    ShuffledShopTest() {
        // Against the order wanted: the dearer of a level first, a free gift.
        houseOptions.machineUpgrades = {{"fridge", 1, 300},
                                        {"gift", 0, 0},
                                        {"oven", 2, 500},
                                        {"mixer", 1, 150},
                                        {"coffee_black", 0, 200}};
    }
};

TEST_F(ShuffledShopTest, ListsUpgradesWithACostByLevelThenCost) {
    // gift costs nothing and is not listed. coffee_black comes first at level 0, mixer at 150
    // comes before fridge at 300 at level 1, and oven at level 2 comes last.
    EXPECT_EQ(Names(Make()), "coffee_black mixer fridge oven ");
}

TEST_F(UpgradeWindowTest, OpensOnTheFirstUpgradeNotBought) {
    struct Case {
        std::vector<std::string> bought;
        int page;
        const char* mechanic;
    };
    // Each case gives the names bought, the page expected and the mechanic character expected; an
    // empty character means no mechanic is shown.
    const std::vector<Case> cases = {
        {{}, 0, "mechanic_stand"},
        {{"coffee_black", "mixer"}, 2, "mechanic_stand"},
        {{"mixer", "oven"}, 0, "mechanic_stand"},
        {{"coffee_black", "mixer", "fridge", "oven"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bought));
        // The profile is changed before Make so the new shop reads it when shown.
        CurrentProfile().boughtMachines = c.bought;
        GUIUpgradeWindow& shop = Make();
        shop.Show(GameFramework::ScreenStartGameLogic);
        EXPECT_EQ(shop.GetPage(), c.page);
        EXPECT_EQ(shop.GetMechanic().GetCharacter(), c.mechanic);
        // Hidden so the next case's shop starts from a clean screen.
        shop.Hide();
    }
}

TEST_F(UpgradeWindowTest, ThePageButtonsStopAtTheFirstAndLastPages) {
    GUIUpgradeWindow& shop = Open();
    EXPECT_FALSE(Enabled(shop.GetPreviousButton()));
    EXPECT_TRUE(Enabled(shop.GetNextButton()));
    ClickWidget(*shop.GetNextButton());
    EXPECT_EQ(shop.GetPage(), 1);
    EXPECT_TRUE(Enabled(shop.GetPreviousButton()));
    shop.ShowPage(3);
    EXPECT_TRUE(Enabled(shop.GetPreviousButton()));
    EXPECT_FALSE(Enabled(shop.GetNextButton()));
    // A page past the end is clamped to the last page, 3.
    shop.ShowPage(9);
    EXPECT_EQ(shop.GetPage(), 3) << "the last page";
    ClickWidget(*shop.GetPreviousButton());
    EXPECT_EQ(shop.GetPage(), 2);
}

TEST_F(UpgradeWindowTest, BuyingWithExactlyTheMoneyLeavesNothingAndIsSaved) {
    // 200 is exactly the cost of page 0's upgrade, so the purchase leaves 0, and lastMachineDay
    // takes the 6 completed days.
    CurrentProfile().money = 200;
    CurrentProfile().daysCompleted = 6;
    CurrentProfile().Save();
    // The watcher is attached after this Save, so only the shop's saves are recorded.
    WatchedProfile watched(Profiles());
    // What each save holds: the machines bought, the day of the last, the money.
    std::vector<std::tuple<std::vector<std::string>, std::uint32_t, std::uint32_t>> saves;
    watched.onSave = [&] {
        saves.emplace_back(watched.boughtMachines, watched.lastMachineDay, watched.money);
    };
    GUIUpgradeWindow& shop = Open();
    ASSERT_EQ(shop.GetPage(), 0);
    EXPECT_TRUE(Enabled(shop.GetBuyButton()));
    EXPECT_TRUE(shop.GetBuyHint().IsPlaying());
    EXPECT_EQ(Comment(shop), L"Mechanic can_buy");
    EXPECT_EQ(shop.GetActiveBalloon(), &shop.GetSmallBalloon());
    ClickWidget(*shop.GetBuyButton());
    // One save, once every change is made: the file never holds the machine
    // without its price paid.
    EXPECT_EQ(saves, (decltype(saves){{{"coffee_black"}, 6u, 0u}}));

    EXPECT_EQ(CurrentProfile().money, 0u);
    EXPECT_EQ(CurrentProfile().boughtMachines, std::vector<std::string>{"coffee_black"});
    EXPECT_EQ(CurrentProfile().lastMachineDay, 6u);
    // Loading the profile again from the save folder shows the purchase reached the file, not just
    // memory.
    const Profile saved(CurrentProfile().fileName, driver->GetFolder().Path("save"));
    EXPECT_EQ(saved.money, 0u);
    EXPECT_EQ(saved.boughtMachines, std::vector<std::string>{"coffee_black"});

    // After the purchase the page shows the purchased text and hides the level, cost and buy
    // controls, and the buy hint stops.
    EXPECT_TRUE(shop.IsControlEnabled(shop.GetPurchasedText()));
    EXPECT_FALSE(shop.IsControlEnabled(shop.GetLevelText()));
    EXPECT_FALSE(shop.IsControlEnabled(shop.GetCostText()));
    EXPECT_FALSE(shop.IsControlEnabled(shop.GetBuyControl()));
    EXPECT_FALSE(shop.GetBuyHint().IsPlaying());
    // The comment on the purchase follows the can-buy balloon's close.
    RunUntil([&] { return !shop.GetActiveBalloon()->active; }, 2.0);
    EXPECT_EQ(Comment(shop), L"Mechanic buy");
}

TEST_F(UpgradeWindowTest, APageOutOfReachShowsRedRunsAGreyPreviewAndTheLevelComplaint) {
    CurrentProfile().money = 100;
    // With coffee_black and mixer bought, the shop opens on fridge, at level 1 and cost 300, which
    // is out of reach on both counts for this profile.
    CurrentProfile().boughtMachines = {"coffee_black", "mixer"};
    GUIUpgradeWindow& shop = Open();
    ASSERT_EQ(shop.GetUpgrades()[shop.GetPage()]->name, "fridge");
    // The level text's first run and the cost text's second run are the ones coloured by whether
    // the requirement is met.
    ExpectRun(*shop.GetLevelText(), 0, kRed);
    ExpectRun(*shop.GetCostText(), 1, kRed);
    // A page out of reach fades its preview only to 0.4, which is the grey look; after 1 s the
    // alpha has reached it.
    EXPECT_FLOAT_EQ(shop.GetPreview()->GetFaderMax(), 0.4f);
    RunSeconds(1.0);
    EXPECT_NEAR(shop.GetPreview()->GetWindow()->GetAlpha(), 0.4f, 0.01f);
    EXPECT_FALSE(Enabled(shop.GetBuyButton()));
    // The buy button is disabled, but the buy control stays on the page.
    EXPECT_TRUE(shop.IsControlEnabled(shop.GetBuyControl()));
    EXPECT_EQ(Comment(shop), L"Mechanic low_qualification");
    // The level complaint uses the big balloon, while can_buy used the small one.
    EXPECT_EQ(shop.GetActiveBalloon(), &shop.GetBigBalloon());
    EXPECT_EQ(FirstLine(*shop.GetLevelText()), L"Level 1 yours 0");
    EXPECT_EQ(FirstLine(*shop.GetCostText()), L"Cost 300 of 100");
    // Both texts take the wider one's width, so that they line up.
    EXPECT_GT(shop.GetLevelText()->GetLayoutWidth(), 0.0f);
    EXPECT_EQ(shop.GetLevelText()->GetLayoutWidth(), shop.GetCostText()->GetLayoutWidth());

    // Enough tips for level 1: only the money is short.
    CurrentProfile().tipsTotal = 60;
    // Showing the same page again rebuilds the runs and the comment from the changed profile.
    shop.ShowPage(2);
    ExpectRun(*shop.GetLevelText(), 0, kGreen);
    ExpectRun(*shop.GetCostText(), 1, kRed);
    // The previous comment is left to close first, so Comment reads the new one.
    RunUntil([&] { return !shop.GetActiveBalloon()->active; }, 2.0);
    EXPECT_EQ(Comment(shop), L"Mechanic no_money");
    // And with the money too, the preview is whole and the runs green.
    CurrentProfile().money = 300;
    // 300 is exactly fridge's cost, so both runs are met.
    shop.ShowPage(2);
    ExpectRun(*shop.GetCostText(), 1, kGreen);
    EXPECT_FLOAT_EQ(shop.GetPreview()->GetFaderMax(), 1.0f);
    EXPECT_TRUE(Enabled(shop.GetBuyButton()));
}

class EmptyShopTest : public UpgradeWindowTest {
protected:
    // The only entry is a free gift, which is not listed, so the shop has nothing on sale.
    EmptyShopTest() { houseOptions.machineUpgrades = {{"gift", 0, 0}}; }
};

TEST_F(EmptyShopTest, ShowsNoPageAndOnlyCloses) {
    CurrentProfile().money = 1000;
    GUIUpgradeWindow& shop = Open();
    EXPECT_TRUE(shop.GetUpgrades().empty());
    EXPECT_FALSE(Enabled(shop.GetBuyButton()));
    EXPECT_FALSE(Enabled(shop.GetPreviousButton()));
    EXPECT_FALSE(Enabled(shop.GetNextButton()));
    EXPECT_FALSE(shop.IsControlEnabled(shop.GetBuyControl()));
    EXPECT_EQ(shop.GetMechanic().GetCharacter(), "");
    EXPECT_EQ(Comment(shop), L"");
    ClickWidget(*shop.GetCloseButton());
    ASSERT_EQ(ResultsOf(&shop).size(), 1u);
    // Closing gives the one result, with code 13.
    EXPECT_EQ(ResultsOf(&shop).front().code, 13);
}

class SameNameShopTest : public UpgradeWindowTest {
protected:
    SameNameShopTest() {
        // The two mixer entries have the same name, so buying "mixer" covers both of them.
        houseOptions.machineUpgrades = {{"mixer", 0, 100}, {"mixer", 0, 120}, {"oven", 1, 90}};
    }
};

// Every listed upgrade's name is in the bought list, but there are only two names for three
// upgrades, so the shop treats the list as not all bought: page 0 and the mechanic.
TEST_F(SameNameShopTest, EverythingListedBoughtButFewerNamesOpensOnTheFirstPage) {
    CurrentProfile().boughtMachines = {"mixer", "oven"};
    GUIUpgradeWindow& shop = Make();
    shop.Show(GameFramework::ScreenStartGameLogic);
    EXPECT_EQ(shop.GetPage(), 0);
    EXPECT_EQ(shop.GetMechanic().GetCharacter(), "mechanic_stand");
}

class ShopWithoutControlsTest : public UpgradeWindowTest {
protected:
    ShopWithoutControlsTest() {
        // These controls are taken out of the layout before the shop is made.
        houseOptions.missingControls = {"window_upgrade/window/level", "window_upgrade/window/cost",
                                        "window_upgrade/window/preview",
                                        "window_upgrade/window/purchased",
                                        "window_upgrade/window/button_next"};
    }
};

TEST_F(ShopWithoutControlsTest, MissingControlsAreLoggedAndTheShopStillSells) {
    CurrentProfile().money = 250;
    GUIUpgradeWindow& shop = Make();
    // Looking up a missing control while the shop is built writes an error naming it, and the shop
    // carries on without it.
    EXPECT_TRUE(LoggedError(
        "(GUIWindowBase::GetTextControl): Unknown \"window_upgrade/window/cost\" control"));
    EXPECT_TRUE(LoggedError(
        "(GUIWindowBase::GetWindowControl): Unknown \"window_upgrade/window/preview\" control"));
    shop.Show(GameFramework::ScreenStartGameLogic);
    ASSERT_TRUE(RunUntil([&] { return shop.IsShown(); }, 2.0));
    // Paging to the end and back still works with button_next missing.
    shop.ShowPage(3);
    shop.ShowPage(0);
    ASSERT_TRUE(Enabled(shop.GetBuyButton()));
    ClickWidget(*shop.GetBuyButton());
    // 250 less coffee_black's 200 leaves 50.
    EXPECT_EQ(CurrentProfile().money, 50u);
    EXPECT_EQ(CurrentProfile().boughtMachines, std::vector<std::string>{"coffee_black"});
    RunUntil([&] { return !shop.GetActiveBalloon()->active; }, 2.0);
    EXPECT_EQ(Comment(shop), L"Mechanic buy");
    ClickWidget(*shop.GetCloseButton());
    ASSERT_EQ(ResultsOf(&shop).size(), 1u);
    EXPECT_EQ(ResultsOf(&shop).front().code, 13);
}

class OneRunShopTest : public UpgradeWindowTest {
protected:
    OneRunShopTest() {
        // The level text has no rule, and the cost text has just one rule, coloured blue.
        houseOptions.levelText = "'Level %PROFESSIONALISM% yours %LEVEL%'";
        houseOptions.costText = "'Cost {rule color(0 0 1 1)}{%COST%} of %MONEY%'";
    }
};

TEST_F(OneRunShopTest, RunsTheTextsLackAreLeftAlone) {
    CurrentProfile().money = 10;
    GUIUpgradeWindow& shop = Open();
    // The shop adds no rule to a text that lacks the run it would colour.
    EXPECT_TRUE(shop.GetLevelText()->GetRules().empty());
    ASSERT_EQ(shop.GetCostText()->GetRules().size(), 1u);
    // The one existing rule keeps its blue, because the shop colours only the second run of the
    // cost text.
    EXPECT_FLOAT_EQ(shop.GetCostText()->GetRules()[0]->color.b, 1.0f) << "uncoloured";
    // 10 is below the cost, so the mechanic complains of money.
    EXPECT_EQ(Comment(shop), L"Mechanic no_money");
}

}  // namespace
}  // namespace Mirabon::Testing
