/*
 * Drives the start-up loading screen. The constructor detaches the progress bar's animation from
 * its control and stops it, so the screen sets its frame directly from the keeper's progress. Open
 * resets the start flag, shows the window and the progress so far. Update begins loading only once
 * the title is ready, then runs one LoadStep a frame, refreshes the display and posts ResultDone
 * when the base reports it finished.
 */
#include "game/app/GUIGameLoadingWindow.h"

#include "engine/core/Strings.h"
#include "engine/graphics/AnimationControl.h"
#include "game/gameplay/GameData.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

GUIGameLoadingWindow::GUIGameLoadingWindow(GameFramework::AudioManager* audio, GameData* gameData,
                                           GUITools::GUIToolManager* toolManager,
                                           GUIMenuWindowManager* manager,
                                           QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, gameData, toolManager, manager, parent, kWindowName) {
    // A missing control is logged by the look-up and left out of the display.
    progressControl = GetWindowControl(GetWindowName() + "/loading_progress/progress");
    progressText = GetTextControl(GetWindowName() + "/loading_progress/text");
    if (progressControl != nullptr) {
        progressAnimation = progressControl->GetWidgetAnimation();
        // Detached and stopped, the animation moves only when ShowProgress sets its position.
        progressControl->SetWidgetAnimation(nullptr);
    }
    if (progressAnimation != nullptr) {
        progressAnimation->repeat = false;
        progressAnimation->Stop();
    }
}

GUIGameLoadingWindow::~GUIGameLoadingWindow() = default;

void GUIGameLoadingWindow::Open(int opener, GameTools::DataKeeper* keeper) {
    GUILoadingWindowBase::Open(opener, keeper);
    if (animatedPanel != nullptr) {
        // The animated panel stays disabled while loading; Hide disables it again but shows it.
        EnableControl(animatedPanel, false);
    }
    GUIMenuWindow::Show(true);
    // Reset so a reopened screen waits for the title again before loading.
    started = false;
    ShowProgress();
}

void GUIGameLoadingWindow::Hide() {
    GUILoadingWindowBase::Hide();
    GUIMenuWindow::Show(false);
    if (animatedPanel != nullptr) {
        EnableControl(animatedPanel, false);
        animatedPanel->Show(true, true);
    }
}

void GUIGameLoadingWindow::ShowProgress() {
    const float progress = GetDataKeeper() != nullptr ? GetDataKeeper()->GetProgress() : 0.0f;
    if (progressAnimation != nullptr && progressAnimation->GetFrameCount() >= 1) {
        // Progress from 0 to 1 spreads over frames 0 to count-1: with 11 frames, progress 0.5
        // gives position 5.
        progressAnimation->SetPosition(progress *
                                       static_cast<float>(progressAnimation->GetFrameCount() - 1));
    }
    if (progressText != nullptr) {
        // The cast truncates: 0.999 shows 99, so 100 appears only at full progress.
        const auto percent = static_cast<unsigned>(progress * 100.0f);
        progressText->SetVariable("PROGRESS", QuenzaEngine::UnsignedToWString(percent));
    }
}

bool GUIGameLoadingWindow::IsTitleReady() {
    return title == nullptr || (title->IsShown() && title->IsPrintingDone());
}

void GUIGameLoadingWindow::Update() {
    GUILoadingWindowBase::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    if (started && !finished && GetDataKeeper() != nullptr) {
        LoadStep();
        ShowProgress();
        if (finished) {
            resultCode = GameFramework::ResultDone;
        }
    }
    // Set after the loading check, so on the first frame the title is ready, this only marks the
    // start and loading begins on the next frame.
    if (IsTitleReady()) {
        started = true;
    }
}

}  // namespace Mirabon
