/*
 * Writes one quad into a model as a four-index triangle strip, then refreshes its primitive count
 * and bounding volume.
 */
#include "engine/gui/GUIQuad.h"

namespace QuenzaEngine {

void FillQuadStrip(Model& quad, const float corners[4][4]) {
    const std::uint32_t indices[4] = {0, 1, 2, 3};
    quad.GetIndexBuffer().SetIndices(0, 4, indices);
    VertexBuffer& buffer = quad.GetVertexBuffer();
    auto fill = [&](auto* vertices) {
        for (int i = 0; i < 4; ++i) {
            vertices[i].position = Vector3(corners[i][0], corners[i][1], 0.0f);
            vertices[i].u = corners[i][2];
            vertices[i].v = corners[i][3];
        }
    };
    // Colored and plain vertices have different layouts, so the generic lambda fills whichever one
    // the buffer holds, with z always 0.
    if (buffer.HasColors()) {
        fill(buffer.LockColoredVertices(0, 4));
    } else {
        fill(buffer.LockVertices(0, 4));
    }
    buffer.Unlock();
    quad.UpdatePrimitiveCount();
    quad.ComputeBoundingVolume(quad.GetBoundingVolume(), true);
}

}  // namespace QuenzaEngine
