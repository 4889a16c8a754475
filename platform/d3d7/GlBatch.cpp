/*
 * Gathers consecutive draws into one vertex byte buffer and one 32-bit index list, so that Call
 * can pass the whole batch on as a single indexed triangle list. Each draw's indices are moved
 * onto the copied vertices. Start clears the batch and fixes its vertex format and whether
 * positions are in world space, and every Add after it must keep both. A vertex's position is its
 * first three floats, and it is transformed in place after the copy.
 */
#include "platform/d3d7/GlBatch.h"

#include <algorithm>
#include <cstring>

namespace Platform::D3D7Impl {

namespace {

// Each index is rebased onto the held vertices: indices 5, 6, 7 with lowest 5 and 10 vertices
// already held become 10, 11, 12. A strip a, b, c, d gives the triangles (a, b, c) and (c, b, d),
// and a strip with fewer than three indices adds nothing.
template <class Index>
void AppendIndices(const Index* source, DWORD count, bool strip, std::uint32_t lowest,
                   std::uint32_t base, std::vector<std::uint32_t>& out) {
    auto moved = [&](DWORD i) { return static_cast<std::uint32_t>(source[i]) - lowest + base; };
    if (!strip) {
        for (DWORD i = 0; i < count; ++i) {
            out.push_back(moved(i));
        }
        return;
    }
    // Every other triangle of a strip is taken in the order OpenGL's strip
    // takes it, which keeps its winding.
    for (DWORD i = 2; i < count; ++i) {
        bool odd = (i % 2) != 0;
        out.push_back(moved(odd ? i - 1 : i - 2));
        out.push_back(moved(odd ? i - 2 : i - 1));
        out.push_back(moved(i));
    }
}

template <class Index>
std::uint32_t Lowest(const Index* source, DWORD count) {
    return static_cast<std::uint32_t>(*std::min_element(source, source + count));
}

}  // namespace

bool IsAffine(const D3DMATRIX& m) {
    return m.m[0][3] == 0.0f && m.m[1][3] == 0.0f && m.m[2][3] == 0.0f && m.m[3][3] == 1.0f;
}

void GlBatch::Start(const DrawCall& call, const D3DMATRIX* world) {
    Clear();
    vertexFormat = call.vertexFormat;
    inWorldSpace = world != nullptr;
    Add(call, world);
}

void GlBatch::Add(const DrawCall& call, const D3DMATRIX* world) {
    const std::size_t stride = VertexStride(vertexFormat);
    const bool strip = call.type == D3DPT_TRIANGLESTRIP;
    // Only the vertices from the lowest index on are copied.
    const std::uint32_t lowest =
        call.wideIndices ? Lowest(static_cast<const std::uint32_t*>(call.indices), call.indexCount)
                         : Lowest(static_cast<const std::uint16_t*>(call.indices), call.indexCount);
    // The number of vertices held before this draw; this draw's rebased indices start from it.
    const auto base = static_cast<std::uint32_t>(vertices.size() / stride);
    const std::size_t at = vertices.size();
    const std::uint8_t* from = call.vertices + stride * lowest;
    // Vertices below the lowest index are skipped, but every vertex from there up to vertexCount
    // is copied, whether or not an index uses it.
    vertices.insert(vertices.end(), from, call.vertices + stride * call.vertexCount);
    if (world != nullptr) {
        // A row vector times the matrix, as Direct3D transforms.
        const D3DMATRIX& m = *world;
        for (std::size_t v = at; v < vertices.size(); v += stride) {
            float p[3];
            // The buffer is raw bytes, so the position is copied out rather than read through a
            // float pointer at whatever alignment the stride gives.
            std::memcpy(p, &vertices[v], sizeof(p));
            const float moved[3] = {
                p[0] * m.m[0][0] + p[1] * m.m[1][0] + p[2] * m.m[2][0] + m.m[3][0],
                p[0] * m.m[0][1] + p[1] * m.m[1][1] + p[2] * m.m[2][1] + m.m[3][1],
                p[0] * m.m[0][2] + p[1] * m.m[1][2] + p[2] * m.m[2][2] + m.m[3][2]};
            std::memcpy(&vertices[v], moved, sizeof(moved));
        }
    }
    if (call.wideIndices) {
        AppendIndices(static_cast<const std::uint32_t*>(call.indices), call.indexCount, strip,
                      lowest, base, indices);
    } else {
        AppendIndices(static_cast<const std::uint16_t*>(call.indices), call.indexCount, strip,
                      lowest, base, indices);
    }
    ++draws;
}

DrawCall GlBatch::Call() const {
    DrawCall call;
    call.type = D3DPT_TRIANGLELIST;
    call.vertexFormat = vertexFormat;
    call.vertices = vertices.data();
    call.vertexCount = static_cast<DWORD>(vertices.size() / VertexStride(vertexFormat));
    call.indices = indices.data();
    call.wideIndices = true;
    call.indexCount = static_cast<DWORD>(indices.size());
    return call;
}

void GlBatch::Clear() {
    vertices.clear();
    indices.clear();
    draws = 0;
    vertexFormat = 0;
    inWorldSpace = false;
}

}  // namespace Platform::D3D7Impl
