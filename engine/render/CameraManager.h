#pragma once
// The engine's cameras: it owns every camera, keeps a default perspective
// camera for whatever names none, updates every camera at the start of each
// frame's drawing and remembers which camera the device last got.

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/SlotTable.h"
#include "engine/render/Camera.h"

namespace QuenzaEngine {

class CameraManager : public GlobalPointerHolder<CameraManager> {
public:
    // Empty tables, no active camera, and a new default perspective camera.
    // The render system must exist.
    CameraManager();
    // Removes the default camera, then deletes every other camera.
    ~CameraManager();
    CameraManager(const CameraManager&) = delete;
    CameraManager& operator=(const CameraManager&) = delete;

    // A new camera of the projection kind made by the render system, held in
    // the most recently freed slot or a new one.
    Camera* CreateCamera(int projectionKind);
    // Deletes a camera of this manager and frees its slot; null does nothing,
    // and a camera the manager does not hold is an Error (nothing is deleted).
    void RemoveCamera(Camera* camera);
    // Applies the camera (z-biased or plain) unless it is already the active
    // one in that form; null does nothing.
    void SetActiveCamera(Camera* camera, bool zBiased);
    // Once per frame: updates every camera in creation order and forgets the
    // active camera, so that the next SetActiveCamera applies again.
    void Reset();

    // The camera of models and sprite groups that name none (null once removed).
    Camera* GetDefaultCamera() const { return defaultCamera; }
    // The camera last applied, or null.
    Camera* GetActiveCamera() const { return activeCamera; }
    // The slot tables.
    const SlotTable<Camera>& GetCameras() const { return cameras; }

private:
    SlotTable<Camera> cameras;
    Camera* defaultCamera = nullptr;
    Camera* activeCamera = nullptr;
    bool activeZBiased = false;
};

}  // namespace QuenzaEngine
