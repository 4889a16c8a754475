#pragma once

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

// The plane normal . p + distance = 0; points with a positive signed distance lie on its
// inner side.
class Plane {
public:
    // A plane with a zero normal; its distance is set by Set.
    Plane() = default;
    virtual ~Plane() = default;
    Plane(const Plane&) = default;
    Plane& operator=(const Plane&) = default;

    // Sets the equation a x + b y + c z + d = 0 and normalises it.
    void Set(float a, float b, float c, float d);
    // Scales the equation so that the normal has unit length; a normal shorter than
    // 0.0001 is left as it is.
    void Normalize();
    // The signed distance of the point from the plane.
    float GetDistance(const Vector3& p) const;

    Vector3 normal;
    float distance = 0.0f;
};

}  // namespace QuenzaEngine
