#pragma once
// The menu opened from the HUD during a day, a menu window on
// "window_game_logic_menu" over the dimmed picture of the café: sound and
// music volumes, full screen, and leave (18), restart (17) and resume (19).
// The volumes reach the profile and the configuration when it hides.
// Opened during a tutorial tip, it takes the tip's hold on the mouse for its
// own widgets while it is up and gives it back when it hides.

#include <array>
#include <memory>

#include "framework/GUIGameLogicMenuWindowBase.h"
#include "game/app/GUIVolumeSliders.h"
#include "game/app/TipMouseHold.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class GUIButton;
class GUICheckBox;
}  // namespace QuenzaEngine

namespace Mirabon {

class GUIGameLogicMenuWindow : public GameFramework::GUIGameLogicMenuWindowBase,
                               public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_game_logic_menu";

    GUIGameLogicMenuWindow(GameFramework::AudioManager* audio,
                           GameFramework::ProfileManagerBase* profileManager,
                           GameTools::DataKeeper* dataKeeper, GUITools::GUIToolManager* toolManager,
                           GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent);
    ~GUIGameLogicMenuWindow() override;

    // From the HUD (17) the café picture fades in; reopened from a dialog
    // it is fully there at once.
    void Show(int opener) override;
    void Hide() override;
    void Update() override;

    const GUIVolumeSliders& GetSliders() const { return *sliders; }
    QuenzaEngine::GUICheckBox* GetFullScreenBox() const { return fullScreenBox; }

private:
    void PostClicks();

    std::unique_ptr<GUIVolumeSliders> sliders;
    QuenzaEngine::GUICheckBox* fullScreenBox = nullptr;
    // Leave (18), restart (17), resume (19).
    std::array<QuenzaEngine::GUIButton*, 3> buttons{};
    TipMouseHold hold;
};

}  // namespace Mirabon
