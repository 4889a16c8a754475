#pragma once
// The attributes of a window-description element that a control's
// constructor needs before the control exists. The window parser fills one
// per control; screens may build one by hand to make a control without a
// description.

#include <cstdint>
#include <string>

#include "engine/core/MathTypes.h"

namespace GUITools {

struct GUIControlDescription {
    // A record with empty names, frame ranges at -1 and a texture scale of (1, 1).
    GUIControlDescription();

    std::string name;   // the control's full name ("/"-joined path from the window)
    std::string model;  // widget model, fetched as "ui/" + model; empty for none
    std::int32_t model_start_frame = -1;  // -1: frame 0
    std::int32_t model_end_frame = -1;    // -1: the model's last frame
    std::string shader;  // widget shader user, fetched as "ui/" + shader; empty for none
    QuenzaEngine::Vector2 uv{1.0f, 1.0f};  // texture-coordinate scale of the widget
    std::string animator_model;  // model whose animated box moves the control; empty for none
    std::int32_t animator_model_start_frame = -1;
    std::int32_t animator_model_end_frame = -1;
};

}  // namespace GUITools
