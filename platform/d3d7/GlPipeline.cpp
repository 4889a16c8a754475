/*
 * Turns a Direct3D 7 device state into OpenGL fixed-function state, one draw at a time. Initialize
 * runs once on a current context and ends with Invalidate. Each Apply then sends only what the
 * state's change bits, the Sent records or the cache show to differ, and it sends everything after
 * an Invalidate. SetArrays comes after Apply, because it reads the lighting flag and textured
 * units that Apply chose, and Drawn comes after the draw. Release deletes the samplers.
 */
#include "platform/d3d7/GlPipeline.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Platform::D3D7Impl {

namespace {

// The lights the fixed-function pipeline has.
constexpr DWORD kGlLights = 8;

// Any value not listed, D3DBLEND_ZERO among them, gives GL_ZERO.
GLenum BlendOf(DWORD blend) {
    switch (blend) {
        case D3DBLEND_ONE:
            return GL_ONE;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA:
            return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT:
            return GL_SRC_ALPHA_SATURATE;
        default:
            return GL_ZERO;
    }
}

GLenum CompareOf(DWORD compare) {
    static const GLenum functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    // D3DCMP_NEVER through D3DCMP_ALWAYS run from 1 to 8, hence compare - 1: D3DCMP_LESSEQUAL (4)
    // gives functions[3], GL_LEQUAL. Anything outside that range, 0 included, gives GL_ALWAYS.
    return compare >= D3DCMP_NEVER && compare <= D3DCMP_ALWAYS ? functions[compare - 1] : GL_ALWAYS;
}

GLenum StencilOpOf(DWORD operation) {
    // Direct3D's increment and decrement wrap; the saturating ones are INCRSAT and DECRSAT.
    static const GLenum operations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                        GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    // Indexed from 1 to 8 as in CompareOf: D3DSTENCILOP_INCRSAT (4) gives GL_INCR, which OpenGL
    // saturates, and D3DSTENCILOP_INCR (7) gives GL_INCR_WRAP. Any other value keeps.
    return operation >= D3DSTENCILOP_KEEP && operation <= D3DSTENCILOP_DECR
               ? operations[operation - 1]
               : GL_KEEP;
}

std::array<float, 4> ColorOfWord(D3DCOLOR color) {
    // The word holds A, R, G, B from the top byte down: 0xFF804020 gives about (0.502, 0.251,
    // 0.125, 1.0).
    return {static_cast<float>((color >> 16) & 0xFF) / 255.0f,
            static_cast<float>((color >> 8) & 0xFF) / 255.0f,
            static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>(color >> 24) / 255.0f};
}

GlCap LightCap(int index) {
    // Counts on GlCap's light values following Light0 in order, so index 3 gives the fourth light.
    return static_cast<GlCap>(static_cast<int>(GlCap::Light0) + index);
}

void SendLight(GLenum light, const D3DLIGHT7& l) {
    glLightfv(light, GL_AMBIENT, &l.dcvAmbient.r);
    glLightfv(light, GL_DIFFUSE, &l.dcvDiffuse.r);
    glLightfv(light, GL_SPECULAR, &l.dcvSpecular.r);
    float attenuation[3] = {l.dvAttenuation0, l.dvAttenuation1, l.dvAttenuation2};
    // All-zero attenuation becomes a constant factor of 1, because OpenGL divides the light by the
    // sum of the three terms.
    if (attenuation[0] == 0.0f && attenuation[1] == 0.0f && attenuation[2] == 0.0f) {
        attenuation[0] = 1.0f;
    }
    glLightf(light, GL_CONSTANT_ATTENUATION, attenuation[0]);
    glLightf(light, GL_LINEAR_ATTENUATION, attenuation[1]);
    glLightf(light, GL_QUADRATIC_ATTENUATION, attenuation[2]);
    // A cutoff of 180 makes the light not a spot. It is set on every send because the same OpenGL
    // light may have been a spot before.
    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    if (l.dltType == D3DLIGHT_DIRECTIONAL) {
        // Direct3D gives the direction the light travels; OpenGL the way to the light.
        float towards[4] = {-l.dvDirection.x, -l.dvDirection.y, -l.dvDirection.z, 0.0f};
        glLightfv(light, GL_POSITION, towards);
        return;
    }
    float position[4] = {l.dvPosition.x, l.dvPosition.y, l.dvPosition.z, 1.0f};
    glLightfv(light, GL_POSITION, position);
    if (l.dltType == D3DLIGHT_SPOT) {
        float direction[3] = {l.dvDirection.x, l.dvDirection.y, l.dvDirection.z};
        glLightfv(light, GL_SPOT_DIRECTION, direction);
        // dvPhi is the full cone angle in radians, while OpenGL's cutoff is half the cone in
        // degrees, from 0 to 90: a phi of 1.0 gives about 28.6.
        glLightf(light, GL_SPOT_CUTOFF, std::clamp(l.dvPhi * 0.5f * 57.29578f, 0.0f, 90.0f));
        // OpenGL accepts spot exponents only from 0 to 128.
        glLightf(light, GL_SPOT_EXPONENT, std::clamp(l.dvFalloff, 0.0f, 128.0f));
    }
}

}  // namespace

void GlPipeline::Initialize(const GlLimits& limits) {
    // At least one unit even when the context reports none, and never more units than the stages
    // the state holds.
    units = std::clamp(limits.textureUnits, 1, static_cast<int>(kMaxStages));
    maxAnisotropy = limits.maxAnisotropy;
    // Direct3D's clip space keeps z in [0, w]; its matrices then load unchanged.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    // Filters and addressing belong to the stage, so they live in a sampler
    // bound to the stage's unit for good.
    glGenSamplers(units, samplers.data());
    for (int unit = 0; unit < units; ++unit) {
        glBindSampler(static_cast<GLuint>(unit), samplers[unit]);
    }
    glShadeModel(GL_SMOOTH);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glCullFace(GL_BACK);
    // So that the first Apply sends everything.
    Invalidate();
}

void GlPipeline::Release() {
    glDeleteSamplers(units, samplers.data());
    // The zeroed names are what a later Release would delete, and OpenGL ignores name 0.
    samplers.fill(0);
}

void GlPipeline::Invalidate() {
    valid = false;
    // Every record below is forgotten as well, so each of them is sent again on the next Apply.
    cache.Forget();
    colorMaterial = -1;
    modelViewWorld.Forget();
    modelViewView.Forget();
    material.Forget();
    lights.Forget();
    for (auto& settings : samplerSettings) {
        settings.Forget();
    }
    arraysKnown = false;
}

void GlPipeline::Apply(const DeviceState& state, const StageTextures& textures, bool colored,
                       DWORD targetHeight, bool worldSpace, unsigned magnified, bool unblended) {
    // After an Invalidate every change bit is set, whatever the state says.
    DWORD changes = valid ? state.changes : kChangedEverything;
    magnifiedStages = magnified;
    // The viewport also depends on the target height, because rows are flipped against it.
    if ((changes & (kChangedViewport | kChangedTarget)) || targetHeight != appliedHeight) {
        ApplyViewport(state, targetHeight);
    }
    if (worldSpace != appliedWorldSpace) {
        // The model-view matrix changes with where the positions come from.
        changes |= kChangedWorld;
        appliedWorldSpace = worldSpace;
    }
    if (changes & (kChangedWorld | kChangedView | kChangedProjection | kChangedLights)) {
        ApplyTransforms(state, changes, worldSpace);
    }
    if (changes & kChangedRenderStates) {
        ApplyRenderStates(state);
    }
    // Whether the draw blends changes from draw to draw with the same state.
    cache.Enable(GlCap::Blend,
                 state.Render(D3DRENDERSTATE_ALPHABLENDENABLE) != FALSE && !unblended);
    // Bit 1 means the vertex colour is the diffuse and bit 2 means it is the ambient; 3 is both.
    int mode = ColorMaterialMode(state, colored);
    if (mode != colorMaterial) {
        colorMaterial = mode;
        if (mode != 0) {
            cache.ColorMaterial(mode == 3   ? GL_AMBIENT_AND_DIFFUSE
                                : mode == 1 ? GL_DIFFUSE
                                            : GL_AMBIENT);
        }
        cache.Enable(GlCap::ColorMaterial, mode != 0);
        // Colour material wrote over the material's colours.
        material.Forget();
    }
    // Sent again when the material changed or colour material made it unknown, and only if Take
    // finds that the value differs from the one sent.
    if (((changes & kChangedMaterial) || !material.Known()) && material.Take(state.material)) {
        ApplyMaterial(state);
    }
    if (changes & kChangedStages) {
        ApplyStages(state, textures);
    } else if ((changes & kChangedTextures) || textures != appliedTextures) {
        // Only the textures changed: a unit that keeps texturing needs a new binding alone.
        bool cascade = true;
        for (int unit = 0; unit < units; ++unit) {
            DWORD stage = static_cast<DWORD>(unit);
            if (stage >= state.stageCount || state.Stage(stage, D3DTSS_COLOROP) == D3DTOP_DISABLE) {
                cascade = false;
            }
            GLuint texture = cascade ? textures[stage] : 0;
            if (texture == appliedTextures[stage]) {
                continue;
            }
            // A unit textured both before and after needs only the new binding. Turning a unit on
            // or off also needs its combiners and sampler, which ApplyStage sets.
            if (texture != 0 && appliedTextures[stage] != 0) {
                cache.BindTexture(unit, texture);
                appliedTextures[stage] = texture;
            } else {
                ApplyStage(state, stage, texture);
            }
        }
    }
    // magnified holds one bit per stage, bit 0 for stage 0; only units holding a texture have a
    // sampler in use to update.
    if (magnified != appliedMagnified) {
        // The same stages with other geometry: only the filters may differ.
        for (int unit = 0; unit < units; ++unit) {
            if (activeUnits[unit]) {
                ApplySampler(state, static_cast<DWORD>(unit));
            }
        }
        appliedMagnified = magnified;
    }
    appliedHeight = targetHeight;
    valid = true;
}

void GlPipeline::ApplyViewport(const DeviceState& state, DWORD targetHeight) {
    const D3DVIEWPORT7& v = state.viewport;
    // Direct3D counts viewport rows from the top, OpenGL from the bottom.
    cache.Viewport(static_cast<GLint>(v.dwX), static_cast<GLint>(targetHeight - v.dwY - v.dwHeight),
                   static_cast<GLsizei>(v.dwWidth), static_cast<GLsizei>(v.dwHeight));
    cache.DepthRange(v.dvMinZ, v.dvMaxZ);
}

void GlPipeline::ApplyTransforms(const DeviceState& state, DWORD changes, bool worldSpace) {
    if (changes & kChangedProjection) {
        // A Direct3D matrix for row vectors is, element for element, OpenGL's
        // column-major matrix for column vectors.
        cache.LoadProjection(&state.projection.m[0][0]);
    }
    // Lights come before the model-view step because ApplyLights loads the view alone and forgets
    // the world record, which makes the step below reload both view and world.
    if (changes & (kChangedView | kChangedLights)) {
        ApplyLights(state);
    }
    // OpenGL has one model-view matrix: world then view.
    static const D3DMATRIX kIdentity = IdentityMatrix();
    const D3DMATRIX& world = worldSpace ? kIdentity : state.world;
    // Both Take calls run on their own lines, so each record is updated even when the first one
    // already reports a change.
    bool viewMoved = modelViewView.Take(state.view);
    bool worldMoved = modelViewWorld.Take(world);
    if (viewMoved || worldMoved) {
        cache.MatrixMode(GL_MODELVIEW);
        // View times world for column vectors is the same as Direct3D's world times view for row
        // vectors.
        glLoadMatrixf(&state.view.m[0][0]);
        glMultMatrixf(&world.m[0][0]);
    }
}

void GlPipeline::ApplyLights(const DeviceState& state) {
    SentLights wanted{};
    for (const auto& [index, entry] : state.lights) {
        // Takes the first eight enabled lights in the order state.lights yields them; the rest
        // stay off.
        if (entry.enabled && wanted.count < kGlLights) {
            wanted.lights[wanted.count++] = entry.light;
        }
    }
    // Without lights the view does not matter to them.
    wanted.view = wanted.count > 0 ? state.view : D3DMATRIX{};
    if (!lights.Take(wanted)) {
        return;
    }
    if (wanted.count > 0) {
        // OpenGL takes light positions in eye space at the time they are given;
        // Direct3D's are in world space, so they are given under the view alone.
        cache.MatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&state.view.m[0][0]);
        // The model-view now holds the view alone, so ApplyTransforms must multiply the world in
        // again.
        modelViewWorld.Forget();
    }
    for (DWORD light = 0; light < kGlLights; ++light) {
        bool on = light < wanted.count;
        // All eight OpenGL lights are set on each change, so every light beyond the wanted count
        // is turned off.
        cache.Enable(LightCap(static_cast<int>(light)), on);
        if (on) {
            SendLight(GL_LIGHT0 + light, wanted.lights[light]);
        }
    }
}

void GlPipeline::ApplyMaterial(const DeviceState& state) {
    const D3DMATERIAL7& m = state.material;
    // Specular highlights are off, as on a Direct3D device by default.
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m.ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m.diffuse.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m.emissive.r);
    // OpenGL's shininess is limited to the range 0 to 128.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
}

void GlPipeline::ApplyRenderStates(const DeviceState& state) {
    // Without a depth surface the test stays off, whatever ZENABLE says.
    cache.Enable(GlCap::DepthTest,
                 state.Render(D3DRENDERSTATE_ZENABLE) != D3DZB_FALSE && state.depth != nullptr);
    cache.DepthMask(state.Render(D3DRENDERSTATE_ZWRITEENABLE) != FALSE);
    cache.DepthFunc(CompareOf(state.Render(D3DRENDERSTATE_ZFUNC)));
    cache.BlendFunc(BlendOf(state.Render(D3DRENDERSTATE_SRCBLEND)),
                    BlendOf(state.Render(D3DRENDERSTATE_DESTBLEND)));
    DWORD cull = state.Render(D3DRENDERSTATE_CULLMODE);
    cache.Enable(GlCap::CullFace, cull != D3DCULL_NONE);
    // Clockwise culling removes what looks clockwise on screen: with the image
    // shown unflipped, that is OpenGL's back face when counter-clockwise is front.
    if (cull != D3DCULL_NONE) {
        // D3DCULL_CW removes clockwise triangles, so counter-clockwise is made the front;
        // D3DCULL_CCW does the reverse.
        cache.FrontFace(cull == D3DCULL_CW ? GL_CCW : GL_CW);
    }
    // Kept for SetArrays, which sets the normal array only while lighting is on.
    lighting = state.Render(D3DRENDERSTATE_LIGHTING) != FALSE;
    cache.Enable(GlCap::Lighting, lighting);
    cache.Enable(GlCap::Normalize, state.Render(D3DRENDERSTATE_NORMALIZENORMALS) != FALSE);
    // OpenGL's global ambient starts at 0.2; Direct3D's is the state's colour.
    cache.LightModelAmbient(ColorOfWord(state.Render(D3DRENDERSTATE_AMBIENT)));
    bool stencil = state.Render(D3DRENDERSTATE_STENCILENABLE) != FALSE;
    cache.Enable(GlCap::StencilTest, stencil);
    // While the test is off, the stencil function and operations are left as they were.
    if (stencil) {
        cache.StencilFunc(CompareOf(state.Render(D3DRENDERSTATE_STENCILFUNC)),
                          static_cast<GLint>(state.Render(D3DRENDERSTATE_STENCILREF)),
                          state.Render(D3DRENDERSTATE_STENCILMASK));
        cache.StencilOp(StencilOpOf(state.Render(D3DRENDERSTATE_STENCILFAIL)),
                        StencilOpOf(state.Render(D3DRENDERSTATE_STENCILZFAIL)),
                        StencilOpOf(state.Render(D3DRENDERSTATE_STENCILPASS)));
        cache.StencilMask(0xFF);
    }
}

int GlPipeline::ColorMaterialMode(const DeviceState& state, bool colored) const {
    // There is no colour material without vertex colours, lighting and COLORVERTEX. Otherwise each
    // source set to COLOR1 takes that colour from the vertex: DIFFUSEMATERIALSOURCE COLOR1 with
    // AMBIENTMATERIALSOURCE MATERIAL gives 1, which Apply turns into GL_DIFFUSE.
    if (!colored || !state.Render(D3DRENDERSTATE_LIGHTING) ||
        !state.Render(D3DRENDERSTATE_COLORVERTEX)) {
        return 0;
    }
    int diffuse = state.Render(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE) == D3DMCS_COLOR1 ? 1 : 0;
    int ambient = state.Render(D3DRENDERSTATE_AMBIENTMATERIALSOURCE) == D3DMCS_COLOR1 ? 2 : 0;
    return diffuse | ambient;
}

void GlPipeline::ApplyStages(const DeviceState& state, const StageTextures& textures) {
    StageTextures used{};
    bool cascade = true;
    for (int unit = 0; unit < units; ++unit) {
        DWORD stage = static_cast<DWORD>(unit);
        // Once a stage is disabled or past stageCount, every later unit is off too: with stage 1
        // disabled, units 1 onward get no texture even if stage 2 is set up.
        if (stage >= state.stageCount || state.Stage(stage, D3DTSS_COLOROP) == D3DTOP_DISABLE) {
            cascade = false;
        }
        // A stage without a texture passes the colour on unchanged.
        used[stage] = cascade ? textures[stage] : 0;
    }
    // The last unit last: unit 0, which most draws use alone, stays the active one.
    for (int unit = units - 1; unit >= 0; --unit) {
        ApplyStage(state, static_cast<DWORD>(unit), used[static_cast<DWORD>(unit)]);
    }
}

void GlPipeline::ApplyStage(const DeviceState& state, DWORD stage, GLuint texture) {
    int unit = static_cast<int>(stage);
    // Records the texture and whether the unit is in use; Apply's texture-only path, the
    // magnified-filter update and SetArrays read these.
    appliedTextures[stage] = texture;
    activeUnits[stage] = texture != 0;
    if (texture == 0) {
        cache.Texture2D(unit, false);
        return;
    }
    cache.Texture2D(unit, true);
    cache.BindTexture(unit, texture);
    // D3DTA_TEXTURE reads the unit's texture, and D3DTA_CURRENT reads the previous unit's result.
    // At stage 0, D3DTA_CURRENT reads the primary colour, and so does every other argument at any
    // stage.
    auto source = [stage](DWORD argument) -> GLint {
        if (argument == D3DTA_TEXTURE) {
            return GL_TEXTURE;
        }
        return argument == D3DTA_CURRENT && stage > 0 ? GL_PREVIOUS : GL_PRIMARY_COLOR;
    };
    DWORD colorOp = state.Stage(stage, D3DTSS_COLOROP);
    DWORD colorArg1 = state.Stage(stage, D3DTSS_COLORARG1);
    DWORD colorArg2 = state.Stage(stage, D3DTSS_COLORARG2);
    DWORD alphaOp = state.Stage(stage, D3DTSS_ALPHAOP);
    DWORD alphaArg1 = state.Stage(stage, D3DTSS_ALPHAARG1);
    DWORD alphaArg2 = state.Stage(stage, D3DTSS_ALPHAARG2);
    // A disabled alpha operation keeps the alpha of the stages before.
    GLint alphaSource = alphaOp == D3DTOP_DISABLE ? (stage > 0 ? GL_PREVIOUS : GL_PRIMARY_COLOR)
                        : alphaOp == D3DTOP_SELECTARG2 ? source(alphaArg2)
                                                       : source(alphaArg1);
    // Every operation except MODULATE becomes a REPLACE of SRC0; SELECTARG2 points SRC0 at
    // argument 2, and any other operation points it at argument 1. Each slot is given to the cache
    // together with its index.
    const std::pair<GLenum, GLint> environment[kTexEnvSlots] = {
        {GL_TEXTURE_ENV_MODE, GL_COMBINE},
        {GL_COMBINE_RGB, colorOp == D3DTOP_MODULATE ? GL_MODULATE : GL_REPLACE},
        {GL_SRC0_RGB, source(colorOp == D3DTOP_SELECTARG2 ? colorArg2 : colorArg1)},
        {GL_SRC1_RGB, source(colorArg2)},
        {GL_OPERAND0_RGB, GL_SRC_COLOR},
        {GL_OPERAND1_RGB, GL_SRC_COLOR},
        {GL_COMBINE_ALPHA, alphaOp == D3DTOP_MODULATE ? GL_MODULATE : GL_REPLACE},
        {GL_SRC0_ALPHA, alphaSource},
        {GL_SRC1_ALPHA, source(alphaArg2)},
        {GL_OPERAND0_ALPHA, GL_SRC_ALPHA},
        {GL_OPERAND1_ALPHA, GL_SRC_ALPHA},
    };
    for (int slot = 0; slot < kTexEnvSlots; ++slot) {
        cache.TexEnv(unit, slot, environment[slot].first, environment[slot].second);
    }
    ApplySampler(state, stage);

    // The identity matrix, in OpenGL's column-major order.
    std::array<float, 16> matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (state.Stage(stage, D3DTSS_TEXTURETRANSFORMFLAGS) == D3DTTFF_COUNT2) {
        // Direct3D extends (u, v) with 1 in the third place, so its offset sits in
        // row 2; OpenGL extends with (0, 1), so the offset goes to column 3.
        const D3DMATRIX& d = state.textureTransforms[stage];
        matrix[0] = d.m[0][0];
        matrix[1] = d.m[0][1];
        matrix[4] = d.m[1][0];
        matrix[5] = d.m[1][1];
        // With _31 = 0.5 and _32 = 0.25, matrix[12] and matrix[13] become 0.5 and 0.25, the
        // translation column of the column-major matrix.
        matrix[12] = d.m[2][0];
        matrix[13] = d.m[2][1];
    }
    cache.TextureMatrix(unit, matrix);
}

void GlPipeline::ApplySampler(const DeviceState& state, DWORD stage) {
    DWORD mag = state.Stage(stage, D3DTSS_MAGFILTER);
    DWORD min = state.Stage(stage, D3DTSS_MINFILTER);
    DWORD mip = state.Stage(stage, D3DTSS_MIPFILTER);
    // Every minification filter except point counts as linear, anisotropic included.
    bool linear = min != D3DTFN_POINT;
    auto wrap = [](DWORD address) {
        return address == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    };
    SamplerSettings wanted{};
    // A texture the draw only magnifies is sampled from its first level
    // whatever the mip filter: without the mip filter the same is drawn.
    const bool magnified = (magnifiedStages >> stage) & 1u;
    // A stage that is not magnified takes its mipmap filter from MIPFILTER: a point minification
    // filter with a linear mip filter gives GL_NEAREST_MIPMAP_LINEAR.
    wanted.minFilter = mip == D3DTFP_NONE || magnified ? (linear ? GL_LINEAR : GL_NEAREST)
                       : mip == D3DTFP_POINT
                           ? (linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                           : (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR);
    wanted.magFilter = mag == D3DTFG_POINT ? GL_NEAREST : GL_LINEAR;
    wanted.wrapS = wrap(state.Stage(stage, D3DTSS_ADDRESSU));
    wanted.wrapT = wrap(state.Stage(stage, D3DTSS_ADDRESSV));
    bool anisotropic = mag == D3DTFG_ANISOTROPIC || min == D3DTFN_ANISOTROPIC;
    // Clamped to what the context allows; 1 means no anisotropy, and contexts without anisotropy
    // always get 1.
    wanted.anisotropy =
        maxAnisotropy > 1.0f && anisotropic
            ? std::min(static_cast<float>(state.Stage(stage, D3DTSS_MAXANISOTROPY)), maxAnisotropy)
            : 1.0f;
    Sent<SamplerSettings>& sent = samplerSettings[stage];
    bool known = sent.Known();
    // Copied before Take overwrites the record, so each parameter below is compared with the value
    // last sent.
    SamplerSettings before = sent.Value();
    if (!sent.Take(wanted)) {
        return;
    }
    GLuint sampler = samplers[stage];
    // Only the parameters that differ are sent, and all of them are sent when nothing was known
    // before.
    if (!known || before.minFilter != wanted.minFilter) {
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, wanted.minFilter);
    }
    if (!known || before.magFilter != wanted.magFilter) {
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, wanted.magFilter);
    }
    if (!known || before.wrapS != wanted.wrapS) {
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wanted.wrapS);
    }
    if (!known || before.wrapT != wanted.wrapT) {
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wanted.wrapT);
    }
    if (maxAnisotropy > 1.0f && (!known || before.anisotropy != wanted.anisotropy)) {
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, wanted.anisotropy);
    }
}

void GlPipeline::SetArrays(const DrawCall& call) {
    bool colored = (call.vertexFormat & D3DFVF_DIFFUSE) != 0;
    int texturedUnits = 0;
    for (int unit = 0; unit < units; ++unit) {
        if (activeUnits[unit]) {
            // One bit for each unit that holds a texture, bit 0 for unit 0.
            texturedUnits |= 1 << unit;
        }
    }
    if (!colored) {
        // Without vertex colours Direct3D's diffuse colour is white.
        cache.White();
    }
    // Keyed on the vertex pointer, so different data written at the same address reuses the
    // arrays, which point at that memory anyway.
    if (arraysKnown && call.vertices == arrayVertices && call.vertexFormat == arrayFormat &&
        lighting == arrayNormals && texturedUnits == arrayUnits) {
        return;
    }
    arraysKnown = true;
    arrayVertices = call.vertices;
    arrayFormat = call.vertexFormat;
    arrayNormals = lighting;
    arrayUnits = texturedUnits;
    const auto stride = static_cast<GLsizei>(VertexStride(call.vertexFormat));
    const std::uint8_t* v = call.vertices;
    cache.ClientArray(GlArray::Vertex, true);
    glVertexPointer(3, GL_FLOAT, stride, v);
    // Only lighting reads normals.
    cache.ClientArray(GlArray::Normal, lighting);
    if (lighting) {
        // The normal is read 12 bytes in, after the position's three floats, and the colour 24
        // bytes in.
        glNormalPointer(GL_FLOAT, stride, v + 12);
    }
    cache.ClientArray(GlArray::Color, colored);
    if (colored) {
        // Colour words are B, G, R, A bytes in memory.
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, v + 24);
    }
    // Every textured unit reads the same two floats of each vertex.
    const std::uint8_t* uv = v + TexCoordOffset(call.vertexFormat);
    // Runs downwards, so a textured unit 0 is the client-active unit left behind.
    for (int unit = units - 1; unit >= 0; --unit) {
        bool on = (texturedUnits >> unit) & 1;
        cache.TexCoordArray(unit, on);
        if (on) {
            cache.ClientActiveTexture(unit);
            glTexCoordPointer(2, GL_FLOAT, stride, uv);
        }
    }
}

void GlPipeline::Drawn(const DrawCall& call) {
    if (call.vertexFormat & D3DFVF_DIFFUSE) {
        // Drawing from a colour array leaves the current colour undefined.
        cache.ForgetColor();
    }
}

}  // namespace Platform::D3D7Impl
