// The day's frame and its end.

#include <algorithm>

#include "engine/core/Timer.h"
#include "engine/core/Window.h"
#include "framework/AudioManager.h"
#include "framework/Tutorial.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/Background.h"
#include "game/gameplay/Clock.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Finances.h"
#include "game/gameplay/FrameTime.h"
#include "game/gameplay/GUIGameLogicTextManager.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/OrderManager.h"
#include "game/gameplay/Profile.h"

namespace Mirabon {

namespace {

constexpr int kDayCompleteSound = 15;
constexpr float kEndDelay = 1.0f;
// A tip that ends on any key does so once it has shown this long (its time
// shown stays 0 during its delay).
constexpr float kTipKeyAfter = 0.5f;
// The story bit that lets the house be started.
constexpr std::uint32_t kHouseBit = 0x40;

}  // namespace

void GameLogic::Update() {
    GameLogicBase::Update();
    background->Update();
    texts->Update();
    if (state != Running) {
        cursorFood->UpdatePaused();
        for (Distributor* distributor : distributors) {
            distributor->UpdatePaused();
        }
    } else {
        UpdateRunning();
    }
    // Alt+Enter is held back only while a press would end the tip, not
    // during the tip's delay or its first half second.
    nextKeyEndsTip =
        state == Running && TipEndsOnAnyKey() && tutorial->GetShownTime() > kTipKeyAfter;
    if (QuenzaEngine::Window* window = QuenzaEngine::Window::GetInstance()) {
        window->HoldBackAltEnter(nextKeyEndsTip);
    }
}

void GameLogic::UpdateRunning() {
    KeepLessonClockStill();
    clock->Update();
    StartTutorialTips();
    orders->Update();
    for (Distributor* distributor : distributors) {
        distributor->Update();
    }
    for (AutomaticMachine* machine : machines) {
        machine->Update();
    }
    const bool open = !clock->IsOver();
    const bool tipActive = tutorial->IsActive();
    const bool moodsRun = dayNumber != 0 && !tipActive;
    const int tip = tutorial->GetTip();
    const bool serveAllowed = !(tipActive && (tip == 19 || tip == 20));
    if (tipActive) {
        AdvanceTutorialTip();
    }
    customers->Update(clock->GetFraction(), open, moodsRun, serveAllowed);
    cursorFood->Update();
    UpdateEndOfDay(open);
}

// A pause or a dialogue resumes the level timer when it closes; during a
// lesson the day's clock must stay where it is.
void GameLogic::KeepLessonClockStill() {
    if (IsLessonRunning() && !IsTimerPaused()) {
        PauseTimer(true);
    }
}

bool GameLogic::IsLessonRunning() const {
    const int tip = tutorial->IsActive() ? tutorial->GetTip() : 0;
    const bool firstDay = dayNumber == 0 && !tutorial->IsTipShown(9) &&
                          (tutorial->IsTipShown(1) || (tip >= 1 && tip <= 9));
    const bool coffee =
        !tutorial->IsTipShown(22) && (tutorial->IsTipShown(10) || (tip >= 10 && tip <= 22));
    return firstDay || coffee;
}

void GameLogic::UpdateEndOfDay(bool open) {
    if (open || !customers->GetCustomers().empty()) {
        return;
    }
    endTimer += FrameTime();
    if (endTimer > kEndDelay) {
        WriteDayResults();
    }
}

std::uint32_t GameLogic::AverageGrade(float gradeSum, std::uint32_t customerCount) {
    // A day without customers has the empty sum's grade.
    if (customerCount == 0) {
        return 0;
    }
    return static_cast<std::uint32_t>(gradeSum / static_cast<float>(customerCount) + 0.35f);
}

// Each change is saved at once, so an interruption leaves the ones before it.
void GameLogic::WriteDayResults() {
    if (audioManager != nullptr) {
        audioManager->PlaySound(kDayCompleteSound);
    }
    Profile& profile = CurrentProfile();
    DayResults& results = profile.dayResults;
    const std::uint32_t count = customers->GetCustomerCount();
    results.resultsEmpty = 0;
    results.sales = finances->earned - finances->tips;
    results.tips = finances->tips;
    results.averageGrade = AverageGrade(customers->GetGradeSum(), count);
    results.servedCustomers = customers->GetServedCount();
    results.customerCount = count;
    results.endMood = std::clamp(profile.mood, 0.0f, 1.0f);
    profile.daysCompleted += 1;
    profile.Save();
    profile.money += finances->earned;
    profile.Save();
    profile.tipsTotal += finances->tips;
    profile.Save();
    SaveHouseAndMood(profile);
    SetState(Won);
}

void GameLogic::SaveHouseAndMood(Profile& profile) {
    // Without house upgrades in the data the house can never be started.
    if (!gameData->houseUpgrades.empty() && (profile.progressFlags & kHouseBit) == 0 &&
        profile.boughtMachines.size() >= 2 &&
        static_cast<std::int64_t>(profile.money) >= gameData->houseUpgrades.front()->cost) {
        profile.progressFlags |= kHouseBit;
        profile.Save();
    }
    if ((profile.progressFlags & kHouseBit) != 0 &&
        profile.boughtUpgrades.size() < gameData->houseUpgrades.size()) {
        // Raised to 0 but not capped at 1: every reader clamps the mood.
        profile.mood = std::max(
            std::clamp(profile.mood, 0.0f, 1.0f) + gameData->character.dayMoodChange, 0.0f);
        profile.Save();
    }
}

}  // namespace Mirabon
