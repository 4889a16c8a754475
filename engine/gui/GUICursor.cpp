#include "engine/gui/GUICursor.h"

#include "engine/core/Window.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/input/Controls.h"
#include "engine/render/Camera.h"

namespace QuenzaEngine {

namespace {

constexpr std::uint32_t kGuiModelFlags = ModelSortDescending | ModelFixedDepth;
constexpr std::uint32_t kHiddenFlags = ModelVisible | ModelDepthTest | ModelLighting;
constexpr std::uint32_t kSquareFlags = 0x48C11;

// A square of side s hanging down and to the right from the hot spot.
void FillSquare(Model& square, float s) {
    const std::uint32_t indices[4] = {0, 1, 2, 3};
    square.GetIndexBuffer().SetIndices(0, 4, indices);
    const float corners[4][4] = {{s, -s, 1, 0}, {s, 0, 1, 1}, {0, -s, 0, 0}, {0, 0, 0, 1}};
    VertexBuffer& buffer = square.GetVertexBuffer();
    auto fill = [&](auto* vertices) {
        for (int i = 0; i < 4; ++i) {
            vertices[i].position = Vector3(corners[i][0], corners[i][1], 0.0f);
            vertices[i].u = corners[i][2];
            vertices[i].v = corners[i][3];
        }
    };
    if (buffer.HasColors()) {
        fill(buffer.LockColoredVertices(0, 4));
    } else {
        fill(buffer.LockVertices(0, 4));
    }
    buffer.Unlock();
    square.UpdatePrimitiveCount();
    square.ComputeBoundingVolume(square.GetBoundingVolume(), true);
}

}  // namespace

GUICursor::GUICursor(Camera* camera, const Model* source, const ShaderDescriptor* shader,
                     float size)
    : camera(camera) {
    ModelManager* models = ModelManager::GetInstance();
    if (source != nullptr) {
        model = models->CloneModel(*source, nullptr, 0);
        model->SetFlags(kGuiModelFlags);
        model->ClearFlags(kHiddenFlags);
        model->SetCamera(camera);
    } else if (shader != nullptr) {
        model = models->CreateModel(kSquareFlags, 4, 4, 1, shader, camera, false);
        FillSquare(*model, size);
    }
    if (model != nullptr) {
        model->SetDepth(kDepth);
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
    model->GetBoundingVolume().SetTransform(world);
    if (visible) {
        model->SetFlags(ModelVisible);
    } else {
        model->ClearFlags(ModelVisible);
    }
}

}  // namespace QuenzaEngine
