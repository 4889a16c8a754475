// The story's lines of the sample data against the moment each is spoken,
// in English and in Russian: what comes before the first day speaks of no
// day played, the scenes that begin the last task name its sum, and an
// answer is shown after what it answers.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/AudioManager.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/app/StoryDecision.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/gameplay/ProfileManager.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUITextTool.h"
#include "guitools/GUIToolManager.h"
#include "tests/sampledata/SampleDataSupport.h"
#include "tests/sampledata/StoryServices.h"
#include "tests/sampledata/Words.h"

namespace SampleData {
namespace {

using namespace Mirabon;
using TestSupport::WordsOf;

// The words that speak of a working day gone by; "today" and "сегодня" are
// the day to come.
bool SpeaksOfADayPlayed(const std::wstring& text) {
    static const std::vector<std::wstring> pastDays = {L"day", L"days", L"yesterday", L"день",
                                                       L"дня", L"дней", L"днём",      L"вчера"};
    for (const std::wstring& word : WordsOf(text)) {
        for (const std::wstring& past : pastDays) {
            if (word == past) {
                return true;
            }
        }
    }
    return false;
}

class StoryLinesTest : public TestSupport::SampleDataFixture,
                       public TestSupport::StoryServices,
                       public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        SampleDataFixture::SetUp();
        CreateStoryServices(GetParam(), temp.Path("save"));
    }

    void DestroyServices() override {
        start.reset();
        DestroyStoryServices();
        SampleDataFixture::DestroyServices();
    }

    std::wstring Text(const std::string& key) const {
        return toolManager->GetTextTool()->GetText(key);
    }

    std::unique_ptr<GUIStartGameLogicWindow> start;
};

TEST(StoryWordsTest, ADayPlayedIsToldFromTheDayToCome) {
    EXPECT_TRUE(SpeaksOfADayPlayed(L"How was your first day?"));
    EXPECT_TRUE(SpeaksOfADayPlayed(L"Как прошёл первый День?"));
    EXPECT_FALSE(SpeaksOfADayPlayed(L"The café is yours today. Open the doors!"));
    EXPECT_FALSE(SpeaksOfADayPlayed(L"Сегодня кафе в твоих руках."));
}

// The meeting and the first opening of the start-of-day screen come before
// any day is played: the meeting's four lines and the line the screen gives
// (read from its balloon, as shown) tell of no day gone by.
TEST_P(StoryLinesTest, BeforeTheFirstDayNoLineSpeaksOfADayPlayed) {
    for (const char* key : {"meeting/owner_hello", "meeting/girl_hello", "meeting/owner_how_fly",
                            "meeting/girl_how_fly"}) {
        EXPECT_FALSE(SpeaksOfADayPlayed(Text(key))) << key << ": " << Text(key);
    }

    start = std::make_unique<GUIStartGameLogicWindow>(
        audio.get(), nullptr, profiles.get(), data.get(), toolManager.get(), menus.get(), nullptr);
    auto& profile = static_cast<Profile&>(*profiles->GetCurrentProfile());
    profile.progressFlags = 0x1;
    start->Show(0);
    ASSERT_EQ(profile.daysCompleted, 0u);
    EXPECT_EQ(start->GetGirlBalloonInUse(), nullptr);
    const GUITextBalloonWindow* owner = start->GetOwnerBalloonInUse();
    ASSERT_NE(owner, nullptr);
    std::wstring shown;
    for (const GUITools::GUITextControl* line : owner->GetLines()) {
        shown += line->GetDisplayText() + L" ";
    }
    EXPECT_EQ(shown, Text("start_game/owner_first_play") + L" ");
    EXPECT_FALSE(SpeaksOfADayPlayed(shown)) << shown;
}

// Café and house complete begin the last task: the scene played then is the
// only one to tell its sum before the owner's reminder on later days.
TEST_P(StoryLinesTest, TheScenesThatBeginTheLastTaskNameTheTripsSum) {
    const std::wstring sum = std::to_wstring(kTripMoney);
    for (const char* scene : {"cafe_last_upgrade_with_house", "house_last_build_with_cafe"}) {
        std::wstring lines;
        for (int step = 0; toolManager->GetTextTool()->HasText(
                 "start_game/owner_" + std::string(scene) + "_" + std::to_string(step));
             ++step) {
            lines += Text("start_game/owner_" + std::string(scene) + "_" + std::to_string(step));
        }
        EXPECT_NE(lines.find(sum), std::wstring::npos) << scene << ": " << lines;
    }
}

// Who speaks at each step of each scene the start of day plays: 'O' the
// owner, 'G' the girl. The lines of one step are shown together and the
// girl's, on the left, is read first, so her answer takes a step of its own
// after the owner's line it answers.
TEST_P(StoryLinesTest, EachAnswerComesInAStepAfterTheLineItAnswers) {
    const std::pair<std::string, std::string> scenes[] = {
        {"first_upgrade", "OG"},
        {"start_build", "OG"},
        {"first_build", "OG"},
        {"cafe_last_upgrade_with_house", "OG"},
        {"cafe_last_upgrade_without_house", "OG"},
        {"house_last_build_with_cafe", "OG"},
        {"house_last_build_without_cafe", "OG"},
        {"cafe_class_changed_1", "O"},
        {"cafe_class_changed_2", "O"},
        {"cafe_class_changed_3", "O"},
        {"cafe_class_changed_4", "O"},
        {"cafe_class_changed_5", "O"},
        {"qualification_changed_1", "O"},
        {"qualification_changed_2", "O"},
        {"qualification_changed_3", "O"},
        {"qualification_changed_4", "O"},
        {"qualification_changed_5", "O"},
        {"qualification_changed_6", "O"},
        {"qualification_changed_7", "O"},
        {"trip", "OG"},
    };
    const GUITools::GUITextTool& texts = *toolManager->GetTextTool();
    for (const auto& [scene, speakers] : scenes) {
        std::string steps;
        for (int step = 0;; ++step) {
            const std::string suffix = scene + "_" + std::to_string(step);
            const bool owner = texts.HasText("start_game/owner_" + suffix);
            const bool girl = texts.HasText("start_game/girl_" + suffix);
            if (!owner && !girl) {
                break;
            }
            steps += owner && girl ? "both" : owner ? "O" : "G";
        }
        EXPECT_EQ(steps, speakers) << scene;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryLinesTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace SampleData
