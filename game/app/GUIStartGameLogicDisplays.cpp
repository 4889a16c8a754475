// The start-of-day screen's progress displays: the café slots, the money,
// the qualification stars and bar, the mood and the building status, their
// counting animations, and the arrow that points at them.

#include <algorithm>
#include <cmath>

#include "engine/core/Strings.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/BoundingVolume.h"
#include "framework/AudioManager.h"
#include "framework/ProfileManagerBase.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GameScreenIds.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

using QuenzaEngine::Matrix4;
using QuenzaEngine::Vector2;
using QuenzaEngine::Vector3;

namespace {

// Tolerance for the float comparisons here. AnimateCafeClass also adds it to the shown count, so
// the integer division in UpdateCafeClass still reaches a slot's boundary despite rounding.
constexpr float kSmall = 0.0001f;
// Machines per café slot. For example, 7 machines give 7 / 3 = 2 full slots and a third slot at (7
// - 6) / 3 = 1/3. SetUpAnimations uses the same division to pick the café class.
constexpr int kMachinesPerClass = 3;
// Width of one mood step. UpdateMood maps 0.45 to step 2, and maps 1.0 to 5, which is clamped to
// 4. The five steps index kStatusColours and the mood texts 0 to 4.
constexpr float kMoodStep = 0.2f;
// A mood change no larger than this is shown at once rather than animated.
constexpr float kMoodChangeLimit = 0.0001f;

// One arrow placement: the widget position UpdateArrow sets, and the angle PlaceArrow passes to
// RotationZ.
struct ArrowPlace {
    Vector2 position;
    float angle;
};

// Positions 1 to 5 of the arrow.
const ArrowPlace kArrowPlaces[] = {
    {{191.0f, 355.0f}, 5.75f}, {{191.0f, 234.0f}, 5.75f}, {{191.0f, 134.0f}, 5.75f},
    {{558.0f, 119.0f}, 9.95f}, {{558.0f, 147.0f}, 9.95f},
};

// The building status's colour for each mood step.
constexpr float kStatusColours[5][3] = {
    {255, 0, 0}, {255, 127, 0}, {255, 255, 0}, {127, 255, 0}, {0, 255, 0},
};

// Clamps in double before narrowing. A count outside its threshold band therefore reaches the bar
// as exactly 0 or 1.
float Clamp01(double value) {
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

// A bar's frame for the fraction; a bar without frames is left alone.
void SetBarFraction(QuenzaEngine::AnimationControl* bar, float fraction) {
    // With 11 frames, a fraction of 0.5 sets position 0.5 * 10 = 5. A single frame would leave no
    // range to move across.
    if (bar != nullptr && bar->GetFrameCount() >= 2) {
        bar->SetPosition(fraction * static_cast<float>(bar->GetFrameCount() - 1));
    }
}

// Status 0 is playing.
bool SoundPlaying(GameFramework::AudioManager* audio, int sound) {
    return audio->GetSoundStatus(sound) == 0;
}

// The count's start: a value less what was added, never below 0.
double StartBefore(std::uint32_t value, std::int64_t added) {
    // Subtracting in 64 bits keeps a larger amount added from wrapping the unsigned value. Value
    // 150 with 200 added starts at 0; value 500 with 200 added starts at 300.
    return static_cast<double>(std::max<std::int64_t>(0, static_cast<std::int64_t>(value) - added));
}

}  // namespace

// Lookups return null for controls missing from the layout, so these three helpers skip null
// controls.
void GUIStartGameLogicWindow::Enable(GUITools::GUIControl* control, bool enable) {
    if (control != nullptr) {
        EnableControl(control, enable);
    }
}

bool GUIStartGameLogicWindow::IsEnabled(const GUITools::GUIControl* control) const {
    return control != nullptr && IsControlEnabled(control);
}

void GUIStartGameLogicWindow::ShowByAction(GUITools::GUIControl* control, bool show) {
    if (control != nullptr) {
        control->Show(show, true);
    }
}

// Uses the opening screen to decide which of the four counts run and from where; counts that don't
// run are shown at their current value. newCafeClass and newLevel stay -1 unless the count crosses
// a café class or qualification level, and Decide reads them afterwards.
void GUIStartGameLogicWindow::SetUpAnimations(int opener, const Profile& profile) {
    const DayResults& day = profile.dayResults;
    const auto machines = static_cast<double>(profile.boughtMachines.size());
    newCafeClass = -1;
    newLevel = -1;
    cafe = CountAnimation{};
    // rememberedMachines is the machine count PollButtons stored when the upgrade button was
    // pressed. Returning from the upgrade screen therefore counts from that number up to the
    // current one.
    const double rememberedCount = std::trunc(rememberedMachines);
    if (opener == ScreenUpgrade && rememberedCount != machines) {
        cafe = CountAnimation{false, true, rememberedCount, machines, rememberedCount};
        // The class changes only across a multiple of three. Going from 5 to 7 machines moves from
        // class 1 to class 2 and sets newCafeClass to 2; going from 4 to 5 leaves it at -1.
        const int from = static_cast<int>(rememberedCount) / kMachinesPerClass;
        const int to = static_cast<int>(machines) / kMachinesPerClass;
        newCafeClass = from != to ? to : -1;
    } else {
        cafe.shown = machines;
    }
    money = CountAnimation{};
    // After a day with sales, the money counts up by the day's sales plus tips. The sum is taken
    // in 64 bits so it cannot wrap.
    if (opener == ScreenDayComplete && day.sales != 0) {
        const double start = StartBefore(profile.money, std::int64_t{day.sales} + day.tips);
        money = CountAnimation{false, true, start, static_cast<double>(profile.money), start};
    } else {
        money.shown = profile.money;
    }
    qualification = CountAnimation{};
    // The qualification count runs over the tips total. newLevel is set only when the day's tips
    // move that total across a threshold.
    if (opener == ScreenDayComplete && day.tips != 0) {
        const double start = StartBefore(profile.tipsTotal, day.tips);
        qualification =
            CountAnimation{false, true, start, static_cast<double>(profile.tipsTotal), start};
        const int from = gameData->GetQualificationLevel(static_cast<std::uint32_t>(start));
        const int to = gameData->GetQualificationLevel(profile.tipsTotal);
        newLevel = from != to ? to : -1;
    } else {
        qualification.shown = profile.tipsTotal;
    }
    // The mood animates from the mood remembered when the build button was pressed (back from the
    // house screen), or from the day's end mood (after a day). Any other opener starts at the
    // target, which the test below then shows at once.
    const float target = std::clamp(profile.mood, 0.0f, 1.0f);
    float moodStart = target;
    if (opener == ScreenHouse) {
        moodStart = rememberedMood;
    } else if (opener == ScreenDayComplete) {
        moodStart = day.endMood;
    }
    mood = CountAnimation{};
    if (std::fabs(moodStart - target) > kMoodChangeLimit) {
        mood = CountAnimation{false, true, moodStart, target, moodStart};
        // Lets AnimateMood play its sound and glitter exactly once for this change.
        moodSoundPending = true;
    } else {
        mood.shown = target;
    }
    // Draws every display at its starting value. With immediate set, full slots and stars are set
    // directly, without bursts, hints or pauses.
    qualificationMaxReached = false;
    UpdateCafeClass(true);
    UpdateMoney();
    UpdateQualification(true);
    UpdateMood();
}

void GUIStartGameLogicWindow::UpdateCafeClass(bool immediate) {
    // filled is the number of full slots, and the slot at that index shows the remainder. For
    // example, shown 7.0001 gives filled 2 and slot 2 at about 0.333, with later slots empty.
    int filled = static_cast<int>(cafe.shown) / kMachinesPerClass;
    for (int i = 0; i < kCafeSlots; ++i) {
        float fill = i < filled ? 1.0f : 0.0f;
        if (i == filled) {
            fill =
                static_cast<float>((cafe.shown - kMachinesPerClass * filled) / kMachinesPerClass);
            // The hint starts only during the count, on a partly filled slot, and only once the
            // count has left its start.
            if (!immediate && fill > kSmall && std::fabs(cafe.shown - cafe.start) > kSmall &&
                !cafeHints[i]->IsPlaying()) {
                cafeHints[i]->Start();
            }
        } else {
            cafeHints[i]->Stop(false);
        }
        SetBarFraction(cafeBarAnimations[i], fill);
        // Immediate drawing just matches the full markers to the count. During the count, the
        // first slot whose marker is still off gets completed here.
        if (immediate) {
            Enable(cafeFull[i], i < filled);
        } else if (i < filled && cafeFull[i] != nullptr && !IsEnabled(cafeFull[i])) {
            // The slot has just been completed.
            cafeHints[i]->Stop(false);
            Enable(cafeFull[i], true);
            ShowByAction(cafeFull[i], true);
            // Pausing and snapping the count to the slot's boundary, 3 * (i + 1), keeps it from
            // running past during the one-second pause. Because filled is raised to i + 1, the
            // next slot is drawn empty, so one call completes at most one slot.
            cafe.paused = true;
            cafe.pauseTimer = 0.0f;
            filled = i + 1;
            cafe.shown = kMachinesPerClass * filled;
            const GUITools::GUIControl* slot =
                GetWindowControl(GetWindowName() + "/window/cafe_" + std::to_string(i));
            RestartBurst(cafeBurst, "ui/cafe_effect",
                         slot != nullptr ? slot->GetPosition() : Vector2(0.0f, 0.0f));
        }
    }
}

void GUIStartGameLogicWindow::RestartBurst(QuenzaEngine::ParticleSystem* burst,
                                           const std::string& model, const Vector2& at) const {
    // The burst sits at the screen point offset by the centre of the named model's bounding
    // volume, or by the origin when the model is not found. It then plays a single, non-looping
    // cycle.
    const QuenzaEngine::Model* shape = gameData->GetModel(model);
    const Vector3 centre =
        shape != nullptr ? shape->GetBoundingVolume().centre : Vector3(0.0f, 0.0f, 0.0f);
    burst->SetPosition(Vector3(centre.x + at.x, centre.y + at.y, 0.0f));
    burst->RestartCycle();
    burst->looping = false;
    burst->emitting = true;
}

void GUIStartGameLogicWindow::UpdateMoney() {
    if (moneyText != nullptr) {
        // The count is a double, and truncation shows only the whole amount.
        moneyText->SetVariable("MONEY",
                               QuenzaEngine::UnsignedToWString(static_cast<unsigned>(money.shown)));
    }
}

void GUIStartGameLogicWindow::UpdateQualification(bool immediate) {
    // Works like UpdateCafeClass: during the count, a newly reached star pauses it and snaps the
    // shown value to that star's threshold, so one call completes at most one star.
    const std::vector<std::uint32_t>& thresholds = gameData->character.qualificationTips;
    auto value = static_cast<std::uint32_t>(qualification.shown);
    int level = gameData->GetQualificationLevel(value);
    for (int j = 0; j < kStars; ++j) {
        if (immediate) {
            Enable(fullStars[j], j < level);
        } else if (j < level && fullStars[j] != nullptr && !IsEnabled(fullStars[j])) {
            // The star has just been reached.
            Enable(fullStars[j], true);
            ShowByAction(fullStars[j], true);
            qualification.paused = true;
            qualification.pauseTimer = 0.0f;
            level = j + 1;
            // The new level's threshold becomes the shown value, so after the pause the bar starts
            // from the beginning of the new band.
            qualification.shown = thresholds.at(level);
            value = thresholds.at(level);
            RestartBurst(qualificationBurst, "ui/experience_effect",
                         stars[j] != nullptr ? stars[j]->GetPosition() : Vector2(0.0f, 0.0f));
        }
    }
    // At the top level the band has no upper threshold, so the maximum text takes over from the
    // bar.
    if (UpdateQualificationTop(level, immediate)) {
        return;
    }
    // During the count, the group and the maximum text are left as UpdateQualificationTop set
    // them.
    if (!qualification.running || immediate) {
        Enable(qualificationGroup, true);
        Enable(qualificationMaxText, false);
    }
    // Bar band example: with thresholds[level] = 100 and thresholds[level + 1] = 250, a shown 170
    // gives fraction 70 / 150 ≈ 0.47 and the text CURRENT 70, NEXT 150.
    const double low = thresholds.at(level);
    const double range = static_cast<double>(thresholds.at(level + 1)) - low;
    const float fraction = Clamp01((qualification.shown - low) / range);
    SetBarFraction(qualificationBarAnimation, fraction);
    if (qualificationText != nullptr) {
        // Clamped to the band, so the text never shows more than NEXT or less than 0.
        const double current = std::min(range, qualification.shown - low);
        qualificationText->SetVariable(
            "CURRENT", QuenzaEngine::IntToWString(static_cast<int>(std::max(0.0, current))));
        qualificationText->SetVariable("NEXT", QuenzaEngine::IntToWString(static_cast<int>(range)));
    }
    if (!immediate && fraction > kSmall &&
        std::fabs(qualification.shown - qualification.start) > kSmall &&
        !qualificationHint->IsPlaying()) {
        qualificationHint->Start();
    }
}

// At the highest level (and with no threshold at all) the bar gives way to
// the maximum text; true when the level is the highest.
bool GUIStartGameLogicWindow::UpdateQualificationTop(int level, bool immediate) {
    const std::size_t count = gameData->character.qualificationTips.size();
    // A next threshold exists only when level + 1 is a valid index. An empty threshold list always
    // counts as the top.
    if (count != 0 && static_cast<std::size_t>(level) + 1 < count) {
        return false;
    }
    // During the count, the group, bar and text fade out once, while the group is still requested
    // shown. qualificationMaxReached then tells Hide to disable the group. Otherwise the
    // enablement simply switches over.
    if (qualification.running && !immediate) {
        if (qualificationGroup != nullptr && qualificationGroup->IsShowRequested()) {
            ShowByAction(qualificationGroup, false);
            ShowByAction(qualificationBar, false);
            ShowByAction(qualificationText, false);
            qualificationMaxReached = true;
        }
        if (qualificationMaxText != nullptr && !qualificationMaxText->IsShowRequested()) {
            Enable(qualificationMaxText, true);
            ShowByAction(qualificationMaxText, true);
        }
    } else {
        Enable(qualificationGroup, false);
        Enable(qualificationMaxText, true);
    }
    qualificationHint->Stop(true);
    return true;
}

void GUIStartGameLogicWindow::UpdateMood() {
    // Splits the shown mood into five steps: 0.45 / 0.2 gives step 2, and 1.0 gives 5, clamped to
    // 4.
    const int step = std::clamp(static_cast<int>(static_cast<float>(mood.shown) / kMoodStep), 0, 4);
    if (moodText != nullptr) {
        moodText->SetText("start_game/mood_" + std::to_string(step));
    }
    // The mood itself is the bar fraction, since it stays between 0 and 1.
    SetBarFraction(moodBarAnimation, static_cast<float>(mood.shown));
    const Profile* profile = CurrentProfile();
    // With every house upgrade bought, the status text uses index 5, but its colour still follows
    // the mood step.
    const bool houseDone =
        profile != nullptr && profile->boughtUpgrades.size() == gameData->houseUpgrades.size();
    if (buildingStatus != nullptr) {
        buildingStatus->SetText("start_game/building_status_" +
                                std::to_string(houseDone ? 5 : step));
        const float* colour = kStatusColours[step];
        buildingStatus->SetColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
    }
}

void GUIStartGameLogicWindow::UpdateArrow() {
    // Changes the arrow in stages over several updates. A visible arrow is first asked to hide,
    // later updates wait until the hide has finished, and only then is arrowWanted adopted. A
    // value of 0 disables the arrow; 1 to 5 pick a place from kArrowPlaces.
    if (arrow == nullptr || arrowWanted == arrowShown) {
        return;
    }
    if (arrow->IsShowRequested()) {
        arrow->Show(false, true);
        return;
    }
    if (arrow->IsShown()) {
        return;
    }
    arrowShown = arrowWanted;
    if (arrowShown == 0) {
        Enable(arrow, false);
        return;
    }
    const ArrowPlace& place = kArrowPlaces[arrowShown - 1];
    Enable(arrow, true);
    arrow->SetPosition(place.position);
    arrowAngle = place.angle;
    arrow->Show(true, true);
}

// The arrow picture, a unit quad, turns about the centre of its widget.
void GUIStartGameLogicWindow::PlaceArrow() {
    if (arrowWidget == nullptr || arrowModel == nullptr) {
        return;
    }
    const Vector2 at = arrowWidget->GetAbsolutePosition();
    // Read from the base matrix leftwards, the quad first moves by -0.5 so its centre sits at the
    // origin, then turns by arrowAngle and moves back. Finally it is scaled to the widget's size
    // and placed at the widget's absolute position.
    Matrix4 place;
    place.Translation(Vector3(at.x, at.y, 0.0f));
    Matrix4 back;
    back.Translation(Vector3(0.5f, 0.5f, 0.0f));
    Matrix4 rotation;
    rotation.RotationZ(arrowAngle);
    Matrix4 toCorner;
    toCorner.Translation(Vector3(-0.5f, -0.5f, 0.0f));
    const Matrix4 world =
        place * Matrix4::Scaling(Vector3(arrowWidget->size.x, arrowWidget->size.y, 1.0f)) * back *
        rotation * toCorner * arrowModel->GetBaseMatrix();
    arrowModel->SetWorldMatrix(world);
    // The bounding volume gets the same matrix, so it matches the drawn arrow.
    arrowModel->GetBoundingVolume().SetTransform(world);
}

// The count waits 1 s, then moves one machine a second, pausing 1 s at
// every completed slot.
void GUIStartGameLogicWindow::AnimateCafeClass(float dt) {
    if (!cafe.running) {
        return;
    }
    if (cafe.paused) {
        cafe.pauseTimer += dt;
        if (cafe.pauseTimer > 1.0f) {
            cafe.paused = false;
        }
    } else {
        cafe.timer += dt;
    }
    // The count moves one machine per second after the first second. From 5 to 7 machines, timer 2
    // gives p = (2 - 1) / 2 = 0.5 and a shown count of 6 plus kSmall. During a pause only
    // pauseTimer advances, so the count holds.
    const double p = (cafe.timer - 1.0) / (cafe.target - cafe.start);
    const double q = std::clamp(p, 0.0, 1.0);
    cafe.shown = q * cafe.target + (1.0 - q) * cafe.start + kSmall;
    UpdateCafeClass(false);
    // pauseTimer is still 0 in the update whose UpdateCafeClass began the pause, so this branch
    // runs once per completed slot. The timer is rewound so that (timer - 1) / (target - start)
    // again equals (shown - start) / (target - start) for the snapped count.
    if (cafe.paused && cafe.pauseTimer < kSmall) {
        audio->PlaySound(SoundNewCafeClass);
        audio->StopSound(SoundChargeCafeClass);
        cafe.timer = static_cast<float>(1.0 + cafe.shown - cafe.start);
    } else if (!cafe.paused && q > kSmall && std::fabs(q - 1.0) > kSmall &&
               !SoundPlaying(audio, SoundChargeCafeClass)) {
        audio->PlaySound(SoundChargeCafeClass);
    }
    // The count ends only after p passes 1 outside a pause, so a slot completed at the very end
    // still gets its pause.
    if (p > 1.0001 && !cafe.paused) {
        for (auto& hint : cafeHints) {
            hint->Stop(false);
        }
        audio->StopSound(SoundChargeCafeClass);
        cafe.running = false;
    }
}

// After 1 s the money counts for 1.5 s.
void GUIStartGameLogicWindow::AnimateMoney(float dt) {
    // Money waits while a scene has given the tips or the mood the first turn. Their animations
    // clear first when they finish.
    if (!money.running || qualification.first || mood.first) {
        return;
    }
    money.timer += dt;
    // Multiplying by 1 / 1.5 spreads the count over 1.5 s; for example, timer 1.75 gives p = 0.5.
    const double p = (money.timer - 1.0) * 0.6666667;
    const double q = std::clamp(p, 0.0, 1.0);
    money.shown = q * money.target + (1.0 - q) * money.start;
    if (q > kSmall && !SoundPlaying(audio, SoundChargeMoney)) {
        audio->PlaySound(SoundChargeMoney);
    }
    UpdateMoney();
    if (p > 1.0001) {
        money.running = false;
        audio->StopSound(SoundChargeMoney);
    }
}

// After 0.5 s the tips count for 2 s, pausing 1 s at every star reached.
void GUIStartGameLogicWindow::AnimateQualification(float dt) {
    // Unless the tips have the first turn, they wait for the money count to finish.
    if (!qualification.running || (!qualification.first && money.running)) {
        return;
    }
    if (qualification.paused) {
        qualification.pauseTimer += dt;
        if (qualification.pauseTimer > 1.0f) {
            qualification.paused = false;
        }
    } else {
        qualification.timer += dt;
    }
    // Timer 1.5 gives p = (1.5 - 0.5) * 0.5 = 0.5.
    const double p = (qualification.timer - 0.5) * 0.5;
    const double q = std::clamp(p, 0.0, 1.0);
    qualification.shown = q * qualification.target + (1.0 - q) * qualification.start;
    UpdateQualification(false);
    if (qualification.paused && qualification.pauseTimer < kSmall) {
        audio->PlaySound(SoundNewQualification);
        audio->StopSound(SoundChargeQualification);
        // As with the café, the timer moves to where the snapped value lies. Start 100, target
        // 300, snapped to 250 gives done 0.75, so p resumes at about 0.75.
        const double done = (qualification.shown - qualification.start) /
                            (qualification.target - qualification.start);
        qualification.timer = static_cast<float>((done + kSmall) / 0.5 + 0.5);
    } else if (!qualification.paused && q > kSmall && std::fabs(q - 1.0) > kSmall &&
               (qualificationMaxText == nullptr || !qualificationMaxText->IsShown()) &&
               !SoundPlaying(audio, SoundChargeQualification)) {
        audio->PlaySound(SoundChargeQualification);
    }
    if (p > 1.0001 && !qualification.paused) {
        audio->StopSound(SoundChargeQualification);
        qualificationHint->Stop(true);
        qualification.running = false;
        // Clearing first lets the money, and then the mood, take their turns.
        qualification.first = false;
    }
}

// After 0.75 s the mood moves for 1.5 s, with its sound and glitter.
void GUIStartGameLogicWindow::AnimateMood(float dt) {
    // Unless the mood has the first turn, it waits for both money and tips. The default order is
    // money, then tips, then mood, with the café count running alongside.
    if (!mood.running || (!mood.first && (money.running || qualification.running))) {
        return;
    }
    mood.timer += dt;
    const double p = std::clamp((mood.timer - 0.75) * 0.6666667, 0.0, 1.0);
    // The sound and the glitter start once, when the move begins. The direction of the change
    // picks good or bad.
    if (moodSoundPending && p > kSmall) {
        const bool better = mood.target > mood.start;
        audio->PlaySound(better ? SoundMoodGood : SoundMoodBad);
        (better ? moodUpEffect : moodDownEffect)->Start();
        moodSoundPending = false;
    }
    mood.shown = p * mood.target + (1.0 - p) * mood.start;
    UpdateMood();
    if (p + kSmall > 1.0) {
        mood.running = false;
        mood.first = false;
        moodUpEffect->Stop(false);
        moodDownEffect->Stop(false);
    }
}

}  // namespace Mirabon
