#pragma once
// The "check_box" control: an engine check box whose model frames show its
// state, so the model plays no show or hide animation.

#include "guitools/GUIControl.h"

namespace QuenzaEngine {
class GUICheckBox;
}

namespace GUITools {

class GUICheckBoxControl : public GUIControl {
public:
    // Creates the check box under the parent from the description's model and shader.
    GUICheckBoxControl(GameTools::DataKeeper* dataKeeper, QuenzaEngine::GUIWindow* parent,
                       const GUIControlDescription& description);
    // Removes the check box.
    ~GUICheckBoxControl() override;

    void Update() override;

    // The engine check box.
    QuenzaEngine::GUICheckBox* GetCheckBox() const { return checkBox; }

private:
    QuenzaEngine::GUICheckBox* checkBox;
};

}  // namespace GUITools
