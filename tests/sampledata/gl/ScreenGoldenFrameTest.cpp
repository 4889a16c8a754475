// Two screens of the sample data drawn with OpenGL on SDL's offscreen driver
// at 1024 x 768 over the menu background: the main menu's panel, and the
// meeting dialogue with the owner and the girl in their portrait slots and
// a speech balloon each. Both pictures are kept as golden images.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "guitools/GUITextControl.h"
#include "tests/sampledata/gl/SampleSceneFixture.h"

namespace SampleData {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::TestSupport;

class ScreenGoldenFrameTest : public TestSupport::SampleSceneFixture {
protected:
    void SetUp() override {
        SampleSceneFixture::SetUp();
        OpenScene("en", {"data\\ui\\background\\resources_basic.xml",
                         "data\\ui\\background\\resources_additional.xml",
                         "data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml"});
    }
    void EndScene() override {
        balloons.clear();
        portraits.clear();
        SampleSceneFixture::EndScene();
    }

    // The window, with the title's placeholder filled as its screen fills it.
    void Open(const std::string& name, const std::wstring& variable, const std::wstring& value) {
        OpenWindow(name);
        GUITools::GUITextControl* title = window->GetTextControl(name + "/title");
        ASSERT_NE(title, nullptr);
        title->SetVariable(variable, value);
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

    void UpdateWindows() override {
        for (auto& portrait : portraits) {
            portrait->Update();
        }
        for (auto& balloon : balloons) {
            balloon->Update();
        }
    }

    void ExpectGolden(const std::string& name) {
        Image frame;
        Capture(32, frame);
        GameFolderSceneFixture::ExpectGolden(frame, name);
    }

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
