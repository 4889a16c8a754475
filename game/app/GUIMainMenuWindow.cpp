/*
 * Drives the main menu. The constructor looks up each button and its caption by path. Show greets
 * the current player and disables every button. While the window is shown, Update sets each
 * caption's font from its button's state, enables the buttons once the panel has come in, and
 * turns the button clicks into the screen's result.
 */
#include "game/app/GUIMainMenuWindow.h"

#include "engine/gui/GUIButton.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

namespace {

// The result of each button, in the order of the buttons.
constexpr std::array<int, GUIMainMenuWindow::kButtonCount> kResults = {
    GameFramework::ResultPlay, GameFramework::ResultToHighScores, GameFramework::ResultToOptions,
    GameFramework::ResultToProfiles, GameFramework::ResultToExit};
// The order in which clicks are taken: change player, play, high scores,
// options, exit.
constexpr std::array<int, GUIMainMenuWindow::kButtonCount> kClickOrder = {3, 0, 1, 2, 4};

// Picks a font for a caption from its button's state. Any state other than highlighted or pressed
// uses the normal font.
const char* CaptionFont(std::int32_t state) {
    switch (state) {
        case QuenzaEngine::GUIButtonHighlighted:
            return "main_menu_1";
        case QuenzaEngine::GUIButtonPressed:
            return "main_menu_2";
        default:
            return "main_menu_0";
    }
}

}  // namespace

GUIMainMenuWindow::GUIMainMenuWindow(GameFramework::ProfileManagerBase* profileManager,
                                     GameFramework::AudioManager* audio,
                                     GameTools::DataKeeper* dataKeeper,
                                     GUITools::GUIToolManager* toolManager,
                                     GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName),
      profileManager(profileManager) {
    // Button and caption i come from the path kButtons[i], which matches kResults[i]. Entries that
    // are not found stay null and are skipped later.
    for (int i = 0; i < kButtonCount; ++i) {
        const std::string path = GetWindowName() + kButtons[i];
        buttons[i] = GetButton(path);
        captions[i] = GetTextControl(path + "/title");
    }
}

GUIMainMenuWindow::~GUIMainMenuWindow() = default;

void GUIMainMenuWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    GUIMenuWindow::Show(true);
    const GameFramework::ProfileBase* current = profileManager->GetCurrentProfile();
    // With no current profile, the name variable is set to an empty string.
    if (title != nullptr) {
        title->SetVariable("PROFILE_NAME", current != nullptr ? current->name : std::wstring());
    }
    // UpdateButtons enables the buttons again on the first shown update after the panel reports it
    // is shown.
    for (QuenzaEngine::GUIButton* button : buttons) {
        if (button != nullptr) {
            button->SetEnabled(false);
        }
    }
}

void GUIMainMenuWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUIMainMenuWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    UpdateButtons();
    PostClicks();
}

void GUIMainMenuWindow::UpdateButtons() {
    // No button reacts while the panel is still coming in.
    const bool panelShown = panel == nullptr || panel->IsShown();
    for (int i = 0; i < kButtonCount; ++i) {
        if (buttons[i] == nullptr) {
            continue;
        }
        if (captions[i] != nullptr) {
            captions[i]->SetFont(CaptionFont(buttons[i]->state));
        }
        buttons[i]->SetEnabled(panelShown);
    }
}

void GUIMainMenuWindow::PostClicks() {
    // Each click found overwrites the result, so the last in this order wins. Exit beats options,
    // options beats high scores, high scores beat play, and play beats change player.
    for (int i : kClickOrder) {
        if (buttons[i] != nullptr && buttons[i]->clicked) {
            resultCode = kResults[i];
        }
    }
}

}  // namespace Mirabon
