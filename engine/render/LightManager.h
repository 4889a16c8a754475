#pragma once
// The scene's lights: it owns the lights, keeps the ambient colour, sends
// both to the device once per frame and switches lighting for each model.

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/SlotTable.h"
#include "engine/render/Light.h"

namespace QuenzaEngine {

class LightManager : public GlobalPointerHolder<LightManager> {
public:
    // Empty tables and a black ambient colour.
    LightManager();
    // Deletes every light.
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // A new light for the device light index made by the render system, held
    // in the most recently freed slot or a new one.
    Light* CreateLight(int lightIndex);
    // Deletes a light of this manager and frees its slot; null does nothing,
    // and a light the manager does not hold is an Error (nothing is deleted).
    void RemoveLight(Light* light);
    // Switches the device's lighting on or off for what is drawn next.
    void EnableLighting(bool on);
    // Once per frame: sends the ambient colour, then refreshes every light in creation order.
    void Apply();

    // The ambient colour Apply sends.
    const Color& GetAmbientColor() const { return ambientColor; }
    // Sets the ambient colour Apply sends.
    void SetAmbientColor(const Color& color) { ambientColor = color; }
    // The slot tables.
    const SlotTable<Light>& GetLights() const { return lights; }

private:
    SlotTable<Light> lights;
    Color ambientColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace QuenzaEngine
