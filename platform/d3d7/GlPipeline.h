#pragma once
// Turns a device state into OpenGL fixed-function state. Only the parts of
// the state that the device marked as changed are looked at again, and of
// those only values that differ from what the context holds are sent.

#include <array>

#include "platform/d3d7/DeviceState.h"
#include "platform/d3d7/GlContext.h"
#include "platform/d3d7/GlStateCache.h"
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
    // the texture of each stage (0: none). Looks at the groups that `state.changes`
    // names, and at all of them after Invalidate. With `worldSpace` the
    // positions come already moved by the world matrix, so the model-view
    // matrix is the view alone. The stages set in `magnified` (a bit each)
    // are only magnified by the draw: they sample without their mip levels.
    // An `unblended` draw is drawn without the blending its state asks for.
    void Apply(const DeviceState& state, const StageTextures& textures, bool colored,
               DWORD targetHeight, bool worldSpace = false, unsigned magnified = 0,
               bool unblended = false);
    // Points the client arrays at the draw's vertices (only when they moved).
    void SetArrays(const DrawCall& call);
    // A draw was made: what it leaves undefined is forgotten.
    void Drawn(const DrawCall& call);
    // Forgets what was sent, so that the next Apply sends everything.
    void Invalidate();
    GlStateCache& Cache() { return cache; }

private:
    void ApplyViewport(const DeviceState& state, DWORD targetHeight);
    void ApplyTransforms(const DeviceState& state, DWORD changes, bool worldSpace);
    void ApplyLights(const DeviceState& state);
    void ApplyMaterial(const DeviceState& state);
    void ApplyRenderStates(const DeviceState& state);
    int ColorMaterialMode(const DeviceState& state, bool colored) const;
    void ApplyStages(const DeviceState& state, const StageTextures& textures);
    void ApplyStage(const DeviceState& state, DWORD stage, GLuint texture);
    void ApplySampler(const DeviceState& state, DWORD stage);

    int units = 1;
    float maxAnisotropy = 1.0f;
    std::array<GLuint, kMaxStages> samplers{};
    GlStateCache cache;
    bool valid = false;

    // What the context holds beyond the cache: the matrices and lights last
    // loaded, the sampler settings of each unit and the client arrays.
    DWORD appliedHeight = 0;
    bool appliedWorldSpace = false;
    bool lighting = false;
    int colorMaterial = -1;
    Sent<D3DMATRIX> modelViewWorld;
    Sent<D3DMATRIX> modelViewView;
    Sent<D3DMATERIAL7> material;
    struct SentLights {
        D3DMATRIX view;
        std::array<D3DLIGHT7, 8> lights;
        DWORD count;
    };
    Sent<SentLights> lights;
    StageTextures appliedTextures{};
    std::array<bool, kMaxStages> activeUnits{};
    int highestActiveUnit = -1;
    struct SamplerSettings {
        GLint minFilter;
        GLint magFilter;
        GLint wrapS;
        GLint wrapT;
        float anisotropy;
    };
    std::array<Sent<SamplerSettings>, kMaxStages> samplerSettings;
    // The stages the draw being applied only magnifies, and those of the last draw.
    unsigned magnifiedStages = 0;
    unsigned appliedMagnified = 0;
    // Where the client arrays point; arraysKnown false: unknown.
    bool arraysKnown = false;
    const std::uint8_t* arrayVertices = nullptr;
    DWORD arrayFormat = 0;
    bool arrayNormals = false;
    int arrayUnits = 0;
};

}  // namespace Platform::D3D7Impl
