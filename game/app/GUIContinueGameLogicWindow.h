#pragma once
// The screen that would ask whether to continue the saved day. The café
// decides by itself: the moment it opens it asks to start afresh, so the
// application object opens the start-of-day screen in the same frame and
// this screen never comes into view. It names the saved level and score all
// the same, and its buttons work should it ever be shown.

#include "framework/GUIScreenBases.h"
#include "game/windows/GUIMenuWindow.h"

namespace GameFramework {
class ProfileManagerBase;
}

namespace QuenzaEngine {
class GUIButton;
}

namespace Mirabon {

class GameData;

class GUIContinueGameLogicWindow : public GameFramework::GUIContinueGameLogicWindowBase,
                                   public GUIMenuWindow {
public:
    GUIContinueGameLogicWindow(GameFramework::AudioManager* audio,
                               GameFramework::ProfileManagerBase* profileManager,
                               GameData* gameData, GUITools::GUIToolManager* toolManager,
                               GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent);

    // Posts the start afresh at once, then fills the level and the score.
    void Show(int opener) override;
    void Hide() override;
    void Update() override;

    GUITools::GUITextControl* GetLevelText() const { return levelText; }
    GUITools::GUITextControl* GetScoreText() const { return scoreText; }

private:
    GameFramework::ProfileManagerBase* profileManager;
    QuenzaEngine::GUIButton* continueButton = nullptr;
    QuenzaEngine::GUIButton* startOverButton = nullptr;
    QuenzaEngine::GUIButton* mainMenuButton = nullptr;
    GUITools::GUITextControl* levelText = nullptr;
    GUITools::GUITextControl* scoreText = nullptr;
};

}  // namespace Mirabon
