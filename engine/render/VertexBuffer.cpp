/*
 * Keeps a buffer's vertices in whichever of two vectors the colour flag chose, with the other left
 * empty, and hands out raw pointers into that vector through Lock. Colour reads and writes go
 * through the Pack and Unpack methods a derived class supplies.
 */
#include "engine/render/VertexBuffer.h"

#include "engine/core/Error.h"

namespace QuenzaEngine {

namespace {

// 36 and 32 bytes, the sizes Vertex.h asserts.
constexpr std::uint16_t kColoredStride = sizeof(ColoredVertex);
constexpr std::uint16_t kPlainStride = sizeof(Vertex);

}  // namespace

VertexBuffer::VertexBuffer(int usage, int colorFlag, std::uint32_t count)
    : usage(usage),
      colorFlag(colorFlag),
      stride(colorFlag != 0 ? kColoredStride : kPlainStride),
      vertexCount(count) {
    if (colorFlag != 0) {
        // resize value-initialises, so new vertices start with all fields zeroed.
        coloredVertices.resize(count);
    } else {
        plainVertices.resize(count);
    }
}

VertexBuffer::~VertexBuffer() = default;

void VertexBuffer::Unlock() {
    locked = false;
}

void VertexBuffer::Prepare() {}

void* VertexBuffer::Lock(std::uint32_t first, std::uint32_t count) {
    // There is no bounds check and no check for a lock already held; first and count are only
    // recorded. The address is first x stride bytes in, so vertex 10 of a coloured buffer starts
    // 360 bytes in.
    locked = true;
    lockedFirst = first;
    lockedCount = count;
    return static_cast<std::uint8_t*>(MutableData()) + std::size_t{first} * stride;
}

void VertexBuffer::Resize(std::uint32_t count) {
    if (locked) {
        throw Error("A locked vertex buffer cannot be resized");
    }
    if (colorFlag != 0) {
        coloredVertices.resize(count);
    } else {
        plainVertices.resize(count);
    }
    vertexCount = count;
}

// The caller must pick the typed lock that matches HasColors; the cast itself checks nothing.
Vertex* VertexBuffer::LockVertices(std::uint32_t first, std::uint32_t count) {
    return static_cast<Vertex*>(Lock(first, count));
}

ColoredVertex* VertexBuffer::LockColoredVertices(std::uint32_t first, std::uint32_t count) {
    return static_cast<ColoredVertex*>(Lock(first, count));
}

void VertexBuffer::SetColor(const Color& color) {
    if (!HasColors()) {
        return;
    }
    // Packed once in the derived class's format, then written to every vertex.
    const std::uint32_t packed = PackColor(color);
    ColoredVertex* vertices = LockColoredVertices(0, vertexCount);
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        vertices[i].color = packed;
    }
    Unlock();
}

void VertexBuffer::SetAlpha(float alpha) {
    if (!HasColors()) {
        return;
    }
    ColoredVertex* vertices = LockColoredVertices(0, vertexCount);
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        vertices[i].color = PackAlpha(vertices[i].color, alpha);
    }
    Unlock();
}

// index must be below the vertex count; it is not checked.
Color VertexBuffer::GetVertexColor(std::uint32_t index) const {
    if (!HasColors()) {
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    return UnpackColor(coloredVertices[index].color);
}

float VertexBuffer::GetVertexAlpha(std::uint32_t index) const {
    return HasColors() ? GetVertexColor(index).a : 1.0f;
}

const void* VertexBuffer::GetData() const {
    // With zero vertices this is the empty vector's data(), which may be null.
    return HasColors() ? static_cast<const void*>(coloredVertices.data())
                       : static_cast<const void*>(plainVertices.data());
}

void* VertexBuffer::MutableData() {
    return HasColors() ? static_cast<void*>(coloredVertices.data())
                       : static_cast<void*>(plainVertices.data());
}

}  // namespace QuenzaEngine
