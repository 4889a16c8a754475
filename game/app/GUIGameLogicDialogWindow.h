#pragma once
// The small dialogs over a paused day (the pause and the quit question): a
// menu window over the dimmed picture of the café, which fades in as the
// dialog shows and out as it hides, with buttons that post their results in
// order, a later click overriding an earlier one. The panel draws with
// back-face culling and leaves by its model animation.
//
// A dialog that opens while a tutorial tip holds the mouse (the GUI
// manager's modal list is not empty: the tip's targets, or the empty entry
// of its delay) would leave its own buttons without input, and the player
// without a way back. Such a dialog sets the tip's list aside, lists its own
// buttons while it is up, and puts the tip's list back when it hides.

#include <string>
#include <utility>
#include <vector>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "game/app/GameLogicBackdrop.h"
#include "game/windows/GUIMenuWindow.h"

namespace Mirabon {

template <class ScreenBase>
class GUIGameLogicDialogWindow : public ScreenBase, public GUIMenuWindow {
public:
    // A button's path below the window and its result.
    using ButtonResult = std::pair<std::string, int>;

    GUIGameLogicDialogWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                             GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                             QuenzaEngine::GUIWindow* parent, const std::string& windowName,
                             const std::vector<ButtonResult>& buttonResults)
        : GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, windowName) {
        for (const ButtonResult& entry : buttonResults) {
            buttons.emplace_back(GetButton(GetWindowName() + entry.first), entry.second);
        }
        SetPanelCulling(panel, true);
    }

    void Show(int opener) override {
        ScreenBase::Show(opener);
        FadeBackdropIn(*this);
        GUIMenuWindow::Show(true);
        TakeTheMouse();
    }

    void Hide() override {
        GiveTheMouseBack();
        ScreenBase::Hide();
        FadeBackdropOut(*this);
        SetPanelLeaving(panel, 0.01f);
        GUIMenuWindow::Show(false);
    }

    void Update() override {
        ScreenBase::Update();
        GUIMenuWindow::Update();
        if (!GUIMenuWindow::IsShown()) {
            return;
        }
        for (const auto& [button, result] : buttons) {
            if (button != nullptr && button->clicked) {
                this->resultCode = result;
            }
        }
    }

private:
    void TakeTheMouse() {
        QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
        if (gui == nullptr || gui->modalList.empty() || holdsTheMouse) {
            return;
        }
        setAside = std::move(gui->modalList);
        gui->modalList.clear();
        for (const auto& entry : buttons) {
            if (entry.first != nullptr) {
                gui->modalList.push_back(entry.first);
            }
        }
        holdsTheMouse = true;
    }

    void GiveTheMouseBack() {
        if (!holdsTheMouse) {
            return;
        }
        if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
            gui->modalList = std::move(setAside);
        }
        setAside.clear();
        holdsTheMouse = false;
    }

    std::vector<std::pair<QuenzaEngine::GUIButton*, int>> buttons;
    // The tip's modal list while this dialog holds the mouse.
    std::vector<QuenzaEngine::GUIWindow*> setAside;
    bool holdsTheMouse = false;
};

}  // namespace Mirabon
