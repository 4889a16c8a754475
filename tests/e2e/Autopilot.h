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
// scores, starts over (the reset confirmed) and, after the meeting, leaves
// or, when told to, plays on the café started over.
// Its own seeded generator places each click inside its target.
//
// A plan of detours adds the player's one-off side trips, each taken once
// at its moment: the pauses, the in-game menu and its questions, the main
// menu's options and exit question, and the profile screens.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/WholeGameRun.h"

namespace QuenzaEngine {
class GUIScroll;
class GUIWindow;
}  // namespace QuenzaEngine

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

// The one-off side trips a run can take.
enum class Detour {
    // The HUD's pause key; the pause's button resumes.
    PauseByKey,
    // The window loses the focus and gets it back; the pause's button resumes.
    PauseByFocusLoss,
    // The HUD's menu button; the menu's resume button backs out.
    InGameMenu,
    // The HUD's close button; the quit question's resume button backs out.
    InDayQuit,
    // The in-game menu's restart, confirmed: the day starts over.
    Restart,
    // ESCAPE, the in-game menu's leave, confirmed: to the main menu, which
    // plays the day again.
    Leave,
    // The main menu's options: both volume scrolls moved by the mouse, accepted.
    Options,
    // The main menu's exit question backed out.
    ExitBackedOut,
    // A second profile created with a typed name (after the first
    // profile's name, typed first, is refused as taken), renamed and
    // deleted through the profile screens; the first profile is current again.
    SecondProfile,
};

// A detour and its moment. The detours of the day's screen are taken while
// the day `day` (1 for the first) runs outside its lesson with nothing in
// hand, once its clock has run `seconds`; the main menu's once `day` days
// are won and the main menu is shown. A plan is taken in its order.
struct PlannedDetour {
    Detour detour;
    int day = 1;
    float seconds = 0.0f;
};

// Every detour once, in day 2 and after it: the day's own once its lesson
// is over (the restart brings the day back without it, the leave a few
// seconds into the restarted day), then the main menu's before the exit.
// Day 1 and the start of day 2 stay as a first start plays them.
const std::vector<PlannedDetour>& EveryDetour();

// The volumes the pilot left on the options screen: the scrolls' positions / 1000.
struct VolumesSet {
    float music = 0.0f;
    float sound = 0.0f;
};

// What ended a run before the pilot left it.
enum class RunEnd {
    // Not ended by the pilot: it left through the main menu, or still plays.
    Played,
    // The frames allowed to the run were all played.
    FrameBudget,
    // A day ran on without a move of the pilot for too long.
    NoMove,
    // A screen (or a side trip's screen) offered nothing to do for too long.
    StuckScreen,
};

// The customers of a day won: served with every food, and gone without.
struct DayServed {
    int served = 0;
    int lost = 0;
};

// How quickly the pilot plays a day. The fast pace acts in every frame it
// can; a person's pace waits between the moves and reads each new order
// before working on it.
struct Pace {
    // Frames after each move in a day before the next.
    int moveFrames = 0;
    // Frames a customer's order is shown before the pilot works on it.
    int readFrames = 0;
};
inline constexpr Pace kFastPace{};
// 0.7 s between moves, 0.4 s to read an order's balloon.
inline constexpr Pace kPersonPace{21, 12};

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
    // The detours taken, in order.
    std::vector<Detour> detours;
    // The volumes accepted on the options screen, when the pilot set any.
    std::optional<VolumesSet> volumes;
    // What a detour met that a player would not expect (a dialog that went
    // before its button was clicked, a screen that never came).
    std::vector<std::string> mishaps;
    // The second profile's names: as created and as renamed.
    std::string secondProfile;
    std::string renamedProfile;
    // Whether the pilot ended the run before leaving it (see `end`).
    bool stuck = false;
    // What ended the run, and in words: the budget with its frames and
    // days, the seconds without a move and the day, or the screens shown.
    RunEnd end = RunEnd::Played;
    std::string endReason;
    // The customers of each day won, in order.
    std::vector<DayServed> served;
};

// The frames the pilot has gone without a move, counted apart for a running
// day, the screens between days and a side trip: a phase's count starts
// anew when the phase begins, so that the idling at a day's end does not
// count against the screens after it, nor the screens' against the next day.
class IdleFrames {
public:
    enum class Phase { Day, Screens, Detour };
    // A frame of the phase, with a move of the pilot or without; true once
    // the phase has gone more than `limit` frames without one.
    bool Count(Phase phase, bool moved, int limit);

private:
    Phase last = Phase::Screens;
    int frames = 0;
};

class Autopilot : public RunPilot {
public:
    Autopilot(WholeGameRun& run, std::uint32_t seed);

    // The days to play before leaving through the main menu.
    int daysToPlay = 2;
    // Frames after which the pilot gives up and closes the window; 0 for
    // the budget of the days to play (FrameBudgetFor).
    int frameLimit = 0;
    // Seconds of game time a running day may go without a move of the
    // pilot, and a screen between days without anything to do, before the
    // run is ended.
    float dayIdleSeconds = 120.0f;
    float screenIdleSeconds = 90.0f;
    // How quickly the days are played.
    Pace pace = kFastPace;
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
    // The detours to take, in order.
    std::vector<PlannedDetour> plan;
    // Whether the pilot plays on once the café is started over after the
    // story's end, until daysToPlay days are won in all (those before the
    // start over with those after), rather than leave after the meeting.
    bool playOnAfterReset = false;

    void BeforeFrame() override;
    void AfterFrame() override;

    // The frames a run of so many days is given: the start, the comic and
    // the story's screens, and a day's frames twice over for each day.
    static int FrameBudgetFor(int days);
    // The frames this run is given.
    int FrameBudget() const { return frameLimit > 0 ? frameLimit : FrameBudgetFor(daysToPlay); }

    const PilotLog& Log() const { return log; }
    // Counts so many days as won already, as a player who comes back after
    // them: the shop, the planned detours and the days to play go on from
    // there. Before the run.
    void StartWithDaysWon(int daysWon) { log.daysWon = daysWon; }
    // Whether the last act's input has all gone out (no key or button held,
    // no wait pending): the pilot decides anew before the next frame.
    bool IsBetweenActs() const { return queue.empty(); }

private:
    using Action = std::function<void()>;

    // What a detour's step did: queued input, found nothing to do yet, or
    // ended the detour (back where it started).
    enum class DetourStep { Acted, Waiting, Done };
    // A detour's memory between its steps.
    struct DetourState {
        // Its dialog was seen.
        bool seen = false;
        // Its last answer was given.
        bool answered = false;
        int step = 0;
    };

    void Decide(Game& game);
    // Ends the run before its plan: the reason noted, the window closed.
    void Stop(RunEnd end, const std::string& reason);
    // The described windows shown, by name, for a reason given.
    std::string ShownNames(Game& game) const;
    bool OnScreens(Game& game);
    bool OnDay(Game& game, const GameLogic& day);
    bool OnTip(Game& game, const GameLogic& day, int tip);
    bool Serve(const GameLogic& day, bool lesson);
    bool Deliver(const GameLogic& day, bool right, bool modalOnly = false);
    bool WorkOn(const GameLogic& day, const Food& carried, const std::string& wanted);
    bool AddNextIngredient(const GameLogic& day, const Food& carried, const FoodInfo& recipe);
    bool UseMachine(const GameLogic& day, const Food& carried, const std::string& product);

    // The planned detours: the one under way, or the next one when it is due.
    bool TakeDetour(Game& game);
    bool DetourDue(Game& game, const PlannedDetour& planned) const;
    DetourStep DetourStepOf(Game& game, Detour detour);
    DetourStep PauseByKey(Game& game);
    DetourStep PauseByFocusLoss(Game& game);
    DetourStep InGameMenu(Game& game);
    DetourStep InDayQuit(Game& game);
    DetourStep Restart(Game& game);
    DetourStep Leave(Game& game);
    DetourStep Options(Game& game);
    DetourStep ExitBackedOut(Game& game);
    DetourStep SecondProfile(Game& game);
    // A dialog over the day opened once, answered by its resume button.
    DetourStep AnswerDayDialog(Game& game, const std::string& dialog, const std::string& resume,
                               const std::function<bool()>& open);
    // Whether the day runs (not paused, not over).
    bool DayRuns(Game& game) const;
    // Drags the scroll's thumb to the position (0 to its last) by the mouse.
    void Drag(const QuenzaEngine::GUIScroll& scroll, std::uint32_t position);
    // A scroll of the window shown.
    QuenzaEngine::GUIScroll* ScrollOf(Game& game, const std::string& window,
                                      const std::string& control);
    void Focus(bool gained);

    // Whether the window of the name is shown.
    bool IsShown(Game& game, const std::string& window) const;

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
    std::size_t MachinesOwned() const;
    void Dump(Game& game);
    void DumpShown(Game& game);

    WholeGameRun& run;
    std::mt19937 random;
    std::deque<Action> queue;
    PilotLog log;
    std::set<std::string> dumped;
    IdleFrames idle;
    int lastTip = 0;
    // The frame each waiting customer's order was first seen, and the
    // customers of the running day gone without their order.
    std::map<const Customer*, int> orderSeen;
    int dayLost = 0;
    // Whether the day seen after the last frame was won.
    bool dayWon = false;
    // The state of each customer after the last frame.
    std::map<const Customer*, std::uint32_t> customerStates;
    // The day seen after the last frame and the payments of it so far: they
    // count once the day is won, and go when it is restarted or left.
    const GameLogic* seenDay = nullptr;
    std::vector<Payment> dayPayments;
    // The next detour of the plan, whether it is under way, and its memory.
    std::size_t nextDetour = 0;
    bool detourUnderWay = false;
    DetourState detour;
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
    // The machines bought before the café was started over: they are gone.
    std::size_t purchasesBeforeReset = 0;
};

}  // namespace Mirabon::EndToEnd
