#pragma once
// The confirmations opened from the in-game menu (restart, leave the day):
// back posts 16 at once; confirm hides the dialog and covers the screen, and
// the dialog posts its result once the cover is fully there, so that the
// scene changes behind it. The dialog runs its cover also while hidden.
// Opened during a tutorial tip, it takes the tip's hold on the mouse for its
// buttons while it is up and gives it back when it hides.

#include <string>

#include "engine/gui/GUIButton.h"
#include "game/app/GUIScreenCover.h"
#include "game/app/GameLogicBackdrop.h"
#include "game/app/TipMouseHold.h"
#include "game/gameplay/FrameTime.h"
#include "game/windows/GUIMenuWindow.h"
#include "guitools/GUITextControl.h"

namespace Mirabon {

template <class ScreenBase>
class GUIGameLogicConfirmWindow : public ScreenBase, public GUIMenuWindow {
public:
    GUIGameLogicConfirmWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                              GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                              QuenzaEngine::GUIWindow* parent, const std::string& windowName,
                              int confirmResult, GUIScreenCover::Uncover uncover)
        : GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, windowName),
          cover(dataKeeper, parent, uncover),
          confirmResult(confirmResult) {
        PlaceOverDay(*this);
        confirmButton = GetButton(GetWindowName() + "/window/button_1");
        backButton = GetButton(GetWindowName() + "/window/button_0");
    }

    // The café picture is fully there at once: the in-game menu showed it.
    // The title, held up when the dialog last left, shows at once as well.
    void Show(int opener) override {
        ScreenBase::Show(opener);
        SetBackdropFader(*this, 1.0f, 1.0f);
        if (this->title != nullptr) {
            this->title->SetFadeOffset(0.0f);
        }
        GUIMenuWindow::Show(true);
        hold.Take({confirmButton, backButton});
    }

    // Nothing while the window is not asked to be shown, so that a second
    // hide after a confirm changes nothing.
    void Hide() override {
        if (!IsShowRequested()) {
            return;
        }
        hold.GiveBack();
        ScreenBase::Hide();
        HoldBackdrop(*this);
        HoldTitle(title);
        GUIMenuWindow::Show(false);
    }

    void Update() override {
        ScreenBase::Update();
        GUIMenuWindow::Update();
        if (cover.Update(FrameTime())) {
            this->resultCode = confirmResult;
        }
        if (!GUIMenuWindow::IsShown()) {
            return;
        }
        if (confirmButton != nullptr && confirmButton->clicked) {
            cover.Start();
            Hide();
        }
        if (backButton != nullptr && backButton->clicked) {
            this->resultCode = GameFramework::ResultToGameLogicMenu;
        }
    }

    const GUIScreenCover& GetCover() const { return cover; }

private:
    GUIScreenCover cover;
    int confirmResult;
    QuenzaEngine::GUIButton* confirmButton = nullptr;
    QuenzaEngine::GUIButton* backButton = nullptr;
    TipMouseHold hold;
};

}  // namespace Mirabon
