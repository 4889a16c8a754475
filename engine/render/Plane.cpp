/*
 * Keeps a plane equation scaled so its normal has unit length, which makes GetDistance a true
 * signed distance.
 */
#include "engine/render/Plane.h"

namespace QuenzaEngine {

void Plane::Set(float a, float b, float c, float d) {
    normal = Vector3(a, b, c);
    distance = d;
    Normalize();
}

void Plane::Normalize() {
    const float length = normal.Length();
    if (length < 0.0001f) {
        return;
    }
    normal /= length;
    distance /= length;
}

float Plane::GetDistance(const Vector3& p) const {
    return normal.Dot(p) + distance;
}

}  // namespace QuenzaEngine
