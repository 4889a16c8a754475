// Frames per second of textured, alpha-blended quads at 1024 x 768, drawn
// through the render system (over the Direct3D stand-in on OpenGL) and by
// plain OpenGL calls, in four cases:
//   64-pixel quads with one texture, the same with 16 textures (a texture
//   change on every draw), 2-pixel quads (the cost of a draw call alone) and
//   an empty frame (clear and present).
// The engine draws one quad per call, as it draws its models and GUI quads.
// Plain OpenGL draws the same quads one per call, and batched: one call per
// texture.
//
// On a shared machine the speed drifts, so the paths take turns in short
// blocks inside one process, and each round's ratio compares blocks run next
// to each other. Each ratio is printed as the median over the rounds with
// the quartiles and the extremes.
//
// Options: --rounds N (default 15), --block-ms M (default 120), --case NAME
// (one of: one-texture, sixteen-textures, tiny-quads, empty). Runs headless
// on SDL's offscreen driver unless SDL_VIDEODRIVER names another.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Window.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/Texture2D_D3D7.h"
#include "engine/render/VertexBuffer.h"
#include "platform/bench/PlainGlQuads.h"

namespace {

using namespace QuenzaEngine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Case {
    const char* name;
    const char* title;
    int quadCount;
    int quadSize;
    int textureCount;
};

const Case kCases[] = {
    {"one-texture", "64-pixel quads, 1 texture", 1000, 64, 1},
    {"sixteen-textures", "64-pixel quads, 16 textures", 1000, 64, 16},
    {"tiny-quads", "2-pixel quads, 1 texture", 20000, 2, 1},
    {"empty", "empty frame (clear, present)", 0, 64, 1},
};

// A quad texture on the render system's DirectDraw object.
class QuadTexture : public Texture2D_D3D7 {
public:
    QuadTexture(RenderSystem_D3D7& renderSystem, int index)
        : Texture2D_D3D7("quad" + std::to_string(index), false),
          renderSystem(renderSystem),
          index(index) {
        renderSystem.RegisterTexture(this);
        CreateSurface();
    }
    ~QuadTexture() override {
        ReleaseSurface();
        renderSystem.UnregisterTexture(this);
    }
    void ReleaseSurface() override {
        if (surface != nullptr) {
            surface->Release();
            surface = nullptr;
        }
    }
    void CreateSurface() override {
        if (surface != nullptr) {
            return;
        }
        const int size = Benchmarks::kTextureSize;
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof d;
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.dwWidth = size;
        d.dwHeight = size;
        d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        d.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
        d.ddpfPixelFormat.dwRGBBitCount = 32;
        d.ddpfPixelFormat.dwRGBAlphaBitMask = 0xFF000000;
        d.ddpfPixelFormat.dwRBitMask = 0x00FF0000;
        d.ddpfPixelFormat.dwGBitMask = 0x0000FF00;
        d.ddpfPixelFormat.dwBBitMask = 0x000000FF;
        d.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
        d.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
        if ((*renderSystem.GetDirectDrawLink())->CreateSurface(&d, &surface) != DD_OK) {
            return;
        }
        DDSURFACEDESC2 locked{};
        locked.dwSize = sizeof locked;
        surface->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY);
        const std::vector<std::uint32_t> texels = Benchmarks::QuadTexels(index);
        for (int row = 0; row < size; ++row) {
            std::memcpy(static_cast<std::uint8_t*>(locked.lpSurface) + row * locked.lPitch,
                        &texels[static_cast<std::size_t>(row) * size], size * 4);
        }
        surface->Unlock(nullptr);
    }
    IDirectDrawSurface7* GetSurface() override {
        CreateSurface();
        return surface;
    }

private:
    RenderSystem_D3D7& renderSystem;
    int index;
    IDirectDrawSurface7* surface = nullptr;
};

// The engine's services a frame needs, with each quad in its own buffer.
class EngineQuads {
public:
    explicit EngineQuads(const Case& c) {
        log = std::make_unique<MessageManager>("Benchmark", false, false, "", "");
        MessageManager::GetInstance(log.get());
        config = std::make_unique<Config>("", "Benchmark", false, "1024x768x32", false, false);
        Config::GetInstance(config.get());
        config->engineVariables.v_vsync = false;
        window = std::make_unique<Window>("Render benchmark", nullptr, 0, kWidth, kHeight, false,
                                          true, EngineSettings::WindowPosition{});
        Window::GetInstance(window.get());
        renderSystem = std::make_unique<RenderSystem_D3D7>(false, false);
        RenderSystem::GetInstance(renderSystem.get());
        for (int i = 0; i < c.textureCount; ++i) {
            textures.push_back(std::make_unique<QuadTexture>(*renderSystem, i));
        }
        indices = renderSystem->CreateIndexBuffer(0, 6);
        const std::uint32_t order[] = {0, 1, 2, 2, 1, 3};
        indices->SetIndices(0, 6, order);
        for (const Benchmarks::QuadPlacement& p :
             Benchmarks::PlaceQuads(c.quadCount, c.quadSize, kWidth, kHeight)) {
            quads.push_back(MakeQuad(p, c.quadSize));
        }
        // The picture the plain OpenGL path draws: unlit, no depth test, linear filtering.
        renderSystem->SetLighting(false);
        renderSystem->SetZEnable(false);
        renderSystem->SetTextureFilter(0, TextureFilterLinear);
        renderSystem->SetAlphaBlend(true);
        renderSystem->SetBlend(BlendSrcAlpha, BlendInvSrcAlpha);
    }
    ~EngineQuads() {
        quads.clear();
        indices.reset();
        textures.clear();
        renderSystem.reset();
        window.reset();
    }
    EngineQuads(const EngineQuads&) = delete;
    EngineQuads& operator=(const EngineQuads&) = delete;

    // Whether the frame size is the one measured.
    bool Ready() const {
        return renderSystem->GetModeWidth() == kWidth && renderSystem->GetModeHeight() == kHeight;
    }

    void DrawFrame() {
        renderSystem->Refresh();
        renderSystem->BeginScene();
        const int textureCount = static_cast<int>(textures.size());
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const int texture = Benchmarks::TextureOfQuad(static_cast<int>(i), textureCount);
            renderSystem->SetTexture(0, textures[static_cast<std::size_t>(texture)].get());
            renderSystem->DrawIndexedPrimitive(false, *indices, *quads[i], 2);
        }
        renderSystem->EndScene();
        renderSystem->SwapBuffers();
    }

private:
    std::unique_ptr<VertexBuffer> MakeQuad(const Benchmarks::QuadPlacement& p, int size) {
        std::unique_ptr<VertexBuffer> buffer = renderSystem->CreateVertexBuffer(0, true, 4);
        const float x0 = static_cast<float>(p.x) / (kWidth / 2.0f) - 1.0f;
        const float x1 = static_cast<float>(p.x + size) / (kWidth / 2.0f) - 1.0f;
        const float y0 = 1.0f - static_cast<float>(p.y + size) / (kHeight / 2.0f);
        const float y1 = 1.0f - static_cast<float>(p.y) / (kHeight / 2.0f);
        const float corners[4][4] = {
            {x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y0, 1, 0}, {x1, y1, 1, 1}};
        ColoredVertex* v = buffer->LockColoredVertices(0, 4);
        for (int i = 0; i < 4; ++i) {
            // The view transform turns z round: -0.5 lands halfway into the depth range.
            v[i].position = Vector3(corners[i][0], corners[i][1], -0.5f);
            v[i].normal = Vector3(0.0f, 0.0f, -1.0f);
            v[i].u = corners[i][2];
            v[i].v = corners[i][3];
        }
        buffer->Unlock();
        return buffer;
    }

    std::unique_ptr<MessageManager> log;
    std::unique_ptr<Config> config;
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem_D3D7> renderSystem;
    std::vector<std::unique_ptr<QuadTexture>> textures;
    std::unique_ptr<IndexBuffer> indices;
    std::vector<std::unique_ptr<VertexBuffer>> quads;
};

// Draws frames for at least `milliseconds` (and at least two frames); returns
// the milliseconds per frame.
template <class Draw>
double Block(int milliseconds, Draw&& draw) {
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(milliseconds);
    int frames = 0;
    Clock::time_point now;
    do {
        draw();
        ++frames;
        now = Clock::now();
    } while (now < end || frames < 2);
    return std::chrono::duration<double, std::milli>(now - start).count() / frames;
}

struct Spread {
    double median, low, high, least, most;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    auto at = [&values](double q) {
        const double position = q * static_cast<double>(values.size() - 1);
        const auto below = static_cast<std::size_t>(position);
        const std::size_t above = std::min(below + 1, values.size() - 1);
        const double part = position - static_cast<double>(below);
        return values[below] * (1.0 - part) + values[above] * part;
    };
    return {at(0.5), at(0.25), at(0.75), values.front(), values.back()};
}

void PrintSpread(const char* label, const Spread& s, const char* unit) {
    std::printf("  %-28s %7.3f%s  (quartiles %.3f-%.3f, range %.3f-%.3f)\n", label, s.median, unit,
                s.low, s.high, s.least, s.most);
}

// Runs one case; false when a path could not start.
bool RunCase(const Case& c, int rounds, int blockMs) {
    EngineQuads engine(c);
    if (!engine.Ready()) {
        std::fprintf(stderr, "the render system did not get a %dx%d mode\n", kWidth, kHeight);
        return false;
    }
    Benchmarks::PlainGlQuads plain(kWidth, kHeight, c.textureCount);
    if (!plain.Ready()) {
        std::fprintf(stderr, "plain OpenGL: %s\n", plain.Error().c_str());
        return false;
    }
    plain.SetQuads(Benchmarks::PlaceQuads(c.quadCount, c.quadSize, kWidth, kHeight), c.quadSize);
    using Mode = Benchmarks::PlainGlQuads::Mode;
    auto engineFrame = [&engine] { engine.DrawFrame(); };
    auto perQuadFrame = [&plain] { plain.DrawFrame(Mode::PerQuad); };
    auto batchedFrame = [&plain] { plain.DrawFrame(Mode::PerTexture); };
    // A first round uploads and warms up what the others reuse.
    Block(blockMs, engineFrame);
    Block(blockMs, perQuadFrame);
    Block(blockMs, batchedFrame);

    std::vector<double> engineMs, perQuadMs, batchedMs, perQuadRatio, batchedRatio, extraMs;
    for (int round = 0; round < rounds; ++round) {
        double e = 0.0, q = 0.0, b = 0.0;
        // The order turns round every other round, so a drift favours no path.
        if (round % 2 == 0) {
            e = Block(blockMs, engineFrame);
            q = Block(blockMs, perQuadFrame);
            b = Block(blockMs, batchedFrame);
        } else {
            b = Block(blockMs, batchedFrame);
            q = Block(blockMs, perQuadFrame);
            e = Block(blockMs, engineFrame);
        }
        engineMs.push_back(e);
        perQuadMs.push_back(q);
        batchedMs.push_back(b);
        // Frames per second in ratio: engine ÷ plain = plain ms ÷ engine ms.
        perQuadRatio.push_back(q / e);
        batchedRatio.push_back(b / e);
        extraMs.push_back(e - q);
    }
    std::printf("%s: %d quads, %d rounds of %d ms blocks\n", c.title, c.quadCount, rounds, blockMs);
    std::printf(
        "  frames per second: render system %.1f, plain per quad %.1f, plain batched %.1f\n",
        1000.0 / SpreadOf(engineMs).median, 1000.0 / SpreadOf(perQuadMs).median,
        1000.0 / SpreadOf(batchedMs).median);
    PrintSpread("engine / plain per quad", SpreadOf(perQuadRatio), "");
    PrintSpread("engine / plain batched", SpreadOf(batchedRatio), "");
    PrintSpread("engine - plain per quad", SpreadOf(extraMs), " ms");
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (std::strcmp(driver, "offscreen") == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    int rounds = 15;
    int blockMs = 120;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--block-ms" && i + 1 < argc) {
            blockMs = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--case" && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--rounds N] [--block-ms M] "
                         "[--case one-texture|sixteen-textures|tiny-quads|empty]\n",
                         argv[0]);
            return 2;
        }
    }
    bool ran = false;
    for (const Case& c : kCases) {
        if (!only.empty() && only != c.name) {
            continue;
        }
        if (!RunCase(c, rounds, blockMs)) {
            return 1;
        }
        ran = true;
    }
    if (!ran) {
        std::fprintf(stderr, "no case named %s\n", only.c_str());
        return 2;
    }
    return 0;
}
