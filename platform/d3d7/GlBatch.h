#pragma once
// Draws that the OpenGL backend holds back to send as one call: consecutive
// draws with one state. Their vertices and indices are copied when the draw
// is made (the caller may write over its own memory after the call returns),
// strips become lists and the indices are moved to the copied vertices. An
// unlit draw's positions may be moved into world space here, so that draws
// that differ only in their world matrix can go together.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d7/Renderer.h"

namespace Platform::D3D7Impl {

class GlBatch {
public:
    bool Empty() const { return draws == 0; }
    // The draws added since the last Clear.
    std::size_t Draws() const { return draws; }
    // The vertex format of the draws held (0 while empty).
    DWORD VertexFormat() const { return vertexFormat; }
    // Whether the positions held were moved by their world matrix.
    bool InWorldSpace() const { return inWorldSpace; }
    // Starts a batch with the draw; `world` (null: none) moves its positions.
    void Start(const DrawCall& call, const D3DMATRIX* world);
    // Adds a draw of the batch's vertex format; `world` as for Start, given
    // exactly when the batch is in world space.
    void Add(const DrawCall& call, const D3DMATRIX* world);
    // The batch as one triangle list with 32-bit indices; valid until the
    // next change.
    DrawCall Call() const;
    // Empties the batch (its memory is kept for the next one).
    void Clear();

private:
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint32_t> indices;
    std::size_t draws = 0;
    DWORD vertexFormat = 0;
    bool inWorldSpace = false;
};

// Whether a world matrix can move positions on their own: no projective part.
bool IsAffine(const D3DMATRIX& m);

}  // namespace Platform::D3D7Impl
