#pragma once
// A light on the Direct3D 7 render system's device.

#include "engine/render/Light.h"

namespace QuenzaEngine {

class RenderSystem_D3D7;

class Light_D3D7 : public Light {
public:
    // A light for the device light index of the render system's device of
    // the moment (the device may be made again after a loss).
    Light_D3D7(int lightIndex, RenderSystem_D3D7& renderSystem);
    // Switches the device light off.
    ~Light_D3D7() override;

    // Sets the device light from the description and switches it on, or only
    // switches it off while the light is not enabled.
    void Refresh() override;
    // Switches the device light off.
    void DisableLight();

private:
    RenderSystem_D3D7& renderSystem;
};

}  // namespace QuenzaEngine
