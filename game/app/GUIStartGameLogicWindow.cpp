/*
 * Builds and runs the start-of-day screen. The constructor finds the layout's controls and takes
 * over their bar and star animations. It also creates an overlay window holding the portraits,
 * speech balloons, particle effects and bursts, which the destructor removes. Show uses the opener
 * to choose one of three paths: pass straight through, send the player to another screen, or set
 * up the counts and the story through SetUpAnimations and Decide. Update then runs in a fixed
 * order each frame: balloons, arrow, the four counts, the scene's next step, the buttons, and the
 * closing once a result is posted. resultCode, openerId and the profile's progress flags carry
 * decisions between these calls.
 */
#include "game/app/GUIStartGameLogicWindow.h"

#include <algorithm>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/gui/Console.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "framework/AudioManager.h"
#include "framework/ProfileManagerBase.h"
#include "game/app/StoryDecision.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameScreenIds.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

using GameFramework::ResultPlay;
using GameFramework::ResultToMainMenu;
using QuenzaEngine::Vector2;

namespace {

// Added to the overlay's depth for the cloned bursts' sprites, and passed to every particles
// effect the screen creates.
constexpr float kEffectDepthOffset = -0.0401f;
// The meeting opener sets the counter-clockwise culling flag on the panel's model; every other
// opener clears both culling flags.
constexpr std::uint32_t kPanelCulling = QuenzaEngine::ModelCullCounterClockwise;
constexpr std::uint32_t kNoCulling =
    QuenzaEngine::ModelCullCounterClockwise | QuenzaEngine::ModelCullClockwise;

// A control's frame player taken over by the screen: not repeating, stopped
// and no longer moved by the control's show and hide.
QuenzaEngine::AnimationControl* TakeAnimation(GUITools::GUIControl* control) {
    // Returns null for a missing control or one without an animation. Detaching the animation from
    // the control leaves its frame entirely to SetBarFraction.
    if (control == nullptr || control->GetWidgetAnimation() == nullptr) {
        return nullptr;
    }
    QuenzaEngine::AnimationControl* animation = control->GetWidgetAnimation();
    animation->repeat = false;
    animation->Stop();
    control->SetWidgetAnimation(nullptr);
    return animation;
}

// Holds a star picture's first texture animation on the frame; a picture
// without the empty and the full star's frames is left alone.
void HoldStarFrame(GUITools::GUIWindowControl* star, float frame) {
    // PrepareStars holds frame 0 on each star and frame 1 on its full picture. Speed 0 and Stop
    // keep that frame from moving on.
    QuenzaEngine::ShaderUser* shader =
        star != nullptr ? star->GetWindow()->GetShaderUser() : nullptr;
    if (shader == nullptr || shader->GetStageCount() == 0 ||
        shader->GetControl(0).GetFrameCount() < 2) {
        return;
    }
    QuenzaEngine::AnimationControl& animation = shader->GetControl(0);
    animation.repeat = false;
    animation.speed = 0.0f;
    animation.Stop();
    animation.SetPosition(frame);
}

Vector2 PositionOf(const GUITools::GUIControl* control) {
    return control != nullptr ? control->GetPosition() : Vector2(0.0f, 0.0f);
}

}  // namespace

GUIStartGameLogicWindow::GUIStartGameLogicWindow(GameFramework::AudioManager* audio,
                                                 LevelManager* levelManager,
                                                 GameFramework::ProfileManagerBase* profileManager,
                                                 GameData* gameData,
                                                 GUITools::GUIToolManager* toolManager,
                                                 GUIMenuWindowManager* manager,
                                                 QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, gameData, toolManager, manager, parent, "window_start_game"),
      levelManager(levelManager),
      profileManager(profileManager),
      gameData(gameData),
      toolManager(toolManager) {
    // FindControls must run first, because the Prepare calls and the hints read the controls and
    // their positions.
    FindControls();
    // The overlay must exist before anything is created on it, and CloneBurst reads its depth.
    overlay =
        QuenzaEngine::GUIManager::GetInstance()->CreateWindow(QuenzaEngine::GUIWindowShown, parent);
    overlay->SetLayer(80);
    PrepareCafeSlots();
    PrepareStars();
    PrepareEffects();
    ownerPortrait = std::make_unique<GUICharacterWindow>(gameData, overlay, "main_menu_npc");
    girlPortrait = std::make_unique<GUICharacterWindow>(gameData, overlay, "main_menu_girl");
    const auto balloon = [&](int kind) {
        return std::make_unique<GUITextBalloonWindow>(audio, gameData, toolManager, overlay,
                                                      "main_menu", kind, true);
    };
    ownerBalloons = {balloon(BalloonRightSmall), balloon(BalloonRightBig)};
    // Both girl balloons are the same kind. RunSceneStep switches to the second one for long
    // lines.
    girlBalloons = {balloon(BalloonLeftSmall), balloon(BalloonLeftSmall)};
    const auto buttonHint = [&](const char* model, GUITools::GUIControl* control, float speed) {
        return std::make_unique<GUIParticlesEffect>(gameData, model, "button_hint",
                                                    PositionOf(control), speed, overlay,
                                                    kEffectDepthOffset);
    };
    playHint = buttonHint("ui/button_hint_play", playControl, 6.0f);
    upgradeHint = buttonHint("ui/button_hint_upgrade", upgradeControl, 8.0f);
    buildHint = buttonHint("ui/button_hint_build", buildControl, 8.0f);
    PrepareArrow();
}

GUIStartGameLogicWindow::~GUIStartGameLogicWindow() {
    // Removes the overlay only while a GUI manager still exists. The bursts belong to the particle
    // system manager and are removed there; everything else is owned here and reset.
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->RemoveWindow(overlay);
    }
    for (auto& balloon : ownerBalloons) {
        balloon.reset();
    }
    for (auto& balloon : girlBalloons) {
        balloon.reset();
    }
    ownerPortrait.reset();
    girlPortrait.reset();
    for (auto& hint : cafeHints) {
        hint.reset();
    }
    QuenzaEngine::ParticleSystemManager* particles =
        QuenzaEngine::ParticleSystemManager::GetInstance();
    if (particles != nullptr) {
        particles->RemoveParticleSystem(cafeBurst);
    }
    qualificationHint.reset();
    if (particles != nullptr) {
        particles->RemoveParticleSystem(qualificationBurst);
    }
    moodUpEffect.reset();
    moodDownEffect.reset();
    playHint.reset();
    upgradeHint.reset();
    buildHint.reset();
}

void GUIStartGameLogicWindow::FindControls() {
    const std::string name = GetWindowName();
    // Controls missing from the layout stay null, and so do their buttons. button_1 is the build
    // button and button_0 the upgrade button.
    backControl = GetButtonControl(name + "/window/back");
    playControl = GetButtonControl(name + "/window/play");
    buildControl = GetButtonControl(name + "/window/button_1");
    upgradeControl = GetButtonControl(name + "/window/button_0");
    backButton = backControl != nullptr ? backControl->GetButton() : nullptr;
    playButton = playControl != nullptr ? playControl->GetButton() : nullptr;
    buildButton = buildControl != nullptr ? buildControl->GetButton() : nullptr;
    upgradeButton = upgradeControl != nullptr ? upgradeControl->GetButton() : nullptr;
    buildTitle = GetTextControl(name + "/window/button_1/title");
    moneyText = GetTextControl(name + "/window/money/text");
    moodBar = GetWindowControl(name + "/window/mood_progress/progress");
    moodText = GetTextControl(name + "/window/mood_progress/text");
    buildingStatus = GetTextControl(name + "/window/building_status");
    qualificationGroup = GetWindowControl(name + "/window/experience_progress");
    qualificationBar = GetWindowControl(name + "/window/experience_progress/progress");
    qualificationText = GetTextControl(name + "/window/experience_progress/text");
    qualificationMaxText = GetTextControl(name + "/window/experience_max");
}

void GUIStartGameLogicWindow::PrepareCafeSlots() {
    const std::string name = GetWindowName();
    // Each slot gets a bar whose animation the screen takes over, a full marker, and a hint at the
    // slot's position. A single burst serves all slots.
    for (int i = 0; i < kCafeSlots; ++i) {
        const std::string slot = name + "/window/cafe_" + std::to_string(i);
        cafeBars[i] = GetWindowControl(slot + "/progress");
        cafeBarAnimations[i] = TakeAnimation(cafeBars[i]);
        cafeFull[i] = GetWindowControl(slot + "/full");
        cafeHints[i] = std::make_unique<GUIParticlesEffect>(gameData, "ui/cafe_hint", "cafe_hint",
                                                            PositionOf(GetWindowControl(slot)),
                                                            10.0f, overlay, kEffectDepthOffset);
    }
    cafeBurst = CloneBurst("ui/cafe_effect");
}

QuenzaEngine::ParticleSystem* GUIStartGameLogicWindow::CloneBurst(const std::string& name) const {
    // Clones the named particle system from gameData and draws its sprites with the GUI camera, at
    // a fixed depth just off the overlay. It emits nothing until RestartBurst starts it.
    QuenzaEngine::ParticleSystem* burst =
        QuenzaEngine::ParticleSystemManager::GetInstance()->CloneParticleSystem(
            *gameData->GetParticleSystem(name));
    if (QuenzaEngine::Model* sprites = burst->GetModel()) {
        sprites->SetCamera(QuenzaEngine::GUIManager::GetInstance()->GetCamera());
        sprites->SetFlags(QuenzaEngine::ModelFixedDepth);
        sprites->SetDepth(overlay->depth + kEffectDepthOffset);
    }
    burst->SetVisible(true);
    burst->looping = false;
    burst->emitting = false;
    burst->RestartCycle();
    return burst;
}

void GUIStartGameLogicWindow::PrepareStars() {
    const std::string name = GetWindowName();
    for (int j = 0; j < kStars; ++j) {
        const std::string star = name + "/window/star_experience_" + std::to_string(j);
        stars[j] = GetWindowControl(star);
        fullStars[j] = GetWindowControl(star + "/full");
        HoldStarFrame(stars[j], 0.0f);
        HoldStarFrame(fullStars[j], 1.0f);
    }
}

void GUIStartGameLogicWindow::PrepareEffects() {
    // Reads qualificationGroup, moodBar and qualificationBar, which FindControls has already
    // found. Both mood effects sit at the mood bar, and AnimateMood starts one of them depending
    // on the direction of the change.
    qualificationHint = std::make_unique<GUIParticlesEffect>(
        gameData, "ui/progress_experience_hint", "progress_experience_hint",
        PositionOf(qualificationGroup), 4.0f, overlay, kEffectDepthOffset);
    qualificationBurst = CloneBurst("ui/experience_effect");
    const Vector2 moodAt = PositionOf(GetWindowControl(GetWindowName() + "/window/mood_progress"));
    moodUpEffect = std::make_unique<GUIParticlesEffect>(gameData, "ui/progress_mood_good_hint",
                                                        "progress_mood_good_hint", moodAt, 6.0f,
                                                        overlay, kEffectDepthOffset);
    moodDownEffect = std::make_unique<GUIParticlesEffect>(gameData, "ui/progress_mood_bad_hint",
                                                          "progress_mood_bad_hint", moodAt, 6.0f,
                                                          overlay, kEffectDepthOffset);
    moodBarAnimation = TakeAnimation(moodBar);
    qualificationBarAnimation = TakeAnimation(qualificationBar);
}

// The screen turns the arrow itself; its model's own animation loops all the time.
void GUIStartGameLogicWindow::PrepareArrow() {
    arrow = GetWindowControl(GetWindowName() + "/arrow");
    if (arrow == nullptr) {
        return;
    }
    arrowWidget = arrow->GetWindow();
    // With autoTransform off and the widget animation removed, the model's matrix comes from
    // PlaceArrow each frame.
    arrowWidget->autoTransform = false;
    arrowModel = arrowWidget->model;
    arrow->SetWidgetAnimation(nullptr);
    if (arrowModel != nullptr) {
        arrowModel->GetAnimationControl().repeat = true;
        arrowModel->GetAnimationControl().Play();
    }
}

Profile* GUIStartGameLogicWindow::CurrentProfile() const {
    // dynamic_cast yields null when the current profile is not a Profile, and callers then skip
    // their work.
    return profileManager != nullptr ? dynamic_cast<Profile*>(profileManager->GetCurrentProfile())
                                     : nullptr;
}

void GUIStartGameLogicWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    // These openers set nothing up here; the next Update's PassThroughResult posts their result.
    if (opener == GameFramework::ScreenGameLogicRestart ||
        opener == GameFramework::ScreenLevelComplete) {
        return;
    }
    // After the mechanic's introduction the screen moves straight on to the upgrade screen, with
    // the girl standing.
    if (opener == ScreenMechanic) {
        PostResultNow(ResultToUpgrade);
        girlPortrait->SetCharacter("girl_stand");
        return;
    }
    Profile* profile = CurrentProfile();
    if (profile == nullptr || PassThrough(opener, *profile)) {
        return;
    }
    if (title != nullptr) {
        // Shows the day being started, so 0 completed days display as day 1.
        title->SetVariable("DAY", QuenzaEngine::UnsignedToWString(profile->daysCompleted + 1));
    }
    if (opener == GameFramework::ScreenContinueGameLogic) {
        // With a game in progress, openerId stays, so PassThroughResult posts ResultPlay.
        // Otherwise openerId is cleared and the screen opens normally, with no count running.
        if (profile->gameInProgress) {
            return;
        }
        openerId = GameFramework::ScreenNone;
    }
    SetUpAnimations(openerId, *profile);
    if (buildTitle != nullptr) {
        buildTitle->SetText(profile->boughtUpgrades.size() < gameData->houseUpgrades.size()
                                ? "start_game/home_build"
                                : "start_game/home_done");
    }
    // The girl already stands on return from the upgrade screen, because CloseAfterResult keeps
    // her there.
    if (openerId != ScreenUpgrade && (profile->progressFlags & StoryGameFinished) == 0) {
        girlPortrait->SetCharacter("girl_stand");
    }
    // Decide runs after SetUpAnimations because it reads newCafeClass and newLevel, and it may set
    // first on the tips or mood count.
    Decide(*profile);
    GUIMenuWindow::Show(true);
}

// The checks that send the player elsewhere before the screen is set up:
// the finished game to the reset, the first opening to the meeting.
bool GUIStartGameLogicWindow::PassThrough(int opener, Profile& profile) {
    if (opener == GameFramework::ScreenMainMenu &&
        (profile.progressFlags & StoryGameFinished) != 0) {
        PostResultNow(ResultToResetProfile);
        return true;
    }
    // PrepareOpening runs before the meeting check, so the screen's state is reset even when the
    // player is sent on.
    PrepareOpening(opener, profile);
    if ((opener == GameFramework::ScreenMainMenu || opener == ScreenResetProfile) &&
        (profile.progressFlags & StoryMeetingShown) == 0) {
        // The flag is saved before the redirect, so the meeting is shown only once.
        profile.progressFlags |= StoryMeetingShown;
        profile.Save();
        PostResultNow(ResultToMeeting);
        return true;
    }
    return false;
}

void GUIStartGameLogicWindow::PrepareOpening(int opener, const Profile& profile) {
    Enable(playControl, true);
    Enable(backControl, true);
    Enable(arrow, false);
    // With both arrow indices at 0, UpdateArrow stays idle until Decide or UpdateHints asks for a
    // place.
    arrowShown = 0;
    arrowWanted = 0;
    Enable(buildingStatus, (profile.progressFlags & StoryBuildIntroduced) != 0);
    // A scene left behind by an earlier opening never carries over.
    sceneRunning = false;
    moodSoundPending = false;
    buildingScene = false;
    wantsBuild = false;
    wantsUpgrade = false;
    playHeldBack = false;
    QuenzaEngine::Model* panelModel = panel != nullptr ? panel->GetWindow()->model : nullptr;
    if (panelModel != nullptr) {
        if (opener == ScreenMeeting) {
            panelModel->SetFlags(kPanelCulling);
        } else {
            panelModel->ClearFlags(kNoCulling);
        }
    }
}

void GUIStartGameLogicWindow::Hide() {
    GUIFrameworkWindow::Hide();
    // Keeps the group hidden once the maximum replaced it during a count. The charge sounds and
    // effects stop here, since a count may have been cut short.
    if (qualificationMaxReached) {
        Enable(qualificationGroup, false);
    }
    for (int sound : {SoundChargeMoney, SoundChargeCafeClass, SoundChargeQualification}) {
        audio->StopSound(sound);
    }
    for (auto& hint : cafeHints) {
        hint->Stop(true);
    }
    for (GUIParticlesEffect* effect :
         {moodUpEffect.get(), moodDownEffect.get(), qualificationHint.get(), playHint.get(),
          upgradeHint.get(), buildHint.get()}) {
        effect->Stop(true);
    }
    GUIMenuWindow::Show(false);
}

void GUIStartGameLogicWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    // Handles the openers that only pass through, then skips the rest of the update.
    if (PassThroughResult()) {
        return;
    }
    // Portraits and balloons update before the shown check, so lines and fades go on even while
    // the window is hidden.
    ownerPortrait->Update();
    girlPortrait->Update();
    const bool linesDone = UpdateBalloons();
    Profile* profile = CurrentProfile();
    if (!GUITools::GUIWindowBase::IsShown() || !GUIMenuWindow::IsShown() || profile == nullptr) {
        return;
    }
    const QuenzaEngine::TimerManager* timers = QuenzaEngine::TimerManager::GetInstance();
    // Without a timer manager dt is 0, and the counts stand still.
    const float dt = timers != nullptr ? timers->GetFrameTime() : 0.0f;
    UpdateArrow();
    PlaceArrow();
    AnimateCafeClass(dt);
    AnimateMoney(dt);
    AnimateQualification(dt);
    AnimateMood(dt);
    // A scene step runs only in the update where the previous lines finished. A step with no line
    // ends the scene.
    if (sceneRunning && linesDone && !RunSceneStep()) {
        EndScene();
    }
    PollButtons(*profile);
    if (resultCode != GameFramework::ResultNone) {
        // Runs on every update while a result is posted.
        CloseAfterResult();
    }
    UpdateEffects();
    HandleCheatKeys(*profile);
}

bool GUIStartGameLogicWindow::PassThroughResult() {
    switch (openerId) {
        case GameFramework::ScreenGameLogicRestart:
        case GameFramework::ScreenContinueGameLogic:
            resultCode = ResultPlay;
            break;
        case GameFramework::ScreenLevelComplete:
            resultCode = ResultToDayComplete;
            break;
        default:
            return false;
    }
    // Clearing openerId makes the result post once only.
    openerId = GameFramework::ScreenNone;
    return true;
}

// The balloons in use; true when their lines are done: none is in use, or
// one was active before this update and none is after it.
bool GUIStartGameLogicWindow::UpdateBalloons() {
    // After StartScene clears both balloons, this returns true at once, so step 0 runs in the next
    // update. After that, true comes only in the update where the lines go from active to
    // inactive.
    if (ownerBalloonInUse == nullptr && girlBalloonInUse == nullptr) {
        return true;
    }
    const auto active = [&] {
        return (ownerBalloonInUse != nullptr && ownerBalloonInUse->active) ||
               (girlBalloonInUse != nullptr && girlBalloonInUse->active);
    };
    const bool before = active();
    if (ownerBalloonInUse != nullptr && ownerBalloonInUse->partner != nullptr &&
        girlBalloonInUse != nullptr) {
        // When the owner's balloon has a partner and the girl's balloon is in use, the girl's
        // updates first.
        girlBalloonInUse->Update();
        ownerBalloonInUse->Update();
    } else {
        if (ownerBalloonInUse != nullptr) {
            ownerBalloonInUse->Update();
        }
        if (girlBalloonInUse != nullptr) {
            girlBalloonInUse->Update();
        }
    }
    return before && !active();
}

void GUIStartGameLogicWindow::PollButtons(Profile& profile) {
    if (upgradeButton != nullptr && upgradeButton->clicked) {
        // The first upgrade press leads to the mechanic's introduction; the saved flag sends later
        // presses straight to the upgrade screen.
        if ((profile.progressFlags & StoryMechanicShown) != 0) {
            resultCode = ResultToUpgrade;
        } else {
            profile.progressFlags |= StoryMechanicShown;
            profile.Save();
            resultCode = ResultToMechanic;
        }
        // Kept so that SetUpAnimations can count up the new machines on return.
        rememberedMachines = static_cast<double>(profile.boughtMachines.size());
        profile.promptDays = 0;
    }
    if (buildButton != nullptr && buildButton->clicked) {
        resultCode = ResultToHouse;
        // Kept so that the mood can animate from here on return from the house screen.
        rememberedMood = std::clamp(profile.mood, 0.0f, 1.0f);
        profile.promptDays = 0;
    }
    if (backButton != nullptr && backButton->clicked) {
        // The buttons are checked in order, so in the same update a later button's result replaces
        // an earlier one's.
        resultCode = ResultToMainMenu;
    }
    if (playButton != nullptr && playButton->clicked) {
        resultCode = ResultPlay;
        // Counts plays made while a wish stands. Once it passes 2, Decide holds play back: 2
        // becomes 3, and the next opening disables play. Following the wish resets the count to 0.
        profile.promptDays = wantsBuild || wantsUpgrade ? profile.promptDays + 1 : 0;
    }
}

// A posted result closes the scene: the portraits fade (the girl stays for
// the shop), held lines close and the button glitter stops.
void GUIStartGameLogicWindow::CloseAfterResult() {
    ownerPortrait->SetCharacter("");
    if (resultCode != ResultToUpgrade) {
        girlPortrait->SetCharacter("");
    }
    for (GUITextBalloonWindow* balloon : {ownerBalloonInUse, girlBalloonInUse}) {
        // Open balloons are held and asked to close.
        if (balloon != nullptr && balloon->active) {
            balloon->held = true;
            balloon->closeRequested = true;
        }
    }
    playHint->Stop(true);
    upgradeHint->Stop(true);
    buildHint->Stop(true);
}

void GUIStartGameLogicWindow::UpdateEffects() {
    for (GUIParticlesEffect* effect : {playHint.get(), upgradeHint.get(), buildHint.get()}) {
        effect->Update();
    }
    for (auto& hint : cafeHints) {
        hint->Update();
    }
    qualificationHint->Update();
    moodUpEffect->Update();
    moodDownEffect->Update();
}

// Cheat mode only: F1 to F3 change the money, F4 and F5 the tips, F6 the
// mood; with the left Shift they take away (never below 0).
void GUIStartGameLogicWindow::HandleCheatKeys(Profile& profile) {
    const auto* console = QuenzaEngine::GlobalPointerHolder<QuenzaEngine::Console>::GetInstance();
    const QuenzaEngine::Controls* controls = QuenzaEngine::Controls::GetInstance();
    // Runs only with an enabled console.
    if (console == nullptr || !console->IsEnabled() || controls == nullptr) {
        return;
    }
    const bool down = controls->IsKeyDown("LSHIFT");
    // Subtracts only when the value is at least the step. For example, 50 money with Shift+F2
    // stays at 50.
    const auto change = [down](std::uint32_t& value, std::uint32_t step) {
        if (!down) {
            value += step;
        } else if (value > step - 1) {
            value -= step;
        }
    };
    bool moneyChanged = false;
    bool tipsChanged = false;
    const std::uint32_t oldTips = profile.tipsTotal;
    for (const auto& [key, step] :
         {std::pair<const char*, std::uint32_t>{"F1", 1000}, {"F2", 100}, {"F3", 10}}) {
        if (controls->IsKeyPressed(key)) {
            change(profile.money, step);
            moneyChanged = true;
        }
    }
    for (const auto& [key, step] : {std::pair<const char*, std::uint32_t>{"F4", 100}, {"F5", 10}}) {
        if (controls->IsKeyPressed(key)) {
            change(profile.tipsTotal, step);
            tipsChanged = true;
        }
    }
    const bool moodChanged = controls->IsKeyPressed("F6");
    if (moodChanged) {
        profile.mood = down ? 0.0f : 1.0f;
    }
    if (!moneyChanged && !tipsChanged && !moodChanged) {
        return;
    }
    // Saved once. Each changed count then stops and is redrawn at its new value.
    profile.Save();
    if (moneyChanged) {
        money.running = false;
        money.shown = profile.money;
        UpdateMoney();
    }
    if (moodChanged) {
        mood.running = false;
        mood.shown = std::clamp(profile.mood, 0.0f, 1.0f);
        UpdateMood();
    }
    if (tipsChanged) {
        // Stars reached are completed one by one with their show and burst.
        qualification.running = false;
        const bool raised = profile.tipsTotal > oldTips;
        // While raising, each UpdateQualification call completes at most one star and pauses
        // there; the loop resets shown and calls again until a call doesn't pause. For example,
        // with thresholds 100 and 250, raising 90 to 260 completes two stars and breaks on the
        // third pass. Lowering draws immediately, so the first pass breaks.
        for (int star = 0; star <= kStars; ++star) {
            qualification.shown = profile.tipsTotal;
            UpdateQualification(!raised);
            if (!qualification.paused) {
                break;
            }
            qualification.paused = false;
        }
        // The final draw uses the full total and clears the pause, so no star's pause is left
        // behind.
        qualification.shown = profile.tipsTotal;
        UpdateQualification(!raised);
        qualification.paused = false;
    }
}

}  // namespace Mirabon
