/*
 * Device7 implements the Direct3D 7 device on top of a DirectDraw7 owner. Each public call goes
 * through Logged with one lambda that builds the logged arguments and another that does the work,
 * usually a Do* helper. Accepted values are stored in `state` and the matching kChanged* bit is
 * set in state.changes. Clears and draws go to the owner's Renderer when there is one; with no
 * renderer they are still validated and return D3D_OK. Holds are taken on the owner, the render
 * target and bound textures, and the destructor drops them. Draws are accepted only between
 * BeginScene and EndScene.
 */
#include "platform/d3d7/Device7.h"

#include <algorithm>

#include "platform/d3d7/CallLog.h"
#include "platform/d3d7/DirectDraw7.h"
#include "platform/d3d7/Surface7.h"

namespace Platform::D3D7Impl {

namespace {

// These are the only two vertex formats DoDraw accepts: position, normal and one texture
// coordinate set, with or without a diffuse colour.
constexpr DWORD kPlainFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr DWORD kColoredFormat = kPlainFormat | D3DFVF_DIFFUSE;

// Formats a vector as "(x y z)" for the call log.
std::string VectorOf(const D3DVECTOR& v) {
    return "(" + Real(v.x) + " " + Real(v.y) + " " + Real(v.z) + ")";
}

// Builds SetLight's logged arguments. A null light logs only the index and "null", so no field is
// read through the null pointer.
Args LightArgs(DWORD index, const D3DLIGHT7* l) {
    if (l == nullptr) {
        return Args{Dec(index), "null"};
    }
    return Args{Dec(index),
                Field("type", l->dltType),
                Text("diffuse", ColorOf(l->dcvDiffuse)),
                Text("specular", ColorOf(l->dcvSpecular)),
                Text("ambient", ColorOf(l->dcvAmbient)),
                Text("position", VectorOf(l->dvPosition)),
                Text("direction", VectorOf(l->dvDirection)),
                Text("range", Real(l->dvRange)),
                Text("falloff", Real(l->dvFalloff)),
                Text("attenuation", Real(l->dvAttenuation0) + " " + Real(l->dvAttenuation1) + " " +
                                        Real(l->dvAttenuation2)),
                Text("theta", Real(l->dvTheta)),
                Text("phi", Real(l->dvPhi))};
}

// Returns true when every index is below vertexCount, and true for count 0. It is a template so
// that 16-bit and 32-bit index arrays share it. Example: with vertexCount 4, the indices {0, 3, 4}
// give false because 4 is not below 4.
template <class Index>
bool IndicesWithin(const Index* indices, DWORD count, DWORD vertexCount) {
    return std::all_of(indices, indices + count,
                       [vertexCount](Index index) { return index < vertexCount; });
}

}  // namespace

// The owner and the initial target are held for the device's lifetime and released in the
// destructor. The depth buffer is whatever the target has attached at creation, possibly null.
Device7::Device7(DirectDraw7& owner, const D3D7DeviceSetup& setup, Surface7& target)
    : owner(owner), setup(setup), label(CallLog::Instance().NewLabel("device")) {
    owner.Hold();
    target.Hold();
    // A reported stage count of 0 becomes 1, and anything above kMaxStages becomes kMaxStages.
    DWORD stages = std::clamp<DWORD>(setup.caps.wMaxSimultaneousTextures, 1, kMaxStages);
    state = DefaultDeviceState(&target, target.AttachedDepth(), stages);
}

// Drops the holds taken by the constructor, DoSetTexture and DoSetRenderTarget: bound textures
// first, then the current render target, and the owner last.
Device7::~Device7() {
    for (Surface7*& texture : state.textures) {
        if (texture != nullptr) {
            texture->Unhold();
            texture = nullptr;
        }
    }
    state.renderTarget->Unhold();
    owner.Unhold();
}

ULONG Device7::AddRef() {
    ++refs;
    LogCount(label, "IDirect3DDevice7::AddRef", refs);
    return refs;
}

// The returned count is computed before the decrement, so it stays valid after delete this.
// Calling Release at a count of 0 returns 0 and deletes nothing.
ULONG Device7::Release() {
    ULONG count = refs > 0 ? refs - 1 : 0;
    LogCount(label, "IDirect3DDevice7::Release", count);
    if (refs > 0 && --refs == 0) {
        delete this;
    }
    return count;
}

HRESULT Device7::GetCaps(D3DDEVICEDESC7* description) {
    return Logged(
        label, "IDirect3DDevice7::GetCaps", [&] { return Args{}; },
        [&] {
            if (description == nullptr) {
                return DDERR_INVALIDPARAMS;
            }
            *description = setup.caps;
            return D3D_OK;
        });
}

HRESULT Device7::EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) {
    return Logged(
        label, "IDirect3DDevice7::EnumTextureFormats", [&] { return Args{}; },
        [&] {
            if (callback == nullptr) {
                return DDERR_INVALIDPARAMS;
            }
            // Each format is passed as a copy, so a callback that writes into it leaves
            // setup.textureFormats unchanged. D3DENUMRET_CANCEL stops the loop early, but the call
            // still returns D3D_OK.
            for (const DDPIXELFORMAT& format : setup.textureFormats) {
                DDPIXELFORMAT copy = format;
                if (callback(&copy, context) == D3DENUMRET_CANCEL) {
                    break;
                }
            }
            return D3D_OK;
        });
}

HRESULT Device7::BeginScene() {
    return Logged(
        label, "IDirect3DDevice7::BeginScene", [&] { return Args{}; },
        [&] {
            // A nested BeginScene fails. A lost render target refuses to start a scene and leaves
            // inScene false.
            if (inScene) {
                return D3DERR_SCENE_IN_SCENE;
            }
            if (state.renderTarget->Lost()) {
                return DDERR_SURFACELOST;
            }
            inScene = true;
            if (Renderer* renderer = owner.GetRenderer()) {
                renderer->BeginScene();
            }
            return D3D_OK;
        });
}

HRESULT Device7::EndScene() {
    return Logged(
        label, "IDirect3DDevice7::EndScene", [&] { return Args{}; },
        [&] {
            if (!inScene) {
                return D3DERR_SCENE_NOT_IN_SCENE;
            }
            // inScene is cleared before the renderer runs, so the scene ends even when the
            // renderer fails. The renderer's failure is returned unchanged; otherwise a target
            // lost during the scene reports DDERR_SURFACELOST.
            inScene = false;
            Renderer* renderer = owner.GetRenderer();
            HRESULT drawn = renderer != nullptr ? renderer->EndScene() : D3D_OK;
            if (FAILED(drawn)) {
                return drawn;
            }
            return state.renderTarget->Lost() ? DDERR_SURFACELOST : D3D_OK;
        });
}

HRESULT Device7::Clear(DWORD rectCount, D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                       DWORD stencil) {
    return Logged(
        label, "IDirect3DDevice7::Clear",
        [&] {
            return Args{Dec(rectCount),       rects ? "rects" : "null", Flag("flags", flags),
                        Flag("color", color), Text("z", Real(z)),       Field("stencil", stencil)};
        },
        [&] { return DoClear(rectCount, rects, flags, color, z, stencil); });
}

HRESULT Device7::DoClear(DWORD rectCount, D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                         DWORD stencil) {
    // Only whole-viewport clears are accepted, so any rect count or rect array is refused. The
    // negated test !(z >= 0) also rejects NaN. Examples: z 1.5 is refused, and flags 0x8 is
    // refused as an unknown bit.
    const DWORD known = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
    if (rectCount != 0 || rects != nullptr || flags == 0 || (flags & ~known) || !(z >= 0.0f) ||
        z > 1.0f) {
        return DDERR_INVALIDPARAMS;
    }
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && state.depth == nullptr) {
        return D3DERR_ZBUFFER_NOTPRESENT;
    }
    // state.depth cannot be null here, because the stencil flag already passed the depth check
    // above.
    if ((flags & D3DCLEAR_STENCIL) && !(state.depth->Format().dwFlags & DDPF_STENCILBUFFER)) {
        return D3DERR_STENCILBUFFER_NOTPRESENT;
    }
    // The lost-surface check comes after the argument checks, so bad arguments report
    // DDERR_INVALIDPARAMS even while the target is lost.
    if (state.renderTarget->Lost()) {
        return DDERR_SURFACELOST;
    }
    Renderer* renderer = owner.GetRenderer();
    return renderer != nullptr ? renderer->Clear(state, flags, color, z, stencil) : D3D_OK;
}

HRESULT Device7::SetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) {
    return Logged(
        label, "IDirect3DDevice7::SetTransform",
        [&] {
            return Args{Dec(type), matrix ? MatrixOf(*matrix) : "null"};
        },
        [&] { return DoSetTransform(type, matrix); });
}

HRESULT Device7::DoSetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
    if (matrix == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (type == D3DTRANSFORMSTATE_WORLD) {
        state.world = *matrix;
        state.changes |= kChangedWorld;
    } else if (type == D3DTRANSFORMSTATE_VIEW) {
        state.view = *matrix;
        state.changes |= kChangedView;
    } else if (type == D3DTRANSFORMSTATE_PROJECTION) {
        state.projection = *matrix;
        state.changes |= kChangedProjection;
    } else if (type >= D3DTRANSFORMSTATE_TEXTURE0 && type <= D3DTRANSFORMSTATE_TEXTURE7) {
        state.textureTransforms[type - D3DTRANSFORMSTATE_TEXTURE0] = *matrix;
        state.changes |= kChangedStages;
    } else {
        return DDERR_INVALIDPARAMS;
    }
    return D3D_OK;
}

HRESULT Device7::SetViewport(D3DVIEWPORT7* viewport) {
    return Logged(
        label, "IDirect3DDevice7::SetViewport",
        [&] {
            if (viewport == nullptr) {
                return Args{"null"};
            }
            return Args{Dec(viewport->dwX),      Dec(viewport->dwY),     Dec(viewport->dwWidth),
                        Dec(viewport->dwHeight), Real(viewport->dvMinZ), Real(viewport->dvMaxZ)};
        },
        [&] { return DoSetViewport(viewport); });
}

HRESULT Device7::DoSetViewport(const D3DVIEWPORT7* v) {
    // The sums are widened to 64 bits so they cannot wrap: in DWORD, dwX 0xFFFFFFFF plus width 2
    // would wrap to 1. With a 640-wide target, dwX 600 and width 40 is accepted, while width 41 is
    // refused. The negated comparisons also reject NaN depths, and dvMinZ must not exceed dvMaxZ.
    if (v == nullptr || v->dwWidth == 0 || v->dwHeight == 0 ||
        std::uint64_t{v->dwX} + v->dwWidth > state.renderTarget->Width() ||
        std::uint64_t{v->dwY} + v->dwHeight > state.renderTarget->Height() ||
        !(v->dvMinZ >= 0.0f) || !(v->dvMinZ <= v->dvMaxZ) || !(v->dvMaxZ <= 1.0f)) {
        return DDERR_INVALIDPARAMS;
    }
    state.viewport = *v;
    state.changes |= kChangedViewport;
    return D3D_OK;
}

HRESULT Device7::SetMaterial(D3DMATERIAL7* material) {
    return Logged(
        label, "IDirect3DDevice7::SetMaterial",
        [&] {
            if (material == nullptr) {
                return Args{"null"};
            }
            return Args{Text("diffuse", ColorOf(material->diffuse)),
                        Text("ambient", ColorOf(material->ambient)),
                        Text("specular", ColorOf(material->specular)),
                        Text("emissive", ColorOf(material->emissive)),
                        Text("power", Real(material->power))};
        },
        [&] {
            if (material == nullptr) {
                return DDERR_INVALIDPARAMS;
            }
            // The material is stored as given; none of its values are range-checked.
            state.material = *material;
            state.changes |= kChangedMaterial;
            return D3D_OK;
        });
}

HRESULT Device7::SetLight(DWORD index, D3DLIGHT7* light) {
    return Logged(
        label, "IDirect3DDevice7::SetLight", [&] { return LightArgs(index, light); },
        [&] { return DoSetLight(index, light); });
}

HRESULT Device7::DoSetLight(DWORD index, const D3DLIGHT7* light) {
    // Only light types point, spot and directional pass. Any index is allowed, and the map gains
    // an entry for a new index. Setting a light does not change the entry's enabled flag.
    if (light == nullptr || light->dltType < D3DLIGHT_POINT ||
        light->dltType > D3DLIGHT_DIRECTIONAL) {
        return DDERR_INVALIDPARAMS;
    }
    state.lights[index].light = *light;
    state.changes |= kChangedLights;
    return D3D_OK;
}

HRESULT Device7::LightEnable(DWORD index, BOOL enable) {
    return Logged(
        label, "IDirect3DDevice7::LightEnable",
        [&] {
            return Args{Dec(index), Dec(enable)};
        },
        [&] { return DoLightEnable(index, enable); });
}

HRESULT Device7::DoLightEnable(DWORD index, BOOL enable) {
    auto found = state.lights.find(index);
    // The dwMaxActiveLights limit is checked only when a light that is not already on is turned
    // on. Example: with a limit of 8 and 8 lights on, enabling a ninth fails, while re-enabling
    // one of the 8 succeeds.
    if (enable && (found == state.lights.end() || !found->second.enabled)) {
        auto on = std::count_if(state.lights.begin(), state.lights.end(),
                                [](const auto& entry) { return entry.second.enabled; });
        if (static_cast<DWORD>(on) >= setup.caps.dwMaxActiveLights) {
            return DDERR_INVALIDPARAMS;
        }
    }
    // Disabling an index that was never set succeeds without creating an entry. Enabling such an
    // index creates it with DefaultLight.
    if (found == state.lights.end()) {
        if (!enable) {
            return D3D_OK;
        }
        state.lights[index].light = DefaultLight();
    }
    // Any nonzero BOOL counts as enabled.
    state.lights[index].enabled = enable != FALSE;
    state.changes |= kChangedLights;
    return D3D_OK;
}

HRESULT Device7::SetRenderState(D3DRENDERSTATETYPE type, DWORD value) {
    return Logged(
        label, "IDirect3DDevice7::SetRenderState",
        [&] {
            return Args{Dec(type), Dec(value)};
        },
        [&] {
            // A value that CheckRenderState rejects leaves the stored state and the change bits
            // untouched.
            HRESULT result = CheckRenderState(type, value);
            if (SUCCEEDED(result)) {
                state.renderStates[type] = value;
                state.changes |= kChangedRenderStates;
            }
            return result;
        });
}

HRESULT Device7::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    return Logged(
        label, "IDirect3DDevice7::SetTextureStageState",
        [&] {
            return Args{Dec(stage), Dec(type), Dec(value)};
        },
        [&] {
            // A stage at or beyond stageCount is refused before the value is checked.
            HRESULT result =
                stage < state.stageCount ? CheckStageState(type, value) : DDERR_INVALIDPARAMS;
            if (SUCCEEDED(result)) {
                state.stageStates[stage][type] = value;
                state.changes |= kChangedStages;
            }
            return result;
        });
}

HRESULT Device7::SetTexture(DWORD stage, IDirectDrawSurface7* texture) {
    return Logged(
        label, "IDirect3DDevice7::SetTexture",
        [&] {
            return Args{Dec(stage), texture ? ToSurface(texture)->Label() : "null"};
        },
        [&] { return DoSetTexture(stage, texture); });
}

HRESULT Device7::DoSetTexture(DWORD stage, IDirectDrawSurface7* texture) {
    Surface7* surface = ToSurface(texture);
    // A non-null texture must come from this device's DirectDraw object, have DDSCAPS_TEXTURE, and
    // satisfy IsRoot. A null texture unbinds the stage.
    if (stage >= state.stageCount ||
        (surface != nullptr && (&surface->Owner() != &owner ||
                                !(surface->Caps() & DDSCAPS_TEXTURE) || !surface->IsRoot()))) {
        return DDERR_INVALIDPARAMS;
    }
    if (surface != nullptr) {
        // The new texture is held before the old one is released, so binding the same surface
        // again never drops its hold count to zero in between.
        surface->Hold();
    }
    if (state.textures[stage] != nullptr) {
        state.textures[stage]->Unhold();
    }
    state.textures[stage] = surface;
    state.changes |= kChangedTextures;
    return D3D_OK;
}

bool Device7::RendersInto(const Surface7& target) const {
    DWORD bits = target.Format().dwRGBBitCount;
    // Maps the target's bit count to its DDBD_ flag. Any other count maps to 0 and always gives
    // false. Example: a 32-bit target with caps DDBD_16|DDBD_32 gives true.
    DWORD wanted = bits == 16 ? DDBD_16 : bits == 24 ? DDBD_24 : bits == 32 ? DDBD_32 : 0;
    return (setup.caps.dwDeviceRenderBitDepth & wanted) != 0;
}

HRESULT Device7::SetRenderTarget(IDirectDrawSurface7* target, DWORD flags) {
    return Logged(
        label, "IDirect3DDevice7::SetRenderTarget",
        [&] {
            return Args{target ? ToSurface(target)->Label() : "null", Flag("flags", flags)};
        },
        [&] { return DoSetRenderTarget(target, flags); });
}

HRESULT Device7::DoSetRenderTarget(IDirectDrawSurface7* target, DWORD flags) {
    Surface7* surface = ToSurface(target);
    // The checks run in a fixed order: arguments, then 3D-device caps, then pixel format, then
    // lost state. Each failure has its own code.
    if (surface == nullptr || flags != 0 || &surface->Owner() != &owner) {
        return DDERR_INVALIDPARAMS;
    }
    if (!(surface->Caps() & DDSCAPS_3DDEVICE)) {
        return DDERR_INVALIDCAPS;
    }
    if (!RendersInto(*surface)) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    if (surface->Lost()) {
        return DDERR_SURFACELOST;
    }
    // The new target is held before the old one is released, for the same reason as in
    // DoSetTexture. The depth buffer follows the new target's attachment, possibly null. The
    // viewport resets to the whole new target.
    surface->Hold();
    state.renderTarget->Unhold();
    state.renderTarget = surface;
    state.depth = surface->AttachedDepth();
    state.viewport = FullViewport(*surface);
    state.changes |= kChangedTarget | kChangedViewport | kChangedRenderStates;
    return D3D_OK;
}

HRESULT Device7::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, void* vertices,
                                      DWORD vertexCount, WORD* indices, DWORD indexCount,
                                      DWORD flags) {
    // wideIndices false marks the WORD index array; the DWORD overload below passes true.
    DrawCall call{type,        vertexFormat, static_cast<const std::uint8_t*>(vertices),
                  vertexCount, indices,      false,
                  indexCount};
    return Draw("IDirect3DDevice7::DrawIndexedPrimitive", call, flags);
}

HRESULT Device7::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, void* vertices,
                                      DWORD vertexCount, DWORD* indices, DWORD indexCount,
                                      DWORD flags) {
    DrawCall call{type,        vertexFormat, static_cast<const std::uint8_t*>(vertices),
                  vertexCount, indices,      true,
                  indexCount};
    return Draw("IDirect3DDevice7::DrawIndexedPrimitive", call, flags);
}

HRESULT Device7::Draw(const char* name, const DrawCall& call, DWORD flags) {
    return Logged(
        label, name,
        [&] {
            return Args{Dec(call.type),
                        Flag("fvf", call.vertexFormat),
                        Field("vertices", call.vertexCount),
                        call.wideIndices ? "indices32" : "indices16",
                        Field("indexcount", call.indexCount),
                        Flag("flags", flags)};
        },
        [&] { return DoDraw(call, flags); });
}

HRESULT Device7::DoDraw(const DrawCall& call, DWORD flags) {
    // A triangle list needs a multiple of 3 indices, and a strip needs at least 3. A list with 7
    // indices is refused; a strip with 4 indices is accepted and forms two triangles. Only the
    // vertex pointer's non-nullness is checked.
    if (flags != 0 || (call.type != D3DPT_TRIANGLELIST && call.type != D3DPT_TRIANGLESTRIP) ||
        call.vertices == nullptr || call.indices == nullptr || call.vertexCount == 0 ||
        call.indexCount < 3 || (call.type == D3DPT_TRIANGLELIST && call.indexCount % 3 != 0)) {
        return DDERR_INVALIDPARAMS;
    }
    if (call.vertexFormat != kPlainFormat && call.vertexFormat != kColoredFormat) {
        return D3DERR_INVALIDVERTEXFORMAT;
    }
    // Every index is checked before the scene check, so an out-of-range index reports
    // DDERR_INVALIDPARAMS even outside a scene.
    bool within = call.wideIndices ? IndicesWithin(static_cast<const DWORD*>(call.indices),
                                                   call.indexCount, call.vertexCount)
                                   : IndicesWithin(static_cast<const WORD*>(call.indices),
                                                   call.indexCount, call.vertexCount);
    if (!within) {
        return DDERR_INVALIDPARAMS;
    }
    if (!inScene) {
        return D3DERR_SCENE_NOT_IN_SCENE;
    }
    if (state.renderTarget->Lost()) {
        return DDERR_SURFACELOST;
    }
    // With no renderer, a fully validated draw returns D3D_OK without drawing anything.
    Renderer* renderer = owner.GetRenderer();
    return renderer != nullptr ? renderer->Draw(state, call) : D3D_OK;
}

}  // namespace Platform::D3D7Impl
