#pragma once
// The OpenGL objects behind surfaces: a texture per texture surface (its
// levels uploaded from the surface memory when they change), a framebuffer
// with a colour buffer per render surface, a renderbuffer per depth buffer.

#include <unordered_map>
#include <vector>

#include "platform/d3d7/D3DTypes.h"
#include "platform/d3d7/GlHeaders.h"
#include "platform/d3d7/GlStateCache.h"

namespace Platform::D3D7Impl {

class Surface7;

class GlSurfaces {
public:
    // Framebuffer bindings go through `cache`.
    void SetCache(GlStateCache& stateCache) { cache = &stateCache; }
    // The texture of a texture surface with every changed level uploaded; 0 when
    // an upload fails. Leaves the texture bindings as they were.
    GLuint Texture(Surface7& texture);
    // Whether the texture of a texture surface holds every level as it is now.
    bool IsCurrent(const Surface7& texture) const;
    // Whether no level of the texture as last uploaded has a texel whose alpha
    // is below full (see LevelIsOpaque); false for a texture never uploaded.
    bool IsOpaque(const Surface7& texture) const;
    // Binds the framebuffer of a render surface for drawing, with its depth
    // buffer; false when the framebuffer is not complete.
    bool BindTarget(Surface7& target, Surface7* depth);
    // The framebuffer of a render surface, made when missing.
    GLuint Framebuffer(Surface7& target);
    // Whether the render surface has a framebuffer.
    bool HasFramebuffer(const Surface7& target) const;
    // Deletes the framebuffer of a render surface (its pixels now live elsewhere).
    void DropFramebuffer(const Surface7& target);
    // Copies the pixels of a render surface, drawn into `framebuffer`, into its
    // memory, rows top first.
    HRESULT ReadBack(Surface7& target, GLuint framebuffer);
    // Deletes what belongs to the surface with that id; true when there was something.
    bool Forget(unsigned id);

private:
    struct TextureObject {
        GLuint name = 0;
        std::vector<unsigned> uploaded;  // version + 1 per level; 0: never
        std::vector<bool> opaque;        // per level, as last uploaded
    };
    struct TargetObject {
        GLuint framebuffer = 0;
        GLuint color = 0;
        unsigned depthId = 0;
    };

    bool Upload(Surface7& level, GLint index);
    GLuint DepthBuffer(Surface7& depth);

    std::unordered_map<unsigned, TextureObject> textures;
    std::unordered_map<unsigned, TargetObject> targets;
    std::unordered_map<unsigned, GLuint> depths;
    GlStateCache* cache = nullptr;
};

}  // namespace Platform::D3D7Impl
