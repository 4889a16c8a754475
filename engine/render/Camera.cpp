/*
 * Builds a camera's projection, view matrix, axes and frustum. Update picks the perspective or
 * orthographic projection by the kind fixed at construction, then rebuilds the view and axes, and
 * only then sets the frustum, which reads both matrices. On a full-screen desktop wider or
 * narrower than 4:3, the projection step also stores bounds stretched along the longer side in
 * adjustedBounds.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Window.h"

namespace QuenzaEngine {

namespace {

// How a full-screen desktop differs from 4:3; windows are never widened.
enum class Desktop { FourThirds, Wide, Narrow };

// aspect is written only for a full-screen window; otherwise the caller's starting value stays.
Desktop FullScreenDesktop(float& aspect) {
    const Window* window = Window::GetInstance();
    if (window == nullptr || !window->IsFullScreen()) {
        return Desktop::FourThirds;
    }
    aspect = window->GetDesktopAspect();
    // A wide desktop is tested first, so it wins if both tests hold.
    if (window->IsWideDesktop()) {
        return Desktop::Wide;
    }
    return window->IsNarrowDesktop() ? Desktop::Narrow : Desktop::FourThirds;
}

// Row-major indexing: row 3, column 2 is m[14].
float& At(Matrix4& matrix, int row, int column) {
    return matrix.m[4 * row + column];
}

}  // namespace

Camera::Camera(int projectionKind) : projectionKind(projectionKind) {
    // Any other kind throws, so Update's else branch always means orthographic.
    if (projectionKind != ProjectionPerspective && projectionKind != ProjectionOrthographic) {
        throw Error("Camera: unknown projection kind " + std::to_string(projectionKind));
    }
    projection.Identity();
    view.Identity();
    attachmentFirst.Identity();
    attachmentSecond.Identity();
    frustum = std::make_unique<Frustum>();
}

Camera::~Camera() = default;

void Camera::Update(float /*aspect*/) {
    if (projectionKind == ProjectionPerspective) {
        UpdatePerspective();
    } else {
        UpdateOrthographic();
    }
    UpdateViewAndAxes();
    frustum->SetFromMatrix(projection, view);
}

void Camera::Apply() {}

void Camera::ApplyZBiased() {}

void Camera::UpdatePerspective() {
    const float angle = static_cast<float>(double{kFourThirds} * fieldOfView * 0.25);
    const float t = std::tan(angle);
    CameraBounds& b = baseBounds;
    // With a near plane of 1 and t of 0.5, top is 0.5, bottom -0.5, and left and right are those
    // values times kFourThirds.
    b.top = nearPlane * t;
    b.bottom = -b.top;
    b.left = b.bottom * kFourThirds;
    b.right = b.top * kFourThirds;

    adjustedBounds = baseBounds;
    float aspect = kFourThirds;
    const Desktop desktop = FullScreenDesktop(aspect);
    if (desktop == Desktop::Wide) {
        // Wide desktops stretch the horizontal bounds by the ratio: an aspect twice kFourThirds
        // doubles left and right.
        const double s = double{aspect} / kFourThirds;
        adjustedBounds.left = static_cast<float>(adjustedBounds.left * s);
        adjustedBounds.right = static_cast<float>(adjustedBounds.right * s);
    } else if (desktop == Desktop::Narrow) {
        // Narrow desktops stretch the vertical bounds instead, by the inverse ratio.
        const double s = kFourThirds / double{aspect};
        adjustedBounds.top = static_cast<float>(adjustedBounds.top * s);
        adjustedBounds.bottom = static_cast<float>(adjustedBounds.bottom * s);
    }

    Matrix4& p = projection;
    p = Matrix4();
    At(p, 0, 0) = 2.0f * nearPlane / (b.right - b.left);
    At(p, 1, 1) = 2.0f * nearPlane / (b.top - b.bottom);
    At(p, 2, 0) = (b.right + b.left) / (b.right - b.left);
    At(p, 2, 1) = (b.top + b.bottom) / (b.top - b.bottom);
    At(p, 2, 2) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    // Row-vector layout: the -1 in row 2, column 3 copies -z into w for the perspective divide.
    At(p, 2, 3) = -1.0f;
    At(p, 3, 2) = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
}

void Camera::UpdateOrthographic() {
    CameraBounds& b = baseBounds;
    b.top = orthoHeight;
    b.bottom = 0.0f;
    b.left = 0.0f;
    b.right = orthoWidth;

    adjustedBounds = baseBounds;
    float aspect = kFourThirds;
    const Desktop desktop = FullScreenDesktop(aspect);
    const double s = double{aspect} / kFourThirds;
    if (desktop == Desktop::Wide) {
        // Both edges move out by half the extra width: s of 1.25 and a width of 640 give d of 80,
        // so left becomes -80 and right 720.
        const double d = (s - 1.0) * orthoWidth / 2.0;
        adjustedBounds.left = static_cast<float>(adjustedBounds.left - d);
        adjustedBounds.right = static_cast<float>(adjustedBounds.right + d);
    } else if (desktop == Desktop::Narrow) {
        // Here s is below 1, so d is positive and the top rises while the bottom drops by the same
        // amount.
        const double d = (1.0 - s) * orthoHeight / 2.0;
        adjustedBounds.top = static_cast<float>(adjustedBounds.top + d);
        adjustedBounds.bottom = static_cast<float>(adjustedBounds.bottom - d);
    }

    Matrix4& p = projection;
    p = Matrix4();
    At(p, 0, 0) = 2.0f / (b.right - b.left);
    At(p, 1, 1) = 2.0f / (b.top - b.bottom);
    At(p, 2, 2) = -2.0f / (farPlane - nearPlane);
    At(p, 3, 0) = -(b.right + b.left) / (b.right - b.left);
    At(p, 3, 1) = -(b.top + b.bottom) / (b.top - b.bottom);
    At(p, 3, 2) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    At(p, 3, 3) = 1.0f;
}

void Camera::UpdateViewAndAxes() {
    // The inverse of the camera's placement, built for column vectors and
    // then transposed into the device's row-vector layout.
    view = orientation.ToMatrix();
    view.Transpose();
    view.Translate(Vector3(-position.x, -position.y, -position.z));
    view.Transpose();

    // Each axis is one column of the view's rotation part.
    rightAxis = Vector3(At(view, 0, 0), At(view, 1, 0), At(view, 2, 0));
    upAxis = Vector3(At(view, 0, 1), At(view, 1, 1), At(view, 2, 1));
    forwardAxis = Vector3(At(view, 0, 2), At(view, 1, 2), At(view, 2, 2));
    // Only the forward axis is rescaled to unit length.
    forwardAxis.SetLength(1.0f);
}

}  // namespace QuenzaEngine
