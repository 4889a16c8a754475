#pragma once
// A camera: position, orientation and lens settings turned once per frame
// into a projection and a view in the device's layout (points as row
// vectors, translation in elements 12 to 14), a frustum for visibility tests
// and the camera's three axes in world space. Game code moves a camera by
// writing its fields; they take effect at the next Update.

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/render/Frustum.h"

namespace QuenzaEngine {

// Projection kinds of a camera.
constexpr int ProjectionPerspective = 0;
constexpr int ProjectionOrthographic = 1;

// A lens rectangle on the near plane (perspective) or in view units (orthographic).
struct CameraBounds {
    float top = 1.0f;
    float bottom = -1.0f;
    float left = -1.0f;
    float right = 1.0f;
};

class Camera {
public:
    // A camera of the projection kind (ProjectionPerspective or
    // ProjectionOrthographic) with the default lens; any other kind is an Error.
    explicit Camera(int projectionKind);
    // Deletes the frustum.
    virtual ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Recomputes the bounds, projection, view, axes and frustum from the
    // fields; the aspect (client width / height) is not used.
    virtual void Update(float aspect);
    // Hands the projection and view to the device (nothing here).
    virtual void Apply();
    // Hands the z-biased projection and the view to the device (nothing here).
    virtual void ApplyZBiased();

    // The projection kind given at construction.
    int GetProjectionKind() const { return projectionKind; }
    // The frustum of the last update.
    const Frustum& GetFrustum() const { return *frustum; }

    float nearPlane = 1.0f;
    float farPlane = 1000.0f;
    float fieldOfView = 1.5707964f;  // radians
    float orthoWidth = 1.0f;
    float orthoHeight = 1.0f;
    // Rotation from camera space to the world.
    Quaternion orientation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 position;
    // The projection of the 4:3 lens rectangle (the frustum's).
    Matrix4 projection;
    // World to camera.
    Matrix4 view;
    // A model's world matrix becomes attachmentSecond x world x attachmentFirst while attached.
    Matrix4 attachmentFirst;
    Matrix4 attachmentSecond;
    bool attached = false;
    // The lens rectangle of the 4:3 area.
    CameraBounds baseBounds;
    // The lens rectangle widened for a full-screen desktop wider or narrower than 4:3.
    CameraBounds adjustedBounds;
    Vector3 rightAxis;
    Vector3 upAxis;
    Vector3 forwardAxis;

private:
    void UpdatePerspective();
    void UpdateOrthographic();
    void UpdateViewAndAxes();

    int projectionKind;
    std::unique_ptr<Frustum> frustum;
};

}  // namespace QuenzaEngine
