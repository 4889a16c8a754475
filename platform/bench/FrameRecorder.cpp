/*
 * Turns the OpenGL backend's draws into clip-space triangles grouped by texture and blending, so
 * that a frame can be drawn again with plain OpenGL. The constructor installs a private
 * DrawObserver as drawObserver. Each Drawn call runs the draw's vertices through the device's clip
 * matrix and appends them to the batch for its texture and blend state. It copies a texture's
 * pixels whenever the texture's version differs from the last one copied. TakeFrame hands over the
 * frame and resets it, while the version map persists so that unchanged textures are not copied
 * again.
 */
#include <chrono>
#include <cstring>
#include <map>
#include <utility>

#include "platform/bench/FrameQuads.h"
#include "platform/d3d7/DrawObserver.h"
#include "platform/d3d7/PixelFormat.h"
#include "platform/d3d7/Surface7.h"

namespace Benchmarks {

using namespace Platform::D3D7Impl;

namespace {

// A row vector times a Direct3D matrix.
void Transform(const float in[4], const D3DMATRIX& m, float out[4]) {
    // Column c of the result is the row vector dotted with column c of the matrix, so a point (x,
    // y, z, 1) picks up row 3 as its translation.
    for (int column = 0; column < 4; ++column) {
        out[column] = in[0] * m.m[0][column] + in[1] * m.m[1][column] + in[2] * m.m[2][column] +
                      in[3] * m.m[3][column];
    }
}

TextureImage ImageOf(Surface7& surface) {
    TextureImage image;
    image.key = surface.Id();
    image.width = static_cast<int>(surface.Width());
    image.height = static_cast<int>(surface.Height());
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    const DDPIXELFORMAT& format = surface.Format();
    if (!IsCompressed(format) && format.dwRGBBitCount == 32) {
        image.texels.resize(count);
        const std::uint8_t* memory = surface.Memory();
        const LONG pitch = surface.Pitch();
        // Each row starts pitch bytes after the previous one, because rows may be padded beyond
        // width times four.
        for (int y = 0; y < image.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(memory + pitch * y);
            for (int x = 0; x < image.width; ++x) {
                // A format without alpha reads as opaque.
                image.texels[static_cast<std::size_t>(y) * image.width + x] =
                    format.dwRGBAlphaBitMask != 0 ? row[x] : row[x] | 0xFF000000u;
            }
        }
    } else {
        image.texels.assign(count, 0x80808080u);
    }
    return image;
}

}  // namespace

struct FrameRecorder::State final : DrawObserver {
    RecordedFrame frame;
    // Batch by texture and blending.
    std::map<std::pair<unsigned, bool>, std::size_t> batchOf;
    // The version of each texture taken last (surface numbers are never
    // used again), and the pictures of those new or changed since.
    std::map<unsigned, unsigned> takenVersions;
    std::vector<TextureImage> newImages;
    std::size_t presents = 0;

    void Drawn(const DeviceState& state, const DrawCall& call) override {
        const auto start = std::chrono::steady_clock::now();
        // Only Record is timed, and the times add up over the frame until TakeFrame resets them.
        Record(state, call);
        frame.recordSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void Record(const DeviceState& state, const DrawCall& call) {
        // Only stage 0's texture is recorded. With no stages or no texture bound, the draw goes to
        // the untextured batch, which has key 0.
        Surface7* texture = state.stageCount > 0 ? state.textures[0] : nullptr;
        const unsigned key = texture != nullptr ? texture->Id() : 0;
        if (texture != nullptr) {
            auto taken = takenVersions.find(key);
            // A texture is copied on its first draw and again whenever its version has moved on.
            // For example, if version 3 was taken, a redraw at 3 copies nothing, and a draw after
            // a write to version 4 copies it again.
            if (taken == takenVersions.end() || taken->second != texture->Version()) {
                takenVersions[key] = texture->Version();
                newImages.push_back(ImageOf(*texture));
            }
        }
        const bool blend = state.Render(D3DRENDERSTATE_ALPHABLENDENABLE) != 0;
        // Each (texture, blend) pair gets one batch, appended on its first draw this frame. Later
        // draws of that pair join the earlier triangles, so batches keep first-draw order.
        auto found = batchOf.find({key, blend});
        if (found == batchOf.end()) {
            found = batchOf.emplace(std::make_pair(key, blend), frame.batches.size()).first;
            frame.batches.push_back({key, blend, {}});
        }
        std::vector<ClipVertex>& out = frame.batches[found->second].vertices;
        const D3DMATRIX clip = ClipMatrix(state);
        const bool colored = (call.vertexFormat & D3DFVF_DIFFUSE) != 0;
        const std::size_t stride = VertexStride(call.vertexFormat);
        const std::size_t uvAt = TexCoordOffset(call.vertexFormat);
        // Texture coordinates go through stage 0's texture matrix only when that stage uses a
        // two-component transform.
        const bool moved =
            texture != nullptr && state.Stage(0, D3DTSS_TEXTURETRANSFORMFLAGS) == D3DTTFF_COUNT2;
        const D3DMATRIX& t = state.textureTransforms[0];
        auto corner = [&](DWORD index) {
            const std::uint8_t* v = call.vertices + stride * index;
            float position[4] = {0, 0, 0, 1};
            std::memcpy(position, v, 12);
            float at[4];
            Transform(position, clip, at);
            // Vertices without a diffuse colour draw opaque white.
            ClipVertex c{at[0], at[1], at[2], at[3], 0xFFFFFFFFu, 0.0f, 0.0f};
            if (colored) {
                std::memcpy(&c.color, v + 24, 4);
            }
            float uv[2];
            std::memcpy(uv, v + uvAt, 8);
            // This is a 2D affine transform in which row 2 acts as the translation: m[2][0] = 0.5
            // shifts u by half the texture.
            c.u = moved ? uv[0] * t.m[0][0] + uv[1] * t.m[1][0] + t.m[2][0] : uv[0];
            c.v = moved ? uv[0] * t.m[0][1] + uv[1] * t.m[1][1] + t.m[2][1] : uv[1];
            out.push_back(c);
        };
        auto indexAt = [&](DWORD i) -> DWORD {
            return call.wideIndices ? static_cast<const std::uint32_t*>(call.indices)[i]
                                    : static_cast<const std::uint16_t*>(call.indices)[i];
        };
        std::size_t triangles = 0;
        if (call.type == D3DPT_TRIANGLESTRIP) {
            // A strip of n indices makes n - 2 triangles: i = 2 gives (0, 1, 2) and i = 3 gives
            // (2, 1, 3).
            for (DWORD i = 2; i < call.indexCount; ++i) {
                // Every other triangle of a strip turns round to keep its winding.
                const bool odd = (i % 2) != 0;
                corner(indexAt(odd ? i - 1 : i - 2));
                corner(indexAt(odd ? i - 2 : i - 1));
                corner(indexAt(i));
                ++triangles;
            }
        } else {
            // Any other primitive type is read as a triangle list, and trailing indices short of a
            // whole triangle are dropped.
            for (DWORD i = 0; i + 2 < call.indexCount; i += 3) {
                corner(indexAt(i));
                corner(indexAt(i + 1));
                corner(indexAt(i + 2));
                ++triangles;
            }
        }
        ++frame.draws;
        frame.triangles += triangles;
    }

    void Sent(std::size_t /*draws*/) override { ++frame.calls; }

    void Presented() override { ++presents; }
};

FrameRecorder::FrameRecorder() : state(std::make_unique<State>()) {
    drawObserver = state.get();
}

FrameRecorder::~FrameRecorder() {
    // The observer is cleared only if it is still this recorder's, so one installed later is not
    // cut off.
    if (drawObserver == state.get()) {
        drawObserver = nullptr;
    }
}

RecordedFrame FrameRecorder::TakeFrame() {
    RecordedFrame frame = std::move(state->frame);
    state->frame = RecordedFrame();
    // batchOf holds positions in the old batches vector, so it must be emptied along with the
    // frame.
    state->batchOf.clear();
    return frame;
}

std::vector<TextureImage> FrameRecorder::TakeNewTextures() {
    return std::exchange(state->newImages, {});
}

std::size_t FrameRecorder::Presents() const {
    return state->presents;
}

}  // namespace Benchmarks
