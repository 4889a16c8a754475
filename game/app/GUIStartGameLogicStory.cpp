// The start-of-day screen's story: the decision at each opening, the scene
// player that shows the owner's and the girl's numbered lines step by step,
// and the girl's wishes (UpdateHints). Whenever the day's start is held
// back, a held line names the button the arrow points at: the owner's for
// the shop's introduction, the girl's wish otherwise.

#include "engine/core/Strings.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/app/StoryDecision.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameScreenIds.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUITextTool.h"
#include "guitools/GUIToolManager.h"

namespace Mirabon {

using QuenzaEngine::Vector2;

namespace {

constexpr float kHeldLineDelay = 1.5f;
constexpr float kWishDelay = 1.2f;
constexpr float kFirstSceneLineDelay = 1.5f;
constexpr float kSceneLineDelay = 0.1f;
// Lines this long need the bigger balloon (the owner's) or the second one (the girl's).
constexpr std::size_t kOwnerBigLine = 42;
constexpr std::size_t kGirlSecondLine = 40;

}  // namespace

void GUIStartGameLogicWindow::EnableButtons(bool play, bool back, bool build, bool upgrade) {
    Enable(playControl, play);
    Enable(backControl, back);
    Enable(buildControl, build);
    Enable(upgradeControl, upgrade);
}

void GUIStartGameLogicWindow::SayHeld(GUITextBalloonWindow& balloon, const std::string& key,
                                      float delay) {
    balloon.AddTextByKey("center", "center", true, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), key,
                         0);
    balloon.held = true;
    balloon.Show(delay);
}

void GUIStartGameLogicWindow::Decide(Profile& profile) {
    const StoryOutcome outcome = DecideStory(profile, *gameData, newCafeClass, newLevel);
    if (outcome.flagsToSet != 0) {
        profile.progressFlags |= outcome.flagsToSet;
        profile.Save();
    }
    arrowWanted = outcome.arrow;
    ownerBalloonInUse = nullptr;
    girlBalloonInUse = nullptr;
    switch (outcome.storyCase) {
        case StoryCase::FirstPlay:
            ownerPortrait->SetCharacter("owner_look");
            ownerBalloonInUse = ownerBalloons[0].get();
            SayHeld(*ownerBalloonInUse, "start_game/owner_first_play", kHeldLineDelay);
            playHint->Start();
            Enable(buildControl, false);
            Enable(upgradeControl, false);
            break;
        case StoryCase::ShopIntroduction:
            ownerPortrait->SetCharacter("owner_look");
            ownerBalloonInUse = ownerBalloons[1].get();
            SayHeld(*ownerBalloonInUse, "start_game/owner_upgrade_0", kHeldLineDelay);
            upgradeHint->Start();
            EnableButtons(false, true, false, true);
            playHeldBack = true;
            break;
        case StoryCase::Wishes:
            Enable(playControl, true);
            Enable(backControl, true);
            UpdateHints();
            break;
        case StoryCase::LastTask:
            SayLastTask(profile);
            UpdateHints();
            break;
        default:
            if (outcome.storyCase == StoryCase::StartBuild) {
                mood.first = true;
                buildingScene = true;
                playHeldBack = true;
            } else if (outcome.storyCase == StoryCase::NewQualification) {
                qualification.first = true;
            }
            StartScene(outcome.scene);
            break;
    }
    if ((wantsBuild || wantsUpgrade) && profile.promptDays > 2) {
        Enable(playControl, false);
        playHeldBack = true;
    }
}

// The owner names the money still missing for the trip.
void GUIStartGameLogicWindow::SayLastTask(const Profile& profile) {
    ownerPortrait->SetCharacter("owner_stand");
    ownerBalloonInUse = ownerBalloons[0].get();
    std::wstring line = toolManager->GetTextTool()->GetText("start_game/owner_last_task_prepare");
    const std::uint32_t missing = profile.money < kTripMoney ? kTripMoney - profile.money : 0;
    QuenzaEngine::ReplaceAllNoCaseW(line, L"%MONEY%", QuenzaEngine::UnsignedToWString(missing));
    ownerBalloonInUse->AddText("center", "center", true, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f),
                               line, 0);
    ownerBalloonInUse->held = true;
    ownerBalloonInUse->Show(kHeldLineDelay);
}

void GUIStartGameLogicWindow::StartScene(const std::string& name) {
    sceneRunning = true;
    sceneName = name;
    sceneStep = 0;
    ownerBalloonInUse = nullptr;
    girlBalloonInUse = nullptr;
    EnableButtons(false, false, false, false);
}

// One step of the scene: the owner's and the girl's lines of the step
// number, shown together; false when the step has neither.
bool GUIStartGameLogicWindow::RunSceneStep() {
    const GUITools::GUITextTool* texts = toolManager->GetTextTool();
    const std::string suffix = sceneName + "_" + std::to_string(sceneStep);
    const float delay = sceneStep == 0 ? kFirstSceneLineDelay : kSceneLineDelay;
    bool said = false;
    const auto say = [&](const std::string& key, GUITextBalloonWindow*& inUse,
                         GUITextBalloonWindow& small, GUITextBalloonWindow& big,
                         std::size_t bigFrom) {
        if ((inUse != nullptr && inUse->active) || !texts->HasText(key)) {
            return;
        }
        inUse = texts->GetText(key).size() >= bigFrom ? &big : &small;
        inUse->AddTextByKey("center", "center", true, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), key,
                            0);
        inUse->Show(delay);
        said = true;
    };
    const std::string ownerKey = "start_game/owner_" + suffix;
    if ((ownerBalloonInUse == nullptr || !ownerBalloonInUse->active) && texts->HasText(ownerKey)) {
        ownerPortrait->SetCharacter("owner_look");
    }
    say(ownerKey, ownerBalloonInUse, *ownerBalloons[0], *ownerBalloons[1], kOwnerBigLine);
    say("start_game/girl_" + suffix, girlBalloonInUse, *girlBalloons[0], *girlBalloons[1],
        kGirlSecondLine);
    if (said) {
        ++sceneStep;
        return true;
    }
    sceneRunning = false;
    if (sceneStep != 0) {
        ownerPortrait->SetCharacter("owner_stand");
    }
    return false;
}

// After the trip the final scene follows; after any other scene the buttons
// come back and the girl says what she wants.
void GUIStartGameLogicWindow::EndScene() {
    const Profile* profile = CurrentProfile();
    if (profile != nullptr && (profile->progressFlags & StoryGameFinished) != 0) {
        resultCode = ResultToFinal;
        return;
    }
    Enable(playControl, !playHeldBack);
    Enable(backControl, true);
    UpdateHints();
    if (!playHeldBack) {
        ShowByAction(playControl, true);
    }
    ShowByAction(backControl, true);
    for (GUITools::GUIButtonControl* button : {buildControl, upgradeControl}) {
        if (IsEnabled(button)) {
            ShowByAction(button, true);
        }
    }
    if (arrowWanted >= 1 && arrowWanted <= 3) {
        arrowWanted = 0;
    }
}

void GUIStartGameLogicWindow::UpdateHints() {
    const Profile* profile = CurrentProfile();
    if (profile == nullptr) {
        return;
    }
    Enable(buildControl, (profile->progressFlags & StoryBuildIntroduced) != 0);
    Enable(upgradeControl, (profile->progressFlags & StoryShopIntroduced) != 0);
    const bool girlSpeaking = girlBalloonInUse != nullptr && girlBalloonInUse->active;
    // The building's start holds the day back until the player has been to
    // the builder: the girl names the build button, and the arrow points at it.
    const Wish wish = buildingScene ? Wish::Build : DecideWish(*profile, *gameData);
    switch (wish) {
        case Wish::Build:
            wantsBuild = true;
            buildHint->Start();
            arrowWanted = 5;
            if (!girlSpeaking) {
                girlBalloonInUse = girlBalloons[0].get();
                SayHeld(*girlBalloonInUse, "start_game/girl_want_build", kWishDelay);
            }
            break;
        case Wish::Upgrade:
            wantsUpgrade = true;
            upgradeHint->Start();
            arrowWanted = 4;
            if (!girlSpeaking) {
                girlBalloonInUse = girlBalloons[0].get();
                SayHeld(*girlBalloonInUse, "start_game/girl_want_upgrade", kWishDelay);
            }
            break;
        case Wish::Play:
            playHint->Start();
            break;
    }
}

}  // namespace Mirabon
