#pragma once
// The small dialogs over a paused day (the pause and the quit question): a
// menu window over the dimmed picture of the café, which fades in as the
// dialog shows and out as it hides, with buttons that post their results in
// order, a later click overriding an earlier one. The panel draws with
// back-face culling and leaves by its model animation.
// While a tutorial tip holds the mouse, the dialog takes the hold for its
// buttons and gives it back when it hides.

#include <string>
#include <utility>
#include <vector>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "game/app/GameLogicBackdrop.h"
#include "game/app/TipMouseHold.h"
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
        PlaceOverDay(*this);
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

    bool IsComingIn() override { return GUIMenuWindow::IsComingIn(); }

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
        std::vector<QuenzaEngine::GUIWindow*> widgets;
        for (const auto& entry : buttons) {
            widgets.push_back(entry.first);
        }
        hold.Take(widgets);
    }

    void GiveTheMouseBack() { hold.GiveBack(); }

    std::vector<std::pair<QuenzaEngine::GUIButton*, int>> buttons;
    TipMouseHold hold;
};

}  // namespace Mirabon
