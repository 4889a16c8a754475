// Every window of the sample data drawn with OpenGL on SDL's offscreen
// driver at 1024 x 768 over the menu background, in English and in Russian,
// after its panels have popped in; each frame is written as a PNG below <build>/sample_windows/
// for people to look at, and every window must change more than a few
// pixels of the background.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "engine/core/ServiceTestSupport.h"
#include "tests/engine/gui/GoldenSceneFixture.h"
#include "tests/engine/render/TextureTestSupport.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/FileManager.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/SpriteGroupManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Image.h"
#include "engine/render/LightManager.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUIBackgroundBase.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUIToolManager.h"
#include "guitools/GUIWindowBase.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "tests/sampledata/SampleDataSupport.h"

namespace SampleData {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::TestSupport;

constexpr unsigned kWidth = 1024;
constexpr unsigned kHeight = 768;

class WindowPicturesTest : public GoldenSceneFixture {
protected:
    void SetUp() override {
        StartScene(kWidth, kHeight, 800, 600, [this] {
            files.Emplace(Platform::FromNativePath(SAMPLE_GAME_DIR), true, "data",
                          16u * 1024u * 1024u);
        });
    }
    void DestroyServices() override {
        window.reset();
        background.reset();
        tools.reset();
        keeper.reset();
        GoldenSceneFixture::DestroyServices();
    }

    void RunFrame() {
        Platform::TestClock::Advance(1.0 / 16);
        timers->Update();
        gui->UpdateInput();
        background->Update();
        if (window) {
            window->Update();
        }
        renderSystem->Refresh();
        cameras->Reset();
        lights->Apply();
        gui->Render();
        shaders->Update();
        models->Render();
    }

    // The frame after a second of frames, as 24 bits.
    void Capture(Image& frame) {
        for (int i = 0; i < 16; ++i) {
            RunFrame();
        }
        Image captured;
        renderSystem->CaptureScreen(captured);
        captured.ConvertBits(24, &frame);
    }

    // Draws the window over the background; whether it shows anything the
    // background alone (`bare`) does not.
    bool Picture(const std::string& name, const std::filesystem::path& file, const Image& bare) {
        window = std::make_unique<GUITools::GUIWindowBase>(keeper.get(), tools.get(),
                                                           background->GetFrontWindow(), name);
        window->Show(true);
        Image frame;
        Capture(frame);
        WriteBytes(file, EncodeFrame(frame));
        window.reset();
        std::size_t changed = 0;
        for (unsigned y = 0; y < kHeight; y += 8) {
            for (unsigned x = 0; x < kWidth; x += 8) {
                const std::uint8_t* p = frame.GetPixel(x, y);
                const std::uint8_t* q = bare.GetPixel(x, y);
                changed += p[0] != q[0] || p[1] != q[1] || p[2] != q[2] ? 1 : 0;
            }
        }
        return changed > 100;
    }

    std::unique_ptr<GameTools::DataKeeper> keeper;
    std::unique_ptr<GUITools::GUIToolManager> tools;
    std::unique_ptr<GUITools::GUIBackgroundBase> background;
    std::unique_ptr<GUITools::GUIWindowBase> window;
};

TEST_F(WindowPicturesTest, EveryWindowIsDrawnInBothLanguages) {
    const std::filesystem::path folder = std::filesystem::absolute("sample_windows");
    std::filesystem::create_directories(folder);
    std::vector<std::string> names;
    const std::string prefix = "data\\ui\\windows\\";
    for (const TestSupport::ManifestEntry& entry : TestSupport::ReadManifest()) {
        if (entry.path.starts_with(prefix + "window_")) {
            names.push_back(
                entry.path.substr(prefix.size(), entry.path.size() - prefix.size() - 4));
        }
    }
    for (const std::string language : {"en", "ru"}) {
        keeper = std::make_unique<GameTools::DataKeeper>(language);
        for (const char* list :
             {"data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml",
              "data\\ui\\resources_introduction_comics.xml",
              "data\\ui\\background\\resources_basic.xml",
              "data\\ui\\background\\resources_additional.xml"}) {
            keeper->LoadResources(list, true);
        }
        // Every screen is shown over the menu background.
        background = std::make_unique<GUITools::GUIBackgroundBase>(
            keeper.get(), nullptr, "data\\ui\\background\\background.xml");
        background->CreateBasicLayers();
        background->CreateAdditionalLayers();
        background->Show(true, false, 1.0f);
        Image bare;
        Capture(bare);
        tools = std::make_unique<GUITools::GUIToolManager>(language);
        tools->GetFontTool()->LoadAdditionalFonts();
        // The dialogue screens and the level-complete words are drawn by
        // the game's code over the description's empty frame.
        const std::set<std::string> drawnByCode = {"window_meeting", "window_mechanic",
                                                   "window_level_complete"};
        for (const std::string& name : names) {
            const bool shown = Picture(name, folder / (name + "_" + language + ".png"), bare);
            EXPECT_TRUE(shown || drawnByCode.count(name) != 0) << name;
        }
        background.reset();
        tools.reset();
        keeper.reset();
    }
}

}  // namespace
}  // namespace SampleData
