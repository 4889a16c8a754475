#pragma once
// The description of one hardware light: its device slot, kind, placement,
// colours, range, attenuation and spot cone. The platform's light sends it
// to the device.

#include <cmath>
#include <limits>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

// Kinds of light.
constexpr int LightDirectional = 0;
constexpr int LightSpot = 1;
constexpr int LightPoint = 2;

class Light {
public:
    // A white point light at the origin for the device light index, shining
    // along -z when made directional or spot, with constant attenuation 1 and
    // no range limit.
    explicit Light(int lightIndex);
    virtual ~Light();
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;

    // Sends the light to the device (nothing here).
    virtual void Refresh();

    // The device's light slot.
    int GetLightIndex() const { return lightIndex; }

    bool enabled = true;
    int kind = LightPoint;
    Vector3 position;
    Vector3 direction{0.0f, 0.0f, -1.0f};
    float range = std::sqrt(std::numeric_limits<float>::max());
    Color ambient{1.0f, 1.0f, 1.0f, 1.0f};
    Color diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    Color specular{1.0f, 1.0f, 1.0f, 1.0f};
    float attenuation0 = 1.0f;  // constant
    float attenuation1 = 0.0f;  // linear
    float attenuation2 = 0.0f;  // quadratic
    float theta = 0.0f;         // inner cone angle of a spot, radians
    float phi = 0.0f;           // outer cone angle of a spot, radians

private:
    int lightIndex;
};

}  // namespace QuenzaEngine
