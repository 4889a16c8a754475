#pragma once

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

// An object's axis-aligned box in its own space, the same box moved into the world by a
// transform and squared to the world axes, and the sphere through the world box's corners.
// After every SetBox or SetTransform: halfExtents = (worldMaximum - worldMinimum) / 2,
// centre = worldMinimum + halfExtents, radius = length of halfExtents.
struct BoundingVolume {
    // A zero box; the radius and matrices are set by the first SetBox.
    BoundingVolume() = default;
    // The box from min to max, untransformed.
    BoundingVolume(const Vector3& min, const Vector3& max);
    BoundingVolume(const BoundingVolume&) = default;
    BoundingVolume& operator=(const BoundingVolume&) = default;

    // Copies every field of the other volume.
    void Copy(const BoundingVolume& other);
    // Sets the local box and drops any earlier transform.
    void SetBox(const Vector3& min, const Vector3& max);
    // Moves the local box into the world by the object-to-world transform.
    void SetTransform(const Matrix4& matrix);
    // Recomputes the world box, centre, half extents and radius, through the transform
    // when transformed is true, else with an identity transform.
    void Update(bool transformed);

    Vector3 localMinimum;
    Vector3 localMaximum;
    Matrix4 transform;
    // Reset with the transform by SetBox and copied with the volume; read by nothing here.
    Matrix4 secondMatrix;
    Vector3 worldMinimum;
    Vector3 worldMaximum;
    Vector3 centre;
    Vector3 halfExtents;
    float radius = 0.0f;
};

}  // namespace QuenzaEngine
