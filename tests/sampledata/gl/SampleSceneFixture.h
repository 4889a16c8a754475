#pragma once
// The scene the sample data's screen pictures are drawn in: an OpenGL window
// of 1024 x 768 on SDL's offscreen driver over the game folder the
// sample_data target writes, the interface's resources and fonts in one
// language, and the menu background shown behind whatever a test opens.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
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
#include "engine/render/Image.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUIBackgroundBase.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUIToolManager.h"
#include "guitools/GUIWindowBase.h"
#include "platform/FileSystem.h"
#include "tests/sampledata/SampleDataSupport.h"

namespace SampleData::TestSupport {

constexpr unsigned kSceneWidth = 1024;
constexpr unsigned kSceneHeight = 768;

// The window and services over the game folder, its packs held in memory.
class GameFolderSceneFixture : public QuenzaEngine::TestSupport::GoldenSceneFixture {
protected:
    void SetUp() override {
        StartScene(kSceneWidth, kSceneHeight, 800, 600, [this] {
            files.Emplace(Platform::FromNativePath(SAMPLE_GAME_DIR), true, "data",
                          16u * 1024u * 1024u);
        });
    }

    // The screen as 24 bits.
    void CaptureFrame(QuenzaEngine::Image& frame) {
        QuenzaEngine::Image captured;
        renderSystem->CaptureScreen(captured);
        captured.ConvertBits(24, &frame);
    }

    // Writes the frame below <build>/sample_windows/ for people to look at
    // and compares it with the golden picture of the name; no warning or
    // error may have been logged.
    void ExpectGolden(const QuenzaEngine::Image& frame, const std::string& name) {
        std::filesystem::create_directories("sample_windows");
        QuenzaEngine::TestSupport::WriteBytes(std::filesystem::absolute("sample_windows") / name,
                                              QuenzaEngine::TestSupport::EncodeFrame(frame));
        EXPECT_TRUE(Complaints().empty());
        // The golden picture is read from the test's own folder, not the game's.
        files.Reset();
        files.Emplace(temp.Path(), false, "data", 0);
        QuenzaEngine::TestSupport::ExpectFrameMatchesGolden(
            frame, std::filesystem::path(QUENZA_TEST_DIR) / "sampledata/gl/golden" / name,
            [&](const std::vector<std::uint8_t>& bytes) { return WriteData("golden.png", bytes); });
    }
};

class SampleSceneFixture : public GameFolderSceneFixture {
protected:
    void DestroyServices() override {
        EndScene();
        GameFolderSceneFixture::DestroyServices();
    }

    // Loads the resource lists and every font of the language and shows the
    // menu background.
    void OpenScene(const std::string& language, std::initializer_list<const char*> lists) {
        keeper = std::make_unique<GameTools::DataKeeper>(language);
        for (const char* list : lists) {
            keeper->LoadResources(list, true);
        }
        tools = std::make_unique<GUITools::GUIToolManager>(language);
        tools->GetFontTool()->LoadAdditionalFonts();
        background = std::make_unique<GUITools::GUIBackgroundBase>(
            keeper.get(), nullptr, "data\\ui\\background\\background.xml");
        background->CreateBasicLayers();
        background->CreateAdditionalLayers();
        background->Show(true, false, 1.0f);
    }
    // Ends what OpenScene made; the tests' own windows go first.
    virtual void EndScene() {
        window.reset();
        background.reset();
        tools.reset();
        keeper.reset();
    }

    // Opens the window description over the background and asks it to show.
    void OpenWindow(const std::string& name) {
        window = std::make_unique<GUITools::GUIWindowBase>(keeper.get(), tools.get(),
                                                           background->GetFrontWindow(), name);
        window->Show(true);
    }

    // Updates the test's own windows each frame.
    virtual void UpdateWindows() {}

    void RunFrame() {
        Platform::TestClock::Advance(frameTime);
        timers->Update();
        gui->UpdateInput();
        background->Update();
        if (window) {
            window->Update();
        }
        UpdateWindows();
        DrawFrame();
    }

    // The frame after `frames` frames, as 24 bits.
    void Capture(int frames, QuenzaEngine::Image& frame) {
        for (int i = 0; i < frames; ++i) {
            RunFrame();
        }
        CaptureFrame(frame);
    }

    // The time each frame moves the test clock on; 0 holds every animation still.
    double frameTime = 1.0 / 16;
    std::unique_ptr<GameTools::DataKeeper> keeper;
    std::unique_ptr<GUITools::GUIToolManager> tools;
    std::unique_ptr<GUITools::GUIBackgroundBase> background;
    std::unique_ptr<GUITools::GUIWindowBase> window;
};

}  // namespace SampleData::TestSupport
