// Frames per second of textured, alpha-blended 64 x 64 quads at 1024 x 768,
// drawn through the render system (over the Direct3D stand-in on OpenGL) and
// by plain OpenGL calls. Each quad is its own draw call, as the engine draws
// its models and GUI quads. At the end the ratio of the two is printed.
//
// Runs headless on SDL's offscreen driver unless SDL_VIDEODRIVER names another.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bench/PlainGlQuads.h"
#include "engine/core/Config.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Window.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/Texture2D_D3D7.h"
#include "engine/render/VertexBuffer.h"

namespace {

using namespace QuenzaEngine;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kQuadSize = 64;

// Frames per second of the last run of each path and quad count.
std::map<std::pair<std::string, int>, double>& Results() {
    static std::map<std::pair<std::string, int>, double> results;
    return results;
}

// The quad texture on the render system's DirectDraw object.
class QuadTexture : public Texture2D_D3D7 {
public:
    explicit QuadTexture(RenderSystem_D3D7& renderSystem)
        : Texture2D_D3D7("quad", false), renderSystem(renderSystem) {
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
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof d;
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.dwWidth = kQuadSize;
        d.dwHeight = kQuadSize;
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
        const std::vector<std::uint32_t> texels = Benchmarks::QuadTexels(kQuadSize);
        for (int row = 0; row < kQuadSize; ++row) {
            std::memcpy(static_cast<std::uint8_t*>(locked.lpSurface) + row * locked.lPitch,
                        &texels[static_cast<std::size_t>(row) * kQuadSize], kQuadSize * 4);
        }
        surface->Unlock(nullptr);
    }
    IDirectDrawSurface7* GetSurface() override {
        CreateSurface();
        return surface;
    }

private:
    RenderSystem_D3D7& renderSystem;
    IDirectDrawSurface7* surface = nullptr;
};

// The engine's services a frame needs, with the quads in their own buffers.
class EngineQuads {
public:
    explicit EngineQuads(int count) {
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
        texture = std::make_unique<QuadTexture>(*renderSystem);
        indices = renderSystem->CreateIndexBuffer(0, 6);
        const std::uint32_t order[] = {0, 1, 2, 2, 1, 3};
        indices->SetIndices(0, 6, order);
        for (const Benchmarks::QuadPlacement& p :
             Benchmarks::PlaceQuads(count, kQuadSize, kWidth, kHeight)) {
            quads.push_back(MakeQuad(p));
        }
        renderSystem->SetAlphaBlend(true);
        renderSystem->SetBlend(BlendSrcAlpha, BlendInvSrcAlpha);
    }
    ~EngineQuads() {
        quads.clear();
        indices.reset();
        texture.reset();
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
        for (const std::unique_ptr<VertexBuffer>& quad : quads) {
            renderSystem->SetTexture(0, texture.get());
            renderSystem->DrawIndexedPrimitive(false, *indices, *quad, 2);
        }
        renderSystem->EndScene();
        renderSystem->SwapBuffers();
    }

private:
    std::unique_ptr<VertexBuffer> MakeQuad(const Benchmarks::QuadPlacement& p) {
        std::unique_ptr<VertexBuffer> buffer = renderSystem->CreateVertexBuffer(0, true, 4);
        const float x0 = static_cast<float>(p.x) / (kWidth / 2.0f) - 1.0f;
        const float x1 = static_cast<float>(p.x + kQuadSize) / (kWidth / 2.0f) - 1.0f;
        const float y0 = 1.0f - static_cast<float>(p.y + kQuadSize) / (kHeight / 2.0f);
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
    std::unique_ptr<QuadTexture> texture;
    std::unique_ptr<IndexBuffer> indices;
    std::vector<std::unique_ptr<VertexBuffer>> quads;
};

// Draws frames while the library asks for them; reports frames per second.
template <class Scene>
void MeasureFrames(benchmark::State& state, Scene& scene, const std::string& path, int count) {
    scene.DrawFrame();  // the first frame uploads what the others reuse
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.DrawFrame();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (elapsed.count() > 0.0) {
        Results()[{path, count}] = static_cast<double>(state.iterations()) / elapsed.count();
    }
}

// The frames per second of both paths and their ratio, for each quad count.
void PrintRatios() {
    for (int count : {500, 2000}) {
        const auto engine = Results().find({"render system", count});
        const auto plain = Results().find({"plain OpenGL", count});
        if (engine == Results().end() || plain == Results().end() || plain->second <= 0.0) {
            continue;
        }
        std::printf("%4d quads: render system %.1f fps, plain OpenGL %.1f fps, ratio %.2f\n", count,
                    engine->second, plain->second, engine->second / plain->second);
    }
}

void RenderSystemQuads(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EngineQuads scene(count);
    if (!scene.Ready()) {
        state.SkipWithError("the render system did not get a 1024x768 mode");
        return;
    }
    MeasureFrames(state, scene, "render system", count);
}

void PlainOpenGlQuads(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Benchmarks::PlainGlQuads scene(kWidth, kHeight, kQuadSize);
    if (!scene.Ready()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    scene.SetQuads(Benchmarks::PlaceQuads(count, kQuadSize, kWidth, kHeight));
    MeasureFrames(state, scene, "plain OpenGL", count);
}

BENCHMARK(RenderSystemQuads)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainOpenGlQuads)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (std::strcmp(driver, "offscreen") == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}
