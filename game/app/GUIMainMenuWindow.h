#pragma once
// The main menu, a menu window on "window_main_menu": a greeting with the
// current player's name and five buttons (play, high scores, options, change
// player, exit) whose captions change their font with the button's state.

#include <array>

#include "framework/GUIScreenBases.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class GUIButton;
}

namespace GameFramework {
class ProfileManagerBase;
}

namespace Mirabon {

class GUIMainMenuWindow : public GameFramework::GUIMainMenuWindowBase, public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_main_menu";
    static constexpr int kButtonCount = 5;
    // The buttons' paths, in the order of the table below.
    static constexpr std::array<const char*, kButtonCount> kButtons = {
        "/window/start", "/window/high_scores", "/window/options", "/window/change_player",
        "/window/exit"};

    GUIMainMenuWindow(GameFramework::ProfileManagerBase* profileManager,
                      GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                      GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                      QuenzaEngine::GUIWindow* parent);
    ~GUIMainMenuWindow() override;

    // Shows the menu greeting the current player, every button disabled until
    // the panel has come in.
    void Show(int opener) override;
    void Hide() override;
    // Captions follow the buttons' states; clicks post 5, 24, 10, 11, 4, a
    // later one overriding an earlier one.
    void Update() override;

    QuenzaEngine::GUIButton* GetMenuButton(int index) const { return buttons[index]; }
    GUITools::GUITextControl* GetCaption(int index) const { return captions[index]; }

private:
    void UpdateButtons();
    void PostClicks();

    GameFramework::ProfileManagerBase* profileManager;
    std::array<QuenzaEngine::GUIButton*, kButtonCount> buttons{};
    std::array<GUITools::GUITextControl*, kButtonCount> captions{};
};

}  // namespace Mirabon
