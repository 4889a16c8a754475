/*
 * Builds flat quad models as ModelFile values. Each public builder works out one rectangle per
 * frame, plus a texture part for each, and passes them to Frames for packing. Each frame adds four
 * vertices and a bounding box. All frames share one six-index triangle list. A model with more
 * than one frame is flagged as morphing, and a single frame makes it static.
 */
#include "tools/mkdata/FlatModels.h"

#include <cmath>

#include "engine/graphics/Model.h"

namespace Tools {

namespace {

// Corners go lower-left, upper-left, lower-right, upper-right, so indices 0,1,2 and 2,1,3 make the
// quad's two triangles; the box spans the frame's rectangle at z = 0.
void AddQuad(ModelFile& file, const Rect& r, const TexRect& t) {
    const float corners[4][4] = {{r.x, r.y, t.u0, t.v0},
                                 {r.x, r.y + r.h, t.u0, t.v1},
                                 {r.x + r.w, r.y, t.u1, t.v0},
                                 {r.x + r.w, r.y + r.h, t.u1, t.v1}};
    for (const auto& c : corners) {
        ModelFileVertex vertex;
        vertex.position = {c[0], c[1], 0.0f};
        vertex.u = c[2];
        vertex.v = c[3];
        file.vertices.push_back(vertex);
    }
    file.boxes.push_back({{r.x, r.y, 0.0f}, {r.x + r.w, r.y + r.h, 0.0f}});
}

ModelFile Frames(const std::vector<Rect>& rects, const std::vector<TexRect>& texes, float speed) {
    ModelFile file;
    // frameCount and the number of vertex sets both follow rects.size(); texes must hold at least
    // as many entries as rects, since it is indexed in step.
    const bool moving = rects.size() > 1;
    file.flags = (moving ? kModelMorph : kModelStatic) | QuenzaEngine::ModelTriangleList;
    file.frameCount = static_cast<std::uint32_t>(rects.size());
    file.speed = speed;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        AddQuad(file, rects[i], texes[i]);
    }
    // The indices address one frame's four vertices; every frame's set has the same layout, so one
    // list serves them all.
    file.indices = {0, 1, 2, 2, 1, 3};
    return file;
}

}  // namespace

ModelFile StillQuad(const Rect& rect, const TexRect& tex) {
    return Frames({rect}, {tex}, 0.0f);
}

ModelFile MovingQuad(const std::vector<Rect>& frames, float speed, const TexRect& tex) {
    return Frames(frames, std::vector<TexRect>(frames.size(), tex), speed);
}

ModelFile PopIn(unsigned frames, float speed) {
    std::vector<Rect> rects;
    for (unsigned i = 0; i < frames; ++i) {
        // t runs 0..1 across the frames, and a single frame gets t = 1. Example with 5 frames, i =
        // 2: t = 0.5, eased = 0.75, scale = 0.85 + 0.1125 + 0.02 = 0.9825. The std::min keeps the
        // side at most 1, and x = y = (1 - side) / 2 keeps it centred.
        const float t = frames > 1 ? static_cast<float>(i) / (frames - 1) : 1.0f;
        // Eases out, with a small overshoot near the end.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        const float scale = 0.85f + 0.15f * eased + 0.02f * std::sin(t * 3.14159f);
        const float side = std::min(scale, 1.0f);
        rects.push_back({(1 - side) / 2, (1 - side) / 2, side, side});
    }
    return MovingQuad(rects, speed);
}

ModelFile Bar(unsigned frames) {
    std::vector<Rect> rects;
    std::vector<TexRect> texes;
    for (unsigned i = 0; i < frames; ++i) {
        // The texture part shrinks with the rectangle, so the picture is cropped rather than
        // squashed. With 3 frames the fills are 0, 0.5 and 1.
        const float fill = frames > 1 ? static_cast<float>(i) / (frames - 1) : 1.0f;
        rects.push_back({0, 0, fill, 1});
        texes.push_back({0, 0, fill, 1});
    }
    return Frames(rects, texes, 0.0f);
}

ModelFile PathSquare(const std::vector<Rect>& points, unsigned frames, float side, float speed) {
    std::vector<Rect> rects;
    // points needs at least two entries. t maps the frames onto 0..legs, and leg is clamped to
    // legs - 1 so that the last frame sits at f = 1 on the final leg, exactly on the last point.
    // Example: 3 points, 5 frames: t = 0, 0.5, 1, 1.5, 2; the last frame has leg = 1, f = 1. A
    // single frame stays on the first point.
    const std::size_t legs = points.size() - 1;
    for (unsigned i = 0; i < frames; ++i) {
        const float t = frames > 1 ? static_cast<float>(i) / (frames - 1) * legs : 0.0f;
        const std::size_t leg = std::min<std::size_t>(static_cast<std::size_t>(t), legs - 1);
        const float f = t - leg;
        const float x = points[leg].x + (points[leg + 1].x - points[leg].x) * f;
        const float y = points[leg].y + (points[leg + 1].y - points[leg].y) * f;
        rects.push_back({x - side / 2, y - side / 2, side, side});
    }
    return MovingQuad(rects, speed);
}

}  // namespace Tools
