// The start-of-day, continue and reset-profile screens built from the sample
// data's window descriptions: every control their code names is there.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/GUIManager.h"
#include "framework/AudioManager.h"
#include "game/app/GUIContinueGameLogicWindow.h"
#include "game/app/GUIResetProfileWindow.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/gameplay/ProfileManager.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "guitools/GUIToolManager.h"
#include "tests/sampledata/SampleDataSupport.h"
#include "tests/sampledata/StoryServices.h"

namespace SampleData {
namespace {

using namespace Mirabon;
using SampleData::TestSupport::Complaints;

class StartScreensTest : public TestSupport::SampleDataFixture, public TestSupport::StoryServices {
protected:
    // The screens are released first because each was built from raw pointers to the story
    // services. The story services follow, menus before game data, and the fixture's own services
    // go last.
    void DestroyServices() override {
        start.reset();
        continueScreen.reset();
        reset.reset();
        DestroyStoryServices();
        SampleDataFixture::DestroyServices();
    }

    std::unique_ptr<GUIStartGameLogicWindow> start;
    std::unique_ptr<GUIContinueGameLogicWindow> continueScreen;
    std::unique_ptr<GUIResetProfileWindow> reset;
};

TEST_F(StartScreensTest, EachScreenFindsEveryControlItNames) {
    // The café's records are not needed to build the screens.
    CreateStoryServices("en", temp.Path("save"));
    // The log is started afresh after the services are built, so Complaints() reports only what
    // building and showing the three screens logs.
    QuenzaEngine::TestSupport::FreshLog();
    start = std::make_unique<GUIStartGameLogicWindow>(
        audio.get(), nullptr, profiles.get(), data.get(), toolManager.get(), menus.get(), nullptr);
    continueScreen = std::make_unique<GUIContinueGameLogicWindow>(
        audio.get(), profiles.get(), data.get(), toolManager.get(), menus.get(), nullptr);
    reset = std::make_unique<GUIResetProfileWindow>(audio.get(), profiles.get(), data.get(),
                                                    toolManager.get(), menus.get(), nullptr);
    // This is the profile "Anna" that CreateStoryServices created and selected.
    auto& profile = static_cast<Profile&>(*profiles->GetCurrentProfile());
    profile.progressFlags = 0x1;
    start->Show(0);
    // Each warning or error that names "Unknown" or "control" fails the test on its own line.
    // Warnings that mention neither are let through, so a screen missing a control it looks up
    // shows up here, one line per control.
    for (const std::string& line : Complaints()) {
        EXPECT_EQ(line.find("Unknown"), std::string::npos) << line;
        EXPECT_EQ(line.find("control"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace SampleData
