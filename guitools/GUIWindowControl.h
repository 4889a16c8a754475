#pragma once
// The "window" control: a plain engine widget used as a picture or a
// container. Its model plays forward when shown and backward when hidden.

#include "guitools/GUIControl.h"

namespace GUITools {

class GUIWindowControl : public GUIControl {
public:
    // Creates the widget under the parent from the description's model and shader.
    GUIWindowControl(GameTools::DataKeeper* dataKeeper, QuenzaEngine::GUIWindow* parent,
                     const GUIControlDescription& description);
    // Removes the widget.
    ~GUIWindowControl() override;

    void Update() override;
};

}  // namespace GUITools
