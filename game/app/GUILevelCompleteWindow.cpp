/*
 * Runs the celebration of a won day as a clocked sequence. The constructor gives each style rule
 * of the "/day_completed" text one private copy of the path model and one clone of the burst
 * effect. Open restarts the clock, and Update drives the sequence. MoveRuns sets each copy's
 * animation position, PlaceRuns moves and fades each rule to its copy's centre and fires its burst
 * at the last frame, and a fixed time after the last start the cover begins and the window hides.
 * The cover's true return then sets the result that leads back to the start.
 */
#include "game/app/GUILevelCompleteWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/FrameTime.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUITextControl.h"

namespace Mirabon {

using QuenzaEngine::Model;
using QuenzaEngine::ParticleSystem;

namespace {

const char kRunModel[] = "ui/day_completed";
const char kRunBurst[] = "ui/day_complete_effect";
// Frames over which a run fades in.
constexpr float kFadeFrames = 80.0f;

// Last frame position of the model's animation, which is the frame count less one: 61 frames give
// 60, and a model with no frames gives 0 instead of wrapping the unsigned count.
float FrameSpan(const Model& model) {
    const std::uint32_t count = model.GetAnimationControl().GetFrameCount();
    return count >= 1 ? static_cast<float>(count - 1) : 0.0f;
}

}  // namespace

GUILevelCompleteWindow::GUILevelCompleteWindow(GameFramework::AudioManager* audio,
                                               GameFramework::LevelManagerBase* levelManager,
                                               GameFramework::ProfileManagerBase* /*profiles*/,
                                               GameTools::DataKeeper* dataKeeper,
                                               GUITools::GUIToolManager* toolManager,
                                               GUIMenuWindowManager* manager,
                                               QuenzaEngine::GUIWindow* parent)
    : GUILevelCompleteWindowBase(levelManager),
      GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName),
      cover(dataKeeper, parent, GUIScreenCover::Uncover::FadeOut) {
    // Without this text control no runs are created, and Update returns before it touches them.
    text = GetTextControl(GetWindowName() + "/day_completed");
    if (text != nullptr) {
        text->UpdateLayout();
        CreateRuns(dataKeeper);
    }
}

void GUILevelCompleteWindow::CreateRuns(GameTools::DataKeeper* keeper) {
    const Model* model = keeper->GetModel(kRunModel);
    const ParticleSystem* burst = keeper->GetParticleSystem(kRunBurst);
    // One run per text rule. A missing model or burst leaves only its own list empty, so both
    // lists follow rule order but may differ in size.
    for (std::size_t i = 0; i < text->GetRules().size(); ++i) {
        if (model != nullptr) {
            Model* copy = QuenzaEngine::ModelManager::GetInstance()->CopyModel(*model, nullptr, 0);
            QuenzaEngine::AnimationControl& animation = copy->GetAnimationControl();
            // With speed 0 and no repeat, the animation moves only when MoveRuns sets its
            // position.
            animation.repeat = false;
            animation.speed = 0.0f;
            runModels.push_back(copy);
        }
        if (burst != nullptr) {
            ParticleSystem* system =
                QuenzaEngine::ParticleSystemManager::GetInstance()->CloneParticleSystem(*burst);
            if (Model* sprites = system->GetModel()) {
                sprites->SetCamera(QuenzaEngine::GUIManager::GetInstance()->GetCamera());
                sprites->SetFlags(QuenzaEngine::ModelFixedDepth);
                sprites->SetDepth(text->GetWindow()->depth + 0.001f);
            }
            // Each clone starts hidden, not looping and not emitting, so it stays quiet until
            // Burst starts a single cycle.
            system->SetVisible(false);
            system->looping = false;
            system->emitting = false;
            system->RestartCycle();
            runBursts.push_back(system);
        }
    }
}

GUILevelCompleteWindow::~GUILevelCompleteWindow() {
    for (Model* model : runModels) {
        delete model;
    }
    // The model copies belong to this window and are deleted. The clones go back to the particle
    // manager, which is skipped if it no longer exists.
    if (QuenzaEngine::ParticleSystemManager* particles =
            QuenzaEngine::ParticleSystemManager::GetInstance()) {
        for (ParticleSystem* system : runBursts) {
            particles->RemoveParticleSystem(system);
        }
    }
}

void GUILevelCompleteWindow::Open(int opener, const GameFramework::LevelRecord* record,
                                  float time) {
    GUILevelCompleteWindowBase::Open(opener, record, time);
    if (text != nullptr) {
        // Parks the text far off screen until Update puts it back at (0, 0) once the lead time has
        // passed.
        text->SetPosition(QuenzaEngine::Vector2(1000.0f, 1000.0f));
    }
    for (ParticleSystem* system : runBursts) {
        system->SetVisible(false);
    }
    GUIMenuWindow::Show(true);
    elapsed = 0.0f;
}

void GUILevelCompleteWindow::Hide() {
    if (!IsShowRequested()) {
        return;
    }
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUILevelCompleteWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    const float dt = FrameTime();
    // The cover is updated before the shown check, so it keeps running after the window hides.
    if (cover.Update(dt)) {
        resultCode = GameFramework::ResultToStart;
    }
    if (!GUIMenuWindow::IsShown() || text == nullptr) {
        return;
    }
    elapsed += dt;
    // This value is negative during the lead time, which MoveRuns clamps to progress 0 for every
    // run.
    const float since = elapsed - kLeadTime;
    if (since > 0.0f) {
        text->SetPosition(QuenzaEngine::Vector2(0.0f, 0.0f));
    }
    MoveRuns(since);
    PlaceRuns();
    // With n runs the cover starts once the value passed to MoveRuns exceeds 0.17 n + 2.5. For 3
    // runs that is 3.01 s, or 3.31 s of elapsed time.
    if (since - kRunDelay * static_cast<float>(runModels.size()) > kStillTime) {
        cover.Start();
        Hide();
    }
}

void GUILevelCompleteWindow::MoveRuns(float since) {
    for (std::size_t i = 0; i < runModels.size(); ++i) {
        // Run i starts 0.17 i s after the lead time and takes 1 / 0.65 ≈ 1.54 s. At 1.0 s, run 2
        // has progress (1.0 − 0.34) × 0.65 ≈ 0.43.
        const float progress =
            std::clamp((since - kRunDelay * static_cast<float>(i)) * kRunSpeed, 0.0f, 1.0f);
        runModels[i]->GetAnimationControl().SetPosition(progress * FrameSpan(*runModels[i]));
        runModels[i]->Update(false);
    }
}

void GUILevelCompleteWindow::PlaceRuns() {
    const GUITools::GUITextControl::Rules& rules = text->GetRules();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        GUITools::GUITextRule& rule = *rules[i];
        // Rules beyond the model copies keep their own place and colour.
        if (i >= runModels.size()) {
            rule.hasOffset = false;
            rule.hasColor = false;
            continue;
        }
        Model& model = *runModels[i];
        const float frame = model.GetAnimationControl().GetPosition();
        const QuenzaEngine::Vector3& centre = model.GetBoundingVolume().centre;
        rule.hasOffset = true;
        rule.offset = QuenzaEngine::Vector2(centre.x, centre.y);
        rule.hasColor = true;
        // Opacity is frame / 80, so frame 40 gives half strength.
        rule.color =
            QuenzaEngine::Color(1.0f, 1.0f, 1.0f, std::clamp(frame / kFadeFrames, 0.0f, 1.0f));
        // A run at its last frame calls Burst on every later frame, and Burst fires only once.
        if (std::fabs(FrameSpan(model) - frame) < 0.01f) {
            Burst(i);
        }
    }
}

void GUILevelCompleteWindow::Burst(std::size_t run) {
    // A visible burst has already fired since the last Open, which hid them all.
    if (run >= runBursts.size() || runBursts[run]->IsVisible()) {
        return;
    }
    const GUITools::GUITextRule& rule = *text->GetRules()[run];
    ParticleSystem& system = *runBursts[run];
    system.SetPosition(QuenzaEngine::Vector3((rule.printedStart.x + rule.printedEnd.x) * 0.5f,
                                             (rule.printedStart.y + rule.printedEnd.y) * 0.5f,
                                             0.0f));
    system.SetVisible(true);
    system.RestartCycle();
    system.emitting = true;
}

}  // namespace Mirabon
