/*
 * Turns the engine's description of a light into a Direct3D 7 light record and puts it on the
 * device at the light's index. Each call fetches the device afresh through the render system's
 * device link, so it reaches whichever device exists at that moment, and returns quietly while
 * there is none. Refresh either writes and enables the light or, while the light is disabled, only
 * switches it off. The destructor also switches it off.
 */
#include "engine/render/Light_D3D7.h"

#include "engine/render/RenderSystem_D3D7.h"

namespace QuenzaEngine {

namespace {

D3DCOLORVALUE ToDevice(const Color& c) {
    return D3DCOLORVALUE{c.r, c.g, c.b, c.a};
}

D3DVECTOR ToDevice(const Vector3& v) {
    return D3DVECTOR{v.x, v.y, v.z};
}

}  // namespace

Light_D3D7::Light_D3D7(int lightIndex, RenderSystem_D3D7& renderSystem)
    : Light(lightIndex), renderSystem(renderSystem) {}

Light_D3D7::~Light_D3D7() {
    DisableLight();
}

void Light_D3D7::DisableLight() {
    IDirect3DDevice7* device = *renderSystem.GetDeviceLink();
    if (device == nullptr) {
        return;
    }
    RenderSystem_D3D7::CheckResult("Light_D3D7::DisableLight",
                                   device->LightEnable(static_cast<DWORD>(GetLightIndex()), FALSE));
}

void Light_D3D7::Refresh() {
    if (!enabled) {
        DisableLight();
        return;
    }
    IDirect3DDevice7* device = *renderSystem.GetDeviceLink();
    if (device == nullptr) {
        return;
    }
    // Value-initialised so that fields a kind does not use, such as the position of a directional
    // light, stay zero.
    D3DLIGHT7 record{};
    record.dcvDiffuse = ToDevice(diffuse);
    record.dcvSpecular = ToDevice(specular);
    record.dcvAmbient = ToDevice(ambient);
    record.dvRange = range;
    if (kind == LightDirectional) {
        record.dltType = D3DLIGHT_DIRECTIONAL;
        record.dvDirection = ToDevice(direction);
    } else if (kind == LightSpot || kind == LightPoint) {
        record.dvAttenuation0 = attenuation0;
        record.dvAttenuation1 = attenuation1;
        record.dvAttenuation2 = attenuation2;
        record.dvPosition = ToDevice(position);
        if (kind == LightSpot) {
            record.dltType = D3DLIGHT_SPOT;
            record.dvDirection = ToDevice(direction);
            record.dvTheta = theta;
            record.dvPhi = phi;
            // The falloff between the inner and outer cone is fixed at 1.
            record.dvFalloff = 1.0f;
        } else {
            record.dltType = D3DLIGHT_POINT;
        }
    }
    // Any other kind leaves the type 0, which the device refuses; the refusal is logged.
    const auto index = static_cast<DWORD>(GetLightIndex());
    // The record is set before the light is enabled, and each result goes to CheckResult on its
    // own.
    RenderSystem_D3D7::CheckResult("Light_D3D7::Refresh", device->SetLight(index, &record));
    RenderSystem_D3D7::CheckResult("Light_D3D7::Refresh", device->LightEnable(index, TRUE));
}

}  // namespace QuenzaEngine
