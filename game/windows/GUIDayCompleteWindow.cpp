/*
 * Shows the end-of-day results of the current Profile. Show fills in the day number, sets the
 * money texts to 0 and shows the grade and served figures. Update then advances a timer that
 * counts sales, tips and the total up one after another, and plays the counting sound while any
 * figure is counting. The close button sets the result and moves the timer past every count, so
 * all figures show their full values. Show and Results both find the profile through the manager,
 * so when the current profile is missing or not a Profile, the figures are not filled.
 */
#include "game/windows/GUIDayCompleteWindow.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIWindow.h"
#include "framework/AudioManager.h"
#include "framework/ProfileManagerBase.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

using QuenzaEngine::Color;

namespace {

// A figure counts up during one second, and the last timer value shows all.
constexpr float kCountSeconds = 1.0f;
constexpr float kFinalTimer = 100000.0f;
// A ratio of served customers above these reads green, then orange.
constexpr float kAllServed = 0.99f;
constexpr float kMostServed = 0.6f;
constexpr int kSoundPlaying = 0;

const Color kGreen(0.11372549f, 0.7882353f, 0.12941177f, 1.0f);
// Red above 1: the orange of the description's colours as written.
const Color kOrange(1.2233009f, 0.80784315f, 0.0f, 1.0f);
const Color kRed(0.9137255f, 0.0f, 0.0f, 1.0f);

struct GradeLook {
    float smileFrame;
    const char* key;
    Color colour;
};

// Indexed by the day's average grade, 0 to 3. Each entry gives the smile frame, the service text
// key and its colour; grade 2, for example, shows frame 32 in red.
const GradeLook kGrades[4] = {{0.0f, "day_complete/service_0", kGreen},
                              {16.0f, "day_complete/service_1", kOrange},
                              {32.0f, "day_complete/service_2", kRed},
                              {48.0f, "day_complete/service_3", kRed}};

// The share of the figure shown once the timer has passed the start.
float Share(float timer, float start) {
    // Example with start 1: a timer of 1.25 gives 0.25 of the figure, and any timer from 2 on
    // gives all of it.
    return std::clamp(timer - start, 0.0f, kCountSeconds);
}

// Sales and tips together may pass the largest figure a text shows.
constexpr double kLargestFigure = 4294967295.0;

void SetMoney(GUITools::GUITextControl* text, double value) {
    if (text != nullptr) {
        // The value is capped before the cast to unsigned, so a larger sum shows the largest
        // figure.
        const double shown = std::min(value, kLargestFigure);
        text->SetVariable("MONEY", QuenzaEngine::UnsignedToWString(static_cast<unsigned>(shown)));
    }
}

}  // namespace

GUIDayCompleteWindow::GUIDayCompleteWindow(GameFramework::AudioManager* audio,
                                           GameFramework::ProfileManagerBase* profileManager,
                                           GameData* gameData,
                                           GUITools::GUIToolManager* toolManager,
                                           GUIMenuWindowManager* manager,
                                           QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, gameData, toolManager, manager, parent, "window_day_complete"),
      profileManager(profileManager) {
    const std::string& name = GetWindowName();
    foodSalesText = GetTextControl(name + "/window/food_sales");
    tipsText = GetTextControl(name + "/window/tips");
    totalSalesText = GetTextControl(name + "/window/total_sales");
    smile = GetWindowControl(name + "/window/smile");
    serviceText = GetTextControl(name + "/window/service");
    customersServedText = GetTextControl(name + "/window/customers_served");
    closeButton = GetButton(name + "/window/button_0");
}

// Same lookup as in Show: null when there is no manager or the current profile is not a Profile.
const DayResults* GUIDayCompleteWindow::Results() const {
    const auto* profile = profileManager != nullptr
                              ? dynamic_cast<const Profile*>(profileManager->GetCurrentProfile())
                              : nullptr;
    return profile != nullptr ? &profile->dayResults : nullptr;
}

void GUIDayCompleteWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    const auto* profile = profileManager != nullptr
                              ? dynamic_cast<const Profile*>(profileManager->GetCurrentProfile())
                              : nullptr;
    if (profile != nullptr) {
        if (title != nullptr) {
            title->SetVariable("DAY", QuenzaEngine::UnsignedToWString(profile->daysCompleted));
        }
        for (GUITools::GUITextControl* money : {foodSalesText, tipsText, totalSalesText}) {
            if (money != nullptr) {
                // The money texts read 0 until Update counts them up.
                money->SetVariable("MONEY", QuenzaEngine::IntToWString(0));
            }
        }
        ShowGrade(profile->dayResults.averageGrade);
        ShowServed(profile->dayResults);
    }
    // Resetting the timer restarts every count from zero.
    timer = 0.0f;
    GUIMenuWindow::Show(true);
}

void GUIDayCompleteWindow::ShowGrade(unsigned grade) {
    // A grade outside the table changes nothing.
    if (grade >= std::size(kGrades)) {
        return;
    }
    const GradeLook& look = kGrades[grade];
    QuenzaEngine::ShaderUser* faces =
        smile != nullptr ? smile->GetWindow()->GetShaderUser() : nullptr;
    if (faces != nullptr && faces->GetStageCount() > 0) {
        faces->GetControl(0).SetPosition(look.smileFrame);
    }
    if (serviceText != nullptr) {
        serviceText->SetText(look.key);
        serviceText->SetColor(look.colour);
    }
}

void GUIDayCompleteWindow::ShowServed(const DayResults& results) {
    if (customersServedText == nullptr) {
        return;
    }
    customersServedText->SetVariable("SERVED",
                                     QuenzaEngine::UnsignedToWString(results.servedCustomers));
    customersServedText->SetVariable("TOTAL",
                                     QuenzaEngine::UnsignedToWString(results.customerCount));
    // A day without customers has no ratio: it reads as the worst.
    Color colour = kRed;
    if (results.customerCount > 0) {
        const double ratio = static_cast<double>(results.servedCustomers) / results.customerCount;
        // Example: 59 served of 60 is 0.983, not above 0.99, so orange. 60 of 60 is green. 36 of
        // 60 is exactly 0.6, not above it, so red.
        colour = ratio > kAllServed ? kGreen : ratio > kMostServed ? kOrange : kRed;
    }
    customersServedText->SetColor(colour);
}

void GUIDayCompleteWindow::Hide() {
    // Hides through both bases, as Show shows through both.
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUIDayCompleteWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    // The timer, figures and sound advance only while the menu window is shown.
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    timer += QuenzaEngine::TimerManager::GetInstance()->GetFrameTime();
    if (closeButton != nullptr && closeButton->clicked) {
        resultCode = kResultDone;
        // With the timer at kFinalTimer, Share returns the whole second for every figure, so this
        // frame's ShowFigures writes the final sums and UpdateSound stops the counting sound.
        timer = kFinalTimer;
    }
    ShowFigures();
    UpdateSound();
}

void GUIDayCompleteWindow::ShowFigures() {
    const DayResults* results = Results();
    if (results == nullptr) {
        return;
    }
    const double sales = results->sales;
    const double tips = results->tips;
    SetMoney(foodSalesText, Share(timer, kSalesStart) * sales);
    SetMoney(tipsText, Share(timer, kTipsStart) * tips);
    SetMoney(totalSalesText, Share(timer, kTotalStart) * (sales + tips));
}

void GUIDayCompleteWindow::UpdateSound() {
    if (audio == nullptr) {
        return;
    }
    bool counting = false;
    // Counting is true while the timer lies strictly inside any figure's one-second window.
    for (float start : {kSalesStart, kTipsStart, kTotalStart}) {
        counting = counting || (timer > start && timer < start + kCountSeconds);
    }
    const bool playing = audio->GetSoundStatus(SoundChargeMoney) == kSoundPlaying;
    // The sound starts only when it is not already playing and stops only when it is, so it is not
    // restarted every frame.
    if (counting && !playing) {
        audio->PlaySound(SoundChargeMoney);
    } else if (!counting && playing) {
        audio->StopSound(SoundChargeMoney);
    }
}

}  // namespace Mirabon
