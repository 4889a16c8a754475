#pragma once
// Everything a device draws with: render target, viewport, transforms,
// material, lights, render states and texture-stage states.

#include <array>
#include <map>

#include "platform/d3d7/D3DTypes.h"

namespace Platform::D3D7Impl {

class Surface7;

constexpr DWORD kMaxStages = 8;
constexpr DWORD kRenderStateCount = 148;
constexpr DWORD kStageStateCount = 25;

struct LightState {
    D3DLIGHT7 light{};
    bool enabled = false;
};

// What changed in a device state since a renderer last drew with it.
enum DeviceChange : DWORD {
    kChangedTarget = 1u << 0,  // render target or depth buffer
    kChangedViewport = 1u << 1,
    kChangedWorld = 1u << 2,
    kChangedView = 1u << 3,
    kChangedProjection = 1u << 4,
    kChangedLights = 1u << 5,
    kChangedMaterial = 1u << 6,
    kChangedRenderStates = 1u << 7,
    kChangedStages = 1u << 8,  // stage states and texture transforms
    kChangedTextures = 1u << 9,
    kChangedEverything = (1u << 10) - 1,
};

struct DeviceState {
    Surface7* renderTarget = nullptr;
    Surface7* depth = nullptr;
    DWORD stageCount = 1;
    D3DVIEWPORT7 viewport{};
    D3DMATERIAL7 material{};
    D3DMATRIX world{};
    D3DMATRIX view{};
    D3DMATRIX projection{};
    std::array<D3DMATRIX, kMaxStages> textureTransforms{};
    std::array<DWORD, kRenderStateCount> renderStates{};
    std::array<std::array<DWORD, kStageStateCount>, kMaxStages> stageStates{};
    std::array<Surface7*, kMaxStages> textures{};
    std::map<DWORD, LightState> lights;
    // DeviceChange bits: set by the device, cleared by the renderer that applied them.
    DWORD changes = kChangedEverything;

    DWORD Render(D3DRENDERSTATETYPE state) const { return renderStates[state]; }
    DWORD Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE state) const {
        return stageStates[stage][state];
    }
};

// The state of a new device: the device defaults, the full target as viewport.
DeviceState DefaultDeviceState(Surface7* target, Surface7* depth, DWORD stageCount);
// The viewport covering the whole target.
D3DVIEWPORT7 FullViewport(const Surface7& target);
// The identity matrix.
D3DMATRIX IdentityMatrix();
// The product a times b (a row vector is moved by a, then by b).
D3DMATRIX Multiplied(const D3DMATRIX& a, const D3DMATRIX& b);
// World, view and projection in one: from a model's positions to clip space.
D3DMATRIX ClipMatrix(const DeviceState& state);
// DD_OK when the device takes `value` for the render state.
HRESULT CheckRenderState(DWORD state, DWORD value);
// DD_OK when the device takes `value` for the texture-stage state.
HRESULT CheckStageState(DWORD state, DWORD value);
// The light that LightEnable makes for an index never set.
D3DLIGHT7 DefaultLight();

}  // namespace Platform::D3D7Impl
