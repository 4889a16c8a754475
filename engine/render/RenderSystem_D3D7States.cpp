// What each cached state sends to the Direct3D 7 device, and the device
// states the defaults add.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Config.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/Texture2D_D3D7.h"

namespace QuenzaEngine {

namespace {

// The name under which every failed call in SetDefaultStates is logged.
constexpr const char* kDefaults = "RenderSystem_D3D7::SetDefaultStates";

// Any factor not listed, including values outside the enumeration, becomes D3DBLEND_ZERO.
D3DBLEND BlendOf(BlendFactor factor) {
    switch (factor) {
        case BlendOne:
            return D3DBLEND_ONE;
        case BlendDestColor:
            return D3DBLEND_DESTCOLOR;
        case BlendInvDestColor:
            return D3DBLEND_INVDESTCOLOR;
        case BlendSrcAlpha:
            return D3DBLEND_SRCALPHA;
        case BlendInvSrcAlpha:
            return D3DBLEND_INVSRCALPHA;
        case BlendDestAlpha:
            return D3DBLEND_DESTALPHA;
        case BlendInvDestAlpha:
            return D3DBLEND_INVDESTALPHA;
        case BlendSrcAlphaSaturated:
            return D3DBLEND_SRCALPHASAT;
        case BlendSrcColor:
            return D3DBLEND_SRCCOLOR;
        case BlendInvSrcColor:
            return D3DBLEND_INVSRCCOLOR;
        default:
            return D3DBLEND_ZERO;
    }
}

// A colour channel as a byte: value x 255 truncated (within 0 and 1).
DWORD ChannelByte(float value) {
    return static_cast<DWORD>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

// Copies the floats as they are, with no clamping.
D3DCOLORVALUE ColorValue(const Color& color) {
    return D3DCOLORVALUE{color.r, color.g, color.b, color.a};
}

D3DMATRIX IdentityD3D() {
    // Zero-initialised, so every element off the diagonal is 0.
    D3DMATRIX matrix{};
    matrix._11 = matrix._22 = matrix._33 = matrix._44 = 1.0f;
    return matrix;
}

}  // namespace

// Packs alpha into the high byte, then red, green and blue. Red 1, green 0.5, blue 0 and alpha 1
// give 0xFFFF7F00.
D3DCOLOR RenderSystem_D3D7::ToDeviceColor(const Color& color) {
    return ChannelByte(color.a) << 24 | ChannelByte(color.r) << 16 | ChannelByte(color.g) << 8 |
           ChannelByte(color.b);
}

void RenderSystem_D3D7::SetMaterial(const Color& ambient, const Color& diffuse,
                                    const Color& specular, const Color& emissive, float power) {
    if (device == nullptr) {
        return;
    }
    // The structure is filled by position, and its members run diffuse, ambient, specular,
    // emissive, power. That order differs from the parameters' order, so reordering these
    // initialisers would swap the colours.
    D3DMATERIAL7 material{ColorValue(diffuse), ColorValue(ambient), ColorValue(specular),
                          ColorValue(emissive), power};
    CheckResult("RenderSystem_D3D7::SetMaterial", device->SetMaterial(&material));
}

void RenderSystem_D3D7::UpdateProjectionMatrix() {
    if (device == nullptr) {
        return;
    }
    D3DMATRIX matrix{};
    // The projection matrix goes to the device as CopyMatrix produces it, with no further change.
    CopyMatrix(projectionMatrix.m, &matrix.m[0][0]);
    CheckResult("RenderSystem_D3D7::UpdateProjectionMatrix",
                device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &matrix));
}

void RenderSystem_D3D7::UpdateViewMatrix() {
    if (device == nullptr) {
        return;
    }
    D3DMATRIX matrix{};
    float* elements = &matrix.m[0][0];
    CopyMatrix(viewMatrix.m, elements);
    // Indices 2, 6, 10 and 14 of the flattened 4x4 array are its third column, so negating them
    // flips the sign of z for every point in view space.
    for (int i : {2, 6, 10, 14}) {
        elements[i] = -elements[i];
    }
    CheckResult("RenderSystem_D3D7::UpdateViewMatrix",
                device->SetTransform(D3DTRANSFORMSTATE_VIEW, &matrix));
}

void RenderSystem_D3D7::UpdateWorldMatrix() {
    if (device == nullptr) {
        return;
    }
    D3DMATRIX matrix{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Reads the source column by column: device element m[0][1] comes from
            // worldMatrix.m[4], and m[1][0] from worldMatrix.m[1].
            matrix.m[row][column] = worldMatrix.m[4 * column + row];
        }
    }
    CheckResult("RenderSystem_D3D7::UpdateWorldMatrix",
                device->SetTransform(D3DTRANSFORMSTATE_WORLD, &matrix));
}

void RenderSystem_D3D7::UpdateAmbientColor() {
    if (device == nullptr) {
        return;
    }
    CheckResult("RenderSystem_D3D7::UpdateAmbientColor",
                device->SetRenderState(D3DRENDERSTATE_AMBIENT, ToDeviceColor(ambientColor)));
}

void RenderSystem_D3D7::UpdateAlphaBlend() {
    if (device == nullptr) {
        return;
    }
    CheckResult("RenderSystem_D3D7::UpdateAlphaBlend",
                device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, alphaBlend ? 1 : 0));
}

void RenderSystem_D3D7::UpdateBlend() {
    if (device == nullptr) {
        return;
    }
    CheckResult("RenderSystem_D3D7::UpdateBlend",
                device->SetRenderState(D3DRENDERSTATE_SRCBLEND, BlendOf(srcBlend)));
    CheckResult("RenderSystem_D3D7::UpdateBlend",
                device->SetRenderState(D3DRENDERSTATE_DESTBLEND, BlendOf(dstBlend)));
}

// An empty stage unbinds its texture by passing a null surface. A texture that is set is assumed
// to be a Texture2D_D3D7; nothing here checks that.
void RenderSystem_D3D7::UpdateTexture(int stage) {
    if (device == nullptr) {
        return;
    }
    // Asking the texture for its surface makes the surface when it has none.
    auto* texture = static_cast<Texture2D_D3D7*>(stageTextures[stage]);
    IDirectDrawSurface7* surface = texture != nullptr ? texture->GetSurface() : nullptr;
    CheckResult("RenderSystem_D3D7::UpdateTexture",
                device->SetTexture(static_cast<DWORD>(stage), surface));
}

void RenderSystem_D3D7::UpdateMaxTextureAnisotropy(int stage) {
    if (device == nullptr) {
        return;
    }
    // The stage's cached anisotropy is sent as is; whether it is used depends on the filter chosen
    // in UpdateTextureFilter.
    CheckResult("RenderSystem_D3D7::UpdateMaxTextureAnisotropy",
                device->SetTextureStageState(static_cast<DWORD>(stage), D3DTSS_MAXANISOTROPY,
                                             static_cast<DWORD>(stageAnisotropy[stage])));
}

// Has no device check of its own, so it relies on UpdateTextureFilter checking first. Failures are
// logged under UpdateTextureFilter's name.
void RenderSystem_D3D7::ApplyFilter(int stage, DWORD magnification, DWORD minification, DWORD mip) {
    const auto index = static_cast<DWORD>(stage);
    const char* name = "RenderSystem_D3D7::UpdateTextureFilter";
    CheckResult(name, device->SetTextureStageState(index, D3DTSS_MAGFILTER, magnification));
    CheckResult(name, device->SetTextureStageState(index, D3DTSS_MINFILTER, minification));
    CheckResult(name, device->SetTextureStageState(index, D3DTSS_MIPFILTER, mip));
}

void RenderSystem_D3D7::UpdateTextureFilter(int stage) {
    if (device == nullptr) {
        return;
    }
    // A filter value not listed leaves the stage's filters as they were.
    switch (stageFilters[stage]) {
        case TextureFilterPoint:
            ApplyFilter(stage, D3DTFG_POINT, D3DTFN_POINT, D3DTFP_NONE);
            break;
        case TextureFilterLinear:
            ApplyFilter(stage, D3DTFG_LINEAR, D3DTFN_LINEAR, D3DTFP_NONE);
            break;
        case TextureFilterMipmap:
            // Anisotropic filtering is chosen only when the setting is above 1. Either way, a
            // linear mip filter blends between mip levels.
            if (settings->r_texture_anisotropy > 1) {
                ApplyFilter(stage, D3DTFG_ANISOTROPIC, D3DTFN_ANISOTROPIC, D3DTFP_LINEAR);
            } else {
                ApplyFilter(stage, D3DTFG_LINEAR, D3DTFN_LINEAR, D3DTFP_LINEAR);
            }
            break;
        default:
            break;
    }
}

void RenderSystem_D3D7::UpdateTextureAdressU(int stage) {
    if (device == nullptr) {
        return;
    }
    // Every addressing mode other than clamp becomes wrap.
    const DWORD address =
        stageAddressU[stage] == TextureAddressClamp ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP;
    CheckResult("RenderSystem_D3D7::UpdateTextureAdressU",
                device->SetTextureStageState(static_cast<DWORD>(stage), D3DTSS_ADDRESSU, address));
}

void RenderSystem_D3D7::UpdateTextureAdressV(int stage) {
    if (device == nullptr) {
        return;
    }
    const DWORD address =
        stageAddressV[stage] == TextureAddressClamp ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP;
    CheckResult("RenderSystem_D3D7::UpdateTextureAdressV",
                device->SetTextureStageState(static_cast<DWORD>(stage), D3DTSS_ADDRESSV, address));
}

void RenderSystem_D3D7::UpdateTextureMatrix(int stage) {
    if (device == nullptr) {
        return;
    }
    const TextureMatrix& cached = stageMatrices[stage];
    D3DMATRIX matrix = IdentityD3D();
    matrix.m[0][0] = cached.scaleU;
    matrix.m[1][1] = cached.scaleV;
    // The offsets go in the third row, which acts as the translation for the two-component
    // coordinates that SetDefaultStates selects with D3DTTFF_COUNT2: u' = scaleU * u + offsetU. A
    // scale of 2 with an offset of 0.5 maps u = 0.25 to 1.0.
    matrix.m[2][0] = cached.offsetU;
    matrix.m[2][1] = cached.offsetV;
    const auto state =
        static_cast<D3DTRANSFORMSTATETYPE>(D3DTRANSFORMSTATE_TEXTURE0 + static_cast<DWORD>(stage));
    CheckResult("RenderSystem_D3D7::UpdateTextureMatrix", device->SetTransform(state, &matrix));
}

void RenderSystem_D3D7::UpdateCullMode() {
    if (device == nullptr) {
        return;
    }
    // Any cull mode other than the two listed turns culling off.
    const DWORD cull = cullMode == CullClockwise          ? D3DCULL_CW
                       : cullMode == CullCounterClockwise ? D3DCULL_CCW
                                                          : D3DCULL_NONE;
    CheckResult("RenderSystem_D3D7::UpdateCullMode",
                device->SetRenderState(D3DRENDERSTATE_CULLMODE, cull));
}

void RenderSystem_D3D7::UpdateLighting() {
    if (device == nullptr) {
        return;
    }
    CheckResult("RenderSystem_D3D7::UpdateLighting",
                device->SetRenderState(D3DRENDERSTATE_LIGHTING, lighting ? 1 : 0));
}

void RenderSystem_D3D7::UpdateNormalizeNormals() {
    if (device == nullptr) {
        return;
    }
    CheckResult("RenderSystem_D3D7::UpdateNormalizeNormals",
                device->SetRenderState(D3DRENDERSTATE_NORMALIZENORMALS, normalizeNormals ? 1 : 0));
}

void RenderSystem_D3D7::UpdateZ() {
    if (device == nullptr) {
        return;
    }
    CheckResult("RenderSystem_D3D7::UpdateZ",
                device->SetRenderState(D3DRENDERSTATE_ZENABLE, zEnable ? 1 : 0));
}

void RenderSystem_D3D7::UpdateZWrite() {
    if (device == nullptr) {
        return;
    }
    CheckResult("RenderSystem_D3D7::UpdateZWrite",
                device->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, zWrite ? 1 : 0));
}

void RenderSystem_D3D7::UpdateStencil() {
    if (device == nullptr) {
        return;
    }
    CheckResult("RenderSystem_D3D7::UpdateStencil",
                device->SetRenderState(D3DRENDERSTATE_STENCILENABLE, stencil ? 1 : 0));
}

void RenderSystem_D3D7::SetDefaultStates() {
    // The base defaults run even without a device; only the device calls below are skipped.
    RenderSystem::SetDefaultStates();
    if (device == nullptr) {
        return;
    }
    for (DWORD stage = 0; stage < textureStageCount; ++stage) {
        // Alpha is texture alpha times diffuse alpha on stage 0 only; every later stage has alpha
        // disabled, so stage 0's result passes through.
        const DWORD alphaOp = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> states[] = {
            {D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2},
            {D3DTSS_TEXCOORDINDEX, 0},
            {D3DTSS_COLOROP, D3DTOP_MODULATE},
            {D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
            {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
            {D3DTSS_ALPHAOP, alphaOp}};
        for (const auto& [state, value] : states) {
            CheckResult(kDefaults, device->SetTextureStageState(stage, state, value));
        }
    }
    // The vertex colour feeds the diffuse and ambient material, so a vertex buffer with colours
    // overrides those material colours. The LESS depth test draws a pixel only when it is nearer
    // than the one already stored.
    std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> states = {
        {D3DRENDERSTATE_COLORVERTEX, 1},
        {D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRENDERSTATE_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRENDERSTATE_ZFUNC, D3DCMP_LESS}};
    if (hasStencil) {
        // With the stencil test on, a pixel is drawn only while its stencil
        // value is 0, and drawing it raises the value: each pixel is drawn at
        // most once until the next clear.
        states.insert(states.end(), {{D3DRENDERSTATE_STENCILFUNC, D3DCMP_EQUAL},
                                     {D3DRENDERSTATE_STENCILREF, 0},
                                     {D3DRENDERSTATE_STENCILMASK, 0xFFFFFFFF},
                                     {D3DRENDERSTATE_STENCILFAIL, D3DSTENCILOP_KEEP},
                                     {D3DRENDERSTATE_STENCILZFAIL, D3DSTENCILOP_KEEP},
                                     {D3DRENDERSTATE_STENCILPASS, D3DSTENCILOP_INCR}});
    }
    for (const auto& [state, value] : states) {
        CheckResult(kDefaults, device->SetRenderState(state, value));
    }
}

}  // namespace QuenzaEngine
