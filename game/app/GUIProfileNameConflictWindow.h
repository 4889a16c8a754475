#pragma once
// The notice that a typed name belongs to another profile, a menu window on
// "window_profile_name_conflict": its button or ENTER leads back to the
// screen that asked, the new-profile screen (6) or the rename screen (7).

#include "framework/GUIProfileWindowBases.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class GUIButton;
}

namespace Mirabon {

class GUIProfileNameConflictWindow : public GameFramework::GUIProfileNameConflictWindowBase,
                                     public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_profile_name_conflict";

    GUIProfileNameConflictWindow(GameFramework::AudioManager* audio,
                                 GameTools::DataKeeper* dataKeeper,
                                 GUITools::GUIToolManager* toolManager,
                                 GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent);
    ~GUIProfileNameConflictWindow() override;

    void Show(int opener) override;
    void Hide() override;
    void Update() override;

private:
    QuenzaEngine::GUIButton* backButton = nullptr;
};

}  // namespace Mirabon
