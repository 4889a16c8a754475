/*
 * Runs the options screen by joining the options base, which holds the volume snapshots, the
 * full-screen choice, the modes and the apply and restore steps, with the menu window that owns
 * the controls. The constructor looks every control up once by path. Show lets the options base
 * take its values before the sliders and box are set from them. Each Update steps both bases,
 * then, only while shown, reads the clicks and redraws the chosen mode's text; accept and cancel
 * end the screen through resultCode.
 */
#include "game/app/GUIOptionsWindow.h"

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIScroll.h"
#include "framework/AudioManager.h"
#include "framework/GUIScreenSettings.h"
#include "guitools/GUITextControl.h"

namespace Mirabon {

GUIOptionsWindow::GUIOptionsWindow(GameFramework::AudioManager* audio,
                                   GameFramework::ProfileManagerBase* profileManager,
                                   GameTools::DataKeeper* dataKeeper,
                                   GUITools::GUIToolManager* toolManager,
                                   GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent)
    : GUIOptionsWindowBase(audio, profileManager),
      GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName) {
    // Every control lives under the screen's inner "window" panel; the null checks below let any
    // of these lookups come back empty.
    const std::string window = GetWindowName() + "/window";
    sliders = std::make_unique<GUIVolumeSliders>(audio, GetScroll(window + "/sound"),
                                                 GetScroll(window + "/music"));
    fullScreenBox = GetCheckBox(window + "/fullscreen");
    modeText = GetTextControl(window + "/video_mode/text");
    previousMode = GetButton(window + "/decrease_video_mode");
    nextMode = GetButton(window + "/increase_video_mode");
    acceptButton = GetButton(window + "/button_2");
    defaultsButton = GetButton(window + "/button_1");
    cancelButton = GetButton(window + "/button_0");
    // The three modes are added from smallest to largest.
    AddDisplayMode(640, 480);
    AddDisplayMode(800, 600);
    AddDisplayMode(1024, 768);
}

GUIOptionsWindow::~GUIOptionsWindow() = default;

void GUIOptionsWindow::Show(int opener) {
    // The options base goes first, so the snapshots and fullScreenChoice are current before the
    // sliders and box are set from them.
    GUIOptionsWindowBase::Show(opener);
    GUIMenuWindow::Show(true);
    sliders->SetPositions(soundVolumeSnapshot, musicVolumeSnapshot);
    if (fullScreenBox != nullptr) {
        fullScreenBox->checked = fullScreenChoice;
    }
}

void GUIOptionsWindow::Hide() {
    GUIOptionsWindowBase::Hide();
    GUIMenuWindow::Show(false);
}

void GUIOptionsWindow::Update() {
    GUIOptionsWindowBase::Update();
    GUIMenuWindow::Update();
    // This runs before the shown check, so the box keeps following fullScreenChoice for as long as
    // a window-mode change is pending, even while the screen is hidden.
    if (GameFramework::IsWindowModeChangePending() && fullScreenBox != nullptr) {
        fullScreenBox->checked = fullScreenChoice;
    }
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    sliders->Update();
    UpdateButtons();
    ShowSelectedMode();
}

void GUIOptionsWindow::UpdateButtons() {
    // Both arrows stop at the ends: at mode 0 previous does nothing, and with three modes next
    // stops at index 2, because 2 + 1 < 3 fails.
    if (previousMode != nullptr && previousMode->clicked && selectedMode > 0) {
        --selectedMode;
    }
    if (nextMode != nullptr && nextMode->clicked &&
        selectedMode + 1 < static_cast<int>(modes.size())) {
        ++selectedMode;
    }
    if (acceptButton != nullptr && acceptButton->clicked) {
        // The box's state becomes the choice only on accept, so Apply sees it; cancel leaves
        // fullScreenChoice untouched.
        if (fullScreenBox != nullptr) {
            fullScreenChoice = fullScreenBox->checked;
        }
        Apply();
        resultCode = GameFramework::ResultToMainMenu;
    }
    if (defaultsButton != nullptr && defaultsButton->clicked) {
        ResetToDefaults();
        // After the reset the sliders follow the audio manager's live volumes rather than the
        // snapshot, so the scrolls match what is heard now.
        sliders->SetPositions(audioManager->GetSoundVolume(), audioManager->GetMusicVolume());
        if (fullScreenBox != nullptr) {
            fullScreenBox->checked = fullScreenChoice;
        }
    }
    if (cancelButton != nullptr && cancelButton->clicked) {
        // Cancel puts back the volumes that the sliders changed while they moved.
        RestoreVolumes();
        resultCode = GameFramework::ResultToMainMenu;
    }
}

void GUIOptionsWindow::ShowSelectedMode() {
    // An index outside the list leaves the previous text in place.
    if (modeText != nullptr && selectedMode >= 0 && selectedMode < static_cast<int>(modes.size())) {
        // Quoted, so that the text is shown as it is rather than looked up.
        modeText->SetText("'" + modes[selectedMode]->text + "'");
    }
}

}  // namespace Mirabon
