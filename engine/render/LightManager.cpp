/*
 * Creates lights through the current render system and owns them in a list. It also removes
 * lights, switches lighting, and sends the ambient colour and every live light to the device. Each
 * call that needs the render system throws an Error naming the caller when there is none.
 */
#include "engine/render/LightManager.h"

#include "engine/core/Error.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

namespace {

RenderSystem& TheRenderSystem(const char* caller) {
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    if (renderSystem == nullptr) {
        throw Error(std::string(caller) + ": there is no render system");
    }
    return *renderSystem;
}

}  // namespace

LightManager::LightManager() = default;

LightManager::~LightManager() {
    lights.Clear();
}

Light* LightManager::CreateLight(int lightIndex) {
    std::unique_ptr<Light> light =
        TheRenderSystem("LightManager::CreateLight").CreateLight(lightIndex);
    // The pointer is taken before ownership moves into the list.
    Light* created = light.get();
    lights.Add(std::move(light));
    return created;
}

void LightManager::RemoveLight(Light* light) {
    // A null light is ignored; a light not in the list throws.
    if (light != nullptr && !lights.Remove(light)) {
        throw Error("LightManager::RemoveLight: the light is not one of this manager's");
    }
}

void LightManager::EnableLighting(bool on) {
    TheRenderSystem("LightManager::EnableLighting").SetLighting(on);
}

void LightManager::Apply() {
    TheRenderSystem("LightManager::Apply").SetAmbientColor(ambientColor);
    lights.ForEachLive([](Light& light) { light.Refresh(); });
}

}  // namespace QuenzaEngine
