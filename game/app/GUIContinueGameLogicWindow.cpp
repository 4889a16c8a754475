/*
 * Builds the continue-day menu window from buttons and text controls looked up under its window
 * name. It drives both bases in step: the framework window's Show, Hide and Update go with the
 * menu window's own. Show posts ResultToStart before the window shows, then fills the level as
 * stage-level counted from one, and the score, from the current profile. Update turns clicks into
 * result codes.
 */
#include "game/app/GUIContinueGameLogicWindow.h"

#include <cstdint>
#include <string>

#include "engine/core/Strings.h"
#include "engine/gui/GUIButton.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "game/gameplay/GameData.h"
#include "guitools/GUITextControl.h"

namespace Mirabon {

using namespace GameFramework;

GUIContinueGameLogicWindow::GUIContinueGameLogicWindow(AudioManager* audio,
                                                       ProfileManagerBase* profileManager,
                                                       GameData* gameData,
                                                       GUITools::GUIToolManager* toolManager,
                                                       GUIMenuWindowManager* manager,
                                                       QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, gameData, toolManager, manager, parent, "window_continue_game_logic"),
      profileManager(profileManager) {
    // Any look-up can yield null; each later use checks for it.
    const std::string name = GetWindowName();
    continueButton = GetButton(name + "/window/button_2");
    startOverButton = GetButton(name + "/window/button_1");
    mainMenuButton = GetButton(name + "/window/button_0");
    levelText = GetTextControl(name + "/window/level");
    scoreText = GetTextControl(name + "/window/score");
}

void GUIContinueGameLogicWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    // Posted before the profile check, so the start-of-day request stands even when no profile is
    // current.
    PostResultNow(ResultToStart);
    GUIMenuWindow::Show(true);
    const ProfileBase* profile =
        profileManager != nullptr ? profileManager->GetCurrentProfile() : nullptr;
    if (profile == nullptr) {
        return;
    }
    if (levelText != nullptr) {
        // The profile's numbers are not clamped yet (that comes before the
        // day): the largest stored number is counted from 1 wide.
        const auto fromOne = [](std::int32_t n) { return std::to_wstring(std::int64_t{n} + 1); };
        levelText->SetLiteralText(fromOne(profile->currentStage) + L"-" +
                                  fromOne(profile->currentLevel));
    }
    if (scoreText != nullptr) {
        // The score is shown as stored, with no offset.
        scoreText->SetLiteralText(QuenzaEngine::IntToWString(profile->totalScore));
    }
}

void GUIContinueGameLogicWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

// A later button overrides an earlier one clicked in the same frame.
void GUIContinueGameLogicWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    // Clicks are read only while the menu window is shown, after both bases have updated this
    // frame.
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    if (continueButton != nullptr && continueButton->clicked) {
        resultCode = ResultToStartKeepingDay;
    }
    if (startOverButton != nullptr && startOverButton->clicked) {
        resultCode = ResultToStart;
    }
    if (mainMenuButton != nullptr && mainMenuButton->clicked) {
        resultCode = ResultToMainMenu;
    }
}

}  // namespace Mirabon
