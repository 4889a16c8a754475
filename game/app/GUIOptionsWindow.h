#pragma once
// The options screen of the main menu, a menu window on "window_options":
// sound and music volumes that take effect while their scrolls move, a
// full-screen box, a choice among three video modes, and accept, defaults and
// cancel. Accept and cancel post 3.

#include <memory>

#include "framework/GUIOptionsWindowBase.h"
#include "game/app/GUIVolumeSliders.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class GUIButton;
class GUICheckBox;
}  // namespace QuenzaEngine

namespace Mirabon {

class GUIOptionsWindow : public GameFramework::GUIOptionsWindowBase, public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_options";

    GUIOptionsWindow(GameFramework::AudioManager* audio,
                     GameFramework::ProfileManagerBase* profileManager,
                     GameTools::DataKeeper* dataKeeper, GUITools::GUIToolManager* toolManager,
                     GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent);
    ~GUIOptionsWindow() override;

    // Takes the settings and volumes, shows the window and sets the controls from them.
    void Show(int opener) override;
    void Hide() override;
    void Update() override;

    const GUIVolumeSliders& GetSliders() const { return *sliders; }
    QuenzaEngine::GUICheckBox* GetFullScreenBox() const { return fullScreenBox; }
    GUITools::GUITextControl* GetModeText() const { return modeText; }

private:
    void UpdateButtons();
    void ShowSelectedMode();

    std::unique_ptr<GUIVolumeSliders> sliders;
    QuenzaEngine::GUICheckBox* fullScreenBox = nullptr;
    GUITools::GUITextControl* modeText = nullptr;
    QuenzaEngine::GUIButton* previousMode = nullptr;
    QuenzaEngine::GUIButton* nextMode = nullptr;
    QuenzaEngine::GUIButton* acceptButton = nullptr;
    QuenzaEngine::GUIButton* defaultsButton = nullptr;
    QuenzaEngine::GUIButton* cancelButton = nullptr;
};

}  // namespace Mirabon
