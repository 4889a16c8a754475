#pragma once
// The baseline of the render benchmark: the same textured, alpha-blended
// quads drawn with plain OpenGL calls on an SDL window, without the engine
// or the Direct3D stand-in in between.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Benchmarks {

// A quad of the benchmark: its top-left corner in window pixels.
struct QuadPlacement {
    int x = 0;
    int y = 0;
};

// Where `count` quads of `size` pixels go on a width x height screen; the
// same placements for every run and every path.
std::vector<QuadPlacement> PlaceQuads(int count, int size, int width, int height);

// The quad texture: size x size texels as 0xAARRGGBB words, bottom row first;
// a colour ramp inside a soft-edged disc, transparent outside it.
std::vector<std::uint32_t> QuadTexels(int size);

class PlainGlQuads {
public:
    // Opens a width x height OpenGL window and uploads the quad texture; see Ready.
    PlainGlQuads(int width, int height, int quadSize);
    // Closes the window and its context.
    ~PlainGlQuads();
    PlainGlQuads(const PlainGlQuads&) = delete;
    PlainGlQuads& operator=(const PlainGlQuads&) = delete;

    // Whether the window and context could be made; Error() says why not.
    bool Ready() const;
    // Why the window or context could not be made.
    const std::string& Error() const;
    // Builds one vertex array per quad.
    void SetQuads(const std::vector<QuadPlacement>& placements);
    // Clears, draws every quad with its own draw call, presents and waits for the frame.
    void DrawFrame();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Benchmarks
