#include "platform/d3d7/GlPipeline.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Platform::D3D7Impl {

namespace {

// The lights the fixed-function pipeline has.
constexpr GLenum kEndOfLights = GL_LIGHT0 + 8;

template <class T>
bool Differs(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) != 0;
}

bool LightsDiffer(const DeviceState& a, const DeviceState& b) {
    if (a.lights.size() != b.lights.size()) {
        return true;
    }
    for (auto x = a.lights.begin(), y = b.lights.begin(); x != a.lights.end(); ++x, ++y) {
        if (x->first != y->first || x->second.enabled != y->second.enabled ||
            Differs(x->second.light, y->second.light)) {
            return true;
        }
    }
    return false;
}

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
    return compare >= D3DCMP_NEVER && compare <= D3DCMP_ALWAYS ? functions[compare - 1] : GL_ALWAYS;
}

GLenum StencilOpOf(DWORD operation) {
    // Direct3D's increment and decrement wrap; the saturating ones are INCRSAT and DECRSAT.
    static const GLenum operations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                        GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return operation >= D3DSTENCILOP_KEEP && operation <= D3DSTENCILOP_DECR
               ? operations[operation - 1]
               : GL_KEEP;
}

void ColorOfWord(D3DCOLOR color, float out[4]) {
    out[0] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(color & 0xFF) / 255.0f;
    out[3] = static_cast<float>(color >> 24) / 255.0f;
}

void SetEnabled(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void SendLight(GLenum light, const D3DLIGHT7& l) {
    glLightfv(light, GL_AMBIENT, &l.dcvAmbient.r);
    glLightfv(light, GL_DIFFUSE, &l.dcvDiffuse.r);
    glLightfv(light, GL_SPECULAR, &l.dcvSpecular.r);
    float attenuation[3] = {l.dvAttenuation0, l.dvAttenuation1, l.dvAttenuation2};
    if (attenuation[0] == 0.0f && attenuation[1] == 0.0f && attenuation[2] == 0.0f) {
        attenuation[0] = 1.0f;
    }
    glLightf(light, GL_CONSTANT_ATTENUATION, attenuation[0]);
    glLightf(light, GL_LINEAR_ATTENUATION, attenuation[1]);
    glLightf(light, GL_QUADRATIC_ATTENUATION, attenuation[2]);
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
        glLightf(light, GL_SPOT_CUTOFF, std::clamp(l.dvPhi * 0.5f * 57.29578f, 0.0f, 90.0f));
        glLightf(light, GL_SPOT_EXPONENT, std::clamp(l.dvFalloff, 0.0f, 128.0f));
    }
}

}  // namespace

void GlPipeline::Initialize(const GlLimits& limits) {
    units = std::clamp(limits.textureUnits, 1, static_cast<int>(kMaxStages));
    maxAnisotropy = limits.maxAnisotropy;
    // Direct3D's clip space keeps z in [0, w]; its matrices then load unchanged.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glGenSamplers(units, samplers.data());
    glShadeModel(GL_SMOOTH);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    valid = false;
}

void GlPipeline::Release() {
    glDeleteSamplers(units, samplers.data());
    samplers.fill(0);
}

void GlPipeline::Apply(const DeviceState& state, const StageTextures& textures, bool colored,
                       DWORD targetHeight) {
    bool first = !valid;
    if (first || Differs(state.viewport, applied.viewport) || targetHeight != appliedHeight) {
        ApplyViewport(state, targetHeight);
    }
    ApplyTransforms(state);
    if (first || state.renderStates != applied.renderStates ||
        (state.depth == nullptr) != (applied.depth == nullptr)) {
        ApplyRenderStates(state);
    }
    int colorMaterial = ColorMaterialMode(state, colored);
    bool materialChanged = first || Differs(state.material, applied.material);
    if (first || colorMaterial != appliedColorMaterial) {
        ApplyColorMaterial(colorMaterial);
        materialChanged = true;
    }
    if (materialChanged) {
        ApplyMaterial(state);
    }
    ApplyStages(state, textures);
    applied = state;
    appliedHeight = targetHeight;
    valid = true;
}

void GlPipeline::ApplyViewport(const DeviceState& state, DWORD targetHeight) {
    const D3DVIEWPORT7& v = state.viewport;
    // Direct3D counts viewport rows from the top, OpenGL from the bottom.
    glViewport(static_cast<GLint>(v.dwX), static_cast<GLint>(targetHeight - v.dwY - v.dwHeight),
               static_cast<GLsizei>(v.dwWidth), static_cast<GLsizei>(v.dwHeight));
    glDepthRange(v.dvMinZ, v.dvMaxZ);
}

void GlPipeline::ApplyTransforms(const DeviceState& state) {
    bool first = !valid;
    if (first || Differs(state.projection, applied.projection)) {
        // A Direct3D matrix for row vectors is, element for element, OpenGL's
        // column-major matrix for column vectors.
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(&state.projection.m[0][0]);
    }
    bool viewChanged = first || Differs(state.view, applied.view);
    bool lightsChanged = first || LightsDiffer(state, applied);
    if (viewChanged || lightsChanged) {
        ApplyLights(state);
    }
    if (viewChanged || lightsChanged || Differs(state.world, applied.world)) {
        // OpenGL has one model-view matrix: world then view.
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&state.view.m[0][0]);
        glMultMatrixf(&state.world.m[0][0]);
    }
}

void GlPipeline::ApplyLights(const DeviceState& state) {
    // OpenGL takes light positions in eye space at the time they are given;
    // Direct3D's are in world space, so they are given under the view alone.
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&state.view.m[0][0]);
    GLenum next = GL_LIGHT0;
    for (const auto& [index, entry] : state.lights) {
        if (entry.enabled && next < kEndOfLights) {
            glEnable(next);
            SendLight(next++, entry.light);
        }
    }
    for (; next < kEndOfLights; ++next) {
        glDisable(next);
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
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
}

void GlPipeline::ApplyRenderStates(const DeviceState& state) {
    SetEnabled(GL_DEPTH_TEST,
               state.Render(D3DRENDERSTATE_ZENABLE) != D3DZB_FALSE && state.depth != nullptr);
    glDepthMask(state.Render(D3DRENDERSTATE_ZWRITEENABLE) ? GL_TRUE : GL_FALSE);
    glDepthFunc(CompareOf(state.Render(D3DRENDERSTATE_ZFUNC)));
    SetEnabled(GL_BLEND, state.Render(D3DRENDERSTATE_ALPHABLENDENABLE) != FALSE);
    glBlendFunc(BlendOf(state.Render(D3DRENDERSTATE_SRCBLEND)),
                BlendOf(state.Render(D3DRENDERSTATE_DESTBLEND)));
    DWORD cull = state.Render(D3DRENDERSTATE_CULLMODE);
    SetEnabled(GL_CULL_FACE, cull != D3DCULL_NONE);
    // Clockwise culling removes what looks clockwise on screen: with the image
    // shown unflipped, that is OpenGL's back face when counter-clockwise is front.
    glFrontFace(cull == D3DCULL_CW ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
    SetEnabled(GL_LIGHTING, state.Render(D3DRENDERSTATE_LIGHTING) != FALSE);
    SetEnabled(GL_NORMALIZE, state.Render(D3DRENDERSTATE_NORMALIZENORMALS) != FALSE);
    // OpenGL's global ambient starts at 0.2; Direct3D's is the state's colour.
    float ambient[4];
    ColorOfWord(state.Render(D3DRENDERSTATE_AMBIENT), ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    SetEnabled(GL_STENCIL_TEST, state.Render(D3DRENDERSTATE_STENCILENABLE) != FALSE);
    glStencilFunc(CompareOf(state.Render(D3DRENDERSTATE_STENCILFUNC)),
                  static_cast<GLint>(state.Render(D3DRENDERSTATE_STENCILREF)),
                  state.Render(D3DRENDERSTATE_STENCILMASK));
    glStencilOp(StencilOpOf(state.Render(D3DRENDERSTATE_STENCILFAIL)),
                StencilOpOf(state.Render(D3DRENDERSTATE_STENCILZFAIL)),
                StencilOpOf(state.Render(D3DRENDERSTATE_STENCILPASS)));
    glStencilMask(0xFF);
}

int GlPipeline::ColorMaterialMode(const DeviceState& state, bool colored) const {
    if (!colored || !state.Render(D3DRENDERSTATE_LIGHTING) ||
        !state.Render(D3DRENDERSTATE_COLORVERTEX)) {
        return 0;
    }
    int diffuse = state.Render(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE) == D3DMCS_COLOR1 ? 1 : 0;
    int ambient = state.Render(D3DRENDERSTATE_AMBIENTMATERIALSOURCE) == D3DMCS_COLOR1 ? 2 : 0;
    return diffuse | ambient;
}

void GlPipeline::ApplyColorMaterial(int mode) {
    appliedColorMaterial = mode;
    if (mode == 0) {
        glDisable(GL_COLOR_MATERIAL);
        return;
    }
    glColorMaterial(GL_FRONT_AND_BACK, mode == 3   ? GL_AMBIENT_AND_DIFFUSE
                                       : mode == 1 ? GL_DIFFUSE
                                                   : GL_AMBIENT);
    glEnable(GL_COLOR_MATERIAL);
}

void GlPipeline::ApplyStages(const DeviceState& state, const StageTextures& textures) {
    bool cascade = true;
    for (int unit = 0; unit < units; ++unit) {
        DWORD stage = static_cast<DWORD>(unit);
        bool inDevice = stage < state.stageCount;
        if (!inDevice || state.Stage(stage, D3DTSS_COLOROP) == D3DTOP_DISABLE) {
            cascade = false;
        }
        // A stage without a texture passes the colour on unchanged.
        GLuint texture = cascade ? textures[stage] : 0;
        bool active = texture != 0;
        bool changed = !valid || active != activeUnits[stage] ||
                       texture != appliedTextures[stage] ||
                       state.stageStates[stage] != applied.stageStates[stage] ||
                       Differs(state.textureTransforms[stage], applied.textureTransforms[stage]);
        if (changed) {
            ApplyStage(state, stage, texture);
        }
        activeUnits[stage] = active;
        appliedTextures[stage] = texture;
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlPipeline::ApplyStage(const DeviceState& state, DWORD stage, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + stage);
    if (texture == 0) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    auto source = [stage](DWORD argument) -> GLint {
        if (argument == D3DTA_TEXTURE) {
            return GL_TEXTURE;
        }
        return argument == D3DTA_CURRENT && stage > 0 ? GL_PREVIOUS : GL_PRIMARY_COLOR;
    };
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    DWORD colorOp = state.Stage(stage, D3DTSS_COLOROP);
    DWORD colorArg1 = state.Stage(stage, D3DTSS_COLORARG1);
    DWORD colorArg2 = state.Stage(stage, D3DTSS_COLORARG2);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB,
              colorOp == D3DTOP_MODULATE ? GL_MODULATE : GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB,
              source(colorOp == D3DTOP_SELECTARG2 ? colorArg2 : colorArg1));
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, source(colorArg2));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    DWORD alphaOp = state.Stage(stage, D3DTSS_ALPHAOP);
    DWORD alphaArg1 = state.Stage(stage, D3DTSS_ALPHAARG1);
    DWORD alphaArg2 = state.Stage(stage, D3DTSS_ALPHAARG2);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA,
              alphaOp == D3DTOP_MODULATE ? GL_MODULATE : GL_REPLACE);
    // A disabled alpha operation keeps the alpha of the stages before.
    GLint alphaSource = alphaOp == D3DTOP_DISABLE ? (stage > 0 ? GL_PREVIOUS : GL_PRIMARY_COLOR)
                        : alphaOp == D3DTOP_SELECTARG2 ? source(alphaArg2)
                                                       : source(alphaArg1);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, alphaSource);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, source(alphaArg2));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    ApplySampler(state, stage);

    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (state.Stage(stage, D3DTSS_TEXTURETRANSFORMFLAGS) == D3DTTFF_COUNT2) {
        // Direct3D extends (u, v) with 1 in the third place, so its offset sits in
        // row 2; OpenGL extends with (0, 1), so the offset goes to column 3.
        const D3DMATRIX& d = state.textureTransforms[stage];
        matrix[0] = d.m[0][0];
        matrix[1] = d.m[0][1];
        matrix[4] = d.m[1][0];
        matrix[5] = d.m[1][1];
        matrix[12] = d.m[2][0];
        matrix[13] = d.m[2][1];
    }
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(matrix);
    glMatrixMode(GL_MODELVIEW);
}

void GlPipeline::ApplySampler(const DeviceState& state, DWORD stage) {
    // Filters and addressing belong to the stage, so they live in the unit's sampler.
    GLuint sampler = samplers[stage];
    DWORD mag = state.Stage(stage, D3DTSS_MAGFILTER);
    DWORD min = state.Stage(stage, D3DTSS_MINFILTER);
    DWORD mip = state.Stage(stage, D3DTSS_MIPFILTER);
    bool linear = min != D3DTFN_POINT;
    GLint minFilter = mip == D3DTFP_NONE ? (linear ? GL_LINEAR : GL_NEAREST)
                      : mip == D3DTFP_POINT
                          ? (linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                          : (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        mag == D3DTFG_POINT ? GL_NEAREST : GL_LINEAR);
    auto wrap = [](DWORD address) {
        return address == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    };
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap(state.Stage(stage, D3DTSS_ADDRESSU)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap(state.Stage(stage, D3DTSS_ADDRESSV)));
    if (maxAnisotropy > 1.0f) {
        bool anisotropic = mag == D3DTFG_ANISOTROPIC || min == D3DTFN_ANISOTROPIC;
        float amount = anisotropic
                           ? std::min(static_cast<float>(state.Stage(stage, D3DTSS_MAXANISOTROPY)),
                                      maxAnisotropy)
                           : 1.0f;
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
    }
    glBindSampler(stage, sampler);
}

void GlPipeline::SetArrays(const DrawCall& call) {
    bool colored = (call.vertexFormat & D3DFVF_DIFFUSE) != 0;
    GLsizei stride = colored ? 36 : 32;
    const std::uint8_t* v = call.vertices;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, v);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, v + 12);
    if (colored) {
        // Colour words are B, G, R, A bytes in memory.
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, v + 24);
    } else {
        // Without vertex colours Direct3D's diffuse colour is white.
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const std::uint8_t* uv = v + (colored ? 28 : 24);
    for (int unit = 0; unit < units; ++unit) {
        glClientActiveTexture(GL_TEXTURE0 + unit);
        if (activeUnits[unit]) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, stride, uv);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    glClientActiveTexture(GL_TEXTURE0);
}

}  // namespace Platform::D3D7Impl
