#pragma once
// The engine's owner of registered models and its model drawing pass: it
// makes every kind of model, updates the registered ones each frame, sorts
// the visible ones by depth into two lists and draws them in one scene.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/MathTypes.h"
#include "engine/core/ObjectManager.h"
#include "engine/graphics/Model.h"

namespace QuenzaEngine {

class Camera;
class ShaderDescriptor;

class ModelManager : public GlobalPointerHolder<ModelManager> {
public:
    // No models, empty render lists, statistics 0.
    ModelManager();
    // Deletes every model still registered.
    virtual ~ModelManager();
    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

    // A new box model, owned by the caller.
    Model* MakeBox(const Vector3& minimum, const Vector3& maximum,
                   const ShaderDescriptor* descriptor, Camera* camera, std::uint32_t extraFlags);
    // A new empty model, registered.
    Model* CreateModel(std::uint32_t flags, std::uint32_t vertexCount, std::uint32_t indexCount,
                       std::uint32_t frameCount, const ShaderDescriptor* descriptor, Camera* camera,
                       bool deferredTextures);
    // A model read from the named file, owned by the caller; a file that
    // cannot be read gives a 2 x 2 x 2 box carrying the name.
    Model* LoadModel(const std::string& name, Camera* camera, std::uint32_t extraFlags,
                     bool deferredTextures);
    // A copy of the source, owned by the caller.
    Model* CopyModel(const Model& source, Camera* camera, std::uint32_t extraFlags);
    // A copy of the source, registered.
    Model* CloneModel(const Model& source, Camera* camera, std::uint32_t extraFlags);
    // Deletes a registered model; an unregistered or null one is left alone.
    void RemoveModel(Model* model);
    // Per frame: updates every registered model and draws the visible ones
    // in one scene, while the device is ready.
    void Render();
    // Presents the frame while the device is ready.
    void Present();

    // The order of the first render list: ascending depth key, then the
    // earlier made first.
    static bool CompareAscending(const Model* a, const Model* b);
    // The order of the second render list: descending depth key, then the
    // later made first, so that of two models at one depth the earlier made
    // is drawn over the other.
    static bool CompareDescending(const Model* a, const Model* b);

    // The registered models.
    const ObjectManager<Model>& GetModels() const { return models; }
    // Triangles of the visible registered models in the last pass.
    std::int32_t GetPrimitiveTotal() const { return primitiveTotal; }
    // Triangles drawn in the last pass.
    std::int32_t GetPrimitivesDrawn() const { return primitivesDrawn; }
    // Registered models with ModelVisible in the last pass.
    std::int32_t GetVisibleModels() const { return visibleModels; }
    // Visible models drawn in the last pass.
    std::int32_t GetDrawnModels() const { return drawnModels; }

private:
    Model* Register(Model* model);
    void UpdateModels();

    ObjectManager<Model> models;
    std::vector<Model*> firstRenderList;
    std::vector<Model*> secondRenderList;
    std::int32_t primitiveTotal = 0;
    std::int32_t primitivesDrawn = 0;
    std::int32_t visibleModels = 0;
    std::int32_t drawnModels = 0;
};

}  // namespace QuenzaEngine
