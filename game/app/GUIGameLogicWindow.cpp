/*
 * Drives the HUD of a running day. The constructor looks up the widgets under "window_game_logic"
 * and creates a statistics layer and the start flash. Open binds the day's logic and starts the
 * flash; Hide drops the logic. Each Update advances the flash and keeps the full-screen box in
 * step. Once the root is shown and a game logic is set, it also handles minimise and full screen,
 * prints statistics and writes the money. When the HUD is enabled, it turns keys and clicks into
 * one result code.
 */
#include "game/app/GUIGameLogicWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ModelManager.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "framework/GUIScreenSettings.h"
#include "framework/GameLogicBase.h"
#include "game/app/GUIScreenCover.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/GameLogic.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

using namespace QuenzaEngine;
using namespace GameFramework;

namespace {

constexpr char kShowStatistics[] = "d_show_statistics";
constexpr char kWindowModeChange[] = "v_window_change_mode";
constexpr int kStatisticsLayer = 20;

// Returns false when no Controls instance exists, so key checks simply fail before input is set
// up.
bool KeyPressed(const char* name) {
    const Controls* controls = Controls::GetInstance();
    return controls != nullptr && controls->IsKeyPressed(name);
}

bool Clicked(const GUIButton* button) {
    return button != nullptr && button->clicked;
}

// Whether a tutorial tip holds the mouse (the GUI manager's modal list has entries).
bool InputHeld() {
    const GUIManager* gui = GUIManager::GetInstance();
    return gui != nullptr && !gui->modalList.empty();
}

}  // namespace

GUIGameLogicWindow::GUIGameLogicWindow(ProfileManagerBase* profileManager, GameData* gameData,
                                       GUITools::GUIToolManager* toolManager,
                                       GUIMenuWindowManager* menuWindows, GUIWindow* parent)
    : GUIGameLogicWindowBase(profileManager),
      GUIWindowBase(gameData, toolManager, parent, kWindowName),
      menuWindows(menuWindows),
      gameData(gameData) {
    const std::string name = GetWindowName();
    rootControl = GetWindowControl(name);
    menuButton = GetButton(name + "/menu");
    minimizeButton = GetButton(name + "/minimize");
    fullScreenBox = GetCheckBox(name + "/fullscreen");
    closeButton = GetButton(name + "/close");
    moneyText = GetTextControl(name + "/money/text_right");
    if (menuWindows != nullptr) {
        menuWindows->SetPublisherLogos(*this);
    }
    GUIManager* gui = GUIManager::GetInstance();
    // The statistics layer hangs under the root control's window when that control was found, and
    // under the window's root otherwise.
    statisticsLayer = gui->CreateWindow(
        GUIWindowShown, rootControl != nullptr ? rootControl->GetWindow() : GetRootWindow());
    statisticsLayer->SetLayer(kStatisticsLayer);
    flash = std::make_unique<GUIScreenCover>(gameData, parent, GUIScreenCover::Uncover::FadeOut);
}

// The flash is released before the layer is removed, and the removal is skipped when the GUI
// manager is already gone.
GUIGameLogicWindow::~GUIGameLogicWindow() {
    flash.reset();
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(statisticsLayer);
    }
}

void GUIGameLogicWindow::Open(int opener, GameLogicBase* dayLogic) {
    GUIGameLogicWindowBase::Open(opener, dayLogic);
    GUIWindowBase::Show(true);
    // This is null when the day's logic is not the café GameLogic, and the money text and the
    // tip-key check are then skipped.
    logic = dynamic_cast<GameLogic*>(dayLogic);
    if (fullScreenBox != nullptr) {
        fullScreenBox->checked = fullScreenSnapshot;
    }
    flash->Start();
}

void GUIGameLogicWindow::Hide() {
    GUIGameLogicWindowBase::Hide();
    GUIWindowBase::Show(false);
    logic = nullptr;
}

void GUIGameLogicWindow::SetEnabled(bool enable) {
    GUIGameLogicWindowBase::SetEnabled(enable);
    for (GUIButton* button : {menuButton, closeButton}) {
        if (button != nullptr) {
            button->SetEnabled(enable);
        }
    }
}

void GUIGameLogicWindow::Update() {
    GUIGameLogicWindowBase::Update();
    GUIWindowBase::Update();
    const TimerManager* timers = TimerManager::GetInstance();
    // Without a timer manager, the flash is given a frame time of zero.
    flash->Update(timers != nullptr ? timers->GetFrameTime() : 0.0f);
    // This runs before the shown check, so a switch made elsewhere reaches the box even while the
    // HUD is hidden.
    if (IsWindowModeChangePending() && fullScreenBox != nullptr) {
        fullScreenBox->checked = fullScreenSnapshot;
    }
    // Nothing below runs while the HUD is hidden or before the base has a game logic; the
    // statistics line for time reads from it.
    if (rootControl == nullptr || !rootControl->IsShown() || gameLogic == nullptr) {
        return;
    }
    if (Clicked(minimizeButton)) {
        MinimizeMainWindow();
    }
    if (fullScreenBox != nullptr && fullScreenBox->clicked) {
        SwitchFullScreen();
    }
    PrintStatistics();
    if (logic != nullptr && moneyText != nullptr) {
        moneyText->SetVariable("MONEY", UnsignedToWString(logic->GetMoney()));
    }
    // While disabled, the HUD neither adds the menu button to the tip list nor posts results.
    if (enabled) {
        KeepMenuButtonReachable();
        PostResults();
    }
}

// A tutorial tip hands the mouse only to the widgets of the screens' modal
// list; the menu button joins them, so that a player who does not get on
// with a tip can still open the in-level menu. A window that holds the mouse
// over the tip keeps its own list.
void GUIGameLogicWindow::KeepMenuButtonReachable() {
    GUIManager* gui = GUIManager::GetInstance();
    if (gui == nullptr || menuButton == nullptr) {
        return;
    }
    // An empty list means no tip is active, so nothing is added. The find keeps the button from
    // being pushed again on every later frame.
    std::vector<GUIWindow*>& tipList = gui->GetScreensModalList();
    if (!tipList.empty() &&
        std::find(tipList.begin(), tipList.end(), menuButton) == tipList.end()) {
        tipList.push_back(menuButton);
    }
}

// The new mode is saved at once; the frame after next applies it.
void GUIGameLogicWindow::SwitchFullScreen() {
    // The snapshot follows the box, so the pending-change refresh in Update shows the new state
    // rather than the old one.
    fullScreenSnapshot = fullScreenBox->checked;
    videoSettings->v_fullscreen = fullScreenSnapshot;
    SaveConfig();
    if (Config* config = Config::GetInstance()) {
        config->SetCommandIdle(kWindowModeChange, false);
    }
}

void GUIGameLogicWindow::PrintStatistics() {
    const Config* config = Config::GetInstance();
    // Statistics print only when the config value is exactly the text "1"; any other value, such
    // as "true", keeps them off.
    if (config == nullptr || config->GetValueText(kShowStatistics) != "1") {
        return;
    }
    const TimerManager* timers = TimerManager::GetInstance();
    const ModelManager* models = ModelManager::GetInstance();
    const std::wstring lines[] = {
        L"FPS: " + IntToWString(timers != nullptr ? timers->GetFramesPerSecond() : 0),
        L"Model count: " + IntToWString(models != nullptr ? models->GetDrawnModels() : 0),
        L"Triangle count: " + IntToWString(models != nullptr ? models->GetPrimitivesDrawn() : 0),
        L"Time: " + FloatToWString(gameLogic->GetTime(), 1),
    };
    const int font = GetStatisticsFont();
    // Lines go downward from the top value: with 512 and a step of 15, they sit at 512, 497, 482
    // and 467.
    float y = kStatisticsTop;
    for (const std::wstring& line : lines) {
        statisticsLayer->PrintText(0, font, Vector2(kStatisticsX, y), Color(1.0f, 1.0f, 1.0f, 1.0f),
                                   line);
        y -= kStatisticsStep;
    }
}

int GUIGameLogicWindow::GetStatisticsFont() const {
    return fontTool != nullptr ? fontTool->GetFontIndex("console") : -1;
}

// A later result replaces an earlier one. While a tutorial tip holds the
// input, or ends on the next key, the keys belong to the tip (the day ends
// it after the screens, in the same frame); only the menu button still counts.
void GUIGameLogicWindow::PostResults() {
    // Checked in the order close, pause, menu, each overwriting the one before. Escape and Space
    // in one frame give the menu result, and a close click together with the menu button also
    // gives the menu result.
    if (Clicked(closeButton)) {
        resultCode = ResultToExit;
    }
    const bool held = InputHeld() || (logic != nullptr && logic->TipEndsOnAnyKey());
    if (!held && (KeyPressed("SPACE") || KeyPressed("P"))) {
        resultCode = ResultPause;
    }
    if ((!held && KeyPressed("ESCAPE")) || Clicked(menuButton)) {
        resultCode = ResultToGameLogicMenu;
    }
}

}  // namespace Mirabon
