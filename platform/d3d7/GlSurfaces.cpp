/*
 * Keeps the OpenGL objects behind surfaces, each keyed by the surface's Id: textures uploaded from
 * surface memory, framebuffer objects with colour renderbuffers for render targets, and depth
 * renderbuffers. Texture uploads again only the mip levels whose Version changed since their last
 * upload, then restores the earlier 2D binding. IsCurrent and IsOpaque answer from the same
 * records without calling OpenGL. BindTarget makes a framebuffer on first use and reattaches depth
 * only when the depth surface changes, and ReadBack converts a framebuffer's pixels into the
 * surface's own format. Framebuffer bindings are reported to the shared state cache so it stays in
 * step.
 */
#include "platform/d3d7/GlSurfaces.h"

#include <bit>
#include <cstring>

#include "platform/d3d7/OpaqueDraw.h"
#include "platform/d3d7/PixelFormat.h"
#include "platform/d3d7/Surface7.h"

namespace Platform::D3D7Impl {

namespace {

// A zero internal format marks a surface format with no upload mapping.
struct UploadFormat {
    GLint internal = 0;
    GLenum format = 0;
    GLenum type = 0;
    bool compressed = false;
};

// Compressed formats carry only the internal format. Colour formats with no match return all
// zeros, which makes Upload fail.
UploadFormat UploadFormatOf(const DDPIXELFORMAT& f) {
    if (IsCompressed(f)) {
        // DXT2 and DXT3 both upload as DXT3; any other compressed code uploads as DXT5.
        GLint kind =
            f.dwFourCC == MAKEFOURCC('D', 'X', 'T', '1')   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
            : f.dwFourCC == MAKEFOURCC('D', 'X', 'T', '2') ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
            : f.dwFourCC == MAKEFOURCC('D', 'X', 'T', '3') ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                           : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        return {kind, 0, 0, true};
    }
    if (SameColorFormat(f, FormatA8R8G8B8())) {
        return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    }
    if (SameColorFormat(f, FormatX8R8G8B8())) {
        return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
    }
    if (SameColorFormat(f, FormatR5G6B5())) {
        return {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    }
    if (SameColorFormat(f, FormatA4R4G4B4())) {
        return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
    }
    return {};
}

// Places an 8-bit channel value into the bits of `mask`.
DWORD Place(std::uint8_t value, DWORD mask) {
    if (mask == 0) {
        return 0;
    }
    // The result is scaled by shifting, not by rounding. For the 5-bit red mask 0xF800, the shift
    // is 11 and the width 5, so 200 >> 3 = 25, and 25 << 11 = 0xC800.
    int shift = std::countr_zero(mask);
    int width = std::popcount(mask);
    DWORD scaled = width >= 8 ? DWORD{value} << (width - 8) : DWORD{value} >> (8 - width);
    return (scaled << shift) & mask;
}

// Writes one read-back RGBA pixel in the surface's format (the unused byte of
// X8R8G8B8 reads as 0).
void PackPixel(const std::uint8_t* rgba, const DDPIXELFORMAT& f, std::uint8_t* out) {
    DWORD pixel =
        Place(rgba[0], f.dwRBitMask) | Place(rgba[1], f.dwGBitMask) | Place(rgba[2], f.dwBBitMask);
    if (f.dwFlags & DDPF_ALPHAPIXELS) {
        pixel |= Place(rgba[3], f.dwRGBAlphaBitMask);
    }
    // Only the low dwRGBBitCount / 8 bytes are stored, lowest byte first; a 16-bit format gets two
    // bytes.
    for (DWORD byte = 0; byte < f.dwRGBBitCount / 8; ++byte) {
        out[byte] = static_cast<std::uint8_t>(pixel >> (8 * byte));
    }
}

}  // namespace

GLuint GlSurfaces::Texture(Surface7& texture) {
    // The first request for an Id creates an empty record, whose name is 0.
    TextureObject& object = textures[texture.Id()];
    if (object.name == 0) {
        glGenTextures(1, &object.name);
        // The number of levels tracked is fixed when the texture is made. Every level starts at 0,
        // meaning not uploaded, and not opaque.
        object.uploaded.assign(texture.Shape().mipLevels, 0);
        object.opaque.assign(texture.Shape().mipLevels, false);
    }
    GLint previous = 0;
    bool bound = false;
    GLint index = 0;
    // The walk stops at whichever ends first: the surface's level chain or the tracked level
    // count.
    for (Surface7* level = &texture;
         level != nullptr && index < static_cast<GLint>(object.uploaded.size());
         level = level->NextLevel(), ++index) {
        // Stamps hold Version() + 1, so a level at version 0 is stamped 1 and 0 can mean never
        // uploaded.
        if (object.uploaded[index] == level->Version() + 1) {
            continue;
        }
        // The texture is bound only when a level actually needs uploading, so a texture that is
        // already current costs no OpenGL call.
        if (!bound) {
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
            glBindTexture(GL_TEXTURE_2D, object.name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            // Without this a mip filter on a short chain samples an incomplete texture.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                            static_cast<GLint>(object.uploaded.size()) - 1);
            bound = true;
        }
        // On failure the earlier binding is restored and 0 is returned. Levels uploaded earlier in
        // this call keep their stamps, and the failed level stays stale, so a later call tries it
        // again.
        if (!Upload(*level, index)) {
            glBindTexture(GL_TEXTURE_2D, previous);
            return 0;
        }
        object.uploaded[index] = level->Version() + 1;
        // Opacity is recorded per level from the surface's memory, as it is at upload time.
        object.opaque[index] = LevelIsOpaque(level->Format(), level->Memory(), level->Width(),
                                             level->Height(), level->Pitch());
    }
    if (bound) {
        glBindTexture(GL_TEXTURE_2D, previous);
    }
    return object.name;
}

bool GlSurfaces::IsCurrent(const Surface7& texture) const {
    auto found = textures.find(texture.Id());
    if (found == textures.end()) {
        return false;
    }
    // This reads the same walk and stamps as Texture, without touching OpenGL.
    const std::vector<unsigned>& uploaded = found->second.uploaded;
    std::size_t index = 0;
    for (const Surface7* level = &texture; level != nullptr && index < uploaded.size();
         level = level->NextLevel(), ++index) {
        if (uploaded[index] != level->Version() + 1) {
            return false;
        }
    }
    return true;
}

// An unknown texture counts as not opaque. So does a texture with any level not yet uploaded,
// since its flag is still false.
bool GlSurfaces::IsOpaque(const Surface7& texture) const {
    auto found = textures.find(texture.Id());
    if (found == textures.end()) {
        return false;
    }
    for (bool opaque : found->second.opaque) {
        if (!opaque) {
            return false;
        }
    }
    return true;
}

bool GlSurfaces::Upload(Surface7& level, GLint index) {
    UploadFormat format = UploadFormatOf(level.Format());
    if (format.internal == 0) {
        return false;
    }
    GLsizei width = static_cast<GLsizei>(level.Width());
    GLsizei height = static_cast<GLsizei>(level.Height());
    // Rows of the surface memory start on 4-byte boundaries.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A row length of 0 makes OpenGL take each row as exactly `width` pixels long.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (format.compressed) {
        glCompressedTexImage2D(GL_TEXTURE_2D, index, format.internal, width, height, 0,
                               static_cast<GLsizei>(level.MemorySize()), level.Memory());
    } else {
        glTexImage2D(GL_TEXTURE_2D, index, format.internal, width, height, 0, format.format,
                     format.type, level.Memory());
    }
    // The result is read from glGetError, so the upload counts as failed if any OpenGL error is
    // pending.
    return glGetError() == GL_NO_ERROR;
}

// The colour buffer is RGB8 at the target's size, with no alpha. An existing framebuffer is
// returned without being bound.
GLuint GlSurfaces::Framebuffer(Surface7& target) {
    TargetObject& object = targets[target.Id()];
    if (object.framebuffer == 0) {
        glGenRenderbuffers(1, &object.color);
        glBindRenderbuffer(GL_RENDERBUFFER, object.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, static_cast<GLsizei>(target.Width()),
                              static_cast<GLsizei>(target.Height()));
        glGenFramebuffers(1, &object.framebuffer);
        // Binding GL_FRAMEBUFFER sets both the draw and the read binding, so the cache is told
        // about both.
        glBindFramebuffer(GL_FRAMEBUFFER, object.framebuffer);
        cache->BoundFramebuffer(object.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  object.color);
    }
    return object.framebuffer;
}

GLuint GlSurfaces::DepthBuffer(Surface7& depth) {
    GLuint& name = depths[depth.Id()];
    if (name == 0) {
        const DDPIXELFORMAT& f = depth.Format();
        // A stencil flag selects combined 24-bit depth with 8-bit stencil. Otherwise depths of up
        // to 16 bits use a 16-bit buffer and deeper ones a 24-bit buffer.
        GLenum storage = (f.dwFlags & DDPF_STENCILBUFFER) ? GL_DEPTH24_STENCIL8
                         : f.dwZBufferBitDepth <= 16      ? GL_DEPTH_COMPONENT16
                                                          : GL_DEPTH_COMPONENT24;
        glGenRenderbuffers(1, &name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glRenderbufferStorage(GL_RENDERBUFFER, storage, static_cast<GLsizei>(depth.Width()),
                              static_cast<GLsizei>(depth.Height()));
    }
    return name;
}

bool GlSurfaces::HasFramebuffer(const Surface7& target) const {
    // This only checks for an entry; unlike Framebuffer it never creates one.
    return targets.count(target.Id()) != 0;
}

void GlSurfaces::DropFramebuffer(const Surface7& target) {
    if (auto found = targets.find(target.Id()); found != targets.end()) {
        glDeleteFramebuffers(1, &found->second.framebuffer);
        glDeleteRenderbuffers(1, &found->second.color);
        targets.erase(found);
        // Deleting a bound framebuffer binds the window's in its place.
        cache->ForgetFramebuffers();
    }
}

bool GlSurfaces::BindTarget(Surface7& target, Surface7* depth) {
    GLuint framebuffer = Framebuffer(target);
    cache->DrawFramebuffer(framebuffer);
    TargetObject& object = targets[target.Id()];
    // A depthId of 0 stands for no depth buffer.
    unsigned depthId = depth != nullptr ? depth->Id() : 0;
    if (object.depthId != depthId) {
        // Both attachments are cleared first, so that a stencil attachment left by an earlier
        // combined buffer does not outlive the change.
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (depth != nullptr) {
            GLenum attachment = (depth->Format().dwFlags & DDPF_STENCILBUFFER)
                                    ? GL_DEPTH_STENCIL_ATTACHMENT
                                    : GL_DEPTH_ATTACHMENT;
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER,
                                      DepthBuffer(*depth));
        }
        object.depthId = depthId;
    }
    // Returns whether the framebuffer is complete with its current attachments.
    return glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

HRESULT GlSurfaces::ReadBack(Surface7& target, GLuint framebuffer) {
    const DDPIXELFORMAT& format = target.Format();
    DWORD width = target.Width();
    DWORD height = target.Height();
    // The buffer holds four bytes per pixel; with a pack alignment of 1 its rows are exactly width
    // * 4 bytes long.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    cache->ReadFramebuffer(framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    // On an OpenGL error the surface memory is left untouched.
    if (glGetError() != GL_NO_ERROR) {
        return DDERR_GENERIC;
    }
    std::uint8_t* memory = target.Memory();
    DWORD bytes = format.dwRGBBitCount / 8;
    for (DWORD row = 0; row < height; ++row) {
        // OpenGL's first row is the bottom one; the surface's is the top one.
        const std::uint8_t* source =
            rgba.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
        std::uint8_t* out = memory + static_cast<std::size_t>(row) * target.Pitch();
        for (DWORD x = 0; x < width; ++x) {
            // Each pixel is written with the surface's byte size and masks, so an 800-pixel row of
            // a 16-bit surface fills 1600 bytes of the row, whatever the row's pitch.
            PackPixel(source + 4 * x, format, out + bytes * x);
        }
    }
    return DD_OK;
}

// One Id may own a texture, a framebuffer and a depth buffer at once. All of them are deleted, and
// the result tells whether any existed.
bool GlSurfaces::Forget(unsigned id) {
    bool had = false;
    if (auto found = textures.find(id); found != textures.end()) {
        glDeleteTextures(1, &found->second.name);
        textures.erase(found);
        had = true;
    }
    if (auto found = targets.find(id); found != targets.end()) {
        glDeleteFramebuffers(1, &found->second.framebuffer);
        glDeleteRenderbuffers(1, &found->second.color);
        targets.erase(found);
        had = true;
    }
    if (auto found = depths.find(id); found != depths.end()) {
        glDeleteRenderbuffers(1, &found->second);
        depths.erase(found);
        had = true;
    }
    return had;
}

}  // namespace Platform::D3D7Impl
