/*
 * Builds the starting DeviceState for a new device and supplies the matrix helpers and value
 * checks the device relies on. DefaultDeviceState fills each field: a viewport covering the whole
 * target, identity world, view, projection and texture transforms, fixed render-state defaults
 * (depth test on only when a depth surface is given), and per-stage defaults. Matrices are used
 * with row vectors, so Multiplied(a, b) applies a first. CheckRenderState and CheckStageState each
 * test a value against the range of one listed state, and return DDERR_INVALIDPARAMS for any state
 * they do not list.
 */
#include "platform/d3d7/DeviceState.h"

#include "platform/d3d7/Surface7.h"

namespace Platform::D3D7Impl {

namespace {

// Both ends are inclusive: for example, InRange(3, 1, 3) is true and InRange(4, 1, 3) is false.
bool InRange(DWORD value, DWORD low, DWORD high) {
    return value >= low && value <= high;
}

void SetStageDefaults(std::array<DWORD, kStageStateCount>& stage, DWORD index) {
    // Only stage 0 starts enabled, with colour as texture times current and alpha taken from the
    // texture; every later stage starts with both operations disabled.
    bool first = index == 0;
    stage[D3DTSS_COLOROP] = first ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    stage[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    stage[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    stage[D3DTSS_ALPHAOP] = first ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    stage[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    stage[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Each stage reads the texture coordinate set matching its own index, so stage 2 reads set 2.
    stage[D3DTSS_TEXCOORDINDEX] = index;
    stage[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
    stage[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
    stage[D3DTSS_MAGFILTER] = D3DTFG_POINT;
    stage[D3DTSS_MINFILTER] = D3DTFN_POINT;
    stage[D3DTSS_MIPFILTER] = D3DTFP_NONE;
    stage[D3DTSS_MAXANISOTROPY] = 1;
    stage[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
}

void SetRenderDefaults(std::array<DWORD, kRenderStateCount>& states, bool hasDepth) {
    // The depth test starts on only when the device was created with a depth surface; z-writes
    // start on in either case.
    states[D3DRENDERSTATE_ZENABLE] = hasDepth ? D3DZB_TRUE : D3DZB_FALSE;
    states[D3DRENDERSTATE_ZWRITEENABLE] = TRUE;
    // With ONE and ZERO the blend result equals the source colour; blending itself also starts off
    // (see below).
    states[D3DRENDERSTATE_SRCBLEND] = D3DBLEND_ONE;
    states[D3DRENDERSTATE_DESTBLEND] = D3DBLEND_ZERO;
    states[D3DRENDERSTATE_CULLMODE] = D3DCULL_CCW;
    states[D3DRENDERSTATE_ZFUNC] = D3DCMP_LESSEQUAL;
    states[D3DRENDERSTATE_ALPHABLENDENABLE] = FALSE;
    states[D3DRENDERSTATE_STENCILENABLE] = FALSE;
    states[D3DRENDERSTATE_STENCILFAIL] = D3DSTENCILOP_KEEP;
    states[D3DRENDERSTATE_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    states[D3DRENDERSTATE_STENCILPASS] = D3DSTENCILOP_KEEP;
    states[D3DRENDERSTATE_STENCILFUNC] = D3DCMP_ALWAYS;
    states[D3DRENDERSTATE_STENCILREF] = 0;
    // All stencil bits take part in the comparison.
    states[D3DRENDERSTATE_STENCILMASK] = 0xFFFFFFFF;
    states[D3DRENDERSTATE_LIGHTING] = TRUE;
    states[D3DRENDERSTATE_AMBIENT] = 0;
    states[D3DRENDERSTATE_COLORVERTEX] = TRUE;
    states[D3DRENDERSTATE_NORMALIZENORMALS] = FALSE;
    states[D3DRENDERSTATE_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    states[D3DRENDERSTATE_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
}

}  // namespace

D3DMATRIX IdentityMatrix() {
    D3DMATRIX matrix{};
    // The matrix is zero-initialised, so setting the four diagonal entries gives the identity.
    for (int i = 0; i < 4; ++i) {
        matrix.m[i][i] = 1.0f;
    }
    return matrix;
}

D3DMATRIX Multiplied(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Entry (r, c) is row r of a dotted with column c of b; if a is the identity, out
            // equals b.
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] +
                          a.m[r][3] * b.m[3][c];
        }
    }
    return out;
}

D3DMATRIX ClipMatrix(const DeviceState& state) {
    // A position row vector p becomes p × world × view × projection, in that order.
    return Multiplied(Multiplied(state.world, state.view), state.projection);
}

D3DVIEWPORT7 FullViewport(const Surface7& target) {
    // Origin at (0, 0), the full width and height, and a depth range of 0 to 1.
    return D3DVIEWPORT7{0, 0, target.Width(), target.Height(), 0.0f, 1.0f};
}

// target must not be null, since it is dereferenced for the viewport. stageCount is only stored;
// defaults are written for all kMaxStages stages whatever its value.
DeviceState DefaultDeviceState(Surface7* target, Surface7* depth, DWORD stageCount) {
    DeviceState state;
    state.renderTarget = target;
    state.depth = depth;
    state.stageCount = stageCount;
    state.viewport = FullViewport(*target);
    state.world = state.view = state.projection = IdentityMatrix();
    state.textureTransforms.fill(IdentityMatrix());
    SetRenderDefaults(state.renderStates, depth != nullptr);
    for (DWORD stage = 0; stage < kMaxStages; ++stage) {
        SetStageDefaults(state.stageStates[stage], stage);
    }
    return state;
}

D3DLIGHT7 DefaultLight() {
    // A white directional light pointing along +z; every other field stays zero.
    D3DLIGHT7 light{};
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.dvDirection = {0.0f, 0.0f, 1.0f};
    return light;
}

HRESULT CheckRenderState(DWORD state, DWORD value) {
    bool valid = false;
    switch (state) {
        case D3DRENDERSTATE_ZENABLE:
            // Accepts D3DZB_FALSE and D3DZB_TRUE only, so D3DZB_USEW is rejected.
            valid = value <= D3DZB_TRUE;
            break;
        case D3DRENDERSTATE_ZWRITEENABLE:
        case D3DRENDERSTATE_ALPHABLENDENABLE:
        case D3DRENDERSTATE_STENCILENABLE:
        case D3DRENDERSTATE_LIGHTING:
        case D3DRENDERSTATE_COLORVERTEX:
        case D3DRENDERSTATE_NORMALIZENORMALS:
        case D3DRENDERSTATE_STENCILREF:
        case D3DRENDERSTATE_STENCILMASK:
        case D3DRENDERSTATE_AMBIENT:
            // Any DWORD is accepted here; these states are flags, masks, a reference value or a
            // colour.
            valid = true;
            break;
        case D3DRENDERSTATE_SRCBLEND:
        case D3DRENDERSTATE_DESTBLEND:
            // Values from D3DBLEND_ZERO to D3DBLEND_SRCALPHASAT pass; zero and
            // D3DBLEND_BOTHSRCALPHA and above fail.
            valid = InRange(value, D3DBLEND_ZERO, D3DBLEND_SRCALPHASAT);
            break;
        case D3DRENDERSTATE_CULLMODE:
            valid = InRange(value, D3DCULL_NONE, D3DCULL_CCW);
            break;
        case D3DRENDERSTATE_ZFUNC:
        case D3DRENDERSTATE_STENCILFUNC:
            valid = InRange(value, D3DCMP_NEVER, D3DCMP_ALWAYS);
            break;
        case D3DRENDERSTATE_STENCILFAIL:
        case D3DRENDERSTATE_STENCILZFAIL:
        case D3DRENDERSTATE_STENCILPASS:
            // Covers the range from D3DSTENCILOP_KEEP to D3DSTENCILOP_DECR.
            valid = InRange(value, D3DSTENCILOP_KEEP, D3DSTENCILOP_DECR);
            break;
        case D3DRENDERSTATE_DIFFUSEMATERIALSOURCE:
        case D3DRENDERSTATE_AMBIENTMATERIALSOURCE:
            // Accepts D3DMCS_MATERIAL, D3DMCS_COLOR1 and D3DMCS_COLOR2.
            valid = value <= D3DMCS_COLOR2;
            break;
        // A state not listed above is rejected whatever its value.
        default:
            break;
    }
    return valid ? D3D_OK : DDERR_INVALIDPARAMS;
}

HRESULT CheckStageState(DWORD state, DWORD value) {
    bool valid = false;
    switch (state) {
        case D3DTSS_COLOROP:
        case D3DTSS_ALPHAOP:
            // Only DISABLE, SELECTARG1, SELECTARG2 and MODULATE pass, so MODULATE2X and every
            // later operation is rejected.
            valid = InRange(value, D3DTOP_DISABLE, D3DTOP_MODULATE);
            break;
        case D3DTSS_COLORARG1:
        case D3DTSS_COLORARG2:
        case D3DTSS_ALPHAARG1:
        case D3DTSS_ALPHAARG2:
            // Accepts DIFFUSE, CURRENT and TEXTURE. TFACTOR, SPECULAR and any argument carrying
            // modifier bits such as D3DTA_COMPLEMENT exceed the limit and fail.
            valid = value <= D3DTA_TEXTURE;
            break;
        case D3DTSS_TEXCOORDINDEX:
            // Index values carrying coordinate-generation flags in the high bits are far above
            // kMaxStages and fail.
            valid = value < kMaxStages;
            break;
        case D3DTSS_ADDRESSU:
        case D3DTSS_ADDRESSV:
            // Mirror and border addressing are rejected.
            valid = value == D3DTADDRESS_WRAP || value == D3DTADDRESS_CLAMP;
            break;
        case D3DTSS_MAGFILTER:
            // The cubic magnification filters are rejected.
            valid = value == D3DTFG_POINT || value == D3DTFG_LINEAR || value == D3DTFG_ANISOTROPIC;
            break;
        case D3DTSS_MINFILTER:
            valid = InRange(value, D3DTFN_POINT, D3DTFN_ANISOTROPIC);
            break;
        case D3DTSS_MIPFILTER:
            valid = InRange(value, D3DTFP_NONE, D3DTFP_LINEAR);
            break;
        case D3DTSS_MAXANISOTROPY:
            // Zero is the only rejected value.
            valid = value >= 1;
            break;
        case D3DTSS_TEXTURETRANSFORMFLAGS:
            // Only disabled or two-coordinate texture transforms are accepted.
            valid = value == D3DTTFF_DISABLE || value == D3DTTFF_COUNT2;
            break;
        default:
            break;
    }
    return valid ? D3D_OK : DDERR_INVALIDPARAMS;
}

}  // namespace Platform::D3D7Impl
