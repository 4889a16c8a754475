/*
 * Measures, for each enabled texture stage of a draw, the largest number of texels one screen
 * pixel steps over, and marks the stages that never step over more than one. MostTexelsPerPixel
 * projects each triangle's corners to viewport pixels, applies the stage's texture transform to
 * their coordinates, and solves for the texture's steps along screen x and y. MagnifiedStages
 * walks the stages in order, calls it with each texture's size, and sets a bit where the result
 * stays under kMagnifiedAtMost. Any triangle it cannot judge returns infinity, so that stage keeps
 * its mip filter.
 */
#include "platform/d3d7/TexelScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/d3d7/Surface7.h"

namespace Platform::D3D7Impl {

namespace {

// A vertex on the viewport's pixels with its texture coordinates in texels.
struct OnScreen {
    float x, y, w;
    float u, v;
};

// One texel a pixel, with room for the rounding of the transforms: a level
// of detail this far above 0 would take at most 1.5e-4 of the next level.
constexpr float kMagnifiedAtMost = 1.0001f;

}  // namespace

float MostTexelsPerPixel(const DeviceState& state, const DrawCall& call, DWORD stage, float width,
                         float height) {
    constexpr float kUnknown = std::numeric_limits<float>::infinity();
    // With fewer than three indices no triangle is drawn, so the result is 0 and MagnifiedStages
    // counts the stage as magnified.
    if (call.vertices == nullptr || call.indices == nullptr || call.indexCount < 3) {
        return 0.0f;
    }
    const D3DMATRIX clip = ClipMatrix(state);
    // Only D3DTTFF_COUNT2 applies the texture matrix; any other flag value reads the coordinates
    // unchanged.
    const bool moved = state.Stage(stage, D3DTSS_TEXTURETRANSFORMFLAGS) == D3DTTFF_COUNT2;
    const D3DMATRIX& t = state.textureTransforms[stage];
    const std::size_t stride = VertexStride(call.vertexFormat);
    const std::size_t uvAt = TexCoordOffset(call.vertexFormat);
    const float halfWidth = 0.5f * static_cast<float>(state.viewport.dwWidth);
    const float halfHeight = 0.5f * static_cast<float>(state.viewport.dwHeight);
    // Positions are read as three floats at the start of the vertex, and the first coordinate pair
    // at TexCoordOffset. Only differences between corners are used, so the viewport's origin is
    // left out.
    auto place = [&](DWORD index) {
        const std::uint8_t* vertex = call.vertices + stride * index;
        float p[3];
        float uv[2];
        std::memcpy(p, vertex, sizeof(p));
        std::memcpy(uv, vertex + uvAt, sizeof(uv));
        float at[4];
        for (int c = 0; c < 4; ++c) {
            at[c] = p[0] * clip.m[0][c] + p[1] * clip.m[1][c] + p[2] * clip.m[2][c] + clip.m[3][c];
        }
        OnScreen s{};
        s.w = at[3];
        s.x = at[0] / at[3] * halfWidth;
        s.y = at[1] / at[3] * halfHeight;
        // The 2D coordinate is treated as a row vector (u, v, 1): rows 0 and 1 of the matrix scale
        // and shear it and row 2 adds the offset.
        const float u = moved ? uv[0] * t.m[0][0] + uv[1] * t.m[1][0] + t.m[2][0] : uv[0];
        const float v = moved ? uv[0] * t.m[0][1] + uv[1] * t.m[1][1] + t.m[2][1] : uv[1];
        s.u = u * width;
        s.v = v * height;
        return s;
    };
    auto indexAt = [&](DWORD i) -> DWORD {
        return call.wideIndices ? static_cast<const std::uint32_t*>(call.indices)[i]
                                : static_cast<const std::uint16_t*>(call.indices)[i];
    };
    const bool strip = call.type == D3DPT_TRIANGLESTRIP;
    float most = 0.0f;
    // A strip forms a triangle from every run of three consecutive indices, and a list from each
    // separate group of three. A strip's alternating winding does not matter, because flipping the
    // order flips the signs of both the numerators and the area.
    for (DWORD i = 0; i + 2 < call.indexCount; i += strip ? 1 : 3) {
        const OnScreen a = place(indexAt(i));
        const OnScreen b = place(indexAt(i + 1));
        const OnScreen c = place(indexAt(i + 2));
        // Across a triangle whose corners differ in w the steps change from
        // pixel to pixel; behind the eye nothing is known.
        if (!(a.w > 0.0f) || a.w != b.w || a.w != c.w) {
            return kUnknown;
        }
        const float e1x = b.x - a.x;
        const float e1y = b.y - a.y;
        const float e2x = c.x - a.x;
        const float e2y = c.y - a.y;
        const float area = e1x * e2y - e2x * e1y;
        if (!std::isfinite(area)) {
            return kUnknown;
        }
        if (std::fabs(area) < 1e-6f) {
            // No pixel lies inside a triangle without area.
            continue;
        }
        const float f1u = b.u - a.u;
        const float f1v = b.v - a.v;
        const float f2u = c.u - a.u;
        const float f2v = c.v - a.v;
        // The texture's steps along the screen's x and y.
        const float dudx = (f1u * e2y - f2u * e1y) / area;
        const float dvdx = (f1v * e2y - f2v * e1y) / area;
        const float dudy = (f2u * e1x - f1u * e2x) / area;
        const float dvdy = (f2v * e1x - f1v * e2x) / area;
        const float along = std::max(std::hypot(dudx, dvdx), std::hypot(dudy, dvdy));
        if (!std::isfinite(along)) {
            return kUnknown;
        }
        most = std::max(most, along);
    }
    // Zero when every triangle lacked area.
    return most;
}

unsigned MagnifiedStages(const DeviceState& state, const DrawCall& call) {
    unsigned stages = 0;
    for (DWORD stage = 0; stage < state.stageCount; ++stage) {
        // Stages past the first disabled colour operation are not used by the draw, so the walk
        // stops there.
        if (state.Stage(stage, D3DTSS_COLOROP) == D3DTOP_DISABLE) {
            break;
        }
        const Surface7* texture = state.textures[stage];
        // Without a texture or a mip filter there is nothing to switch off.
        if (texture == nullptr || state.Stage(stage, D3DTSS_MIPFILTER) == D3DTFP_NONE) {
            continue;
        }
        const float most =
            MostTexelsPerPixel(state, call, stage, static_cast<float>(texture->Width()),
                               static_cast<float>(texture->Height()));
        if (most <= kMagnifiedAtMost) {
            stages |= 1u << stage;
        }
    }
    return stages;
}

}  // namespace Platform::D3D7Impl
