/*
 * Creates models, keeps the registered ones in an object manager and runs their frame. Render
 * zeroes the statistics and stops if the render system is missing or its device is not ready.
 * Otherwise UpdateModels updates every registered model and splits the drawable ones between two
 * lists by their sort flag. Each list is stable-sorted by depth key and drawn, first list then
 * second, inside one BeginScene/EndScene pair; Present swaps buffers as a separate step. Models
 * from MakeBox, LoadModel and CopyModel are never registered, so Render never draws them and
 * RemoveModel never deletes them.
 */
#include "engine/graphics/ModelManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Error.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

namespace {

// Depth keys closer than this are equal; the order in which the models were
// made decides, so that the picture does not hang on where the allocator put
// them.
constexpr float kKeyTolerance = 0.000001f;

// The sort key is the depth from the model's last Update plus its depth bias, so a bias moves a
// model within its list without changing its depth.
float Key(const Model* model) {
    return model->GetDepth() + model->GetDepthBias();
}

}  // namespace

ModelManager::ModelManager() = default;

ModelManager::~ModelManager() {
    firstRenderList.clear();
    secondRenderList.clear();
}

Model* ModelManager::MakeBox(const Vector3& minimum, const Vector3& maximum,
                             const ShaderDescriptor* descriptor, Camera* camera,
                             std::uint32_t extraFlags) {
    return new Model(minimum, maximum, descriptor, camera, extraFlags);
}

Model* ModelManager::CreateModel(std::uint32_t flags, std::uint32_t vertexCount,
                                 std::uint32_t indexCount, std::uint32_t frameCount,
                                 const ShaderDescriptor* descriptor, Camera* camera,
                                 bool deferredTextures) {
    return Register(new Model(flags, vertexCount, indexCount, frameCount, descriptor, camera,
                              deferredTextures));
}

Model* ModelManager::LoadModel(const std::string& name, Camera* camera, std::uint32_t extraFlags,
                               bool deferredTextures) {
    try {
        return new Model(name, camera, extraFlags, deferredTextures);
    } catch (const FatalError&) {
        // A fatal error has been logged as ending the run: no box stands in for it.
        throw;
    } catch (const Error&) {
        // The reader has logged why; the caller gets a box of the name asked for.
        Model* box = MakeBox(Vector3(-1.0f), Vector3(1.0f), nullptr, camera, extraFlags);
        box->SetName(name);
        return box;
    }
}

Model* ModelManager::CopyModel(const Model& source, Camera* camera, std::uint32_t extraFlags) {
    return new Model(source, camera, extraFlags);
}

Model* ModelManager::CloneModel(const Model& source, Camera* camera, std::uint32_t extraFlags) {
    return Register(new Model(source, camera, extraFlags));
}

// The unique_ptr deletes the model if AddObject throws, so a failed registration frees the model
// and the exception reaches the caller; on success ownership passes to models and the raw pointer
// is returned.
Model* ModelManager::Register(Model* model) {
    std::unique_ptr<Model> owned(model);
    models.AddObject(model);
    return owned.release();
}

// RemoveObject's result decides the delete, so a caller-owned model from LoadModel or CopyModel
// passed here is neither removed nor freed.
void ModelManager::RemoveModel(Model* model) {
    if (model != nullptr && models.RemoveObject(model)) {
        delete model;
    }
}

void ModelManager::Render() {
    // The counters are zeroed before the device check, so a frame skipped for an unready device
    // reports 0 everywhere.
    primitiveTotal = 0;
    primitivesDrawn = 0;
    visibleModels = 0;
    drawnModels = 0;
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    if (renderSystem == nullptr || !renderSystem->IsDeviceReady()) {
        return;
    }
    UpdateModels();
    // Keys equal within the tolerance do not chain, which a merge sort
    // tolerates without reading outside the lists.
    std::stable_sort(secondRenderList.begin(), secondRenderList.end(), CompareDescending);
    std::stable_sort(firstRenderList.begin(), firstRenderList.end(), CompareAscending);
    renderSystem->BeginScene();
    for (Model* model : firstRenderList) {
        model->Render();
    }
    for (Model* model : secondRenderList) {
        model->Render();
    }
    renderSystem->EndScene();
}

void ModelManager::UpdateModels() {
    firstRenderList.clear();
    secondRenderList.clear();
    // Reserving the slot count, the most either list can take, keeps push_back from reallocating
    // inside the loop.
    firstRenderList.reserve(models.slots.size());
    secondRenderList.reserve(models.slots.size());
    for (Model* model : models.slots) {
        if (model == nullptr) {
            continue;
        }
        // Update runs before the visibility test because it advances animation first, so hidden
        // models keep time while not drawn.
        model->Update(true);
        if ((model->GetFlags() & ModelVisible) == 0) {
            continue;
        }
        const std::uint32_t toDraw = model->GetPrimitivesToDraw();
        // A visible model counts toward the totals even when the frustum test left it nothing to
        // draw: with three visible models, one of them culled, visibleModels is 3 and drawnModels
        // 2.
        primitiveTotal += static_cast<std::int32_t>(model->GetPrimitiveCount());
        primitivesDrawn += static_cast<std::int32_t>(toDraw);
        ++visibleModels;
        if (toDraw == 0) {
            continue;
        }
        ++drawnModels;
        if ((model->GetFlags() & ModelSortAscending) != 0) {
            firstRenderList.push_back(model);
        } else {
            secondRenderList.push_back(model);
        }
    }
}

void ModelManager::Present() {
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    if (renderSystem != nullptr && renderSystem->IsDeviceReady()) {
        renderSystem->SwapBuffers();
    }
}

// Keys within kKeyTolerance fall back to creation order: keys 1.0 and 1.0000005 differ by less
// than 0.000001, so the earlier made model sorts first.
bool ModelManager::CompareAscending(const Model* a, const Model* b) {
    const float keyA = Key(a);
    const float keyB = Key(b);
    if (std::fabs(keyA - keyB) < kKeyTolerance) {
        return a->GetCreationOrder() < b->GetCreationOrder();
    }
    return keyA < keyB;
}

bool ModelManager::CompareDescending(const Model* a, const Model* b) {
    const float keyA = Key(a);
    const float keyB = Key(b);
    if (std::fabs(keyA - keyB) < kKeyTolerance) {
        return a->GetCreationOrder() > b->GetCreationOrder();
    }
    return keyA > keyB;
}

}  // namespace QuenzaEngine
