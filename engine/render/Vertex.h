#pragma once
// The two vertex layouts the device reads straight from a vertex buffer.

#include <cstddef>
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

// A vertex without colour: position, normal and one texture coordinate pair.
struct Vertex {
    Vector3 position;
    Vector3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

// A vertex with a packed diffuse colour (alpha in bits 24-31, then red, green, blue).
struct ColoredVertex {
    Vector3 position;
    Vector3 normal;
    std::uint32_t color = 0;
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(Vector3) == 12, "a position is three packed floats");
static_assert(sizeof(Vertex) == 32 && offsetof(Vertex, u) == 24 && offsetof(Vertex, v) == 28);
static_assert(sizeof(ColoredVertex) == 36 && offsetof(ColoredVertex, color) == 24 &&
              offsetof(ColoredVertex, u) == 28 && offsetof(ColoredVertex, v) == 32);

}  // namespace QuenzaEngine
