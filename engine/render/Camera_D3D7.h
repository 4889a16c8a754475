#pragma once
// A camera on the Direct3D 7 render system: it adds the device's own
// left-handed projections (depth 0 to 1), a plain one and a z-biased one
// that puts everything slightly nearer, built from the widened lens rectangle.

#include "engine/render/Camera.h"

namespace QuenzaEngine {

class RenderSystem_D3D7;

class Camera_D3D7 : public Camera {
public:
    // A camera of the projection kind drawing through the render system's
    // device of the moment (the device may be made again after a loss).
    Camera_D3D7(int projectionKind, RenderSystem_D3D7& renderSystem);

    // Builds the device projections from the widened lens rectangle as the
    // previous update left it, then updates the camera.
    void Update(float aspect) override;
    // Sets the device's projection and the render system's view.
    void Apply() override;
    // Sets the device's z-biased projection and the render system's view.
    void ApplyZBiased() override;

    // The projection the device gets from Apply.
    const Matrix4& GetDeviceProjection() const { return deviceProjection; }
    // The projection the device gets from ApplyZBiased.
    const Matrix4& GetZBiasedDeviceProjection() const { return zBiasedDeviceProjection; }

private:
    // The device projection of the current kind with the given far distance.
    Matrix4 MakeDeviceProjection(float farDistance) const;
    void ApplyProjection(const Matrix4& matrix, const char* callName);

    RenderSystem_D3D7& renderSystem;
    Matrix4 deviceProjection;
    Matrix4 zBiasedDeviceProjection;
};

}  // namespace QuenzaEngine
