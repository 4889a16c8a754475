#include "tests/e2e/Autopilot.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Window.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/Tutorial.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/app/Game.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/Ingredient.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUIFinalWindow.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUIControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowBase.h"
#include "platform/DirectInput.h"
#include "tests/engine/gui/FrameDriver.h"
#include "tests/game/support/MachinePlan.h"

namespace Mirabon::EndToEnd {

using QuenzaEngine::GUIWindow;
using QuenzaEngine::Vector2;
using QuenzaEngine::TestSupport::FrameDriver;

namespace {

// Frames to wait after an act on a screen before the next one.
constexpr int kScreenPause = 8;
// Frames between keys given to a story balloon.
constexpr int kBalloonPause = 15;
// The frames of a second of game time (the run's fixed frame time).
constexpr int kFramesPerSecond = 30;
// The frames a run is given before its first day (the start, the comic, the
// meeting), and for each day asked with its screens: a day with its screens
// takes some 7,000 frames, twice that is allowed.
constexpr int kStartFrames = kFramesPerSecond * 60 * 30;
constexpr int kFramesPerDay = 15000;

// The tips that wait for a key, and those whose target takes the right button.
bool TipWaitsForKey(int tip) {
    return tip == 1 || tip == 9 || tip == 10 || tip == 22;
}
// Frames a food served with the right button takes to reach its customer.
constexpr int kFlightFrames = 30;

// The tip in which the player builds the whole order and hands it over
// with the right button: its targets are the stands and the customer.
constexpr int kServingTip = 6;
bool TipTakesRightButton(int tip) {
    return tip == 6 || tip == 18 || tip == 21;
}

// The shown window of the name among the game's described windows.
GUITools::GUIWindowBase* ShownWindow(Game& game, const std::string& name) {
    for (GUITools::GUIWindowBase* window : game.GetDescribedWindows()) {
        if (window->GetWindowName() == name && window->IsShown()) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

Autopilot::Autopilot(WholeGameRun& run, std::uint32_t seed) : run(run), random(seed) {}

bool IdleFrames::Count(Phase phase, bool moved, int limit) {
    if (phase != last) {
        last = phase;
        frames = 0;
    }
    frames = moved ? 0 : frames + 1;
    return frames > limit;
}

// So many days that their frames pass the largest int are given that many.
int Autopilot::FrameBudgetFor(int days) {
    constexpr int kMostDays = (std::numeric_limits<int>::max() - kStartFrames) / kFramesPerDay;
    if (days > kMostDays) {
        return std::numeric_limits<int>::max();
    }
    return kStartFrames + std::max(days, 0) * kFramesPerDay;
}

void Autopilot::BeforeFrame() {
    Game* game = run.RunningGame();
    if (queue.empty() && game != nullptr) {
        if (run.Frame() > FrameBudget()) {
            const GameLogic* day = game->GetRunningDay();
            Stop(RunEnd::FrameBudget,
                 "the frame budget ran out: " + std::to_string(FrameBudget()) + " frames for " +
                     std::to_string(daysToPlay) + " days asked, " + std::to_string(log.daysWon) +
                     " won, " +
                     (day != nullptr ? "day " + std::to_string(log.daysWon + 1) + " running"
                                     : "on " + ShownNames(*game)));
            return;
        }
        Decide(*game);
    }
    if (!queue.empty()) {
        Action action = std::move(queue.front());
        queue.pop_front();
        action();
    }
}

void Autopilot::AfterFrame() {
    Game* game = run.RunningGame();
    if (game == nullptr) {
        return;
    }
    const GameFramework::Tutorial* lessons = game->GetTutorialLessons();
    if (lessons != nullptr && lessons->IsActive() && lessons->GetTip() != lastTip &&
        lessons->GetDelay() <= 0.0f) {
        lastTip = lessons->GetTip();
        log.tips.push_back(lastTip);
        if (verbose) {
            std::printf("frame %d: tip %d\n", run.Frame(), lastTip);
        }
    }
    const GameLogic* day = game->GetRunningDay();
    if (day != seenDay) {
        // A day that goes without being won (restarted or left) pays nothing.
        if (seenDay != nullptr && !dayWon) {
            log.acts.push_back("day given up");
        }
        seenDay = day;
        dayPayments.clear();
        customerStates.clear();
        orderSeen.clear();
        dayLost = 0;
        dayWon = false;
    }
    if (day != nullptr) {
        NotePayments(*game, *day);
    }
    const bool won = day != nullptr && day->GetState() == GameFramework::GameLogicBase::Won;
    if (won && !dayWon) {
        ++log.daysWon;
        log.acts.push_back("day won");
        log.served.push_back({static_cast<int>(dayPayments.size()), dayLost});
        log.payments.insert(log.payments.end(), dayPayments.begin(), dayPayments.end());
        dayPayments.clear();
    }
    dayWon = won;
    if (verbose && day != nullptr && run.Frame() % 300 == 0) {
        for (const Customer* customer : day->GetCustomers()->GetCustomers()) {
            std::printf("  customer state %u mood %.2f items:", customer->GetState(),
                        customer->GetMood());
            for (const Food* item : customer->GetItems()) {
                std::printf(" [%s/%d]%s", item->name.c_str(), item->GetIngredientCount(),
                            item->IsDone() ? "(done)" : "");
            }
            std::printf("\n");
        }
        const Food* carried = day->GetCursorFood()->GetFood();
        std::printf("  carried:");
        for (int i = 0; i < carried->GetIngredientCount(); ++i) {
            std::printf(" %s", carried->GetIngredientName(i).c_str());
        }
        std::printf("\n");
    }
    if (verbose && day != nullptr && run.Frame() % 300 == 0) {
        std::printf(
            "frame %d: day state %d, customers %zu, carried '%s' (%d), tip active %d "
            "tip %d shown %d modal %zu\n",
            run.Frame(), day->GetState(), day->GetCustomers()->GetCustomers().size(),
            day->GetCursorFood()->GetFood()->name.c_str(),
            day->GetCursorFood()->GetFood()->GetIngredientCount(),
            lessons != nullptr && lessons->IsActive(), lessons ? lessons->GetTip() : 0,
            ShownWindow(*game, "window_tutorial") != nullptr,
            QuenzaEngine::GUIManager::GetInstance()->modalList.size());
    }
    if (verbose) {
        Dump(*game);
    }
}

void Autopilot::Decide(Game& game) {
    if (TakeDetour(game)) {
        return;
    }
    const GameLogic* day = game.GetRunningDay();
    if (day != nullptr && day->GetState() == GameFramework::GameLogicBase::Running) {
        const bool moved = OnDay(game, *day);
        Wait(moved ? pace.moveFrames : 1);
        if (idle.Count(IdleFrames::Phase::Day, moved,
                       static_cast<int>(dayIdleSeconds * kFramesPerSecond))) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", dayIdleSeconds);
            Stop(RunEnd::NoMove, std::string("the pilot made no move for ") + seconds +
                                     " s of game time in day " + std::to_string(log.daysWon + 1) +
                                     " (frame " + std::to_string(run.Frame()) + ")");
        }
        return;
    }
    const bool acted = OnScreens(game);
    if (!acted) {
        Wait(1);
    }
    if (idle.Count(IdleFrames::Phase::Screens, acted,
                   static_cast<int>(screenIdleSeconds * kFramesPerSecond))) {
        if (verbose) {
            DumpShown(game);
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", screenIdleSeconds);
        Stop(RunEnd::StuckScreen, std::string("the screen offered nothing to do for ") + seconds +
                                      " s of game time after day " + std::to_string(log.daysWon) +
                                      ": " + ShownNames(game) + " (frame " +
                                      std::to_string(run.Frame()) + ")");
    }
}

void Autopilot::Stop(RunEnd end, const std::string& reason) {
    // The first reason stands: the frames after the request to close are not
    // the pilot's.
    if (log.end == RunEnd::Played) {
        log.end = end;
        log.endReason = reason;
    }
    log.stuck = true;
    FrameDriver::RequestClose();
}

std::string Autopilot::ShownNames(Game& game) const {
    std::string names;
    for (GUITools::GUIWindowBase* window : game.GetDescribedWindows()) {
        if (window->IsShown()) {
            names += (names.empty() ? "" : ", ") + window->GetWindowName();
        }
    }
    return names.empty() ? "no described window shown" : names;
}

// The screens between days, by the windows shown.
bool Autopilot::OnScreens(Game& game) {
    if (OnStory(game)) {
        return true;
    }
    if (ShownWindow(game, "window_introduction") != nullptr) {
        Key(DIK_SPACE);
        Wait(15);
        return true;
    }
    if (ShownWindow(game, "window_welcome") != nullptr) {
        Type("Ann");
        Key(DIK_RETURN);
        log.acts.push_back("typed Ann");
        Wait(kScreenPause);
        return true;
    }
    if (ShownWindow(game, "window_main_menu") != nullptr) {
        if (leaving || log.daysWon >= daysToPlay) {
            leaving = true;
            return ClickControl(game, "window_main_menu", "exit");
        }
        return ClickControl(game, "window_main_menu", "start");
    }
    if (ShownWindow(game, "window_exit") != nullptr) {
        return ClickControl(game, "window_exit", "button_1");
    }
    if (ShownWindow(game, "window_day_complete") != nullptr) {
        return ClickControl(game, "window_day_complete", "button_0");
    }
    if (ShownWindow(game, "window_meeting") != nullptr ||
        ShownWindow(game, "window_mechanic") != nullptr) {
        Key(DIK_SPACE);
        Wait(kBalloonPause);
        return true;
    }
    if (ShownWindow(game, "window_upgrade") != nullptr) {
        // The buy control stays in view on a page the player cannot pay
        // for; only its button tells: it is disabled then.
        const auto* buy = dynamic_cast<const GUITools::GUIButtonControl*>(
            Clickable(game, "window_upgrade", "button_1"));
        const bool canBuy = buy != nullptr && buy->GetButton() != nullptr &&
                            buy->GetButton()->state != QuenzaEngine::GUIButtonDisabled;
        if (shopVisit < log.daysWon && canBuy && ClickControl(game, "window_upgrade", "button_1")) {
            shopVisit = log.daysWon;
            log.acts.push_back("bought");
            NotePurchase(game);
            return true;
        }
        shopVisit = log.daysWon;
        return ClickControl(game, "window_upgrade", "button_0");
    }
    if (ShownWindow(game, "window_start_game") != nullptr) {
        if (leaving || log.daysWon >= daysToPlay) {
            leaving = true;
            if (ClickControl(game, "window_start_game", "back")) {
                return true;
            }
        } else if ((shopVisit < log.daysWon && GoShopping(game)) ||
                   ClickControl(game, "window_start_game", "play") ||
                   ClickControl(game, "window_start_game", "button_0")) {
            return true;
        }
        // No button yet: a balloon of the story waits for a key.
        Key(DIK_SPACE);
        Wait(kBalloonPause);
        return true;
    }
    return false;
}

bool Autopilot::OnDay(Game& game, const GameLogic& day) {
    const GameFramework::Tutorial* lessons = game.GetTutorialLessons();
    const bool lesson = lessons != nullptr && lessons->IsActive();
    if (lesson) {
        GUITools::GUIWindowBase* tipWindow = ShownWindow(game, "window_tutorial");
        return tipWindow != nullptr && OnTip(game, day, lessons->GetTip());
    }
    return Serve(day, false);
}

// A tip: a key where it waits for one, else its first target in the modal list.
bool Autopilot::OnTip(Game& game, const GameLogic& day, int tip) {
    const GameFramework::Tutorial* lessons = game.GetTutorialLessons();
    if (TipWaitsForKey(tip)) {
        if (lessons->GetShownTime() <= 0.5f) {
            return false;
        }
        // Any key ends such a tip; SPACE would also pause the day when the
        // tip leaves the modal list empty, so the pilot presses ENTER.
        Key(DIK_RETURN);
        Wait(2);
        return true;
    }
    if (tip == kServingTip) {
        return Serve(day, true);
    }
    // A food in hand goes to the customer who ordered it: by the right
    // button (which serves wherever it is pressed) or by a click on the
    // customer when the tip lets the customer be clicked.
    const bool right = TipTakesRightButton(tip);
    if (!day.GetCursorFood()->GetFood()->IsEmpty() && Deliver(day, right, !right)) {
        return true;
    }
    // The tip's targets are the café's plain windows; the HUD's menu button,
    // which a tip leaves reachable, is no target.
    for (const GUIWindow* target : QuenzaEngine::GUIManager::GetInstance()->modalList) {
        if (target != nullptr && target->visible &&
            dynamic_cast<const QuenzaEngine::GUIButton*>(target) == nullptr) {
            Click(target, TipTakesRightButton(tip));
            return true;
        }
    }
    return false;
}

// Hands the carried food to a waiting customer who ordered it.
bool Autopilot::Deliver(const GameLogic& day, bool right, bool modalOnly) {
    const Food* carried = day.GetCursorFood()->GetFood();
    const std::vector<GUIWindow*>& modal = QuenzaEngine::GUIManager::GetInstance()->modalList;
    for (const Customer* customer : day.GetCustomers()->GetCustomers()) {
        const bool clickable = !modalOnly || std::find(modal.begin(), modal.end(),
                                                       customer->GetModelWindow()) != modal.end();
        if (customer->GetState() == Customer::kWaiting && clickable &&
            customer->FindMatchingItem(carried) != nullptr) {
            Click(customer->GetModelWindow(), right);
            if (right) {
                // The food flies to the customer: the order is not done until it lands.
                Wait(kFlightFrames);
            }
            return true;
        }
    }
    return false;
}

// The least patient customers first; the first order item that can be
// worked on now gets the next click; a pile nobody wants goes to the dustbin.
bool Autopilot::Serve(const GameLogic& day, bool lesson) {
    const Food& carried = *day.GetCursorFood()->GetFood();
    if (!carried.IsEmpty() && Deliver(day, lesson)) {
        return true;
    }
    std::vector<const Customer*> waiting;
    for (const Customer* customer : day.GetCustomers()->GetCustomers()) {
        const auto seen = orderSeen.find(customer);
        const bool read = seen != orderSeen.end() && run.Frame() - seen->second >= pace.readFrames;
        if (customer->GetState() == Customer::kWaiting && read) {
            waiting.push_back(customer);
        }
    }
    std::shuffle(waiting.begin(), waiting.end(), random);
    std::stable_sort(waiting.begin(), waiting.end(), [](const Customer* a, const Customer* b) {
        return a->GetMood() < b->GetMood();
    });
    for (const Customer* customer : waiting) {
        for (const Food* item : customer->GetItems()) {
            if (!item->IsDone() && WorkOn(day, carried, item->name)) {
                return true;
            }
        }
    }
    if (!carried.IsEmpty() && !lesson) {
        Click(day.FindMachine("dustbin")->GetSelectionArea());
        log.acts.push_back("dustbin");
        return true;
    }
    return false;
}

bool Autopilot::WorkOn(const GameLogic& day, const Food& carried, const std::string& wanted) {
    const FoodInfo* recipe = run.RunningGame()->GetCafeData()->FindFood(wanted);
    if (recipe == nullptr) {
        return false;
    }
    if (recipe->madeByHand) {
        return Testing::StartsRecipe(carried, *recipe) && AddNextIngredient(day, carried, *recipe);
    }
    return UseMachine(day, carried, wanted);
}

bool Autopilot::AddNextIngredient(const GameLogic& day, const Food& carried,
                                  const FoodInfo& recipe) {
    const std::size_t next = static_cast<std::size_t>(carried.GetIngredientCount());
    if (next >= recipe.ingredients.size()) {
        return false;
    }
    const GameData* data = run.RunningGame()->GetCafeData();
    for (const Distributor* stand : day.GetDistributors()) {
        if (data->FindDistributor(stand->GetName())->ingredient != recipe.ingredients[next] ||
            stand->IsRefilling()) {
            continue;
        }
        if (stand->GetSelectionArea() != nullptr) {
            Click(stand->GetSelectionArea());
            return true;
        }
        for (auto slot = stand->GetSlots().rbegin(); slot != stand->GetSlots().rend(); ++slot) {
            if (!(*slot)->IsEmpty()) {
                Click((*slot)->GetIngredients().front()->GetPicture());
                return true;
            }
        }
    }
    return false;
}

// A machine's product: take it when it waits, put its input in when the
// machine is free, or start the input's pile.
bool Autopilot::UseMachine(const GameLogic& day, const Food& carried, const std::string& product) {
    const Testing::MachineStep step = Testing::PlanMachineStep(*run.RunningGame()->GetCafeData(),
                                                               day.GetMachines(), carried, product);
    if (step.click != nullptr) {
        Click(step.click->GetSelectionArea());
        return true;
    }
    return step.build != nullptr && AddNextIngredient(day, carried, *step.build);
}

// A click inside the widget's hit area at a point of the pilot's choosing:
// the mouse moves there in one frame, the button goes down in the next and
// comes up in the one after.
void Autopilot::Click(const GUIWindow* widget, bool right) {
    Vector2 lower = widget->GetAbsolutePosition();
    Vector2 size = widget->size;
    if (widget->hasSelectionArea) {
        lower += widget->selectionPosition;
        size = widget->selectionSize;
    }
    std::uniform_real_distribution<float> spread(0.3f, 0.7f);
    const Vector2 point(lower.x + size.x * spread(random), lower.y + size.y * spread(random));
    const QuenzaEngine::Window* window = QuenzaEngine::Window::GetInstance();
    const QuenzaEngine::TestSupport::WindowPixel pixel =
        QuenzaEngine::TestSupport::GuiToPixelInside(point, lower, size, window->GetWidth(),
                                                    window->GetHeight());
    const int button = right ? FrameDriver::kRightButton : FrameDriver::kLeftButton;
    queue.push_back([pixel] { FrameDriver::MoveMouse(pixel.x, pixel.y, 1, 1); });
    queue.push_back([button] { FrameDriver::MouseButton(button, true); });
    queue.push_back([button] { FrameDriver::MouseButton(button, false); });
}

bool Autopilot::IsShown(Game& game, const std::string& window) const {
    return ShownWindow(game, window) != nullptr;
}

// The control of the window shown, when it is visible and enabled.
GUITools::GUIControl* Autopilot::Clickable(Game& game, const std::string& windowName,
                                           const std::string& control) {
    GUITools::GUIWindowBase* window = ShownWindow(game, windowName);
    if (window == nullptr) {
        return nullptr;
    }
    for (GUITools::GUIControl* candidate : window->GetControls()) {
        const std::string& name = candidate->GetName();
        const bool named =
            name == control || (name.size() > control.size() && name.ends_with("/" + control));
        if (named && candidate->GetWindow()->visible && window->IsControlEnabled(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

bool Autopilot::ClickControl(Game& game, const std::string& windowName,
                             const std::string& control) {
    GUITools::GUIControl* target = Clickable(game, windowName, control);
    if (target == nullptr) {
        return false;
    }
    Click(target->GetWindow());
    log.acts.push_back(windowName + "/" + control);
    Wait(kScreenPause);
    return true;
}

void Autopilot::Key(unsigned char keyCode) {
    queue.push_back([keyCode] { FrameDriver::Press(keyCode); });
    queue.push_back([keyCode] { FrameDriver::Release(keyCode); });
}

void Autopilot::Type(const std::string& text) {
    for (char c : text) {
        queue.push_back([c] { Platform::TestWindowing::PushText(std::string(1, c)); });
    }
}

void Autopilot::Wait(int frames) {
    for (int i = 0; i < frames; ++i) {
        queue.push_back([] {});
    }
}

bool Autopilot::OnStory(Game& game) {
    const GUIHouseWindow* house = game.GetHouseScreen();
    if (house != nullptr && house->IsActive()) {
        return OnHouse(game, *house);
    }
    const GUIFinalWindow* credits = game.GetCreditsScreen();
    if (credits != nullptr && credits->IsActive()) {
        return OnCredits(*credits);
    }
    if (ShownWindow(game, "window_high_scores") != nullptr) {
        return OnHighScores(game);
    }
    if (ShownWindow(game, "window_reset_profile") != nullptr) {
        if (!ClickControl(game, "window_reset_profile", "button_1")) {
            return false;
        }
        profileReset = true;
        purchasesBeforeReset = log.purchases.size();
        return true;
    }
    // The story told to its end: the café is started over from the main menu,
    // and once the meeting has greeted the player anew the pilot leaves, or
    // plays on as on a first start.
    if (creditsSeen && !profileReset && ShownWindow(game, "window_main_menu") != nullptr) {
        return ClickControl(game, "window_main_menu", "start");
    }
    if (profileReset && !playOnAfterReset && ShownWindow(game, "window_start_game") != nullptr) {
        leaving = true;
        return ClickControl(game, "window_start_game", "back");
    }
    return OnWish(game);
}

// The girl's wish for a house upgrade takes the pilot to the house once a day.
bool Autopilot::OnWish(Game& game) {
    const auto* screen =
        dynamic_cast<const GUIStartGameLogicWindow*>(ShownWindow(game, "window_start_game"));
    if (screen != nullptr && screen->IsSceneRunning() &&
        (log.scenes.empty() || log.scenes.back() != screen->GetSceneName())) {
        log.scenes.push_back(screen->GetSceneName());
    }
    if (screen == nullptr || screen->IsSceneRunning() || !screen->WantsBuild() ||
        houseVisit == log.daysWon || leaving || log.daysWon >= daysToPlay) {
        return false;
    }
    if (!ClickControl(game, "window_start_game", "button_1")) {
        return false;
    }
    houseVisit = log.daysWon;
    builtThisVisit = false;
    return true;
}

// The house: each line read to its end by a key, the girl's question
// answered "build" until one upgrade is bought, the first affordable offer
// taken, and the prompt at the end left by a key.
bool Autopilot::OnHouse(Game& game, const GUIHouseWindow& house) {
    constexpr int kPromptStep = 8;
    if (house.GetStep() == kPromptStep) {
        // The prompt shows once its fade has passed 0.2.
        if (house.GetPromptFade() <= 0.3f) {
            Wait(1);
            return true;
        }
        Key(DIK_RETURN);
        log.acts.push_back("house left");
        Wait(kScreenPause);
        return true;
    }
    for (const GUITextBalloonWindow* balloon : {house.GetGirlBalloon(), house.GetWorkerBalloon()}) {
        if (balloon == nullptr || !balloon->active) {
            continue;
        }
        const bool answers =
            std::any_of(balloon->GetAnswerButtons().begin(), balloon->GetAnswerButtons().end(),
                        [](const QuenzaEngine::GUIButton* button) { return button != nullptr; });
        if (answers) {
            return OnHouseAnswers(game, house, *balloon);
        }
    }
    for (const GUITextBalloonWindow* balloon : {house.GetWorkerBalloon(), house.GetGirlBalloon()}) {
        // A line closes on a key once its balloon is more than half visible;
        // a balloon closing with its partner waits for the partner.
        if (balloon != nullptr && balloon->active && balloon->IsAppearing() &&
            balloon->partner == nullptr && balloon->GetAlpha() > 0.6f) {
            Key(DIK_RETURN);
            Wait(kBalloonPause);
            return true;
        }
    }
    Wait(1);
    return true;
}

// The question (build or nothing) and the list of offers, each answered by a
// click on its line once the balloon is fully shown.
bool Autopilot::OnHouseAnswers(Game& game, const GUIHouseWindow& house,
                               const GUITextBalloonWindow& balloon) {
    if (!balloon.IsAppearing() || balloon.GetAlpha() < 0.99f) {
        Wait(1);
        return true;
    }
    constexpr int kQuestionStep = 7;
    constexpr int kBuild = 1;
    constexpr int kNothing = 2;
    if (house.GetStep() == kQuestionStep) {
        return Answer(balloon, builtThisVisit ? kNothing : kBuild);
    }
    const std::vector<const HouseUpgradeInfo*>& offers = house.GetOffers();
    const Profile* player = game.GetCurrentPlayer();
    int choice = static_cast<int>(offers.size()) + 1;
    for (std::size_t i = 0; i < offers.size() && !builtThisVisit && player != nullptr; ++i) {
        if (static_cast<std::uint32_t>(offers[i]->cost) <= player->money) {
            choice = static_cast<int>(i) + 1;
            log.houseUpgrades.push_back({offers[i]->name, offers[i]->cost});
            log.acts.push_back("built " + offers[i]->name);
            builtThisVisit = true;
            break;
        }
    }
    return Answer(balloon, choice);
}

// A click on the line of the answer (answers count from 1 in line order).
bool Autopilot::Answer(const GUITextBalloonWindow& balloon, int answer) {
    int seen = 0;
    for (const QuenzaEngine::GUIButton* button : balloon.GetAnswerButtons()) {
        if (button != nullptr && ++seen == answer) {
            Click(button);
            Wait(kBalloonPause);
            return true;
        }
    }
    return false;
}

// The credits run to their end; the prompt that follows takes a key.
bool Autopilot::OnCredits(const GUIFinalWindow& credits) {
    if (!creditsSeen) {
        creditsSeen = true;
        log.acts.push_back("credits");
    }
    // The prompt shows once its fade has passed 1.0.
    if (credits.GetPromptFade() <= 1.1f) {
        Wait(1);
        return true;
    }
    Key(DIK_RETURN);
    Wait(kScreenPause);
    return true;
}

// The high scores: the highlighted rows noted, then the button.
bool Autopilot::OnHighScores(Game& game) {
    if (!highScoresSeen) {
        highScoresSeen = true;
        GUITools::GUIWindowBase* window = ShownWindow(game, "window_high_scores");
        for (int row = 0; row < 10; ++row) {
            const std::string name = "/window/record_" + std::to_string(row) + "/name";
            for (GUITools::GUIControl* control : window->GetControls()) {
                const auto* text = dynamic_cast<const GUITools::GUITextControl*>(control);
                if (text != nullptr && control->GetName().ends_with(name) &&
                    window->IsControlEnabled(control) && text->GetFontName() == "common_1") {
                    log.highlightedRows.push_back(row + 1);
                }
            }
        }
        if (atHighScores) {
            atHighScores();
        }
    }
    return ClickControl(game, "window_high_scores", "button_0");
}

bool Autopilot::GoShopping(Game& game) {
    if (Clickable(game, "window_start_game", "button_0") == nullptr) {
        return false;
    }
    if (beforeShop) {
        beforeShop();
    }
    return ClickControl(game, "window_start_game", "button_0");
}

// A customer who turns from waiting to leaving with every food served pays.
void Autopilot::NotePayments(Game& game, const GameLogic& day) {
    const GameData* data = game.GetCafeData();
    const std::vector<CafeClassInfo*>& classes = data->character.cafeClasses;
    const std::size_t machines = MachinesOwned();
    std::map<const Customer*, std::uint32_t> states;
    for (const Customer* customer : day.GetCustomers()->GetCustomers()) {
        states[customer] = customer->GetState();
        const auto before = customerStates.find(customer);
        if (before == customerStates.end() || before->second != Customer::kWaiting ||
            customer->GetState() == Customer::kWaiting) {
            continue;
        }
        Payment payment;
        bool served = true;
        for (const Food* item : customer->GetItems()) {
            served = served && item->IsDone();
            const FoodInfo* food = data->FindFood(item->name);
            payment.costs.push_back(food != nullptr ? food->cost : 0);
            payment.foods.push_back(item->name);
        }
        payment.costMultiplier = machines < classes.size() ? classes[machines]->costMultiplier
                                 : classes.empty()         ? 1.0f
                                                           : classes.back()->costMultiplier;
        payment.mood = customer->GetMood();
        if (served) {
            dayPayments.push_back(payment);
        } else {
            ++log.customersLost;
            ++dayLost;
        }
    }
    customerStates = std::move(states);
    // When each order came into view: the pilot reads it before working on it.
    std::map<const Customer*, int> seen;
    for (const Customer* customer : day.GetCustomers()->GetCustomers()) {
        if (customer->GetState() == Customer::kWaiting) {
            const auto before = orderSeen.find(customer);
            seen[customer] = before != orderSeen.end() ? before->second : run.Frame();
        }
    }
    orderSeen = std::move(seen);
}

// The machines of the café: those owned before the run and those bought in
// it, or since the café was started over only those bought after.
std::size_t Autopilot::MachinesOwned() const {
    if (profileReset) {
        return log.purchases.size() - purchasesBeforeReset;
    }
    return static_cast<std::size_t>(ownedMachines) + earlierPurchases.size() + log.purchases.size();
}

// The shop opens on the first machine not bought yet.
void Autopilot::NotePurchase(Game& game) {
    const auto bought = log.purchases.begin() +
                        static_cast<std::ptrdiff_t>(profileReset ? purchasesBeforeReset : 0);
    for (const MachineUpgradeInfo* upgrade : game.GetCafeData()->character.machineUpgrades) {
        const auto named = [&](const Purchase& machine) { return machine.name == upgrade->name; };
        const bool owned = (!profileReset &&
                            std::any_of(earlierPurchases.begin(), earlierPurchases.end(), named)) ||
                           std::any_of(bought, log.purchases.end(), named);
        if (!owned) {
            log.purchases.push_back({upgrade->name, upgrade->cost});
            return;
        }
    }
}

// Prints the shown windows with their visible, enabled controls and the modal list.
void Autopilot::DumpShown(Game& game) {
    for (GUITools::GUIWindowBase* window : game.GetDescribedWindows()) {
        if (!window->IsShown()) {
            continue;
        }
        std::printf("shown %s:", window->GetWindowName().c_str());
        for (GUITools::GUIControl* control : window->GetControls()) {
            if (control->GetWindow()->visible) {
                std::printf(" %s%s", control->GetName().c_str(),
                            window->IsControlEnabled(control) ? "" : "(off)");
            }
        }
        std::printf("\n");
    }
    std::printf("modal list: %zu\n", QuenzaEngine::GUIManager::GetInstance()->modalList.size());
}

// Prints each newly shown window once with its visible controls.
void Autopilot::Dump(Game& game) {
    for (GUITools::GUIWindowBase* window : game.GetDescribedWindows()) {
        if (!window->IsShown() || !dumped.insert(window->GetWindowName()).second) {
            continue;
        }
        std::printf("frame %d: %s:", run.Frame(), window->GetWindowName().c_str());
        for (GUITools::GUIControl* control : window->GetControls()) {
            std::printf(" %s", control->GetName().c_str());
        }
        std::printf("\n");
    }
}

}  // namespace Mirabon::EndToEnd
