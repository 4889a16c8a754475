#pragma once
// A picture layer of a distributor or an automatic machine: a window showing
// a room model whose texture frames are chosen by a control of the owner's
// (the shader's own frame player is stopped). Absent when the model is not
// in the data.

#include <memory>
#include <string>

namespace QuenzaEngine {
class AnimationControl;
class GUIWindow;
class ShaderUser;
}  // namespace QuenzaEngine

namespace Mirabon {

class GameData;

class RoomLayer {
public:
    RoomLayer();
    // Removes the window.
    ~RoomLayer();
    RoomLayer(const RoomLayer&) = delete;
    RoomLayer& operator=(const RoomLayer&) = delete;

    // When the keeper has the model: its window (shown, at (0, 0), size
    // (1, 1)) under the parent, the shader's frame player stopped at speed 0
    // and a control over the shader's frames (at least one).
    void Create(GameData* gameData, const std::string& modelName, QuenzaEngine::GUIWindow* parent);
    bool Exists() const { return window != nullptr; }
    // Advances the control and shows its frame.
    void Update();

    QuenzaEngine::GUIWindow* window = nullptr;
    QuenzaEngine::ShaderUser* shader = nullptr;
    std::unique_ptr<QuenzaEngine::AnimationControl> animation;
};

}  // namespace Mirabon
