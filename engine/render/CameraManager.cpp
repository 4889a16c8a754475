/*
 * Owns every camera in a slot table, making each through the render system and deleting it on
 * removal. The default and active camera pointers point into that table, so removing a camera
 * clears whichever of them named it. Reset updates every live camera and clears the active one,
 * after which SetActiveCamera applies only when the camera or its z-bias changes.
 */
#include "engine/render/CameraManager.h"

#include "engine/core/Error.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Window.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

CameraManager::CameraManager() {
    defaultCamera = CreateCamera(ProjectionPerspective);
}

CameraManager::~CameraManager() {
    // This is null if the default camera was already removed, which RemoveCamera ignores; Clear
    // then deletes every remaining camera.
    RemoveCamera(defaultCamera);
    cameras.Clear();
}

Camera* CameraManager::CreateCamera(int projectionKind) {
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    if (renderSystem == nullptr) {
        throw Error("CameraManager::CreateCamera: there is no render system");
    }
    // The camera is made before a slot is taken, so a failure leaves the tables as they were.
    std::unique_ptr<Camera> camera = renderSystem->CreateCamera(projectionKind);
    Camera* created = camera.get();
    cameras.Add(std::move(camera));
    return created;
}

void CameraManager::RemoveCamera(Camera* camera) {
    if (camera == nullptr) {
        return;
    }
    // Forget the pointers first: a camera made later may get the same address.
    const bool wasActive = camera == activeCamera;
    const bool wasDefault = camera == defaultCamera;
    // A camera that is not in the table throws here, before either pointer is cleared, so both
    // stay as they were.
    if (!cameras.Remove(camera)) {
        throw Error("CameraManager::RemoveCamera: the camera is not one of this manager's");
    }
    if (wasActive) {
        activeCamera = nullptr;
    }
    if (wasDefault) {
        defaultCamera = nullptr;
    }
}

void CameraManager::SetActiveCamera(Camera* camera, bool zBiased) {
    // Asking again for the same camera in the same form skips the device call, but the same camera
    // with the other z-bias applies again.
    if (camera == nullptr || (camera == activeCamera && zBiased == activeZBiased)) {
        return;
    }
    activeCamera = camera;
    activeZBiased = zBiased;
    if (zBiased) {
        camera->ApplyZBiased();
    } else {
        camera->Apply();
    }
}

void CameraManager::Reset() {
    const Window* window = Window::GetInstance();
    // Falls back to 4:3 when there is no window or its height is zero, so the division never
    // divides by zero; a 1280 x 720 window gives 1.777.
    float aspect = kFourThirds;
    if (window != nullptr && window->GetHeight() != 0) {
        aspect = static_cast<float>(window->GetWidth()) / static_cast<float>(window->GetHeight());
    }
    cameras.ForEachLive([aspect](Camera& camera) { camera.Update(aspect); });
    // Update has just changed every camera's matrices, so the next SetActiveCamera must apply even
    // the camera that was active before.
    activeCamera = nullptr;
}

}  // namespace QuenzaEngine
