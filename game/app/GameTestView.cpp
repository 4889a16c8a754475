// The read-only view of the running game that whole-game tests look through.
#include "framework/GUIGameLogicWindowBase.h"
#include "framework/GUITutorialWindowBase.h"
#include "framework/ProfileManagerBase.h"
#include "game/app/GUINoticeWindow.h"
#include "game/app/Game.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "game/windows/GUIMenuWindow.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "guitools/GUIWindowBase.h"

namespace Mirabon {

// Menu windows come first in the manager's order, then the tutorial, the day, the introduction and
// the notice. A cast yields null for an absent window, and the two dynamic casts also yield null
// for one not derived from the shared base. Every null is left out.
std::vector<GUITools::GUIWindowBase*> Game::GetDescribedWindows() const {
    std::vector<GUITools::GUIWindowBase*> windows;
    if (menuWindowManager != nullptr) {
        for (GUIMenuWindow* window : menuWindowManager->GetWindows()) {
            windows.push_back(window);
        }
    }
    for (GUITools::GUIWindowBase* window :
         {dynamic_cast<GUITools::GUIWindowBase*>(tutorialWindow),
          dynamic_cast<GUITools::GUIWindowBase*>(gameLogicWindow),
          static_cast<GUITools::GUIWindowBase*>(introductionWindow),
          static_cast<GUITools::GUIWindowBase*>(noticeWindow)}) {
        if (window != nullptr) {
            windows.push_back(window);
        }
    }
    return windows;
}

// Null when no day runs or when the running logic is not the café's GameLogic.
const GameLogic* Game::GetRunningDay() const {
    return dynamic_cast<const GameLogic*>(gameLogic);
}

const GameData* Game::GetCafeData() const {
    return GetGameData();
}

const GameFramework::Tutorial* Game::GetTutorialLessons() const {
    return tutorial;
}

// Null without a profile manager, without a current profile, or when that profile is not a
// Profile.
const Profile* Game::GetCurrentPlayer() const {
    return profileManager != nullptr
               ? dynamic_cast<const Profile*>(profileManager->GetCurrentProfile())
               : nullptr;
}

}  // namespace Mirabon
