#pragma once
// The "button" control: an engine button whose model frames show its state,
// so the model plays no show or hide animation.

#include "guitools/GUIControl.h"

namespace QuenzaEngine {
class GUIButton;
}

namespace GUITools {

class GUIButtonControl : public GUIControl {
public:
    // Creates the button under the parent from the description's model and shader.
    GUIButtonControl(GameTools::DataKeeper* dataKeeper, QuenzaEngine::GUIWindow* parent,
                     const GUIControlDescription& description);
    // Removes the button.
    ~GUIButtonControl() override;

    void Update() override;

    // The engine button.
    QuenzaEngine::GUIButton* GetButton() const { return button; }

private:
    QuenzaEngine::GUIButton* button;
};

}  // namespace GUITools
