// Two screens of the sample data drawn with OpenGL on SDL's offscreen driver
// at 1024 x 768 over the menu background: the main menu's panel, and the
// meeting dialogue with the owner and the girl in their portrait slots and
// a speech balloon each. Both pictures are kept as golden images.

#include <gtest/gtest.h>

#include <filesystem>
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
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUIBackgroundBase.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIToolManager.h"
#include "guitools/GUIWindowBase.h"
#include "platform/FileSystem.h"
#include "tests/sampledata/SampleDataSupport.h"

namespace SampleData {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::TestSupport;

constexpr unsigned kWidth = 1024;
constexpr unsigned kHeight = 768;

class ScreenGoldenFrameTest : public GoldenSceneFixture {
protected:
    void SetUp() override {
        StartScene(kWidth, kHeight, 800, 600, [this] {
            files.Emplace(Platform::FromNativePath(SAMPLE_GAME_DIR), true, "data",
                          16u * 1024u * 1024u);
        });
        keeper = std::make_unique<GameTools::DataKeeper>("en");
        for (const char* list :
             {"data\\ui\\background\\resources_basic.xml",
              "data\\ui\\background\\resources_additional.xml", "data\\ui\\resources_basic.xml",
              "data\\ui\\resources_additional.xml"}) {
            keeper->LoadResources(list, true);
        }
        tools = std::make_unique<GUITools::GUIToolManager>("en");
        tools->GetFontTool()->LoadAdditionalFonts();
        background = std::make_unique<GUITools::GUIBackgroundBase>(
            keeper.get(), nullptr, "data\\ui\\background\\background.xml");
        background->CreateBasicLayers();
        background->CreateAdditionalLayers();
        background->Show(true, false, 1.0f);
    }
    void DestroyServices() override {
        balloons.clear();
        portraits.clear();
        window.reset();
        background.reset();
        tools.reset();
        keeper.reset();
        GoldenSceneFixture::DestroyServices();
    }

    // The window, with the title's placeholder filled as its screen fills it.
    void Open(const std::string& name, const std::wstring& variable, const std::wstring& value) {
        window = std::make_unique<GUITools::GUIWindowBase>(keeper.get(), tools.get(),
                                                           background->GetFrontWindow(), name);
        GUITools::GUITextControl* title = window->GetTextControl(name + "/title");
        ASSERT_NE(title, nullptr);
        title->SetVariable(variable, value);
        window->Show(true);
    }

    void Portrait(const std::string& slot, const std::string& picture) {
        portraits.push_back(std::make_unique<Mirabon::GUICharacterWindow>(
            keeper.get(), background->GetFrontWindow(), slot));
        portraits.back()->SetCharacter(picture);
    }

    void Balloon(int kind, const std::string& key) {
        balloons.push_back(std::make_unique<Mirabon::GUITextBalloonWindow>(
            nullptr, keeper.get(), tools.get(), background->GetFrontWindow(), "main_menu", kind,
            false));
        balloons.back()->AddTextByKey("center", "center", true, {0, 0}, {1, 1}, key, 0);
        balloons.back()->Show(0.0f);
    }

    void RunFrame() {
        Platform::TestClock::Advance(1.0 / 16);
        timers->Update();
        gui->UpdateInput();
        background->Update();
        if (window) {
            window->Update();
        }
        for (auto& portrait : portraits) {
            portrait->Update();
        }
        for (auto& balloon : balloons) {
            balloon->Update();
        }
        renderSystem->Refresh();
        cameras->Reset();
        lights->Apply();
        gui->Render();
        shaders->Update();
        models->Render();
    }

    void ExpectGolden(const std::string& name) {
        for (int i = 0; i < 32; ++i) {
            RunFrame();
        }
        Image captured;
        renderSystem->CaptureScreen(captured);
        Image frame;
        captured.ConvertBits(24, &frame);
        std::filesystem::create_directories("sample_windows");
        WriteBytes(std::filesystem::absolute("sample_windows") / name, EncodeFrame(frame));
        EXPECT_TRUE(SampleData::TestSupport::Complaints().empty());
        // The golden picture is read from the test's own folder, not the game's.
        files.Reset();
        files.Emplace(temp.Path(), false, "data", 0);
        ExpectFrameMatchesGolden(
            frame, std::filesystem::path(QUENZA_TEST_DIR) / "sampledata/gl/golden" / name,
            [&](const std::vector<std::uint8_t>& bytes) { return WriteData("golden.png", bytes); });
    }

    std::unique_ptr<GameTools::DataKeeper> keeper;
    std::unique_ptr<GUITools::GUIToolManager> tools;
    std::unique_ptr<GUITools::GUIBackgroundBase> background;
    std::unique_ptr<GUITools::GUIWindowBase> window;
    std::vector<std::unique_ptr<Mirabon::GUICharacterWindow>> portraits;
    std::vector<std::unique_ptr<Mirabon::GUITextBalloonWindow>> balloons;
};

TEST_F(ScreenGoldenFrameTest, TheMainMenuPanelMatchesTheGoldenImage) {
    Open("window_main_menu", L"PROFILE_NAME", L"Anna");
    ExpectGolden("main_menu.png");
}

TEST_F(ScreenGoldenFrameTest, TheMeetingDialogueMatchesTheGoldenImage) {
    Open("window_meeting", L"DAY", L"3");
    Portrait("main_menu_npc", "owner_hello");
    Portrait("main_menu_girl", "girl_look");
    Balloon(0, "meeting/girl_how_fly");
    Balloon(3, "meeting/owner_hello");
    ExpectGolden("meeting_dialogue.png");
}

}  // namespace
}  // namespace SampleData
