#pragma once
// What the backend last sent to its OpenGL context: each setter makes its call
// only when the value differs from the one sent before (or nothing is known
// yet), so unchanged state costs no OpenGL call.

#include <array>
#include <cstring>

#include "platform/d3d7/GlHeaders.h"

namespace Platform::D3D7Impl {

// A value last sent to OpenGL, or none known.
template <class T>
class Sent {
public:
    // Takes `value`; true when it has to be sent.
    bool Take(const T& value) {
        if (known && std::memcmp(&sent, &value, sizeof(T)) == 0) {
            return false;
        }
        sent = value;
        known = true;
        return true;
    }
    void Forget() { known = false; }
    bool Known() const { return known; }
    const T& Value() const { return sent; }

private:
    T sent{};
    bool known = false;
};

// The switches the backend turns on and off.
enum class GlCap {
    DepthTest,
    Blend,
    CullFace,
    Lighting,
    Normalize,
    StencilTest,
    ColorMaterial,
    ScissorTest,
    Light0,
    Count = Light0 + 8
};

// The client arrays of the fixed-function pipeline.
enum class GlArray { Vertex, Normal, Color, Count };

constexpr int kGlUnits = 8;
constexpr int kTexEnvSlots = 11;

class GlStateCache {
public:
    // Forgets everything: the next setters send their values.
    void Forget();

    void Enable(GlCap cap, bool on);
    void DepthMask(bool on);
    void DepthFunc(GLenum function);
    void BlendFunc(GLenum source, GLenum destination);
    void FrontFace(GLenum face);
    void LightModelAmbient(const std::array<float, 4>& color);
    void StencilFunc(GLenum function, GLint reference, GLuint mask);
    void StencilOp(GLenum fail, GLenum depthFail, GLenum pass);
    void StencilMask(GLuint mask);
    void ColorMaterial(GLenum mode);
    void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void DepthRange(float nearZ, float farZ);
    void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
    void ClearColor(const std::array<float, 4>& color);
    void ClearDepth(float depth);
    void ClearStencil(GLint stencil);
    void MatrixMode(GLenum mode);
    void LoadProjection(const float matrix[16]);
    void ActiveTexture(int unit);
    void Texture2D(int unit, bool on);
    void BindTexture(int unit, GLuint texture);
    // GL_TEXTURE_ENV parameter `slot` (0 .. kTexEnvSlots - 1, one per name) of a unit.
    void TexEnv(int unit, int slot, GLenum name, GLint value);
    void TextureMatrix(int unit, const std::array<float, 16>& matrix);
    void ClientActiveTexture(int unit);
    void ClientArray(GlArray array, bool on);
    void TexCoordArray(int unit, bool on);
    // The current colour while no colour array is on.
    void White();
    // A draw from a colour array leaves the current colour undefined.
    void ForgetColor() { white = false; }
    void DrawFramebuffer(GLuint framebuffer);
    void ReadFramebuffer(GLuint framebuffer);
    // Framebuffer objects bound by someone else (GL_FRAMEBUFFER binds both).
    void BoundFramebuffer(GLuint framebuffer);
    void ForgetFramebuffers() {
        drawFramebuffer.Forget();
        readFramebuffer.Forget();
    }

private:
    std::array<Sent<bool>, static_cast<int>(GlCap::Count)> caps;
    Sent<bool> depthMask;
    Sent<GLenum> depthFunc;
    Sent<std::array<GLenum, 2>> blendFunc;
    Sent<GLenum> frontFace;
    Sent<std::array<float, 4>> ambient;
    struct StencilFunction {
        GLenum function;
        GLint reference;
        GLuint mask;
    };
    Sent<StencilFunction> stencilFunc;
    Sent<std::array<GLenum, 3>> stencilOp;
    Sent<GLuint> stencilMask;
    Sent<GLenum> colorMaterial;
    Sent<std::array<GLint, 4>> viewport;
    Sent<std::array<float, 2>> depthRange;
    Sent<std::array<GLint, 4>> scissor;
    Sent<std::array<float, 4>> clearColor;
    Sent<float> clearDepth;
    Sent<GLint> clearStencil;
    Sent<GLenum> matrixMode;
    Sent<std::array<float, 16>> projection;
    Sent<int> activeTexture;
    std::array<Sent<bool>, kGlUnits> texture2D;
    std::array<Sent<GLuint>, kGlUnits> boundTexture;
    std::array<std::array<Sent<GLint>, kTexEnvSlots>, kGlUnits> texEnv;
    std::array<Sent<std::array<float, 16>>, kGlUnits> textureMatrix;
    Sent<int> clientActiveTexture;
    std::array<Sent<bool>, static_cast<int>(GlArray::Count)> arrays;
    std::array<Sent<bool>, kGlUnits> texCoordArrays;
    bool white = false;
    Sent<GLuint> drawFramebuffer;
    Sent<GLuint> readFramebuffer;
};

}  // namespace Platform::D3D7Impl
