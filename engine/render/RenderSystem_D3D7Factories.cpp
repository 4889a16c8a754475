// The factories of the device objects the render system hands out: buffers,
// cameras, lights and textures, each built by its own Direct3D 7 class.

#include "engine/core/Error.h"
#include "engine/render/Camera_D3D7.h"
#include "engine/render/Image.h"
#include "engine/render/IndexBuffer_D3D7.h"
#include "engine/render/Light_D3D7.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/Texture2D_D3D7.h"
#include "engine/render/VertexBuffer_D3D7.h"

namespace QuenzaEngine {

namespace {

// Turns a signed element count into the unsigned count the buffer classes take, and throws Error
// on a negative one instead of letting it wrap: a count of -1 would otherwise become 4294967295
// elements.
std::uint32_t CountOf(int count) {
    if (count < 0) {
        throw Error("RenderSystem_D3D7: a buffer cannot hold a negative number of elements");
    }
    return static_cast<std::uint32_t>(count);
}

}  // namespace

// Builds an empty vertex buffer with room for count vertices. The count is checked by CountOf
// before any buffer exists, so a negative count throws and nothing is allocated.
std::unique_ptr<VertexBuffer> RenderSystem_D3D7::CreateVertexBuffer(int usage, bool hasColors,
                                                                    int count) {
    return std::make_unique<VertexBuffer_D3D7>(usage, hasColors, CountOf(count));
}

// Builds a vertex buffer from an existing one, with the usage and colour flag given here rather
// than the source's.
std::unique_ptr<VertexBuffer> RenderSystem_D3D7::CreateVertexBuffer(int usage, bool hasColors,
                                                                    const VertexBuffer& source) {
    return std::make_unique<VertexBuffer_D3D7>(usage, hasColors, source);
}

// Takes only the source, so this overload passes no usage or colour flag of its own.
std::unique_ptr<VertexBuffer> RenderSystem_D3D7::CreateVertexBuffer(const VertexBuffer& source) {
    return std::make_unique<VertexBuffer_D3D7>(source);
}

// Index-buffer counterpart of the counted vertex overload; a negative count throws through
// CountOf.
std::unique_ptr<IndexBuffer> RenderSystem_D3D7::CreateIndexBuffer(int usage, int count) {
    return std::make_unique<IndexBuffer_D3D7>(usage, CountOf(count));
}

std::unique_ptr<IndexBuffer> RenderSystem_D3D7::CreateIndexBuffer(int usage,
                                                                  const IndexBuffer& source) {
    return std::make_unique<IndexBuffer_D3D7>(usage, source);
}

std::unique_ptr<IndexBuffer> RenderSystem_D3D7::CreateIndexBuffer(const IndexBuffer& source) {
    return std::make_unique<IndexBuffer_D3D7>(source);
}

// The camera gets projectionKind unchanged and a reference to this render system; the caller owns
// the returned object.
std::unique_ptr<Camera> RenderSystem_D3D7::CreateCamera(int projectionKind) {
    return std::make_unique<Camera_D3D7>(projectionKind, *this);
}

std::unique_ptr<Texture2D> RenderSystem_D3D7::CreateTexture(const std::string& key,
                                                            std::unique_ptr<Image> color,
                                                            std::unique_ptr<Image> alpha,
                                                            int mipMapping, bool deferred) {
    // Any nonzero mipMapping turns mipmaps on, so 2 acts like 1. Both images are moved into the
    // texture, which leaves the caller's pointers empty.
    return std::make_unique<Texture2D_D3D7>(*this, key, std::move(color), std::move(alpha),
                                            mipMapping != 0, deferred);
}

std::unique_ptr<Texture2D> RenderSystem_D3D7::CreateTexture(const std::string& key,
                                                            const std::string& colorFile,
                                                            const std::string& alphaFile,
                                                            int mipMapping, bool deferred) {
    // Same as the image overload, but the texture is given the two file names instead of loaded
    // images.
    return std::make_unique<Texture2D_D3D7>(*this, key, colorFile, alphaFile, mipMapping != 0,
                                            deferred);
}

// The light index is passed through unchecked.
std::unique_ptr<Light> RenderSystem_D3D7::CreateLight(int lightIndex) {
    return std::make_unique<Light_D3D7>(lightIndex, *this);
}

}  // namespace QuenzaEngine
