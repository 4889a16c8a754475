#pragma once
// The baseline of the render benchmark: the same textured, alpha-blended
// quads drawn with plain OpenGL calls on an SDL window of its own, without
// the engine or the Direct3D stand-in in between. Two ways: one draw call
// per quad (as the engine draws), and one draw call per texture.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bench/FrameQuads.h"

namespace Benchmarks {

// A quad of the benchmark: its top-left corner in window pixels.
struct QuadPlacement {
    int x = 0;
    int y = 0;
};

// Where `count` quads of `size` pixels go on a width x height screen; the
// same placements for every run and every path.
std::vector<QuadPlacement> PlaceQuads(int count, int size, int width, int height);

// Side of the quad textures in texels.
constexpr int kTextureSize = 64;

// Quad texture number `index`: kTextureSize² texels as 0xAARRGGBB words,
// bottom row first; a colour ramp (tinted by the index) inside a soft-edged
// disc, transparent outside it.
std::vector<std::uint32_t> QuadTexels(int index);

// Quad `index` uses texture index % textureCount, on both paths.
inline int TextureOfQuad(int index, int textureCount) {
    return index % textureCount;
}

class PlainGlQuads {
public:
    enum class Mode { PerQuad, PerTexture };

    // Opens a width x height OpenGL window and uploads `textureCount` quad
    // textures; see Ready.
    PlainGlQuads(int width, int height, int textureCount);
    // Closes the window and its context.
    ~PlainGlQuads();
    PlainGlQuads(const PlainGlQuads&) = delete;
    PlainGlQuads& operator=(const PlainGlQuads&) = delete;

    // Whether the window and context could be made; Error() says why not.
    bool Ready() const;
    // Why the window or context could not be made.
    const std::string& Error() const;
    // Builds one vertex array per quad and one per texture.
    void SetQuads(const std::vector<QuadPlacement>& placements, int quadSize);
    // Clears, draws every quad (one call per quad or per texture), presents
    // and waits for the frame.
    void DrawFrame(Mode mode);

    // Uploads a recorded texture, or replaces the one of its key.
    void SetTexture(const TextureImage& image);
    // Clears, draws a recorded frame, one call per batch (a batch whose
    // texture was never set is drawn untextured), presents and waits for the
    // frame.
    void DrawRecorded(const RecordedFrame& frame);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Benchmarks
