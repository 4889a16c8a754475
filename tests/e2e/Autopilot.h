#pragma once
// Plays the whole game as a player would, through input only: mouse moves,
// button presses and keys pushed into the platform's event queue, GUI units
// mapped to window pixels. It reads what a player sees: the windows built
// from descriptions and their widgets' rectangles, the GUI manager's modal
// list and, for the running day, the game's read-only view (customers,
// their orders and moods, the stands and machines, the carried food).
//
// Its policy: the comic skipped by keys, the welcome screen given "Ann", the
// main menu's start, the story's dialogues clicked through, the day's
// tutorial tips by their targets (a key where a tip waits for one), every
// waiting customer served (the least patient first, each food built from its
// recipe), the day's results, in the shop the cheapest affordable machine,
// and in the house the first affordable upgrade when the girl wishes for
// one. After the planned days it leaves through the main menu's exit; when
// the story ends it watches the credits to their prompt, leaves the high
// scores, starts over (the reset confirmed) and, after the meeting, leaves.
// Its own seeded generator places each click inside its target.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/WholeGameRun.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace GUITools {
class GUIControl;
class GUIWindowBase;
}  // namespace GUITools

namespace Mirabon {
class Customer;
class Food;
class Game;
class GameLogic;
class GUIFinalWindow;
class GUIHouseWindow;
class GUITextBalloonWindow;
struct FoodInfo;
}  // namespace Mirabon

namespace Mirabon::EndToEnd {

// A customer's payment as the pilot saw it: the costs of the foods served
// (from the data files), the café class's price multiplier and the mood
// value when the last food arrived.
struct Payment {
    std::vector<std::int32_t> costs;
    // The foods' names, in the order of the costs.
    std::vector<std::string> foods;
    float costMultiplier = 1.0f;
    float mood = 0.0f;
};

// A machine bought in the shop, with its price.
struct Purchase {
    std::string name;
    std::int32_t cost = 0;
};

// What the pilot did, for the oracle and the test's checks.
struct PilotLog {
    std::vector<Payment> payments;
    std::vector<Purchase> purchases;
    // One line per notable act ("typed Ann", "bought coffee_black", ...).
    std::vector<std::string> acts;
    // The tutorial tips seen shown, in order.
    std::vector<int> tips;
    // Days seen won.
    int daysWon = 0;
    // Customers who left with an order not served.
    int customersLost = 0;
    // The story's scenes seen on the start-of-day screen, in order.
    std::vector<std::string> scenes;
    // House upgrades bought, with their prices.
    std::vector<Purchase> houseUpgrades;
    // The rows of the high-score screen shown highlighted (1 for the first).
    std::vector<int> highlightedRows;
    // Whether a step found nothing to do for too long.
    bool stuck = false;
};

class Autopilot : public RunPilot {
public:
    Autopilot(WholeGameRun& run, std::uint32_t seed);

    // The days to play before leaving through the main menu.
    int daysToPlay = 2;
    // Frames after which the pilot gives up and closes the window.
    int frameLimit = 30 * 60 * 30;
    // Prints every new screen with its controls (for finding one's way).
    bool verbose = false;
    // Called on the start-of-day screen before the pilot goes to the shop.
    std::function<void()> beforeShop;
    // Machines the profile owned before the run (they set the price class).
    int ownedMachines = 0;
    // Called once when the high-score screen shows.
    std::function<void()> atHighScores;
    // The machines bought in earlier runs on the same profile: they set the
    // café's class and are no longer offered in the shop.
    std::vector<Purchase> earlierPurchases;

    void BeforeFrame() override;
    void AfterFrame() override;

    const PilotLog& Log() const { return log; }
    // Whether the last act's input has all gone out (no key or button held,
    // no wait pending): the pilot decides anew before the next frame.
    bool IsBetweenActs() const { return queue.empty(); }

private:
    using Action = std::function<void()>;

    void Decide(Game& game);
    bool OnScreens(Game& game);
    bool OnDay(Game& game, const GameLogic& day);
    bool OnTip(Game& game, const GameLogic& day, int tip);
    bool Serve(const GameLogic& day, bool lesson);
    bool Deliver(const GameLogic& day, bool right, bool modalOnly = false);
    bool WorkOn(const GameLogic& day, const Food& carried, const std::string& wanted);
    bool AddNextIngredient(const GameLogic& day, const Food& carried, const FoodInfo& recipe);
    bool UseMachine(const GameLogic& day, const Food& carried, const std::string& product);

    // Input, queued one frame at a time.
    void Click(const QuenzaEngine::GUIWindow* widget, bool right = false);
    GUITools::GUIControl* Clickable(Game& game, const std::string& window,
                                    const std::string& control);
    bool ClickControl(Game& game, const std::string& window, const std::string& control);
    void Key(unsigned char keyCode);
    void Type(const std::string& text);
    void Wait(int frames);

    // The story between days: the girl's house wish, the house building,
    // the credits, the high scores and starting the café over.
    bool OnStory(Game& game);
    bool OnWish(Game& game);
    bool OnHouse(Game& game, const GUIHouseWindow& house);
    bool OnHouseAnswers(Game& game, const GUIHouseWindow& house,
                        const GUITextBalloonWindow& balloon);
    bool OnCredits(const GUIFinalWindow& credits);
    bool OnHighScores(Game& game);
    bool Answer(const GUITextBalloonWindow& balloon, int answer);

    bool GoShopping(Game& game);
    void NotePayments(Game& game, const GameLogic& day);
    void NotePurchase(Game& game);
    void Dump(Game& game);
    void DumpShown(Game& game);

    WholeGameRun& run;
    std::mt19937 random;
    std::deque<Action> queue;
    PilotLog log;
    std::set<std::string> dumped;
    int idleFrames = 0;
    int lastTip = 0;
    // Whether the day seen after the last frame was won.
    bool dayWon = false;
    // The state of each customer after the last frame.
    std::map<const Customer*, std::uint32_t> customerStates;
    // The days won when the shop was last visited.
    int shopVisit = 0;
    bool leaving = false;
    // The days won when the house was last visited, and whether that visit
    // has bought its upgrade.
    int houseVisit = -1;
    bool builtThisVisit = false;
    bool creditsSeen = false;
    bool highScoresSeen = false;
    bool profileReset = false;
};

}  // namespace Mirabon::EndToEnd
