#pragma once
// Turns a device state into OpenGL fixed-function state, sending only what
// changed since the last draw.

#include <array>

#include "platform/d3d7/DeviceState.h"
#include "platform/d3d7/GlContext.h"
#include "platform/d3d7/GlHeaders.h"
#include "platform/d3d7/Renderer.h"

namespace Platform::D3D7Impl {

using StageTextures = std::array<GLuint, kMaxStages>;

class GlPipeline {
public:
    // Sets the state that never changes and makes the sampler objects.
    void Initialize(const GlLimits& limits);
    // Deletes the sampler objects.
    void Release();
    // Applies everything a draw with `colored` vertices needs; `textures` holds
    // the texture of each stage (0: none).
    void Apply(const DeviceState& state, const StageTextures& textures, bool colored,
               DWORD targetHeight);
    // Points the client arrays at the draw's vertices.
    void SetArrays(const DrawCall& call);
    // Forgets what was sent, so that the next Apply sends everything.
    void Invalidate() { valid = false; }

private:
    void ApplyViewport(const DeviceState& state, DWORD targetHeight);
    void ApplyTransforms(const DeviceState& state);
    void ApplyLights(const DeviceState& state);
    void ApplyMaterial(const DeviceState& state);
    void ApplyRenderStates(const DeviceState& state);
    int ColorMaterialMode(const DeviceState& state, bool colored) const;
    void ApplyColorMaterial(int mode);
    void ApplyStages(const DeviceState& state, const StageTextures& textures);
    void ApplyStage(const DeviceState& state, DWORD stage, GLuint texture);
    void ApplySampler(const DeviceState& state, DWORD stage);

    int units = 1;
    float maxAnisotropy = 1.0f;
    std::array<GLuint, kMaxStages> samplers{};
    bool valid = false;
    DeviceState applied;
    StageTextures appliedTextures{};
    std::array<bool, kMaxStages> activeUnits{};
    DWORD appliedHeight = 0;
    int appliedColorMaterial = -1;
};

}  // namespace Platform::D3D7Impl
