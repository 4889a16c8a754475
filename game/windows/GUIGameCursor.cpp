/*
 * Gives the framework's cursor the game's drawn picture, which the constructor adds and selects as
 * kind 0, plus two particle effects. The effects exist only after CreateParticles has cloned them
 * from a data keeper, and every method checks the two pointers for null until then. The
 * trailEnabled switch drives both effects: SetTrailEnabled stores it and sets the trail's
 * emitting, Show silences the trail while the cursor is hidden, and Update moves the trail and
 * fires the burst only while the switch is on.
 */
#include "game/windows/GUIGameCursor.h"

#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "game/windows/ProgramResources.h"
#include "gametools/DataKeeper.h"

namespace Mirabon {

using QuenzaEngine::GUIManager;
using QuenzaEngine::ParticleSystem;
using QuenzaEngine::ParticleSystemManager;
using QuenzaEngine::Vector3;

namespace {

constexpr float kParticleDepth = -21.0f;

// A clone of the keeper's system on the GUI camera at the cursor's depth.
ParticleSystem* CloneOverGui(GameTools::DataKeeper* keeper, const std::string& name) {
    // The keeper must hold a system of that name, because the result of the look-up is
    // dereferenced.
    ParticleSystem* system =
        ParticleSystemManager::GetInstance()->CloneParticleSystem(*keeper->GetParticleSystem(name));
    QuenzaEngine::Model* sprites = system->GetModel();
    sprites->SetCamera(GUIManager::GetInstance()->GetCamera());
    sprites->SetFlags(QuenzaEngine::ModelFixedDepth);
    sprites->SetDepth(kParticleDepth);
    return system;
}

}  // namespace

GUIGameCursor::GUIGameCursor() {
    // The drawn picture is switched on from the console only.
    customCursorSetting = false;
    customMode = false;
    const QuenzaEngine::ShaderDescriptor picture(true, "ui\\cursors\\cursor.jpg",
                                                 "ui\\cursors\\cursor_alpha.jpg", true);
    // The picture cursor is created at kPictureSize, 40 GUI units.
    QuenzaEngine::GUICursor* cursor =
        GUIManager::GetInstance()->CreateCursor(nullptr, &picture, kPictureSize);
    AddCursor(0, kProgramCursorResource, cursor);
    SetCursorKind(0);
}

GUIGameCursor::~GUIGameCursor() {
    if (ParticleSystemManager* particles = ParticleSystemManager::GetInstance()) {
        particles->RemoveParticleSystem(trail);
        particles->RemoveParticleSystem(clickBurst);
    }
}

// Both clones are made visible at once; the trail loops so it keeps emitting, and the burst plays
// one cycle per start.
void GUIGameCursor::CreateParticles(GameTools::DataKeeper* keeper) {
    trail = CloneOverGui(keeper, "ui/cursor_train");
    clickBurst = CloneOverGui(keeper, "ui/cursor_click");
    trail->looping = true;
    clickBurst->looping = false;
    trail->SetVisible(true);
    clickBurst->SetVisible(true);
    // This applies a switch value set before the particles existed.
    SetTrailEnabled(trailEnabled);
}

// The burst has no flag here: Update fires it only while trailEnabled is true.
void GUIGameCursor::SetTrailEnabled(bool enabled) {
    trailEnabled = enabled;
    if (trail != nullptr) {
        trail->emitting = enabled;
    }
}

// The base's Show runs first; showing again restores the trail's emitting only when the switch is
// on.
void GUIGameCursor::Show(bool visible) {
    GUIGameCursorBase::Show(visible);
    if (trail == nullptr) {
        return;
    }
    if (!visible) {
        trail->emitting = false;
    } else if (trailEnabled) {
        trail->emitting = true;
    }
}

bool GUIGameCursor::Update() {
    const GUIManager* gui = GUIManager::GetInstance();
    if (trailEnabled && gui != nullptr) {
        const QuenzaEngine::Vector2& at = gui->GetCursorPosition();
        if (trail != nullptr) {
            // The trail sits at an offset of (+13, −16) from the cursor position.
            trail->SetPosition(Vector3(at.x + 13.0f, at.y - 16.0f, 0.0f));
        }
        const QuenzaEngine::Controls* controls = QuenzaEngine::Controls::GetInstance();
        // RestartCycle starts the one-cycle burst afresh at the cursor for each press seen.
        if (clickBurst != nullptr && controls != nullptr && controls->IsKeyPressed("MOUSE1")) {
            clickBurst->SetPosition(Vector3(at.x, at.y, 0.0f));
            clickBurst->RestartCycle();
            clickBurst->emitting = true;
        }
    }
    // The base's answer is returned unchanged.
    return GUIGameCursorBase::Update();
}

}  // namespace Mirabon
