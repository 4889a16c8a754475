/*
 * Runs the house-building scene. A worker and the girl talk in speech balloons, the girl picks an
 * upgrade from an offer list, the purchase is paid for and saved, and once every upgrade is bought
 * celebration balloons float up. The step field holds the state: Show enters at step 0 (first
 * visit), 5 (return) or 8 (nothing left to build). Each Update, while the container shows, updates
 * the portraits and the balloons in use, runs one step, releases and fades the celebration models
 * and then calls Leave. Step 8 is the end, where the closing prompt counts; the profile is fetched
 * from the profile manager whenever it is needed.
 */
#include "game/windows/GUIHouseWindow.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "framework/AudioManager.h"
#include "framework/ProfileManagerBase.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/windows/ClosingPrompt.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameSoundIds.h"
#include "game/windows/HouseBackground.h"
#include "game/windows/PromptPlate.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextTool.h"
#include "guitools/GUIToolManager.h"

namespace Mirabon {

using QuenzaEngine::Color;
using QuenzaEngine::Model;
using QuenzaEngine::Vector2;

namespace {

constexpr int kContainerLayer = 50;
constexpr float kHouseFadeIn = 2.0f;
constexpr float kHouseFadeOut = 1.0f;
// Seconds the greeting balloons wait after Show.
constexpr float kGreetingDelay = 1.5f;
// The lines after a purchase wait 1.9 s, while the house shows the built part.
constexpr float kBuiltDelay = 1.9f;
// The prompt: its fade starts 1.2 s after the end, shows from 0.2 over 0.85 s.
constexpr float kPromptDelay = 1.2f;
constexpr float kPromptStart = 0.2f;
constexpr float kPromptSpan = 0.85f;
// Each celebration balloon's depth is set a hair below the screen widget's depth.
constexpr float kSmall = 0.0001f;
// The celebration balloons: their pictures, speeds, places and release gaps.
constexpr int kBalloonPictures = 4;
// Each balloon gets its own random animation speed between 6 and 12 and its own random x offset
// between −50 and 850.
constexpr float kBalloonMinSpeed = 6.0f;
constexpr float kBalloonMaxSpeed = 12.0f;
constexpr float kBalloonMinX = -50.0f;
constexpr float kBalloonMaxX = 850.0f;
// Seconds between two releases, drawn at random each time.
constexpr float kMinReleaseGap = 0.01f;
constexpr float kMaxReleaseGap = 0.15f;
// A balloon is opaque from this frame of its animation on.
constexpr float kOpaqueFrame = 5.0f;
constexpr std::uint32_t kColouredVertices = 32;
// The offer list's line positions: base and step for one, two and three offers.
constexpr float kListBase[4] = {12.0f, 12.0f, 4.0f, 2.0f};
constexpr float kListStep[4] = {28.0f, 28.0f, 24.0f, 19.0f};

// The girl's answer that asks for the offer list.
constexpr int kChoiceBuild = 1;

float FrameTime() {
    return QuenzaEngine::TimerManager::GetInstance()->GetFrameTime();
}

}  // namespace

GUIHouseWindow::GUIHouseWindow(GameFramework::AudioManager* audio,
                               GameFramework::ProfileManagerBase* profileManager,
                               GameData* gameData, GUITools::GUIToolManager* toolManager,
                               GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent,
                               GUIGameCursor* cursor,
                               GameFramework::GUIStartGameLogicWindowBase* startScreen)
    : profileManager(profileManager),
      audio(audio),
      gameData(gameData),
      toolManager(toolManager),
      fontTool(toolManager->GetFontTool()),
      textTool(toolManager->GetTextTool()),
      menuManager(manager),
      cursor(cursor),
      startScreen(startScreen) {
    QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
    // The container starts hidden; Show adds the shown flag.
    container = gui->CreateWindow(0, parent);
    container->SetLayer(kContainerLayer);
    house = std::make_unique<HouseBackground>(profileManager, gameData, container);
    screen = gui->CreateWindow(QuenzaEngine::GUIWindowShown, Vector2(0.0f, 0.0f),
                               Vector2(800.0f, 600.0f), nullptr, nullptr, house->GetFrontWindow());
    // Behind the screen's printed prompt, in the screen widget's own layer.
    promptPlate = std::make_unique<PromptPlate>(gameData, "ui/hint_plate", screen, 0);
    worker = std::make_unique<GUICharacterWindow>(gameData, screen, "build_worker");
    girl = std::make_unique<GUICharacterWindow>(gameData, screen, "build_girl");
    // The balloon kinds index balloons, one balloon per kind from BalloonLeftSmall to
    // BalloonRightVeryBig.
    for (int kind = BalloonLeftSmall; kind <= BalloonRightVeryBig; ++kind) {
        balloons[kind] = std::make_unique<GUITextBalloonWindow>(audio, gameData, toolManager,
                                                                screen, "build", kind, false);
    }
    // The celebration models are made up front and hidden; Release later shows them in order.
    for (unsigned i = 0; i < kBalloonCount; ++i) {
        MakeCelebrationBalloon();
    }
}

// The owned windows are deleted before the screen and the container are removed, and each step
// runs only when its manager is present.
GUIHouseWindow::~GUIHouseWindow() {
    for (auto& balloon : balloons) {
        balloon.reset();
    }
    house.reset();
    promptPlate.reset();
    worker.reset();
    girl.reset();
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->RemoveWindow(screen);
        gui->RemoveWindow(container);
    }
    if (QuenzaEngine::ModelManager* models = QuenzaEngine::ModelManager::GetInstance()) {
        for (Model* balloon : celebrationBalloons) {
            models->RemoveModel(balloon);
        }
    }
}

// The clone goes on the GUI camera, hidden and without lighting or depth test, with a one-shot
// animation at a random speed. A random translation is combined with its world matrix, and its
// bounding volume is given that same transform.
void GUIHouseWindow::MakeCelebrationBalloon() {
    const Model* source = gameData->GetModel(
        "game_logic/house/balloon_" + std::to_string(QuenzaEngine::RandomInt(kBalloonPictures)));
    Model* balloon = QuenzaEngine::ModelManager::GetInstance()->CloneModel(
        *source, QuenzaEngine::GUIManager::GetInstance()->GetCamera(), kColouredVertices);
    balloon->ClearFlags(QuenzaEngine::ModelVisible | QuenzaEngine::ModelLighting |
                        QuenzaEngine::ModelDepthTest);
    balloon->SetFlags(QuenzaEngine::ModelSortDescending | QuenzaEngine::ModelFixedDepth);
    balloon->SetDepth(screen->depth - kSmall);
    QuenzaEngine::AnimationControl& animation = balloon->GetAnimationControl();
    animation.repeat = false;
    animation.speed = QuenzaEngine::RandomFloatRange(kBalloonMinSpeed, kBalloonMaxSpeed);
    QuenzaEngine::Matrix4 shift;
    shift.Translation(
        QuenzaEngine::Vector3(QuenzaEngine::RandomFloatRange(kBalloonMinX, kBalloonMaxX), 0, 0));
    balloon->SetWorldMatrix(shift * balloon->GetWorldMatrix());
    balloon->GetBoundingVolume().SetTransform(balloon->GetWorldMatrix());
    balloon->SetShader(*gameData->GetShaderUser("game_logic/house/balloon"));
    QuenzaEngine::ShaderUser* shader = balloon->GetShaderUser();
    // Stage 0's control position gets a second, separate random whole number below
    // kBalloonPictures.
    if (shader != nullptr && shader->GetStageCount() > 0) {
        shader->GetControl(0).SetPosition(
            static_cast<float>(QuenzaEngine::RandomInt(kBalloonPictures)));
    }
    celebrationBalloons.push_back(balloon);
}

// Returns null when there is no manager or the current profile is not a Profile.
Profile* GUIHouseWindow::CurrentProfile() const {
    return profileManager != nullptr ? dynamic_cast<Profile*>(profileManager->GetCurrentProfile())
                                     : nullptr;
}

std::size_t GUIHouseWindow::UpgradeCount() const {
    return gameData->houseUpgrades.size();
}

void GUIHouseWindow::PlaySound(int id) const {
    if (audio != nullptr) {
        audio->PlaySound(id);
    }
}

// A balloon that was never set counts as closed, so a step waiting on it moves on.
bool GUIHouseWindow::Closed(const GUITextBalloonWindow* balloon) const {
    return balloon == nullptr || !balloon->active;
}

// The balloon of the kind is reused and its partner replaced. The returned pointer is stored by
// the callers, so that UpdateBalloons and Closed follow it.
GUITextBalloonWindow* GUIHouseWindow::Say(int kind, const std::string& key, float delay,
                                          GUITextBalloonWindow* partner) {
    GUITextBalloonWindow* balloon = balloons[kind].get();
    balloon->partner = partner;
    balloon->AddTextByKey("center", "center", true, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), key,
                          0);
    balloon->Show(delay);
    return balloon;
}

void GUIHouseWindow::SetPictures(const std::string& workerPicture, const std::string& girlPicture) {
    worker->SetCharacter(workerPicture);
    girl->SetCharacter(girlPicture);
}

void GUIHouseWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    active = true;
    promptFade = 0.0f;
    promptPlate->Follow(0.0f);
    container->AddFlags(QuenzaEngine::GUIWindowShown);
    house->Show(true, true, kHouseFadeIn);
    endTimer = 0.0f;
    Profile* profile = CurrentProfile();
    workerBalloon = nullptr;
    girlBalloon = nullptr;
    // With no profile, or every upgrade already bought, the scene skips straight to step 8 and the
    // prompt.
    if (profile == nullptr || profile->boughtUpgrades.size() >= UpgradeCount()) {
        girl->SetCharacter("girl_stand");
        step = 8;
        return;
    }
    SetPictures("worker_hello", "girl_hello");
    workerBalloon = Say(BalloonLeftSmall, "build/worker_hello_0", kGreetingDelay);
    // On a return visit both greetings show together, with the girl's balloon partnered to the
    // worker's. On a first visit the bit is set and saved at once, so the next Show takes the
    // short greeting even without a purchase.
    if ((profile->progressFlags & kVisitedBit) != 0) {
        girlBalloon = Say(BalloonRightSmall, "build/girl_hello", kGreetingDelay, workerBalloon);
        step = 5;
    } else {
        profile->progressFlags |= kVisitedBit;
        profile->Save();
        step = 0;
    }
}

void GUIHouseWindow::Hide() {
    GUIFrameworkWindow::Hide();
    active = false;
}

void GUIHouseWindow::Update() {
    GUIFrameworkWindow::Update();
    if (!container->visible) {
        return;
    }
    const float frameTime = FrameTime();
    house->Update();
    // The prompt is only counted while the scene is at its end step.
    if (step == 8) {
        UpdatePrompt(frameTime);
    }
    worker->Update();
    girl->Update();
    UpdateBalloons();
    RunStep();
    // Release runs after RunStep: AfterPurchase sets the release timer to 0, so the first balloon
    // rises in that same frame.
    Release(frameTime);
    UpdateCelebration();
    Leave();
}

void GUIHouseWindow::UpdatePrompt(float frameTime) {
    // endTimer grows only after the release index has reached kBalloonCount, so after a
    // celebration the prompt waits for the last release plus 1.2 s.
    if (releaseIndex >= kBalloonCount) {
        endTimer += frameTime;
    }
    if (endTimer <= kPromptDelay) {
        return;
    }
    UpdateClosingPrompt(promptFade, {kPromptStart, kPromptSpan}, active, frameTime, screen,
                        fontTool, textTool, cursor, promptPlate.get());
}

void GUIHouseWindow::UpdateBalloons() {
    if (workerBalloon != nullptr && girlBalloon != nullptr) {
        // A partnered balloon goes after its partner, so that it closes in
        // the frame in which the partner starts to.
        if (workerBalloon->partner != nullptr) {
            girlBalloon->Update();
            workerBalloon->Update();
        } else {
            workerBalloon->Update();
            girlBalloon->Update();
        }
    } else if (workerBalloon != nullptr) {
        workerBalloon->Update();
    } else if (girlBalloon != nullptr) {
        girlBalloon->Update();
    }
}

void GUIHouseWindow::RunStep() {
    // Steps 6, 7, 8, 9 and 11 go to RunChoiceStep; step 8 matches no case there and waits.
    if (step <= 5 || step == 10 || step >= 12) {
        RunStoryStep();
    } else {
        RunChoiceStep();
    }
}

// The steps that only wait for a balloon and say the next line.
void GUIHouseWindow::RunStoryStep() {
    switch (step) {
        case 0:
            if (Closed(workerBalloon)) {
                girlBalloon = Say(BalloonRightSmall, "build/girl_hello", 0.0f);
                step = 1;
            }
            break;
        case 1:
            if (Closed(girlBalloon)) {
                SetPictures("worker_stand", "girl_stand");
                workerBalloon = Say(BalloonLeftSmall, "build/meeting_worker_build_0", 0.0f);
                step = 2;
            }
            break;
        case 2:
            if (Closed(workerBalloon)) {
                workerBalloon = Say(BalloonLeftBig, "build/meeting_worker_build_1", 0.0f);
                step = 3;
            }
            break;
        case 3:
            if (Closed(workerBalloon)) {
                girlBalloon = Say(BalloonRightSmall, "build/meeting_girl_build", 0.0f);
                step = 4;
            }
            break;
        case 4:
        case 10:
            // Step 4 waits for the girl's balloon, and step 10, after the no-money line, for the
            // worker's; both then show the offers.
            if (Closed(step == 4 ? girlBalloon : workerBalloon)) {
                SetPictures("worker_stand", "girl_stand");
                ShowOffers();
            }
            break;
        case 5:
            if (Closed(workerBalloon)) {
                SetPictures("worker_stand", "girl_stand");
                workerBalloon = Say(BalloonLeftSmall, "build/worker_hello_1", 0.0f);
                step = 6;
            }
            break;
        case 12:
            if (Closed(workerBalloon)) {
                End();
            }
            break;
        case 13:
            if (Closed(girlBalloon)) {
                // The girl's closing line is followed by the worker's, and step 12 ends the scene
                // after it.
                workerBalloon = Say(BalloonLeftSmall, "build/worker_build_all_done", 0.0f);
                step = 12;
            }
            break;
        default:
            break;
    }
}

// The steps that wait for the girl's answers and the purchase.
void GUIHouseWindow::RunChoiceStep() {
    switch (step) {
        case 6:
            if (Closed(workerBalloon)) {
                AskWhatToDo();
            }
            break;
        case 7:
            if (Closed(girlBalloon)) {
                SetPictures("worker_stand", "girl_stand");
                // Any answer other than 1 ends the scene.
                if (girlBalloon->choice == kChoiceBuild) {
                    ShowOffers();
                } else {
                    End();
                }
            }
            break;
        case 9:
            if (Closed(girlBalloon)) {
                TakeChoice(girlBalloon->choice);
            }
            break;
        case 11:
            if (Closed(workerBalloon)) {
                AfterPurchase();
            }
            break;
        default:
            break;
    }
}

void GUIHouseWindow::AskWhatToDo() {
    GUITextBalloonWindow* balloon = balloons[BalloonRightBig].get();
    balloon->partner = nullptr;
    // The two answers sit near the bottom of the big right balloon, at heights 55 and 25.
    balloon->AddTextByKey("center", "bottom", false, Vector2(0.0f, 55.0f), Vector2(1.0f, 0.16f),
                          "build/girl_build", 1);
    balloon->AddTextByKey("center", "bottom", false, Vector2(0.0f, 25.0f), Vector2(1.0f, 0.16f),
                          "build/girl_do_nothing", 2);
    balloon->Show(0.0f);
    girlBalloon = balloon;
    step = 7;
}

void GUIHouseWindow::ShowOffers() {
    // An upgrade is offered when it is not yet matched and all of its parts are. The first
    // kMaxOffers such upgrades are taken, in gameData order.
    const Profile& profile = *CurrentProfile();
    offers.clear();
    for (const HouseUpgradeInfo* upgrade : gameData->houseUpgrades) {
        if (offers.size() >= kMaxOffers) {
            break;
        }
        const bool ready = std::all_of(
            upgrade->parts.begin(), upgrade->parts.end(),
            [&profile](const std::string& part) { return profile.MatchesHouseUpgrade(part); });
        if (!profile.MatchesHouseUpgrade(upgrade->name) && ready) {
            offers.push_back(upgrade);
        }
    }
    // A list without offers keeps the spacing of one offer.
    const std::size_t n = offers.size();
    const float base = kListBase[n];
    const float stepHeight = kListStep[n];
    // Positions count from the bottom: "nothing" is at 0, offer i at n − i, and the header at n +
    // 1, so the first offer is listed highest.
    const auto at = [&](std::size_t fromBottom) {
        return Vector2(0.0f, static_cast<float>(fromBottom) * stepHeight + base);
    };
    GUITextBalloonWindow* list = balloons[BalloonRightVeryBig].get();
    list->partner = nullptr;
    std::wstring header = textTool->GetText("build/girl_my_money");
    QuenzaEngine::ReplaceAllW(header, L"%MONEY%", QuenzaEngine::UnsignedToWString(profile.money));
    // The header has id 0, offer i has id i + 1 and "nothing" has id n + 1, which TakeChoice
    // relies on.
    list->AddText("center", "bottom", false, at(n + 1), Vector2(1.0f, 0.18f), header, 0);
    for (std::size_t i = 0; i < n; ++i) {
        std::wstring cost = textTool->GetText("build/worker_build_cost");
        QuenzaEngine::ReplaceAllW(
            cost, L"%COST%",
            QuenzaEngine::UnsignedToWString(static_cast<std::uint32_t>(offers[i]->cost)));
        list->AddText("center", "bottom", false, at(n - i), Vector2(1.0f, 0.18f),
                      textTool->GetText("build/worker_build_" + offers[i]->name) + cost,
                      static_cast<int>(i) + 1);
    }
    list->AddText("center", "bottom", false, at(0), Vector2(1.0f, 0.18f),
                  textTool->GetText("build/girl_build_nothing"), static_cast<int>(n) + 1);
    list->Show(0.0f);
    girlBalloon = list;
    // The worker's line is partnered to the list, so UpdateBalloons updates the list first.
    workerBalloon = Say(BalloonLeftSmall, "build/worker_upgrade_list", 0.0f, girlBalloon);
    step = 9;
}

void GUIHouseWindow::TakeChoice(int choice) {
    // Id 0 and "nothing" (n + 1) both end the scene: with two offers, choice 3 ends it.
    if (choice < 1 || static_cast<std::size_t>(choice) > offers.size()) {
        End();
        return;
    }
    const HouseUpgradeInfo& upgrade = *offers[choice - 1];
    // When the cost is above the money, step 10 shows the offers again once the worker's line
    // closes.
    if (static_cast<std::uint32_t>(upgrade.cost) > CurrentProfile()->money) {
        workerBalloon = Say(BalloonLeftSmall, "build/worker_build_no_money", 0.0f);
        SetPictures("worker_miss", "girl_miss");
        PlaySound(SoundHouseNoMoney);
        step = 10;
        return;
    }
    Buy(upgrade);
    house->ShowBuiltPart(upgrade.name);
    workerBalloon = Say(BalloonLeftSmall, "build/worker_build_done", kBuiltDelay);
    girlBalloon = Say(BalloonRightSmall, "build/girl_build_done", kBuiltDelay, workerBalloon);
    SetPictures("worker_look", "girl_look");
    PlaySound(SoundHouseUpgrade);
    step = 11;
}

void GUIHouseWindow::Buy(const HouseUpgradeInfo& upgrade) {
    Profile& profile = *CurrentProfile();
    // Every change of the purchase, then one save: the file never holds the
    // money paid without the part bought.
    profile.money -= static_cast<std::uint32_t>(upgrade.cost);
    profile.boughtUpgrades.push_back(upgrade.name);
    // The purchase is recorded against the number of days completed at that point.
    profile.lastUpgradeDay = profile.daysCompleted;
    if (profile.boughtUpgrades.size() < UpgradeCount()) {
        // Not capped at 1: whoever reads the mood clamps it.
        profile.mood = std::max(
            std::clamp(profile.mood, 0.0f, 1.0f) + gameData->character.buildMoodChange, 0.0f);
    } else {
        // The last purchase sets the mood to 1 whatever it was before.
        profile.mood = 1.0f;
    }
    profile.Save();
}

void GUIHouseWindow::AfterPurchase() {
    // With upgrades left the worker asks again and step 6 returns to the girl's question;
    // otherwise the celebration starts.
    if (CurrentProfile()->boughtUpgrades.size() < UpgradeCount()) {
        SetPictures("worker_stand", "girl_stand");
        workerBalloon = Say(BalloonLeftSmall, "build/worker_something_else", 0.0f);
        step = 6;
        return;
    }
    girlBalloon = Say(BalloonRightSmall, "build/girl_build_all_done", 0.0f);
    PlaySound(SoundHouseComplete);
    releaseIndex = 0;
    releaseTimer = 0.0f;
    step = 13;
}

void GUIHouseWindow::End() {
    // endTimer is reset so that the prompt's 1.2 s count from here.
    endTimer = 0.0f;
    step = 8;
    SetPictures("", "");
}

void GUIHouseWindow::Release(float frameTime) {
    if (releaseIndex >= kBalloonCount) {
        return;
    }
    // At most one balloon is released per frame, each one after a random gap of 0.01 to 0.15 s.
    releaseTimer -= frameTime;
    if (releaseTimer > 0.0f) {
        return;
    }
    releaseTimer = QuenzaEngine::RandomFloatRange(kMinReleaseGap, kMaxReleaseGap);
    Model* balloon = celebrationBalloons[releaseIndex];
    QuenzaEngine::AnimationControl& animation = balloon->GetAnimationControl();
    animation.SetPosition(0.0f);
    animation.Play();
    balloon->SetFlags(QuenzaEngine::ModelVisible);
    ++releaseIndex;
}

void GUIHouseWindow::UpdateCelebration() {
    for (Model* balloon : celebrationBalloons) {
        if ((balloon->GetFlags() & QuenzaEngine::ModelVisible) == 0) {
            continue;
        }
        const QuenzaEngine::AnimationControl& animation = balloon->GetAnimationControl();
        // A balloon whose one-shot animation has stopped is hidden again and is skipped from then
        // on.
        if (animation.IsPlaying()) {
            balloon->SetAlpha(std::clamp(animation.GetPosition() / kOpaqueFrame, 0.0f, 1.0f));
        } else {
            balloon->ClearFlags(QuenzaEngine::ModelVisible);
        }
    }
}

// This works as in the credits scene, except that a key press also clears both portraits before
// the result is posted.
void GUIHouseWindow::Leave() {
    if (active) {
        const QuenzaEngine::Controls* controls = QuenzaEngine::Controls::GetInstance();
        if (promptFade > kPromptStart && controls != nullptr && controls->IsAnyKeyPressed()) {
            SetPictures("", "");
            resultCode = kResultDone;
        }
        return;
    }
    if (house->IsShowing() && promptFade < kPromptStart) {
        house->Show(false, true, kHouseFadeOut);
        if (cursor != nullptr) {
            cursor->SetTrailEnabled(true);
        }
    }
    if (!house->IsShown()) {
        container->RemoveFlags(QuenzaEngine::GUIWindowShown);
    }
}

}  // namespace Mirabon
