// How many texels a draw steps over from one pixel to the next, measured
// from its positions, transforms, viewport and texture coordinates.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/d3d7/TexelScale.h"

namespace {

using namespace Platform::D3D7Impl;

// Laid out as kFormat: position, normal and one pair of texture coordinates, 32 bytes a vertex.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

constexpr DWORD kFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

// A state with identity transforms on a viewport of `size` x `size` pixels.
DeviceState StateOn(DWORD size) {
    DeviceState state;
    state.world = state.view = state.projection = IdentityMatrix();
    // The texture transforms are identity too, so only the viewport and the vertices set the
    // measure.
    state.textureTransforms.fill(IdentityMatrix());
    state.viewport.dwWidth = size;
    state.viewport.dwHeight = size;
    return state;
}

// A square of `side` (in clip units, the viewport being 2) turned by
// `degrees`, its texture coordinates running from 0 to `uv` on both axes.
std::vector<Vertex> Square(float side, float degrees, float uv) {
    // Converts degrees to radians. c and s are half the side times cos and sin, so corner (1, 1)
    // of a side-2 square at 0 degrees lands on clip (1, 1), the viewport's corner.
    const float a = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(a) * side / 2;
    const float s = std::sin(a) * side / 2;
    auto at = [&](float x, float y, float u, float v) {
        return Vertex{x * c - y * s, x * s + y * c, 0.5f, 0, 0, -1, u, v};
    };
    // The corners go bottom-left, top-left, bottom-right, top-right, the order that both the list
    // and the strip in Measure use.
    return {at(-1, -1, 0, 0), at(-1, 1, 0, uv), at(1, -1, uv, 0), at(1, 1, uv, uv)};
}

float Measure(const DeviceState& state, const std::vector<Vertex>& vertices, float texels,
              D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST) {
    // Both index sets make the same two triangles.
    static const std::uint16_t list[] = {0, 1, 2, 2, 1, 3};
    static const std::uint16_t strip[] = {0, 1, 2, 3};
    DrawCall call;
    call.type = type;
    call.vertexFormat = kFormat;
    call.vertices = reinterpret_cast<const std::uint8_t*>(vertices.data());
    call.vertexCount = static_cast<DWORD>(vertices.size());
    call.indices = type == D3DPT_TRIANGLESTRIP ? strip : list;
    call.indexCount = type == D3DPT_TRIANGLESTRIP ? 4 : 6;
    // The same texel count is passed for both axes of stage 0's texture.
    return MostTexelsPerPixel(state, call, 0, texels, texels);
}

TEST(TexelScaleTest, TexelsAPixelFollowTheTextureTheViewportAndTheTurn) {
    struct Case {
        const char* what;
        DWORD viewport;
        float side;
        float degrees;
        float uv;
        float texels;
        float expected;
    };
    // Worked through: 32 texels over 64 pixels is 0.5. A side of 1 covers 32 pixels, so 64 texels
    // give 2. u running to 4 puts 128 texels over 64 pixels, 2 again. A turn leaves texels over
    // pixels unchanged, 48 over 64 being 0.75.
    const Case cases[] = {
        {"32 texels over 64 pixels", 64, 2, 0, 1, 32, 0.5f},
        {"64 texels over 64 pixels", 64, 2, 0, 1, 64, 1.0f},
        {"128 texels over 64 pixels", 64, 2, 0, 1, 128, 2.0f},
        {"the same square on a viewport twice as large", 128, 2, 0, 1, 128, 1.0f},
        {"half the viewport", 64, 1, 0, 1, 64, 2.0f},
        {"a repeated texture", 64, 2, 0, 4, 32, 2.0f},
        {"turned by 45 degrees", 64, 2, 45, 1, 48, 0.75f},
        {"turned by 30 degrees", 64, 2, 30, 1, 96, 1.5f},
    };
    for (const Case& c : cases) {
        const DeviceState state = StateOn(c.viewport);
        EXPECT_NEAR(Measure(state, Square(c.side, c.degrees, c.uv), c.texels), c.expected, 1e-4f)
            << c.what;
    }
}

TEST(TexelScaleTest, TheLongerStepOfEitherAxisCounts) {
    std::vector<Vertex> square = Square(2, 0, 1);
    for (Vertex& v : square) {
        v.v *= 0.125f;
    }
    // 128 texels across, 16 down, over 64 pixels each way.
    EXPECT_NEAR(Measure(StateOn(64), square, 128), 2.0f, 1e-4f);
    for (Vertex& v : square) {
        v.u *= 0.25f;
    }
    // With u also quartered, 32 texels across give 0.5 against 0.25 down, so 0.5 wins.
    EXPECT_NEAR(Measure(StateOn(64), square, 128), 0.5f, 1e-4f);
}

TEST(TexelScaleTest, WorldViewProjectionStripsAndTextureTransformsAreTakenIn) {
    const std::vector<Vertex> square = Square(2, 0, 1);
    DeviceState state = StateOn(64);
    // The world matrix halves the square to 32 pixels, so 64 over 32 is 2. The view matrix doubles
    // it back to 64 pixels, giving 1. A projection times 4 makes 256 pixels, giving 0.25.
    state.world.m[0][0] = state.world.m[1][1] = 0.5f;
    EXPECT_NEAR(Measure(state, square, 64), 2.0f, 1e-4f);
    state.view.m[0][0] = state.view.m[1][1] = 2.0f;
    EXPECT_NEAR(Measure(state, square, 64), 1.0f, 1e-4f);
    state.projection.m[0][0] = state.projection.m[1][1] = 4.0f;
    EXPECT_NEAR(Measure(state, square, 64), 0.25f, 1e-4f);
    EXPECT_NEAR(Measure(state, square, 64, D3DPT_TRIANGLESTRIP), 0.25f, 1e-4f);

    DeviceState moved = StateOn(64);
    // The stage's matrix counts only once D3DTSS_TEXTURETRANSFORMFLAGS asks for two coordinates;
    // then u and v run to 3, and 192 texels cover 64 pixels.
    moved.textureTransforms[0].m[0][0] = moved.textureTransforms[0].m[1][1] = 3.0f;
    EXPECT_NEAR(Measure(moved, square, 64), 1.0f, 1e-4f) << "no transform without its flag";
    moved.stageStates[0][D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_COUNT2;
    EXPECT_NEAR(Measure(moved, square, 64), 3.0f, 1e-4f);
}

TEST(TexelScaleTest, ProjectiveOrHiddenDrawsAreNotKnown) {
    const float unknown = std::numeric_limits<float>::infinity();
    std::vector<Vertex> square = Square(2, 0, 1);
    DeviceState state = StateOn(64);
    // w grows with z: a perspective.
    state.projection.m[2][3] = 1.0f;
    // With m[3][3] at 0 and m[2][3] at 1, w equals the vertex's z.
    state.projection.m[3][3] = 0.0f;
    square[3].z = 2.0f;
    // One corner at z 2 and the rest at 0.5 give differing w, so there is no single scale and
    // infinity comes back.
    EXPECT_EQ(Measure(state, square, 1), unknown) << "w differs across a triangle";
    for (Vertex& v : square) {
        v.z = -1.0f;
    }
    // A z of -1 gives every corner a negative w.
    EXPECT_EQ(Measure(state, square, 1), unknown) << "behind the eye";
    for (Vertex& v : square) {
        v.z = 1.0f;
    }
    // An equal w of 1 on every corner is a plain scale again: 64 over 64 is 1.
    EXPECT_NEAR(Measure(state, square, 64), 1.0f, 1e-4f) << "one depth: a plain scale";
}

}  // namespace
