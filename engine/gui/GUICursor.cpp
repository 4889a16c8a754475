/*
 * Keeps the mouse position in GUI units and places an optional picture there. The constructor
 * either clones a given model as a GUI model or builds a shaded square, and stores its starting
 * world matrix as the base. Update reads the window and controls each frame, and Render then puts
 * a translation to that position on top of the base. The destructor hands the picture back to the
 * model manager.
 */
#include "engine/gui/GUICursor.h"

#include "engine/core/Window.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/gui/GUIQuad.h"
#include "engine/input/Controls.h"
#include "engine/render/Camera.h"

namespace QuenzaEngine {

namespace {

constexpr std::uint32_t kSquareFlags = 0x48C11;

// A square of side s hanging down and to the right from the hot spot.
void FillSquare(Model& square, float s) {
    // Each corner is x, y and two texture coordinates; with s = 32 the square spans x 0..32 and y
    // -32..0, so the origin is its top-left corner.
    const float corners[4][4] = {{s, -s, 1, 0}, {s, 0, 1, 1}, {0, -s, 0, 0}, {0, 0, 0, 1}};
    FillQuadStrip(square, corners);
}

}  // namespace

GUICursor::GUICursor(Camera* camera, const Model* source, const ShaderDescriptor* shader,
                     float size)
    : camera(camera) {
    ModelManager* models = ModelManager::GetInstance();
    if (source != nullptr) {
        model = models->CloneModel(*source, nullptr, 0);
        model->SetFlags(kGuiModelFlags);
        model->ClearFlags(kGuiHiddenFlags);
        model->SetCamera(camera);
    } else if (shader != nullptr) {
        model = models->CreateModel(kSquareFlags, 4, 4, 1, shader, camera, false);
        FillSquare(*model, size);
    }
    if (model != nullptr) {
        model->SetDepth(kDepth);
        // Keeping the base lets Render apply a fresh translation each frame without the moves
        // piling up.
        model->SetBaseMatrix(model->GetWorldMatrix());
    }
}

GUICursor::~GUICursor() {
    if (model != nullptr) {
        if (ModelManager* models = ModelManager::GetInstance()) {
            models->RemoveModel(model);
        }
    }
}

void GUICursor::Update() {
    const Window* window = Window::GetInstance();
    const Controls* controls = Controls::GetInstance();
    if (window == nullptr || controls == nullptr || window->GetWidth() == 0 ||
        window->GetHeight() == 0) {
        return;
    }
    const Vector2 mouse = controls->GetCursorPosition();
    const float width = static_cast<float>(window->GetWidth());
    const float height = static_cast<float>(window->GetHeight());
    // Pixel rows run down from the top; GUI units run up from the bottom.
    position.x = camera->orthoWidth * mouse.x / width;
    // With an 800-pixel-high window and an ortho height of 600, mouse row 0 gives 600 * 799 / 800
    // = 599.25 and row 799 gives 0.
    position.y = camera->orthoHeight * (height - mouse.y - 1.0f) / height;
}

void GUICursor::Render() {
    if (model == nullptr) {
        return;
    }
    Matrix4 translation;
    translation.Translation(Vector3(position.x, position.y, 0.0f));
    const Matrix4 world = translation * model->GetBaseMatrix();
    model->SetWorldMatrix(world);
    // The bounding volume takes the same matrix, so it matches the drawn picture.
    model->GetBoundingVolume().SetTransform(world);
    if (visible) {
        model->SetFlags(ModelVisible);
    } else {
        model->ClearFlags(ModelVisible);
    }
}

}  // namespace QuenzaEngine
