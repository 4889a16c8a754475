/*
 * Implements the cached setters: each one stores its value in a Sent slot and makes the OpenGL
 * call only when Take reports a change. Per-unit setters first select their unit through
 * ActiveTexture or ClientActiveTexture, which are cached as well, so the selected unit stays at
 * the last one a setter needed. LoadProjection and TextureMatrix switch the matrix mode through
 * the cache and leave it switched. Forget clears every slot so that the next call to each setter
 * is sent again.
 */
#include "platform/d3d7/GlStateCache.h"

namespace Platform::D3D7Impl {

namespace {

// Every value from Light0 upward maps to GL_LIGHT0 plus its offset, so Light0 + 3 becomes
// GL_LIGHT0 + 3.
GLenum CapName(GlCap cap) {
    switch (cap) {
        case GlCap::DepthTest:
            return GL_DEPTH_TEST;
        case GlCap::Blend:
            return GL_BLEND;
        case GlCap::CullFace:
            return GL_CULL_FACE;
        case GlCap::Lighting:
            return GL_LIGHTING;
        case GlCap::Normalize:
            return GL_NORMALIZE;
        case GlCap::StencilTest:
            return GL_STENCIL_TEST;
        case GlCap::ColorMaterial:
            return GL_COLOR_MATERIAL;
        case GlCap::ScissorTest:
            return GL_SCISSOR_TEST;
        default:
            return GL_LIGHT0 + (static_cast<int>(cap) - static_cast<int>(GlCap::Light0));
    }
}

// Anything other than Vertex and Normal names the colour array.
GLenum ArrayName(GlArray array) {
    switch (array) {
        case GlArray::Vertex:
            return GL_VERTEX_ARRAY;
        case GlArray::Normal:
            return GL_NORMAL_ARRAY;
        default:
            return GL_COLOR_ARRAY;
    }
}

// Works on any container of Sent values, such as the per-cap, per-unit and per-array tables.
template <class T>
void ForgetAll(T& entries) {
    for (auto& entry : entries) {
        entry.Forget();
    }
}

}  // namespace

// Every member must be listed here; a slot left out would keep suppressing calls for state that
// may no longer hold. The white flag is cleared too, so the next White call sends its colour.
void GlStateCache::Forget() {
    ForgetAll(caps);
    depthMask.Forget();
    depthFunc.Forget();
    blendFunc.Forget();
    frontFace.Forget();
    ambient.Forget();
    stencilFunc.Forget();
    stencilOp.Forget();
    stencilMask.Forget();
    colorMaterial.Forget();
    viewport.Forget();
    depthRange.Forget();
    scissor.Forget();
    clearColor.Forget();
    clearDepth.Forget();
    clearStencil.Forget();
    matrixMode.Forget();
    projection.Forget();
    activeTexture.Forget();
    ForgetAll(texture2D);
    ForgetAll(boundTexture);
    for (auto& unit : texEnv) {
        ForgetAll(unit);
    }
    ForgetAll(textureMatrix);
    clientActiveTexture.Forget();
    ForgetAll(arrays);
    ForgetAll(texCoordArrays);
    white = false;
    drawFramebuffer.Forget();
    readFramebuffer.Forget();
}

// The caps table is indexed by the enum's value, and Take compares the stored bool byte by byte.
void GlStateCache::Enable(GlCap cap, bool on) {
    if (caps[static_cast<int>(cap)].Take(on)) {
        if (on) {
            glEnable(CapName(cap));
        } else {
            glDisable(CapName(cap));
        }
    }
}

void GlStateCache::DepthMask(bool on) {
    if (depthMask.Take(on)) {
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
}

void GlStateCache::DepthFunc(GLenum function) {
    if (depthFunc.Take(function)) {
        glDepthFunc(function);
    }
}

void GlStateCache::BlendFunc(GLenum source, GLenum destination) {
    if (blendFunc.Take({source, destination})) {
        glBlendFunc(source, destination);
    }
}

void GlStateCache::FrontFace(GLenum face) {
    if (frontFace.Take(face)) {
        glFrontFace(face);
    }
}

void GlStateCache::LightModelAmbient(const std::array<float, 4>& color) {
    if (ambient.Take(color)) {
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, color.data());
    }
}

void GlStateCache::StencilFunc(GLenum function, GLint reference, GLuint mask) {
    if (stencilFunc.Take({function, reference, mask})) {
        glStencilFunc(function, reference, mask);
    }
}

void GlStateCache::StencilOp(GLenum fail, GLenum depthFail, GLenum pass) {
    if (stencilOp.Take({fail, depthFail, pass})) {
        glStencilOp(fail, depthFail, pass);
    }
}

void GlStateCache::StencilMask(GLuint mask) {
    if (stencilMask.Take(mask)) {
        glStencilMask(mask);
    }
}

void GlStateCache::ColorMaterial(GLenum mode) {
    if (colorMaterial.Take(mode)) {
        glColorMaterial(GL_FRONT_AND_BACK, mode);
    }
}

void GlStateCache::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (viewport.Take({x, y, width, height})) {
        glViewport(x, y, width, height);
    }
}

void GlStateCache::DepthRange(float nearZ, float farZ) {
    if (depthRange.Take({nearZ, farZ})) {
        glDepthRange(nearZ, farZ);
    }
}

void GlStateCache::Scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (scissor.Take({x, y, width, height})) {
        glScissor(x, y, width, height);
    }
}

void GlStateCache::ClearColor(const std::array<float, 4>& color) {
    if (clearColor.Take(color)) {
        glClearColor(color[0], color[1], color[2], color[3]);
    }
}

void GlStateCache::ClearDepth(float depth) {
    if (clearDepth.Take(depth)) {
        glClearDepth(depth);
    }
}

void GlStateCache::ClearStencil(GLint stencil) {
    if (clearStencil.Take(stencil)) {
        glClearStencil(stencil);
    }
}

void GlStateCache::MatrixMode(GLenum mode) {
    if (matrixMode.Take(mode)) {
        glMatrixMode(mode);
    }
}

// The pointer must cover 16 floats. They are copied into an array so Sent can compare the whole
// matrix at once.
void GlStateCache::LoadProjection(const float matrix[16]) {
    std::array<float, 16> values;
    std::memcpy(values.data(), matrix, sizeof values);
    if (projection.Take(values)) {
        // Loading needs the projection mode. The cache records that mode, so a later switch back
        // to another mode is sent and not skipped.
        MatrixMode(GL_PROJECTION);
        glLoadMatrixf(matrix);
    }
}

// The unit must lie in 0 .. kGlUnits - 1; it becomes an offset from GL_TEXTURE0.
void GlStateCache::ActiveTexture(int unit) {
    if (activeTexture.Take(unit)) {
        glActiveTexture(GL_TEXTURE0 + unit);
    }
}

// Texturing is switched on and off per unit, so the unit is selected first. The active unit then
// stays changed for whatever follows.
void GlStateCache::Texture2D(int unit, bool on) {
    if (texture2D[unit].Take(on)) {
        ActiveTexture(unit);
        if (on) {
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
    }
}

// Each unit keeps its own binding, so one texture name bound on two units is recorded, and sent,
// for each unit separately.
void GlStateCache::BindTexture(int unit, GLuint texture) {
    if (boundTexture[unit].Take(texture)) {
        ActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

// The cache is keyed by slot, not by name. A caller must use one name per slot, or a value sent
// under one name would hold back the same value under another.
void GlStateCache::TexEnv(int unit, int slot, GLenum name, GLint value) {
    if (texEnv[unit][slot].Take(value)) {
        ActiveTexture(unit);
        glTexEnvi(GL_TEXTURE_ENV, name, value);
    }
}

// Each unit has its own texture matrix stack. The unit is selected and the texture matrix mode is
// set before the load.
void GlStateCache::TextureMatrix(int unit, const std::array<float, 16>& matrix) {
    if (textureMatrix[unit].Take(matrix)) {
        ActiveTexture(unit);
        MatrixMode(GL_TEXTURE);
        glLoadMatrixf(matrix.data());
    }
}

// This is separate from the active texture unit: it chooses which unit's coordinate array
// TexCoordArray switches.
void GlStateCache::ClientActiveTexture(int unit) {
    if (clientActiveTexture.Take(unit)) {
        glClientActiveTexture(GL_TEXTURE0 + unit);
    }
}

void GlStateCache::ClientArray(GlArray array, bool on) {
    if (arrays[static_cast<int>(array)].Take(on)) {
        if (on) {
            glEnableClientState(ArrayName(array));
        } else {
            glDisableClientState(ArrayName(array));
        }
    }
}

void GlStateCache::TexCoordArray(int unit, bool on) {
    if (texCoordArrays[unit].Take(on)) {
        ClientActiveTexture(unit);
        if (on) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
}

// A plain flag is used here, not a Sent slot: only white is ever sent. ForgetColor clears the flag
// after a colour-array draw.
void GlStateCache::White() {
    if (!white) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        white = true;
    }
}

void GlStateCache::DrawFramebuffer(GLuint framebuffer) {
    if (drawFramebuffer.Take(framebuffer)) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    }
}

void GlStateCache::ReadFramebuffer(GLuint framebuffer) {
    if (readFramebuffer.Take(framebuffer)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    }
}

// Records the binding without an OpenGL call, for a caller that bound GL_FRAMEBUFFER itself, which
// sets both the draw and the read binding.
void GlStateCache::BoundFramebuffer(GLuint framebuffer) {
    drawFramebuffer.Take(framebuffer);
    readFramebuffer.Take(framebuffer);
}

}  // namespace Platform::D3D7Impl
