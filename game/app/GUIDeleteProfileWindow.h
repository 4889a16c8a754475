#pragma once
// The question whether to delete a profile, a menu window on
// "window_delete_profile" whose text quotes the name: delete removes the
// profile and leads back to the list (5), or to the new-profile screen (6)
// when it was the last; cancel leads back to the list (5).

#include <string>

#include "framework/GUIProfileWindowBases.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class GUIButton;
}

namespace Mirabon {

class GUIDeleteProfileWindow : public GameFramework::GUIDeleteProfileWindowBase,
                               public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_delete_profile";

    GUIDeleteProfileWindow(GameFramework::ProfileManagerBase* profileManager,
                           GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                           GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                           QuenzaEngine::GUIWindow* parent);
    ~GUIDeleteProfileWindow() override;

    // Shows the question with the name between double quotes.
    void Open(int opener, const std::wstring& name) override;
    void Hide() override;
    void Update() override;

private:
    QuenzaEngine::GUIButton* deleteButton = nullptr;
    QuenzaEngine::GUIButton* cancelButton = nullptr;
};

}  // namespace Mirabon
