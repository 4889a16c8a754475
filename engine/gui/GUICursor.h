#pragma once
// Turns the mouse position into GUI units and can draw a picture there, its
// top-left corner on the hot spot, in front of every GUI window.

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

class Camera;
class Model;
class ShaderDescriptor;

class GUICursor {
public:
    // The depth of the picture: in front of every window, behind the border bars.
    static constexpr float kDepth = -30.1f;

    // A cursor drawing its own copy of the model, else a square of the size
    // drawn with the shader, else no picture; hidden.
    GUICursor(Camera* camera, const Model* source, const ShaderDescriptor* shader, float size);
    // Removes the picture.
    virtual ~GUICursor();
    GUICursor(const GUICursor&) = delete;
    GUICursor& operator=(const GUICursor&) = delete;

    // Reads the mouse and maps it into the camera's GUI range.
    void Update();
    // Places the picture at the position and shows or hides it.
    void Render();

    // The GUI camera; its orthographic size is the GUI range.
    Camera* camera;
    // The picture (owned, registered with the model manager); null for none.
    Model* model = nullptr;
    // The picture is shown.
    bool visible = false;
    // The mouse position in GUI units.
    Vector2 position;
};

}  // namespace QuenzaEngine
