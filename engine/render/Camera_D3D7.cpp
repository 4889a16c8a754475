/*
 * Gives each Direct3D 7 camera two device projections, rebuilt at every Update from the near
 * plane, far plane and widened lens rectangle; the z-biased one differs only in a far distance one
 * unit larger. Apply and ApplyZBiased both go through ApplyProjection, which sets the chosen
 * matrix on the device and then passes the view to the render system.
 */
#include "engine/render/Camera_D3D7.h"

#include "engine/render/RenderSystem_D3D7.h"

namespace QuenzaEngine {

Camera_D3D7::Camera_D3D7(int projectionKind, RenderSystem_D3D7& renderSystem)
    : Camera(projectionKind), renderSystem(renderSystem) {}

void Camera_D3D7::Update(float aspect) {
    const Matrix4 plain = MakeDeviceProjection(farPlane);
    // A far distance one unit larger lowers every depth a little: with near 1, a point at z 500
    // gets 0.998999 with far 1000 and 0.998998 with far 1001.
    const Matrix4 zBiased = MakeDeviceProjection(farPlane + 1.0f);
    RenderSystem::CopyMatrix(plain.m, deviceProjection.m);
    RenderSystem::CopyMatrix(zBiased.m, zBiasedDeviceProjection.m);
    Camera::Update(aspect);
}

void Camera_D3D7::Apply() {
    ApplyProjection(deviceProjection, "Camera_D3D7::Apply");
}

void Camera_D3D7::ApplyZBiased() {
    ApplyProjection(zBiasedDeviceProjection, "Camera_D3D7::ApplyZBiased");
}

Matrix4 Camera_D3D7::MakeDeviceProjection(float f) const {
    const float n = nearPlane;
    const float t = adjustedBounds.top;
    const float b = adjustedBounds.bottom;
    const float l = adjustedBounds.left;
    const float r = adjustedBounds.right;
    Matrix4 p;
    if (GetProjectionKind() == ProjectionPerspective) {
        p.m[0] = 2.0f * n / (r - l);
        p.m[5] = 2.0f * n / (t - b);
        p.m[8] = (r + l) / (l - r);
        p.m[9] = (t + b) / (b - t);
        // After the divide by w = z (element 11), depth is f(z - n) / (z(f - n)), which is 0 at
        // the near plane and 1 at the far plane.
        p.m[10] = f / (f - n);
        p.m[11] = 1.0f;
        p.m[14] = f * n / (n - f);
    } else {
        p.m[0] = 2.0f / (r - l);
        p.m[5] = 2.0f / (t - b);
        p.m[10] = 1.0f / (n - f);
        p.m[12] = -(r + l) / (r - l);
        p.m[13] = -(t + b) / (t - b);
        p.m[14] = n / (n - f);
        p.m[15] = 1.0f;
    }
    return p;
}

void Camera_D3D7::ApplyProjection(const Matrix4& matrix, const char* callName) {
    // The device is fetched through the link on each call; a null device skips only the
    // projection, and the view still reaches the render system.
    IDirect3DDevice7* device = *renderSystem.GetDeviceLink();
    if (device != nullptr) {
        D3DMATRIX deviceMatrix{};
        RenderSystem::CopyMatrix(matrix.m, &deviceMatrix.m[0][0]);
        RenderSystem_D3D7::CheckResult(
            callName, device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &deviceMatrix));
    }
    renderSystem.SetViewMatrix(view);
}

}  // namespace QuenzaEngine
