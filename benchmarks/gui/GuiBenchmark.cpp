// Frames per second of a GUI frame at 1024 x 768: 100 widgets with pictures
// (10 panels at their own depths, 9 widgets on each) printing 3,000 glyphs of
// text, drawn through the GUI manager, the font manager and the model
// manager, against the same 3,100 quads (the widgets' rectangles and the
// glyphs' quads of that frame) drawn as one vertex buffer with the font's
// texture through the same model pass. At the end the ratio is printed.
//
// Runs headless on SDL's offscreen driver unless SDL_VIDEODRIVER names another.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/CameraManager.h"
#include "engine/render/LightManager.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "platform/FileSystem.h"
#include "tools/common/ImageWriters.h"

namespace {

using namespace QuenzaEngine;
namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kPanels = 10;
constexpr int kWidgetsPerPanel = 9;
// Each panel counts as a widget beside its nine children, so 10 × (1 + 9) = 100 widgets print text
// and are checked by CountFrame.
constexpr int kWidgets = kPanels * (1 + kWidgetsPerPanel);
// 100 widgets × 2 lines × 15 glyphs = 3,000. Problem compares the glyphs counted in the first
// frame against this.
constexpr int kGlyphs = 3000;
// Each widget prints two lines of 15 glyphs.
const std::wstring kLines[2] = {L"Quenza012345678", L"ABCDEFGHIJKLMNO"};
constexpr float kFontSize = 19.0f;
// Passed unchanged as the flags of the one-buffer quad model in MakeQuadBuffer.
constexpr std::uint32_t kBatchFlags = 0x248C29;

// Frames per second of every run of each path.
std::map<std::string, std::vector<double>>& Results() {
    // A function-local static, so both benchmark functions and PrintRatio share one map, keyed by
    // the path label given to MeasureFrames.
    static std::map<std::string, std::vector<double>> results;
    return results;
}

// Takes a copy, because sorting must not reorder the stored runs. With an even count it picks the
// upper middle value: 5 runs give index 2, and 4 runs give index 2 as well. The vector must not be
// empty; PrintRatio only calls this for labels that got at least one push_back.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A 64 x 64 widget picture: a light frame around a shaded face.
std::vector<std::uint8_t> WidgetPicture() {
    // Three bytes per pixel, pushed row by row, so the vector ends at 64 × 64 × 3 = 12,288 bytes.
    Tools::Picture picture{64, 64, 3, {}};
    for (std::uint32_t y = 0; y < 64; ++y) {
        for (std::uint32_t x = 0; x < 64; ++x) {
            // The frame is three pixels wide on each side: columns and rows 0–2 and 61–63.
            const bool frame = x < 3 || y < 3 || x > 60 || y > 60;
            // The shade runs from 60 at y = 0 to 123 at y = 63; the third channel adds 40
            // (100–163), so no byte wraps.
            const auto shade = static_cast<std::uint8_t>(60 + y);
            picture.pixels.push_back(frame ? 220 : shade);
            picture.pixels.push_back(frame ? 220 : shade);
            picture.pixels.push_back(frame ? 230 : static_cast<std::uint8_t>(shade + 40));
        }
    }
    return Tools::EncodeTGA(picture, false, false);
}

// The data folder, the engine services a GUI frame needs, the font and the
// widgets. In quad mode the widgets are hidden after the first frame and
// their frame is drawn from one vertex buffer instead.
class GuiScene {
public:
    // Order matters. The data folder and its font files must exist before FileManager is pointed
    // at them. Each service is registered with GetInstance as soon as it is made, before the next
    // is built.
    explicit GuiScene(bool quads) : quadMode(quads) {
        MakeDataFolder();
        log = std::make_unique<MessageManager>("Benchmark", false, false, "", "");
        MessageManager::GetInstance(log.get());
        files = std::make_unique<FileManager>(Platform::FromNativePath(folder.string()), false,
                                              "data", 0);
        FileManager::GetInstance(files.get());
        config = std::make_unique<Config>("", "Benchmark", false, "1024x768x32", false, false);
        Config::GetInstance(config.get());
        // Vsync is off so frames are not held to the display's refresh rate.
        config->engineVariables.v_vsync = false;
        window = std::make_unique<Window>("GUI benchmark", nullptr, 0, kWidth, kHeight, false, true,
                                          EngineSettings::WindowPosition{});
        Window::GetInstance(window.get());
        renderSystem = std::make_unique<RenderSystem_D3D7>(false, false);
        RenderSystem::GetInstance(renderSystem.get());
        timers = std::make_unique<TimerManager>();
        TimerManager::GetInstance(timers.get());
        cameras = std::make_unique<CameraManager>();
        CameraManager::GetInstance(cameras.get());
        lights = std::make_unique<LightManager>();
        LightManager::GetInstance(lights.get());
        shaders = std::make_unique<ShaderManager>();
        ShaderManager::GetInstance(shaders.get());
        models = std::make_unique<ModelManager>();
        ModelManager::GetInstance(models.get());
        gui = std::make_unique<GUIManager>();
        GUIManager::GetInstance(gui.get());
        gui->SetResolution(static_cast<float>(kWidth), static_cast<float>(kHeight));

        // The font's diffuse and opacity textures. The quad buffer reuses this same shader user,
        // so both paths sample one texture.
        fontShader = shaders->GetShaderUser(
            ShaderDescriptor(false, "sans16_diffuse.tga", "sans16_opacity.tga", true), false);
        // Font id 0 is the id the destructor removes.
        font = gui->GetFontManager()->CreateFont(0, fontShader, "sans16.fnt");
        font->size = kFontSize;
        MakeWidgets();
        // The first frame always runs the GUI pass, even in quad mode. CountFrame and
        // MakeQuadBuffer read the widget models and the depth fonts' glyph batches it leaves
        // behind.
        DrawFrame(true);
        counted = CountFrame();
        if (quadMode) {
            // Must run before the root is hidden, since it copies widget positions and the glyph
            // vertices of the frame just drawn.
            MakeQuadBuffer();
            root->SetVisible(false);
            // Two drawing passes without text drop the depth copies.
            gui->Render();
            gui->Render();
        }
    }
    // Teardown mostly reverses construction. The quad buffer goes while the model manager lives,
    // and the font goes before the GUI manager. The font shader is removed after the GUI is gone
    // but before the shader manager. The folder is removed last; the error_code overload keeps a
    // failed removal from throwing.
    ~GuiScene() {
        if (quadBuffer != nullptr) {
            models->RemoveModel(quadBuffer);
        }
        gui->GetFontManager()->RemoveFont(0);
        gui.reset();
        shaders->RemoveShaderUser(fontShader);
        models.reset();
        shaders.reset();
        lights.reset();
        cameras.reset();
        timers.reset();
        renderSystem.reset();
        window.reset();
        files.reset();
        std::error_code error;
        fs::remove_all(folder, error);
    }
    GuiScene(const GuiScene&) = delete;
    GuiScene& operator=(const GuiScene&) = delete;

    // Empty when the first frame drew what is measured, else why not.
    std::string Problem() const {
        if (renderSystem->GetModeWidth() != kWidth || renderSystem->GetModeHeight() != kHeight) {
            return "the render system did not get a 1024x768 mode";
        }
        // For example, if the depth copies held 2,990 glyph quads, the message names 100 widgets
        // and 2,990 glyphs, and the benchmark is skipped.
        if (counted.widgets != kWidgets || counted.glyphs != kGlyphs) {
            return "the GUI frame drew " + std::to_string(counted.widgets) + " widgets and " +
                   std::to_string(counted.glyphs) + " glyphs";
        }
        return std::string();
    }

    // One frame as the engine draws it: cameras, the GUI's drawing pass (the
    // widgets print their text first), the model pass and the present.
    void DrawFrame() { DrawFrame(!quadMode); }

private:
    struct Counted {
        int widgets = 0;
        int glyphs = 0;
    };

    // The text is queued every frame before gui->Render. Without the GUI, only the model pass
    // runs, and in quad mode that draws the one buffer.
    void DrawFrame(bool withGui) {
        renderSystem->Refresh();
        cameras->Reset();
        lights->Apply();
        if (withGui) {
            for (GUIWindow* widget : widgets) {
                widget->PrintText(TextAlignLeft | TextAlignTop, 0, Vector2(), Color(1, 1, 1, 1),
                                  kLines[0]);
                widget->PrintText(TextAlignLeft | TextAlignBottom, 0, Vector2(),
                                  Color(1, 0.9f, 0.3f, 1), kLines[1]);
            }
            gui->Render();
        }
        models->Render();
        models->Present();
    }

    void MakeDataFolder() {
        // mkdtemp rewrites the XXXXXX in place. On failure, folder stays an empty path and nothing
        // is copied.
        char pattern[] = "/tmp/quenza_bench_gui_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        folder = pattern;
        fs::create_directories(folder / "data");
        for (const char* name : {"sans16.fnt", "sans16_diffuse.tga", "sans16_opacity.tga"}) {
            fs::copy_file(fs::path(QUENZA_FONT_DIR) / name, folder / "data" / name);
        }
        // The picture that the ShaderDescriptor in MakeWidgets names.
        WriteFile(folder / "data" / "widget.tga", WidgetPicture());
    }

    // Ten panels in two columns, each at a depth of its own, with a 3 x 3
    // grid of widgets in front of it.
    void MakeWidgets() {
        // One descriptor is shared by all panels and widgets, so all 100 use the same picture.
        const ShaderDescriptor picture(false, "widget.tga", "", true);
        root = gui->CreateWindow(GUIWindowShown, nullptr);
        for (int p = 0; p < kPanels; ++p) {
            // Columns sit at x = 8 and 516. Rows sit at y = 8, 160, 312, 464 and 616. The last 500
            // × 146 panel ends at (1016, 762), inside 1024 × 768.
            const Vector2 at(static_cast<float>(8 + (p % 2) * 508),
                             static_cast<float>(8 + (p / 2) * 152));
            GUIWindow* panel =
                gui->CreateWindow(GUIWindowShown, at, Vector2(500, 146), nullptr, &picture, root);
            // Layers 1, 3, 5, … 19, one per panel.
            panel->SetLayer(2 * p + 1);
            widgets.push_back(panel);
            for (int w = 0; w < kWidgetsPerPanel; ++w) {
                // Child x is 4, 169 or 334 and y is 4, 51 or 98, relative to the panel. The last
                // 160 × 44 widget ends at (494, 142), inside the 500 × 146 panel.
                const Vector2 place(static_cast<float>(4 + (w % 3) * 165),
                                    static_cast<float>(4 + (w / 3) * 47));
                widgets.push_back(gui->CreateWindow(GUIWindowShown, place, Vector2(160, 44),
                                                    nullptr, &picture, panel));
            }
        }
    }

    // A widget counts only if it has a model with ModelVisible set. Glyphs are the index count
    // divided by 6 (two triangles per quad), summed over the depth copies of the font.
    Counted CountFrame() const {
        Counted counted;
        for (const GUIWindow* widget : widgets) {
            if (widget->model != nullptr && (widget->model->GetFlags() & ModelVisible) != 0) {
                ++counted.widgets;
            }
        }
        for (const GUIFont* copy : gui->GetFontManager()->GetDepthFonts()) {
            counted.glyphs +=
                static_cast<int>(copy->GetModel()->GetIndexBuffer().GetIndexCount() / 6);
        }
        return counted;
    }

    // One buffer of the first frame's quads: every widget's rectangle and
    // every glyph's quad, drawn with the font's texture.
    void MakeQuadBuffer() {
        // 3,100 quads: 12,400 vertices and 18,600 indices.
        const std::uint32_t quads = kWidgets + kGlyphs;
        // Drawn with the GUI's camera, so the copied screen-space coordinates land where the GUI
        // drew them.
        quadBuffer = models->CreateModel(kBatchFlags, 4 * quads, 6 * quads, 1, fontShader,
                                         gui->GetCamera(), false);
        std::vector<std::uint32_t> indices;
        for (std::uint32_t k = 0; k < quads; ++k) {
            // Two triangles per quad, 0-1-2 and 2-1-3. For k = 2 that gives 8, 9, 10, 10, 9, 11.
            for (const std::uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) {
                indices.push_back(4 * k + i);
            }
        }
        quadBuffer->GetIndexBuffer().SetIndices(0, 6 * quads, indices.data());
        VertexBuffer& vertices = quadBuffer->GetVertexBuffer();
        // The first 400 vertices are the widget rectangles in widget order; the glyph vertices
        // follow.
        ColoredVertex* v = vertices.LockColoredVertices(0, 4 * quads);
        const std::uint32_t white = vertices.PackColor(Color(1, 1, 1, 1));
        for (const GUIWindow* widget : widgets) {
            const Vector2 a = widget->GetAbsolutePosition();
            const Vector2 b(a.x + widget->size.x, a.y + widget->size.y);
            // The corners go (left, b.y), (left, a.y), (right, b.y), (right, a.y), so the index
            // pattern above covers the rectangle. Their u and v span the whole font texture.
            const float corners[4][4] = {
                {a.x, b.y, 0, 1}, {a.x, a.y, 0, 0}, {b.x, b.y, 1, 1}, {b.x, a.y, 1, 0}};
            for (const auto& c : corners) {
                v->position = Vector3(c[0], c[1], 0.0f);
                v->normal = Vector3(0.0f, 0.0f, 1.0f);
                v->color = white;
                v->u = c[2];
                v->v = c[3];
                ++v;
            }
        }
        for (const GUIFont* copy : gui->GetFontManager()->GetDepthFonts()) {
            const Model& batch = *copy->GetModel();
            // Four vertices per glyph quad, derived from its six indices. A batch of 180 indices
            // copies 120 vertices.
            const std::uint32_t count = batch.GetIndexBuffer().GetIndexCount() / 6 * 4;
            const auto* glyphs =
                static_cast<const ColoredVertex*>(batch.GetVertexBuffer().GetData());
            std::copy(glyphs, glyphs + count, v);
            v += count;
        }
        vertices.Unlock();
        quadBuffer->SetDepth(-10.0f);
    }

    bool quadMode = false;
    fs::path folder;
    std::unique_ptr<MessageManager> log;
    std::unique_ptr<FileManager> files;
    std::unique_ptr<Config> config;
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem_D3D7> renderSystem;
    std::unique_ptr<TimerManager> timers;
    std::unique_ptr<CameraManager> cameras;
    std::unique_ptr<LightManager> lights;
    std::unique_ptr<ShaderManager> shaders;
    std::unique_ptr<ModelManager> models;
    std::unique_ptr<GUIManager> gui;
    ShaderUser* fontShader = nullptr;
    GUIFont* font = nullptr;
    GUIWindow* root = nullptr;
    std::vector<GUIWindow*> widgets;
    Model* quadBuffer = nullptr;
    Counted counted;
};

// Builds a scene and skips with its problem if the first frame was wrong. It draws one untimed
// frame, then times the loop twice: by the library and by its own clock.
void MeasureFrames(benchmark::State& state, bool quads, const std::string& path) {
    GuiScene scene(quads);
    if (const std::string problem = scene.Problem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    scene.DrawFrame();
    // A separate wall-clock span feeds Results, which PrintRatio takes medians of.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.DrawFrame();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // kIsRate divides the iteration count by the run's time, so the report shows frames per
    // second.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // A zero span would give an infinite rate, so such a run is not stored.
    if (elapsed.count() > 0.0) {
        Results()[path].push_back(static_cast<double>(state.iterations()) / elapsed.count());
    }
}

void GuiFrame(benchmark::State& state) {
    MeasureFrames(state, false, "GUI frame");
}

void OneBufferQuads(benchmark::State& state) {
    MeasureFrames(state, true, "one-buffer quads");
}

// Real time rather than CPU time, so time spent waiting on the render system counts.
BENCHMARK(GuiFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OneBufferQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The medians of both paths' runs and their ratio.
void PrintRatio() {
    const auto gui = Results().find("GUI frame");
    const auto quads = Results().find("one-buffer quads");
    if (gui == Results().end() || quads == Results().end()) {
        return;
    }
    const double guiFps = Median(gui->second);
    const double quadFps = Median(quads->second);
    // The ratio is GUI fps over quad fps. For example, 120 and 400 fps print 0.30.
    std::printf(
        "%d widgets and %d glyphs: GUI frame %.1f fps, %d quads in one buffer %.1f fps, "
        "ratio %.2f (medians of %zu and %zu runs)\n",
        kWidgets, kGlyphs, guiFps, kWidgets + kGlyphs, quadFps, guiFps / quadFps,
        gui->second.size(), quads->second.size());
}

}  // namespace

int main(int argc, char** argv) {
    // A zero overwrite flag keeps any driver the caller set. Either way, the variable is set
    // afterwards, so getenv does not return null here.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (std::strcmp(driver, "offscreen") == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    // Runs of the two paths alternate, so that a change of the machine's load
    // meets both; each path runs five times unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (int i = 1; i < argc; ++i) {
        // Twenty-three characters is the length of "--benchmark_repetitions", so both "=N" and
        // bare forms count. Interleaving is added only together with the default repetitions.
        given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    }
    if (!given) {
        // Inserted right after the program name, leaving argv[0] in place.
        args.insert(args.begin() + 1, {repetitions.data(), interleaving.data()});
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
    // Initialize strips the flags it knows from argc and argv. Anything left over is reported, and
    // the program exits with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    // Runs after every repetition of both paths, so each median spans all of that path's runs.
    PrintRatio();
    benchmark::Shutdown();
    return 0;
}
