#pragma once
// The "slider" control: an engine slider whose thumb (the toddler) takes its
// picture, size, track ends and selection area from the description; the
// values reach the engine slider on every frame while it is visible.

#include <string>

#include "guitools/GUIControl.h"

namespace QuenzaEngine {
class GUISlider;
}

namespace GUITools {

class GUISliderControl : public GUIControl {
public:
    // Creates the slider under the parent from the description's model and shader.
    GUISliderControl(GameTools::DataKeeper* dataKeeper, QuenzaEngine::GUIWindow* parent,
                     const GUIControlDescription& description);
    // Removes the slider (nothing when a subclass has taken it away).
    ~GUISliderControl() override;

    // The control step, then the orientation, the thumb's size, track ends and
    // selection area passed to the engine slider.
    void Update() override;

    // Replaces the thumb with one of the current thumb size and this picture.
    void SetToddler(const std::string& modelName, const std::string& shaderName,
                    const QuenzaEngine::Vector2& uv);
    void SetToddlerSize(const QuenzaEngine::Vector2& value) { toddlerSize = value; }
    const QuenzaEngine::Vector2& GetToddlerSize() const { return toddlerSize; }
    void SetToddlerMinPosition(const QuenzaEngine::Vector2& value) { toddlerMinPosition = value; }
    const QuenzaEngine::Vector2& GetToddlerMinPosition() const { return toddlerMinPosition; }
    void SetToddlerMaxPosition(const QuenzaEngine::Vector2& value) { toddlerMaxPosition = value; }
    const QuenzaEngine::Vector2& GetToddlerMaxPosition() const { return toddlerMaxPosition; }
    // A text that contains "vertical" makes the slider vertical.
    void SetOrientation(const std::string& value) { orientation = value; }
    const std::string& GetOrientation() const { return orientation; }
    // Turns the thumb's selection area on and sets its position, or its size.
    void SetToddlerSelectionPosition(const QuenzaEngine::Vector2& value);
    void SetToddlerSelectionSize(const QuenzaEngine::Vector2& value);
    bool HasToddlerSelectionArea() const { return toddlerHasSelectionArea; }
    const std::string& GetToddlerModelName() const { return toddlerModelName; }
    const std::string& GetToddlerShaderName() const { return toddlerShaderName; }
    const QuenzaEngine::Vector2& GetToddlerUV() const { return toddlerUV; }

    // The engine slider (a scroll bar for the scroll control).
    QuenzaEngine::GUISlider* GetSlider() const { return slider; }

protected:
    // For the scroll control: the base and the slider fields, without a widget.
    GUISliderControl(GameTools::DataKeeper* dataKeeper, const std::string& name);

    QuenzaEngine::GUISlider* slider = nullptr;
    std::string orientation = "horizontal";
    std::string toddlerModelName;
    std::string toddlerShaderName;
    QuenzaEngine::Vector2 toddlerUV{1.0f, 1.0f};
    QuenzaEngine::Vector2 toddlerMinPosition{0.0f, 0.0f};
    QuenzaEngine::Vector2 toddlerMaxPosition{0.0f, 0.0f};
    QuenzaEngine::Vector2 toddlerSize{1.0f, 1.0f};
    bool toddlerHasSelectionArea = false;
    QuenzaEngine::Vector2 toddlerSelectionPosition{0.0f, 0.0f};
    QuenzaEngine::Vector2 toddlerSelectionSize{0.0f, 0.0f};
};

}  // namespace GUITools
