/*
 * Builds a room layer's window from the game data's model. The layer then drives the model's
 * texture frame through its own AnimationControl, while the shader's own frame player stays
 * stopped.
 */
#include "game/gameplay/RoomLayer.h"

#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/GameData.h"

namespace Mirabon {

using namespace QuenzaEngine;

RoomLayer::RoomLayer() = default;

RoomLayer::~RoomLayer() {
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(window);
    }
}

void RoomLayer::Create(GameData* gameData, const std::string& modelName, GUIWindow* parent) {
    // Without the model nothing is made: window stays null and Exists reports false.
    if (!gameData->HasModel(modelName)) {
        return;
    }
    window =
        GUIManager::GetInstance()->CreateWindow(GUIWindowShown, Vector2(), Vector2(1.0f, 1.0f),
                                                gameData->GetModel(modelName), nullptr, parent);
    shader = window->GetShaderUser();
    std::uint32_t frames = 1;
    if (shader != nullptr && shader->GetStageCount() > 0) {
        AnimationControl& own = shader->GetControl(0);
        // The shader's control is halted, so only SetPosition in Update moves the frame. frames is
        // at least 1, so a stage with 0 frames still gets a control with one frame.
        own.Stop();
        own.speed = 0.0f;
        frames = std::max<std::uint32_t>(shader->GetStage(0).frameCount, 1);
    }
    animation = std::make_unique<AnimationControl>(1, frames);
}

void RoomLayer::Update() {
    animation->Update();
    if (shader != nullptr && shader->GetStageCount() > 0) {
        // Copies the owned control's current frame into stage 0 on every update.
        shader->GetControl(0).SetPosition(static_cast<float>(animation->GetFrameA()));
    }
}

}  // namespace Mirabon
