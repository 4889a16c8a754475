/*
 * Draws test quads with plain OpenGL 2.1 calls in a hidden SDL window of its own. PlaceQuads and
 * QuadTexels make repeatable positions and pictures. SetQuads turns placements into clip-space
 * vertices, kept both as one array per quad and as one array per texture, and DrawFrame draws them
 * either per quad or per texture. SetTexture uploads pictures a FrameRecorder took, and
 * DrawRecorded replays a recorded frame with them. Each drawing call first makes this object's
 * context current, and Ready tells whether construction succeeded.
 */
#include "platform/bench/PlainGlQuads.h"

#include <SDL.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Benchmarks {

std::vector<QuadPlacement> PlaceQuads(int count, int size, int width, int height) {
    std::vector<QuadPlacement> placements;
    // A fixed seed with a linear congruential step gives the same placements on every run. The low
    // 8 bits of the seed are dropped before the range is taken.
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < count; ++i) {
        // The range keeps each quad inside the frame. For width 640 and size 32, x falls in
        // 0..608, so a quad ends at 640 at most.
        placements.push_back({next(width - size + 1), next(height - size + 1)});
    }
    return placements;
}

std::vector<std::uint32_t> QuadTexels(int index) {
    std::vector<std::uint32_t> texels;
    const int size = kTextureSize;
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    // Each texture gets its own blue: index 0 gives 0x80 and index 1 gives 0xA5, wrapping at 256.
    const auto blue = static_cast<std::uint32_t>((index * 37 + 0x80) & 0xFF);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
            // Opacity is full out to a third of the radius and falls to 0 at the edge. For
            // example, distance 0.5 gives 1.5 - 0.75 = 0.75, which is alpha 191.
            const float opacity = std::clamp(1.5f - distance * 1.5f, 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint32_t>(opacity * 255.0f);
            // Red grows across the texture and green grows down it, each from 0 to just below 255.
            const auto red = static_cast<std::uint32_t>(255 * x / size);
            const auto green = static_cast<std::uint32_t>(255 * y / size);
            texels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
    return texels;
}

struct PlainGlQuads::State {
    // The vertex layout the engine draws: position, normal, colour word, u, v.
    // A member type: the State, which the header names, has external linkage,
    // and so must the types of its fields.
    struct Vertex {
        float x, y, z;
        float nx, ny, nz;
        std::uint32_t color;
        float u, v;
    };

    int width = 0;
    int height = 0;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The generated textures, always at least one; each quad takes the one TextureOfQuad names.
    std::vector<GLuint> textures;
    // One vertex array per quad, and all the quads of each texture in one array.
    std::vector<std::vector<Vertex>> quads;
    std::vector<std::vector<Vertex>> batches;
    // For each texture t, batchIndices[t] holds six indices per quad into batches[t].
    std::vector<std::vector<GLuint>> batchIndices;
    // Recorded textures by their key.
    std::map<unsigned, GLuint> recorded;
    std::string error;
};

PlainGlQuads::PlainGlQuads(int width, int height, int textureCount)
    : state(std::make_unique<State>()) {
    state->width = width;
    state->height = height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state->error = SDL_GetError();
        return;
    }
    // Requests a 2.1 compatibility context, needed for the fixed-function matrix,
    // texture-environment and client-array calls below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    state->window = SDL_CreateWindow("Plain OpenGL quads", 0, 0, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    state->context = state->window ? SDL_GL_CreateContext(state->window) : nullptr;
    // On any failure the SDL error is kept and construction stops, and Ready then answers false.
    if (state->context == nullptr) {
        state->error = SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(state->window, state->context);
    // Swap interval 0 means swaps do not wait for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, width, height);
    // Identity matrices are used because vertex positions are already in clip space.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Depth testing stays off, so later triangles draw over earlier ones whatever their z.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    // The texel is multiplied by the vertex colour, and the white corners SetQuads makes leave it
    // unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // At least one texture is made even for a count of 0 or less, so DrawFrame always has one to
    // bind.
    state->textures.resize(static_cast<std::size_t>(std::max(textureCount, 1)));
    glGenTextures(static_cast<GLsizei>(state->textures.size()), state->textures.data());
    for (std::size_t i = 0; i < state->textures.size(); ++i) {
        glBindTexture(GL_TEXTURE_2D, state->textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // One level: no mip-map chain is looked for.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        const std::vector<std::uint32_t> texels = QuadTexels(static_cast<int>(i));
        // GL_BGRA with the reversed 8-8-8-8 type reads each 32-bit word as 0xAARRGGBB, which is
        // the layout QuadTexels builds.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
    }
    // Texture 0 stays bound for per-quad drawing with a single texture, since that path binds
    // nothing.
    glBindTexture(GL_TEXTURE_2D, state->textures[0]);
    // The three arrays are enabled once here, and every draw afterwards sets all three pointers.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

PlainGlQuads::~PlainGlQuads() {
    if (state->context != nullptr) {
        // The context is made current so that the deletions reach its objects.
        SDL_GL_MakeCurrent(state->window, state->context);
        glDeleteTextures(static_cast<GLsizei>(state->textures.size()), state->textures.data());
        for (const auto& [key, texture] : state->recorded) {
            glDeleteTextures(1, &texture);
        }
        SDL_GL_DeleteContext(state->context);
    }
    if (state->window != nullptr) {
        SDL_DestroyWindow(state->window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool PlainGlQuads::Ready() const {
    return state->context != nullptr;
}

const std::string& PlainGlQuads::Error() const {
    return state->error;
}

void PlainGlQuads::SetQuads(const std::vector<QuadPlacement>& placements, int quadSize) {
    state->quads.clear();
    const std::size_t textureCount = state->textures.size();
    // Each call replaces the earlier quads: every per-texture list starts out empty.
    state->batches.assign(textureCount, {});
    state->batchIndices.assign(textureCount, {});
    const float halfWidth = static_cast<float>(state->width) / 2.0f;
    const float halfHeight = static_cast<float>(state->height) / 2.0f;
    static const GLuint kCorners[6] = {0, 1, 2, 2, 1, 3};
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const QuadPlacement& p = placements[i];
        // Converts pixels to clip space with y flipped. For width 640, x = 0 maps to -1 and x =
        // 640 maps to 1, and y = 0 (the top) maps to 1.
        const float x0 = static_cast<float>(p.x) / halfWidth - 1.0f;
        const float x1 = static_cast<float>(p.x + quadSize) / halfWidth - 1.0f;
        const float y0 = 1.0f - static_cast<float>(p.y + quadSize) / halfHeight;
        const float y1 = 1.0f - static_cast<float>(p.y) / halfHeight;
        // The corners are bottom-left, top-left, bottom-right and top-right, with v = 1 at the
        // top. The z of 0.5 and the normal only fill out the engine's vertex layout.
        std::vector<State::Vertex> quad = {{x0, y0, 0.5f, 0, 0, -1, 0xFFFFFFFFu, 0, 0},
                                           {x0, y1, 0.5f, 0, 0, -1, 0xFFFFFFFFu, 0, 1},
                                           {x1, y0, 0.5f, 0, 0, -1, 0xFFFFFFFFu, 1, 0},
                                           {x1, y1, 0.5f, 0, 0, -1, 0xFFFFFFFFu, 1, 1}};
        const auto texture = static_cast<std::size_t>(
            TextureOfQuad(static_cast<int>(i), static_cast<int>(textureCount)));
        std::vector<State::Vertex>& batch = state->batches[texture];
        // Indices are offset by the vertices already in the batch, so the second quad of a texture
        // uses 4 to 7.
        const auto first = static_cast<GLuint>(batch.size());
        for (GLuint corner : kCorners) {
            state->batchIndices[texture].push_back(first + corner);
        }
        batch.insert(batch.end(), quad.begin(), quad.end());
        state->quads.push_back(std::move(quad));
    }
}

void PlainGlQuads::DrawFrame(Mode mode) {
    // Two triangles, (0, 1, 2) and (2, 1, 3), cover the four corners of one quad.
    static const GLushort kIndices[6] = {0, 1, 2, 2, 1, 3};
    // The engine's context is current between this path's frames.
    SDL_GL_MakeCurrent(state->window, state->context);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::size_t textureCount = state->textures.size();
    if (mode == Mode::PerQuad) {
        for (std::size_t i = 0; i < state->quads.size(); ++i) {
            if (textureCount > 1) {
                glBindTexture(GL_TEXTURE_2D,
                              state->textures[static_cast<std::size_t>(TextureOfQuad(
                                  static_cast<int>(i), static_cast<int>(textureCount)))]);
            }
            const State::Vertex* first = state->quads[i].data();
            glVertexPointer(3, GL_FLOAT, sizeof(State::Vertex), &first->x);
            // Size GL_BGRA takes the colour word's bytes in memory order as blue, green, red and
            // alpha, which on a little-endian machine is the word 0xAARRGGBB.
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(State::Vertex), &first->color);
            glTexCoordPointer(2, GL_FLOAT, sizeof(State::Vertex), &first->u);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kIndices);
        }
    } else {
        for (std::size_t texture = 0; texture < textureCount; ++texture) {
            if (state->batches[texture].empty()) {
                continue;
            }
            glBindTexture(GL_TEXTURE_2D, state->textures[texture]);
            const State::Vertex* first = state->batches[texture].data();
            glVertexPointer(3, GL_FLOAT, sizeof(State::Vertex), &first->x);
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(State::Vertex), &first->color);
            glTexCoordPointer(2, GL_FLOAT, sizeof(State::Vertex), &first->u);
            // Uses 32-bit indices because past 16384 quads a texture's batch has indices above
            // 65535.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(state->batchIndices[texture].size()),
                           GL_UNSIGNED_INT, state->batchIndices[texture].data());
        }
    }
    // The offscreen driver's swap does not wait for the frame to be drawn.
    glFinish();
    SDL_GL_SwapWindow(state->window);
}

void PlainGlQuads::SetTexture(const TextureImage& image) {
    SDL_GL_MakeCurrent(state->window, state->context);
    // operator[] inserts 0 for a new key, so a texture is generated only on that key's first
    // upload. Later uploads replace its pixels under the same name.
    GLuint& texture = state->recorded[image.key];
    if (texture == 0) {
        glGenTextures(1, &texture);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, image.texels.data());
}

void PlainGlQuads::DrawRecorded(const RecordedFrame& frame) {
    SDL_GL_MakeCurrent(state->window, state->context);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const TextureBatch& batch : frame.batches) {
        if (batch.vertices.empty()) {
            continue;
        }
        const auto texture = state->recorded.find(batch.texture);
        // A batch with no texture, or with a key never given to SetTexture, draws with its vertex
        // colours alone.
        const bool textured = batch.texture != 0 && texture != state->recorded.end();
        if (textured) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture->second);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        if (batch.blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        const ClipVertex* first = batch.vertices.data();
        // Uses four components so that OpenGL divides by w itself. With depth testing off,
        // Direct3D's z range of 0 to w changes nothing that is drawn.
        glVertexPointer(4, GL_FLOAT, sizeof(ClipVertex), &first->x);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(ClipVertex), &first->color);
        glTexCoordPointer(2, GL_FLOAT, sizeof(ClipVertex), &first->u);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    }
    // Texturing and blending are switched back on because DrawFrame expects the state the
    // constructor set.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glFinish();
    SDL_GL_SwapWindow(state->window);
}

}  // namespace Benchmarks
