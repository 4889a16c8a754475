#pragma once
// The dialog that asks whether to quit the program outside a day, a menu
// window on "window_exit": quit posts 23, back returns to the screen that
// opened it.

#include "framework/GUIScreenBases.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class GUIButton;
}

namespace Mirabon {

class GUIExitWindow : public GameFramework::GUIExitWindowBase, public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_exit";

    GUIExitWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                  GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                  QuenzaEngine::GUIWindow* parent);
    ~GUIExitWindow() override;

    void Show(int opener) override;
    void Hide() override;
    // Quit posts 23; back then posts 2, 3 or 6 for the openers 4, 6 and 11
    // and nothing for any other opener.
    void Update() override;

    // The result of the back button for the opener; 0 for none.
    static int BackResult(int opener);

private:
    QuenzaEngine::GUIButton* quitButton = nullptr;
    QuenzaEngine::GUIButton* backButton = nullptr;
};

}  // namespace Mirabon
