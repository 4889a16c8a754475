/*
 * Supplies the Direct3D 7 colour word, with alpha, red, green and blue from the high byte to the
 * low. It builds buffers that start white, copy another buffer byte for byte, or convert between
 * the plain and coloured layouts through the base class's typed locks.
 */
#include "engine/render/VertexBuffer_D3D7.h"

#include <cstring>

namespace QuenzaEngine {

namespace {

constexpr float kByteToUnit = 0.003921569f;

std::uint32_t PackChannel(float value) {
    if (value >= 1.0f) {
        return 255;
    }
    // The +0.5 rounds to nearest before the truncating cast: 0.5 packs to 127.5 + 0.5 = 128.
    if (!(value > 0.0f)) {  // zero and below, and not-a-number
        return 0;
    }
    return static_cast<std::uint32_t>(value * 255.0f + 0.5f);
}

float UnpackChannel(std::uint32_t packed, int shift) {
    // Multiplying by about 1/255 maps 0..255 onto 0..1, so 128 unpacks to about 0.502, which packs
    // back to 128.
    return static_cast<float>((packed >> shift) & 0xFFu) * kByteToUnit;
}

// Copies what plain and coloured vertices have in common: position, normal
// and texture coordinates.
template <class From, class To>
void CopySharedFields(const From* from, To* to, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        to[i].position = from[i].position;
        to[i].normal = from[i].normal;
        to[i].u = from[i].u;
        to[i].v = from[i].v;
    }
}

}  // namespace

VertexBuffer_D3D7::VertexBuffer_D3D7(int usage, bool hasColors, std::uint32_t count)
    : VertexBuffer(usage, hasColors ? 1 : 0, count) {
    // The base class zeroes new vertices, so without this every coloured vertex would start with
    // colour word 0.
    if (colorFlag == 1) {
        SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

VertexBuffer_D3D7::VertexBuffer_D3D7(int usage, bool hasColors, const VertexBuffer& source)
    : VertexBuffer(usage, hasColors ? 1 : 0, source.GetVertexCount()) {
    ConvertFrom(source);
}

VertexBuffer_D3D7::VertexBuffer_D3D7(const VertexBuffer& source)
    : VertexBuffer(source.GetUsage(), source.HasColors() ? 1 : 0, source.GetVertexCount()) {
    CopyBytes(source);
}

VertexBuffer_D3D7::VertexBuffer_D3D7(const VertexBuffer_D3D7& source)
    : VertexBuffer_D3D7(static_cast<const VertexBuffer&>(source)) {}

VertexBuffer_D3D7::~VertexBuffer_D3D7() = default;

void VertexBuffer_D3D7::ConvertFrom(const VertexBuffer& source) {
    // The same layout means the same stride, and the constructor used the source's vertex count,
    // so a byte copy is enough.
    if (source.HasColors() == HasColors()) {
        CopyBytes(source);
        return;
    }
    if (!HasColors()) {
        CopySharedFields(static_cast<const ColoredVertex*>(source.GetData()),
                         LockVertices(0, vertexCount), vertexCount);
        Unlock();
        return;
    }
    CopySharedFields(static_cast<const Vertex*>(source.GetData()),
                     LockColoredVertices(0, vertexCount), vertexCount);
    Unlock();
    // Added colours are set to white after the unlock, since SetColor takes its own lock.
    SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void VertexBuffer_D3D7::CopyBytes(const VertexBuffer& source) {
    void* target = Lock(0, vertexCount);
    // Skipped when there are no vertices, because the data pointers may then be null.
    if (vertexCount > 0) {
        std::memcpy(target, source.GetData(), std::size_t{vertexCount} * stride);
    }
    Unlock();
}

Color VertexBuffer_D3D7::UnpackColor(std::uint32_t packed) const {
    return Color(UnpackChannel(packed, 16), UnpackChannel(packed, 8), UnpackChannel(packed, 0),
                 UnpackChannel(packed, 24));
}

std::uint32_t VertexBuffer_D3D7::PackColor(const Color& color) const {
    return PackChannel(color.a) << 24 | PackChannel(color.r) << 16 | PackChannel(color.g) << 8 |
           PackChannel(color.b);
}

std::uint32_t VertexBuffer_D3D7::PackAlpha(std::uint32_t packed, float alpha) const {
    // The low 24 bits keep red, green and blue.
    return PackChannel(alpha) << 24 | (packed & 0x00FFFFFFu);
}

}  // namespace QuenzaEngine
