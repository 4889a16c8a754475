#pragma once
// The HUD over a running day, built on "window_game_logic": the menu,
// minimise and close buttons, the full-screen box and the day's money. Keys
// and clicks become the results that pause the day (15), open the in-level
// menu (16) or ask whether to quit (4); the full-screen box switches the
// video mode itself. A new day starts behind a one-second flash of the
// comic's background picture, and "d_show_statistics" prints four lines of
// frame statistics in the lower left.

#include <memory>

#include "framework/GUIGameLogicWindowBase.h"
#include "guitools/GUIWindowBase.h"

namespace QuenzaEngine {
class GUIButton;
class GUICheckBox;
class GUIWindow;
}  // namespace QuenzaEngine

namespace GameFramework {
class ProfileManagerBase;
}

namespace GUITools {
class GUITextControl;
class GUIWindowControl;
}  // namespace GUITools

namespace Mirabon {

class GameData;
class GameLogic;
class GUIMenuWindowManager;
class GUIScreenCover;

class GUIGameLogicWindow : public GameFramework::GUIGameLogicWindowBase,
                           public GUITools::GUIWindowBase {
public:
    static constexpr char kWindowName[] = "window_game_logic";
    // Where the statistics lines start (GUI units) and how far apart they are.
    static constexpr float kStatisticsX = 8.0f;
    static constexpr float kStatisticsTop = 512.0f;
    static constexpr float kStatisticsStep = 15.0f;

    // Hidden until a day opens it; the flash picture and the statistics layer
    // hang under the parent (the menu background's front widget) and the
    // window's root respectively.
    GUIGameLogicWindow(GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                       GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* menuWindows,
                       QuenzaEngine::GUIWindow* parent);
    ~GUIGameLogicWindow() override;

    // Shows the HUD for the day and starts the flash.
    void Open(int opener, GameFramework::GameLogicBase* logic) override;
    void Hide() override;
    // Off, the menu and close buttons are off too; minimise and full screen stay.
    void SetEnabled(bool enabled) override;
    void Update() override;

    QuenzaEngine::GUIButton* GetMenuButton() const { return menuButton; }
    QuenzaEngine::GUIButton* GetCloseButton() const { return closeButton; }
    QuenzaEngine::GUICheckBox* GetFullScreenBox() const { return fullScreenBox; }
    GUITools::GUITextControl* GetMoneyText() const { return moneyText; }
    QuenzaEngine::GUIWindow* GetStatisticsLayer() const { return statisticsLayer; }
    const GUIScreenCover& GetFlash() const { return *flash; }
    // The index of the font "console" in the GUI font tool; -1 when missing.
    int GetStatisticsFont() const;

private:
    void SwitchFullScreen();
    void PrintStatistics();
    void KeepMenuButtonReachable();
    void PostResults();

    GUIMenuWindowManager* menuWindows;
    GameData* gameData;
    QuenzaEngine::GUIWindow* statisticsLayer = nullptr;
    GUITools::GUIWindowControl* rootControl = nullptr;
    QuenzaEngine::GUIButton* menuButton = nullptr;
    QuenzaEngine::GUIButton* minimizeButton = nullptr;
    QuenzaEngine::GUICheckBox* fullScreenBox = nullptr;
    QuenzaEngine::GUIButton* closeButton = nullptr;
    GUITools::GUITextControl* moneyText = nullptr;
    // The café's own logic of the running day; null while hidden.
    GameLogic* logic = nullptr;
    // The full-screen picture that fades in and out as a day begins.
    std::unique_ptr<GUIScreenCover> flash;
};

}  // namespace Mirabon
