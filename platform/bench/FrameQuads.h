#pragma once
// A frame's geometry as the OpenGL backend drew it, caught so that the same
// quads can be drawn again by plain OpenGL calls: every triangle in clip
// space with its colour and texture coordinates, grouped into one vertex
// array per texture (and blending), and the textures' pixels.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Benchmarks {

// A corner in clip space (Direct3D's: z from 0 to w), its colour word
// (0xAARRGGBB) and its texture coordinates.
struct ClipVertex {
    float x, y, z, w;
    std::uint32_t color;
    float u, v;
};

// A texture's first level as 0xAARRGGBB words, rows in memory order.
struct TextureImage {
    unsigned key = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> texels;
};

// The triangles of one texture (key 0: none) drawn with or without blending,
// three corners each, in the order they were drawn.
struct TextureBatch {
    unsigned texture = 0;
    bool blend = false;
    std::vector<ClipVertex> vertices;
};

struct RecordedFrame {
    std::vector<TextureBatch> batches;
    std::size_t draws = 0;
    // The draw calls that reached OpenGL (draws with one state go as one).
    std::size_t calls = 0;
    std::size_t triangles = 0;
    // The time the recording itself took inside the frame.
    double recordSeconds = 0.0;
};

// Catches what the OpenGL backend draws while it lives (one at a time).
class FrameRecorder {
public:
    FrameRecorder();
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // The draws since the last call, grouped.
    RecordedFrame TakeFrame();
    // The textures drawn with since the last call that are new or were
    // written since they were last taken (copied when drawn with). A texture
    // that is not 32 bits per pixel stands in as a half-transparent grey of
    // its size.
    std::vector<TextureImage> TakeNewTextures();
    // Presents seen so far.
    std::size_t Presents() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Benchmarks
