/*
 * Keeps an object's local box and its world box in step: SetBox and SetTransform store their input
 * and Update derives the world box, centre, half extents and radius from it.
 */
#include "engine/render/BoundingVolume.h"

#include <algorithm>

namespace QuenzaEngine {

namespace {

// Start of the running world box; geometry beyond it is cut to these values.
constexpr float kBoxLimit = 100000.0f;

Vector3 Minimum(const Vector3& a, const Vector3& b) {
    return Vector3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

Vector3 Maximum(const Vector3& a, const Vector3& b) {
    return Vector3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

}  // namespace

BoundingVolume::BoundingVolume(const Vector3& min, const Vector3& max) {
    SetBox(min, max);
}

void BoundingVolume::Copy(const BoundingVolume& other) {
    *this = other;
}

void BoundingVolume::SetBox(const Vector3& min, const Vector3& max) {
    localMinimum = min;
    localMaximum = max;
    Update(false);
}

void BoundingVolume::SetTransform(const Matrix4& matrix) {
    transform = matrix;
    Update(true);
}

void BoundingVolume::Update(bool transformed) {
    if (transformed) {
        worldMinimum = Vector3(kBoxLimit);
        worldMaximum = Vector3(-kBoxLimit);
        for (int corner = 0; corner < 8; ++corner) {
            // Bits 0, 1 and 2 of the corner index pick the maximum on x, y and z: corner 5, binary
            // 101, is (max x, min y, max z).
            const Vector3 local((corner & 1) ? localMaximum.x : localMinimum.x,
                                (corner & 2) ? localMaximum.y : localMinimum.y,
                                (corner & 4) ? localMaximum.z : localMinimum.z);
            Vector3 world;
            transform.TransformPointInto(local, world);
            worldMinimum = Minimum(worldMinimum, world);
            worldMaximum = Maximum(worldMaximum, world);
        }
    } else {
        // So a SetBox after SetTransform drops the transform and the world box equals the local
        // one.
        transform.Identity();
        secondMatrix.Identity();
        worldMinimum = localMinimum;
        worldMaximum = localMaximum;
    }
    halfExtents = (worldMaximum - worldMinimum) * 0.5f;
    centre = worldMinimum + halfExtents;
    // Half extents of (3, 4, 0) give a radius of 5, the distance from centre to a corner.
    radius = halfExtents.Length();
}

}  // namespace QuenzaEngine
