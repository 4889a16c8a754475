/*
 * Shows and runs one customer's patience as a face in the balloon with a ring around it. Start
 * begins the timing, and each Update fades the face in, then fades the ring in. Only once the ring
 * is fully visible does RunPatience drain progress for the current level. When a level runs out,
 * the face plays its change animation and swells through ShowLevelChange while the ring fades out.
 * With the ring gone, the next level starts, or after the third level the patience stops;
 * moodValue is derived from level and progress every frame.
 */
#include "game/gameplay/CustomerMood.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/FrameTime.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/ModelPlace.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

constexpr std::uint32_t kPictureFlags = GUIWindowShown | GUIWindowColored;
// Each level's share of the patience time (they sum to 9.5).
constexpr float kLevelWeights[3] = {2.0f, 3.5f, 4.0f};
constexpr float kWeightSum = 9.5f;
// Texture frames of the face's three changes.
constexpr std::uint32_t kFaceFrames[3][2] = {{0, 16}, {16, 32}, {32, 48}};
constexpr float kFaceSpeed = 12.0f;
constexpr float kSmall = 0.0001f;

// The first stage's frame player of a window's shader user, or null.
AnimationControl* TextureFrames(GUIWindow* window) {
    ShaderUser* shader = window->GetShaderUser();
    // Null when the window has no shader user or that user has no stages.
    return shader != nullptr && shader->GetStageCount() > 0 ? &shader->GetControl(0) : nullptr;
}

}  // namespace

CustomerMood::CustomerMood(GameData* gameData, GUIWindow* parent, std::uint32_t place, float mood)
    : gameData(gameData), place(place), mood(mood) {
    GUIManager* gui = GUIManager::GetInstance();
    const std::string nn = UnsignedToString(place, 2);
    smilePosition = PlaceOf(*gameData->GetModel("customers/models/" + nn + "/balloon"));
    smileModel = gameData->GetModel("customers/balloon/smile");
    // The face sits at the point of the balloon model for this customer's place and starts fully
    // transparent.
    smileWindow = gui->CreateWindow(kPictureFlags, smilePosition, Vector2(1.0f, 1.0f), smileModel,
                                    nullptr, parent);
    smileWindow->SetLayer(3);
    smileWindow->SetAlpha(0.0f);
    smileShader = smileWindow->GetShaderUser();
    smileFrames = TextureFrames(smileWindow);
    if (smileFrames != nullptr) {
        // Registers the three face changes as animations 0–2 and leaves the player stopped on the
        // first, without repeating, until a level runs out.
        for (std::int32_t i = 0; i < 3; ++i) {
            smileFrames->AddAnimation(i, kFaceFrames[i][0], kFaceFrames[i][1]);
        }
        smileFrames->SetAnimation(0);
        smileFrames->Stop();
        smileFrames->repeat = false;
    }
    // A child of the face window at zero offset, so the ring moves with the face.
    ringWindow = gui->CreateWindow(kPictureFlags, Vector2(), Vector2(1.0f, 1.0f),
                                   gameData->GetModel("customers/balloon/smile_progress"), nullptr,
                                   smileWindow);
    ringWindow->SetAlpha(0.0f);
    ringModel = ringWindow->model;
    ringColour = TextureFrames(ringWindow);
    if (ringColour != nullptr) {
        ringColour->Stop();
        // Speed 0 so this player never advances on its own; Update sets its position from the
        // level, choosing the ring's colour.
        ringColour->speed = 0.0f;
    }
    ringFrames = ringModel != nullptr ? &ringModel->GetAnimationControl() : nullptr;
}

CustomerMood::~CustomerMood() {
    // Windows are removed only while the GUI manager still exists.
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(ringWindow);
        gui->RemoveWindow(smileWindow);
    }
}

void CustomerMood::Start() {
    started = true;
    time = 0.0f;
}

void CustomerMood::Stop() {
    stopped = true;
}

void CustomerMood::Hide() {
    hiding = true;
    time = 0.0f;
}

float CustomerMood::GetPatienceTime() const {
    // Interpolates between the game data's shortest and longest patience by the mood; e.g. bounds
    // of 20 s and 40 s with mood 0.5 give 30 s. The floor of 0.001 keeps the division in
    // RunPatience finite.
    const float patience =
        gameData->minMoodTime + (gameData->maxMoodTime - gameData->minMoodTime) * mood;
    return std::max(patience, 0.001f);
}

void CustomerMood::Update(bool moodsRun) {
    if (!started) {
        return;
    }
    const float frameTime = FrameTime();
    time += frameTime;
    // While showing, the face fades in over a third of a second starting 0.35 s after Start; after
    // Hide it fades out over a third of a second.
    const float a = hiding ? std::clamp(1.0f - 3.0f * time, 0.0f, 1.0f)
                           : std::clamp((time - 0.35f) * 3.0f, 0.0f, 1.0f);
    const bool ringMayShow = !levelChanging && !stopped && !hiding && a + kSmall > 1.0f;
    // The ring's alpha moves by one per second towards full or empty, and it may only rise once
    // the face is fully visible.
    ringAlpha = std::clamp(ringMayShow ? ringAlpha + frameTime : ringAlpha - frameTime, 0.0f, 1.0f);
    if (!stopped) {
        RunPatience(frameTime, ringAlpha);
    }
    // Applied after RunPatience, so while moods don't run the ring and the mood value always read
    // full.
    if (!moodsRun) {
        progress = 1.0f;
        level = 0;
    }
    smileWindow->SetAlpha(a);
    ringWindow->SetAlpha(ringAlpha);
    if (ringColour != nullptr) {
        ringColour->SetPosition(static_cast<float>(level));
    }
    if (ringFrames != nullptr) {
        ringFrames->SetPosition(static_cast<float>(ringFrames->GetFrameCount() - 1) * progress);
    }
    // Each level covers a third of the range: level 0 at full progress gives 1, level 1 at half
    // progress gives 0.5, and level 2 at zero progress gives 0.
    moodValue =
        std::clamp(progress / 3.0f + static_cast<float>(2 - level) * 0.33333334f, 0.0f, 1.0f);
}

void CustomerMood::RunPatience(float frameTime, float p) {
    if (!levelChanging && p + kSmall > 1.0f) {
        // The level drains in its share of the patience: with 30 s of patience, level 0 lasts 30 ×
        // 2 / 9.5 ≈ 6.3 s, level 1 ≈ 11.1 s and level 2 ≈ 12.6 s.
        progress -= frameTime / (GetPatienceTime() * kLevelWeights[level] / kWeightSum);
        if (progress < kSmall) {
            progress = 0.0f;
            // From here on Update keeps the ring fading out; the level change ends once its alpha
            // p has reached zero.
            levelChanging = true;
            if (smileFrames != nullptr) {
                smileFrames->SetAnimation(static_cast<std::int32_t>(level));
                smileFrames->repeat = false;
                smileFrames->speed = kFaceSpeed;
                smileFrames->Play();
            }
        }
    }
    if (!levelChanging) {
        return;
    }
    ShowLevelChange(p);
    // After the third level the patience stops for good; otherwise the next level starts full, but
    // drains only once the ring has faded back in.
    if (p < kSmall) {
        if (level == 2) {
            stopped = true;
        } else {
            ++level;
            progress = 1.0f;
            levelChanging = false;
        }
    }
}

// The face swells and shrinks back about its own origin while the ring
// fades out; on the way to the angry level it is tinted red.
void CustomerMood::ShowLevelChange(float p) {
    const float s = QuadraticBezier(1.0f, 1.75f, 1.0f, p);
    // Turned off before the face's world matrix is set by hand from its absolute position, the
    // scale and the model's base matrix; the bounding volume is given the same matrix.
    smileWindow->autoTransform = false;
    if (smileWindow->model != nullptr) {
        const Vector2 at = smileWindow->GetAbsolutePosition();
        Matrix4 translation;
        translation.Translation(Vector3(at.x, at.y, 0.0f));
        const Matrix4 world = translation * Matrix4::Scaling(Vector3(s, s, 1.0f)) *
                              smileWindow->model->GetBaseMatrix();
        smileWindow->model->SetWorldMatrix(world);
        smileWindow->model->GetBoundingVolume().SetTransform(world);
    }
    // Only the change from level 1 to the angry level is tinted: as p falls from 1 to 0 the colour
    // goes from white to the red tint, and nothing here sets it back.
    if (level == 1) {
        const Color tint(1.0f, 0.5f, 0.5f, 1.0f);
        smileWindow->SetColor(QuadraticBezier(tint, tint, Color(1.0f, 1.0f, 1.0f, 1.0f), p));
    }
}

}  // namespace Mirabon
