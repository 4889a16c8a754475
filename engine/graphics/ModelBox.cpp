// The geometry of box models: six faces of four vertices with outward
// normals, two triangles per face.

#include <cstdint>

#include "engine/graphics/Model.h"

namespace QuenzaEngine {

namespace {

// Written to every vertex colour once the box is filled, so boxes with vertex colours start opaque
// white.
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// One corner of a face: which of the minimum (0) or maximum (1) each
// coordinate takes, and the texture coordinates there.
struct BoxCorner {
    std::uint8_t x, y, z;
    float u, v;
};

// Holds the normal shared by the face's four corners, and the corners in the order kFaceIndices
// turns into two triangles.
struct BoxFace {
    Vector3 normal;
    BoxCorner corners[4];
};

const BoxFace kFaces[6] = {
    {{0, 0, -1}, {{0, 0, 0, 1, 0}, {0, 1, 0, 1, 1}, {1, 1, 0, 0, 1}, {1, 0, 0, 0, 0}}},
    {{0, 0, 1}, {{0, 0, 1, 0, 0}, {1, 0, 1, 1, 0}, {1, 1, 1, 1, 1}, {0, 1, 1, 0, 1}}},
    {{0, -1, 0}, {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 0, 1, 1, 1}, {0, 0, 1, 0, 1}}},
    {{1, 0, 0}, {{1, 0, 0, 0, 0}, {1, 1, 0, 1, 0}, {1, 1, 1, 1, 1}, {1, 0, 1, 0, 1}}},
    {{0, 1, 0}, {{1, 1, 0, 0, 0}, {0, 1, 0, 1, 0}, {0, 1, 1, 1, 1}, {1, 1, 1, 0, 1}}},
    {{-1, 0, 0}, {{0, 1, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 1, 1, 1}, {0, 1, 1, 0, 1}}},
};

// Splits a face's corners 0..3 into the triangles 0,1,2 and 2,3,0, which share the 0-2 diagonal.
const std::uint32_t kFaceIndices[6] = {0, 1, 2, 2, 3, 0};

}  // namespace

template <class V>
void Model::FillBoxVertices(V* vertices, const Vector3& minimum, const Vector3& maximum) {
    for (int f = 0; f < 6; ++f) {
        for (int c = 0; c < 4; ++c) {
            const BoxCorner& corner = kFaces[f].corners[c];
            // Faces take consecutive blocks of four vertices, so corner 3 of face 2 lands in
            // vertex 11.
            V& vertex = vertices[4 * f + c];
            // A nonzero flag picks the maximum, so the corner {1, 0, 1} becomes (maximum.x,
            // minimum.y, maximum.z).
            vertex.position = Vector3(corner.x != 0 ? maximum.x : minimum.x,
                                      corner.y != 0 ? maximum.y : minimum.y,
                                      corner.z != 0 ? maximum.z : minimum.z);
            vertex.normal = kFaces[f].normal;
            vertex.u = corner.u;
            vertex.v = corner.v;
        }
    }
}

void Model::FillBox(const Vector3& minimum, const Vector3& maximum) {
    // The buffer's layout decides which vertex type the template writes. Both branches lock the
    // same first 24 vertices.
    if (vertexBuffer->HasColors()) {
        FillBoxVertices(vertexBuffer->LockColoredVertices(0, 24), minimum, maximum);
    } else {
        FillBoxVertices(vertexBuffer->LockVertices(0, 24), minimum, maximum);
    }
    vertexBuffer->Unlock();
    vertexBuffer->SetColor(kWhite);

    // The face pattern is offset by 4 per face, so face 1 gets the indices 4, 5, 6, 6, 7, 4, for
    // 36 indices in all.
    std::uint32_t indices[36];
    for (std::uint32_t f = 0; f < 6; ++f) {
        for (std::uint32_t i = 0; i < 6; ++i) {
            indices[6 * f + i] = 4 * f + kFaceIndices[i];
        }
    }
    indexBuffer->SetIndices(0, 36, indices);
}

}  // namespace QuenzaEngine
