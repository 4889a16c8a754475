/*
 * Builds six clip-volume planes from view times projection and culls bounding spheres against
 * them; IsVisible uses whatever planes the last SetFromMatrix left.
 */
#include "engine/render/Frustum.h"

#include "engine/render/BoundingVolume.h"

namespace QuenzaEngine {

namespace {

constexpr float kMinimumRadius = 0.001f;

}  // namespace

void Frustum::SetFromMatrix(const Matrix4& projection, const Matrix4& view) {
    const Matrix4 clip = view * projection;
    const float* c = clip.m;
    // Column k of the product gives clip coordinate k: x, y, z and w in columns 0 to 3.
    planes[0].Set(c[3] - c[0], c[7] - c[4], c[11] - c[8], c[15] - c[12]);
    // Planes 0 and 1 keep x <= w and -w <= x, planes 2 and 3 keep -w <= y and y <= w, and planes 4
    // and 5 keep z <= w and -w <= z.
    planes[1].Set(c[3] + c[0], c[7] + c[4], c[11] + c[8], c[15] + c[12]);
    planes[2].Set(c[3] + c[1], c[7] + c[5], c[11] + c[9], c[15] + c[13]);
    planes[3].Set(c[3] - c[1], c[7] - c[5], c[11] - c[9], c[15] - c[13]);
    planes[4].Set(c[3] - c[2], c[7] - c[6], c[11] - c[10], c[15] - c[14]);
    planes[5].Set(c[3] + c[2], c[7] + c[6], c[11] + c[10], c[15] + c[14]);
}

bool Frustum::IsVisible(const BoundingVolume& volume) const {
    if (volume.radius < kMinimumRadius) {
        return false;
    }
    for (const Plane& plane : planes) {
        // Touching counts as outside: a centre exactly one radius behind any plane rejects the
        // sphere.
        if (plane.GetDistance(volume.centre) <= -volume.radius) {
            return false;
        }
    }
    return true;
}

}  // namespace QuenzaEngine
