#include "game/windows/GUIDialogueWindow.h"

#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/ProfileManagerBase.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

using QuenzaEngine::Vector2;

namespace {

// Only the first line is delayed; each later line is said with no delay, in the frame in which the
// previous balloon is found closed.
constexpr float kFirstLineDelay = 1.0f;
// Seconds that step 5 waits after the last balloon has closed before it posts the result, counted
// by adding up frame times in timer.
constexpr float kEndDelay = 1.2f;

}  // namespace

GUIDialogueWindow::GUIDialogueWindow(const DialogueNames& names, GameFramework::AudioManager* audio,
                                     GameFramework::ProfileManagerBase* profileManager,
                                     GameData* gameData, GUITools::GUIToolManager* toolManager,
                                     GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, gameData, toolManager, manager, parent, names.window),
      names(names),
      profileManager(profileManager) {
    // The portraits and balloons are built inside this container rather than directly under
    // parent, and the destructor removes it.
    container =
        QuenzaEngine::GUIManager::GetInstance()->CreateWindow(QuenzaEngine::GUIWindowShown, parent);
    container->SetLayer(80);
    speakerPortrait = std::make_unique<GUICharacterWindow>(gameData, container, "main_menu_npc");
    girlPortrait = std::make_unique<GUICharacterWindow>(gameData, container, "main_menu_girl");
    speakerBalloon = std::make_unique<GUITextBalloonWindow>(audio, gameData, toolManager, container,
                                                            "main_menu", BalloonRightSmall, false);
    girlBalloon = std::make_unique<GUITextBalloonWindow>(audio, gameData, toolManager, container,
                                                         "main_menu", BalloonLeftSmall, false);
}

// The container is removed only when GetInstance returns a manager. The balloons are then deleted
// before the portraits.
GUIDialogueWindow::~GUIDialogueWindow() {
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->RemoveWindow(container);
    }
    speakerBalloon.reset();
    girlBalloon.reset();
    speakerPortrait.reset();
    girlPortrait.reset();
}

// The framework window's Show runs first, then the title and panel are filled before
// GUIMenuWindow::Show(true) queues the window to appear.
void GUIDialogueWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    FillTitle();
    // A description without the panel is logged by the look-up and skipped.
    GUITools::GUIWindowControl* shownPanel =
        panel != nullptr ? panel : GetWindowControl(GetWindowName() + "/window");
    if (shownPanel != nullptr && shownPanel->GetWindow()->model != nullptr) {
        shownPanel->GetWindow()->model->SetFlags(QuenzaEngine::ModelCullClockwise);
    }
    GUIMenuWindow::Show(true);
    speakerPortrait->SetCharacter(names.speakerHello);
    girlPortrait->SetCharacter("girl_hello");
    // Both balloons are cleared from use, so UpdateBalloons updates none until step 0 hands over
    // the speaker's balloon.
    speakerBalloonInUse = nullptr;
    girlBalloonInUse = nullptr;
    // Step 0 makes the next shown Update say the first line again, even if an earlier run was left
    // halfway.
    step = 0;
}

void GUIDialogueWindow::FillTitle() {
    // A description without the title is logged by the look-up and skipped.
    GUITools::GUITextControl* shownTitle =
        title != nullptr ? title : GetTextControl(GetWindowName() + "/title");
    // With no profile manager, or a current profile that is not a Profile, the title is left as it
    // is.
    const auto* profile = profileManager != nullptr
                              ? dynamic_cast<const Profile*>(profileManager->GetCurrentProfile())
                              : nullptr;
    if (shownTitle == nullptr || profile == nullptr) {
        return;
    }
    // The title shows the day about to be played: with 3 days completed it shows 4.
    shownTitle->SetVariable("DAY", QuenzaEngine::UnsignedToWString(profile->daysCompleted + 1, 0));
}

// The menu side is hidden too; the script state is kept until the next Show resets it.
void GUIDialogueWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUIDialogueWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    // The base updates run every frame, but the portraits, balloons and script move only while the
    // menu window is shown.
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    // Timer grows by frame time (zero without a TimerManager); after 1.2 s the result code is set,
    // and again on every later frame, because the step stays 5.
    if (step == 5) {
        const QuenzaEngine::TimerManager* timers = QuenzaEngine::TimerManager::GetInstance();
        timer += timers != nullptr ? timers->GetFrameTime() : 0.0f;
        if (timer > kEndDelay) {
            resultCode = kResultDone;
        }
    }
    // Balloons are updated before RunStep, so a balloon that closes during its update is seen by
    // the script in that same frame.
    speakerPortrait->Update();
    girlPortrait->Update();
    UpdateBalloons();
    RunStep();
}

void GUIDialogueWindow::UpdateBalloons() {
    if (speakerBalloonInUse != nullptr && girlBalloonInUse != nullptr) {
        // A partnered balloon goes after its partner, so that it closes in
        // the frame in which the partner starts to.
        if (speakerBalloonInUse->partner != nullptr) {
            girlBalloonInUse->Update();
            speakerBalloonInUse->Update();
        } else {
            speakerBalloonInUse->Update();
            girlBalloonInUse->Update();
        }
    } else if (speakerBalloonInUse != nullptr) {
        speakerBalloonInUse->Update();
    } else if (girlBalloonInUse != nullptr) {
        girlBalloonInUse->Update();
    }
}

// The line number indexes names.lines, so it must be 0 to 3; the text is centred at full size with
// id 0.
void GUIDialogueWindow::Say(GUITextBalloonWindow& balloon, int line, float delay) {
    balloon.AddTextByKey("center", "center", true, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f),
                         names.lines[line], 0);
    balloon.Show(delay);
}

void GUIDialogueWindow::RunStep() {
    switch (step) {
        case 0:
            speakerBalloonInUse = speakerBalloon.get();
            Say(*speakerBalloon, 0, kFirstLineDelay);
            step = 1;
            break;
        case 1:
            // Steps 1 and 3 wait on the speaker's balloon, and steps 2 and 4 on the girl's.
            if (!speakerBalloon->active) {
                girlBalloonInUse = girlBalloon.get();
                Say(*girlBalloon, 1, 0.0f);
                step = 2;
            }
            break;
        case 2:
            if (!girlBalloon->active) {
                // The portraits change from the hello pictures to the standing ones when the
                // speaker's second line starts.
                speakerPortrait->SetCharacter(names.speakerStand);
                girlPortrait->SetCharacter("girl_stand");
                Say(*speakerBalloon, 2, 0.0f);
                step = 3;
            }
            break;
        case 3:
            if (!speakerBalloon->active) {
                Say(*girlBalloon, 3, 0.0f);
                step = 4;
            }
            break;
        case 4:
            if (!girlBalloon->active) {
                // Empty names are given to both portraits, and timer is reset, so the 1.2 s of
                // step 5 count from this frame.
                speakerPortrait->SetCharacter("");
                girlPortrait->SetCharacter("");
                timer = 0.0f;
                step = 5;
            }
            break;
        // Step 5 needs nothing here; Update handles its ending.
        default:
            break;
    }
}

}  // namespace Mirabon
