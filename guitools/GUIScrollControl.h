#pragma once
// The "scroll" control: a slider control over an engine scroll bar, whose
// increase and decrease buttons take their pictures, places, sizes,
// selection areas and drawing order from the description.

#include <string>

#include "guitools/GUISliderControl.h"

namespace QuenzaEngine {
class GUIButton;
class GUIScroll;
}  // namespace QuenzaEngine

namespace GUITools {

class GUIScrollControl : public GUISliderControl {
public:
    // One of the scroll bar's two buttons as the description sets it.
    struct ButtonSettings {
        std::string modelName;
        std::string shaderName;
        QuenzaEngine::Vector2 uv{1.0f, 1.0f};
        QuenzaEngine::Vector2 position{0.0f, 0.0f};
        QuenzaEngine::Vector2 size{1.0f, 1.0f};
        bool hasSelectionArea = false;
        QuenzaEngine::Vector2 selectionPosition{0.0f, 0.0f};
        QuenzaEngine::Vector2 selectionSize{0.0f, 0.0f};

        // Turn the selection area on and set its position, or its size.
        void SetSelectionPosition(const QuenzaEngine::Vector2& value);
        void SetSelectionSize(const QuenzaEngine::Vector2& value);
    };

    // Creates the scroll bar under the parent from the description's model and shader.
    GUIScrollControl(GameTools::DataKeeper* dataKeeper, QuenzaEngine::GUIWindow* parent,
                     const GUIControlDescription& description);
    // Removes the scroll bar with its buttons.
    ~GUIScrollControl() override;

    // The slider step, then the buttons' places, sizes, selection areas and layers.
    void Update() override;

    // Replace the increase or decrease button with one of this picture.
    void SetIncreaseButton(const std::string& modelName, const std::string& shaderName,
                           const QuenzaEngine::Vector2& uv);
    void SetDecreaseButton(const std::string& modelName, const std::string& shaderName,
                           const QuenzaEngine::Vector2& uv);
    // The stored settings of the buttons, applied on the next visible Update.
    ButtonSettings& IncreaseButton() { return increaseButton; }
    ButtonSettings& DecreaseButton() { return decreaseButton; }
    // Exactly "lower" puts the buttons below the scroll bar's picture.
    void SetButtonsAlignment(const std::string& value) { buttonsAlignment = value; }
    const std::string& GetButtonsAlignment() const { return buttonsAlignment; }

    // The engine scroll bar.
    QuenzaEngine::GUIScroll* GetScroll() const { return scroll; }

private:
    QuenzaEngine::GUIButton* ReplaceButton(ButtonSettings& settings, bool increase,
                                           const std::string& modelName,
                                           const std::string& shaderName,
                                           const QuenzaEngine::Vector2& uv);
    static void ApplyButton(QuenzaEngine::GUIButton* button, const ButtonSettings& settings);

    QuenzaEngine::GUIScroll* scroll = nullptr;
    ButtonSettings increaseButton;
    ButtonSettings decreaseButton;
    std::string buttonsAlignment = "upper";
};

}  // namespace GUITools
