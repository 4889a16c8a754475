/*
 * Builds the in-day menu from widgets under "window_game_logic_menu/window". Show uses the opener
 * to pick how the café picture arrives, hands the tip's mouse hold to the menu's six widgets, and
 * loads the stored volumes and full-screen choice into them. Update polls the sliders, the box and
 * the buttons while the menu is shown. Hide gives the hold back, then either fades the picture out
 * on resume or keeps it and the title for the dialog that follows.
 */
#include "game/app/GUIGameLogicMenuWindow.h"

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIScroll.h"
#include "framework/GUIScreenSettings.h"
#include "game/app/GameLogicBackdrop.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

namespace {

// Results by button index: button_0 leaves, button_1 restarts and button_2 resumes. PostClicks
// relies on this order matching the widget names.
constexpr std::array<int, 3> kResults = {
    GameFramework::ResultToMenuExit, GameFramework::ResultToRestart, GameFramework::ResultResume};

}  // namespace

GUIGameLogicMenuWindow::GUIGameLogicMenuWindow(GameFramework::AudioManager* audio,
                                               GameFramework::ProfileManagerBase* profileManager,
                                               GameTools::DataKeeper* dataKeeper,
                                               GUITools::GUIToolManager* toolManager,
                                               GUIMenuWindowManager* manager,
                                               QuenzaEngine::GUIWindow* parent)
    : GUIGameLogicMenuWindowBase(audio, profileManager),
      GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName) {
    PlaceOverDay(*this);
    const std::string window = GetWindowName() + "/window";
    sliders = std::make_unique<GUIVolumeSliders>(audio, GetScroll(window + "/sound"),
                                                 GetScroll(window + "/music"));
    fullScreenBox = GetCheckBox(window + "/fullscreen");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = GetButton(window + "/button_" + std::to_string(i));
    }
}

GUIGameLogicMenuWindow::~GUIGameLogicMenuWindow() = default;

void GUIGameLogicMenuWindow::Show(int opener) {
    GUIGameLogicMenuWindowBase::Show(opener);
    // Only an opening from the game-logic screen counts as coming from the HUD; that choice sets
    // both the panel culling and the picture fade below.
    const bool fromHud = opener == GameFramework::ScreenGameLogic;
    SetPanelCulling(panel, fromHud);
    // A title held up while the menu left waits no longer when it shows again.
    if (title != nullptr) {
        title->SetFadeOffset(0.0f);
    }
    if (fromHud) {
        FadeBackdropIn(*this);
    } else {
        // The dialog just closed showed the same picture.
        SetBackdropFader(*this, 1.0f, 1.0f);
    }
    GUIMenuWindow::Show(true);
    hold.Take({buttons[0], buttons[1], buttons[2], fullScreenBox, sliders->GetSound(),
               sliders->GetMusic()});
    sliders->SetPositions(soundVolumeSnapshot, musicVolumeSnapshot);
    if (fullScreenBox != nullptr) {
        fullScreenBox->checked = fullScreenChoice;
    }
}

void GUIGameLogicMenuWindow::Hide() {
    hold.GiveBack();
    GUIGameLogicMenuWindowBase::Hide();
    // Only resume fades the picture out and restores culling. Leaving or restarting hands over to
    // a dialog, so the picture and the title are held instead.
    const bool resume = resultCode == GameFramework::ResultResume;
    if (resume) {
        FadeBackdropOut(*this);
        SetPanelCulling(panel, true);
    } else {
        // The dialog that follows shows the same picture.
        HoldBackdrop(*this);
        HoldTitle(title);
    }
    SetPanelLeaving(panel, resume ? 0.01f : 1000000.0f);
    GUIMenuWindow::Show(false);
}

void GUIGameLogicMenuWindow::Update() {
    GUIGameLogicMenuWindowBase::Update();
    GUIMenuWindow::Update();
    // A switch made with Alt+Enter or from the HUD shows in the box.
    if (GameFramework::IsWindowModeChangePending() && fullScreenBox != nullptr) {
        fullScreenBox->checked = fullScreenChoice;
    }
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    sliders->Update();
    if (fullScreenBox != nullptr && fullScreenBox->clicked) {
        // The new box state is stored as the choice before ApplyWindowMode acts on it.
        fullScreenChoice = fullScreenBox->checked;
        ApplyWindowMode();
    }
    PostClicks();
}

// Walks the buttons in index order, so a later click wins: with button_0 and button_2 both clicked
// in one frame, the result is resume.
void GUIGameLogicMenuWindow::PostClicks() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] != nullptr && buttons[i]->clicked) {
            resultCode = kResults[i];
        }
    }
}

}  // namespace Mirabon
