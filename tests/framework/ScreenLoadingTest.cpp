#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/GUILoadingWindowBase.h"
#include "guitools/WindowFixture.h"

namespace GameFramework {
namespace {

using GameTools::TestSupport::ProbeKeeper;
using GUITools::GUIWindowBase;

// A start-up loading screen as the game builds one: its window comes from the
// "loading" description, it loads one step a frame while shown and posts
// "done" when the keeper is loaded.
class StagedLoadingScreen : public GUILoadingWindowBase {
public:
    explicit StagedLoadingScreen(std::unique_ptr<GUIWindowBase> window)
        : window(std::move(window)) {}

    void Open(int opener, GameTools::DataKeeper* keeper) override {
        GUILoadingWindowBase::Open(opener, keeper);
        window->Show(true);
    }
    void Hide() override {
        GUILoadingWindowBase::Hide();
        window->Show(false);
    }
    void Update() override {
        GUILoadingWindowBase::Update();
        window->Update();
        if (!window->IsShown() || IsFinished()) {
            return;
        }
        LoadStep();
        if (IsFinished()) {
            resultCode = ResultDone;
        }
    }

    std::unique_ptr<GUIWindowBase> window;
};

// A level loading screen: loads everything within the frame it opens in and
// posts its result at once.
class LevelLoadingScreen : public GUILoadingWindowBase {
public:
    void Open(int opener, GameTools::DataKeeper* keeper) override {
        GUILoadingWindowBase::Open(opener, keeper);
        LoadAll();
        PostResultNow(ResultDone);
    }
};

// A game keeper with custom steps of its own: each reports done on its first call.
class CustomStepKeeper : public GameTools::DataKeeper {
public:
    explicit CustomStepKeeper(int customSteps) : DataKeeper("en") { customStepCount = customSteps; }
    bool LoadCustomStep(int step) override { return step == -1 || step >= 101; }
};

class ScreenLoadingTest : public GUITools::TestSupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        namespace fs = std::filesystem;
        const fs::path to = temp.Native("data/ui/windows");
        fs::create_directories(to);
        fs::copy_file(fs::path(QUENZA_TEST_DIR) / "framework/fixtures/screens/loading.xml",
                      to / "loading.xml");
        Tools();
        screen = std::make_unique<StagedLoadingScreen>(
            std::make_unique<GUIWindowBase>(keeper, &Tools(), nullptr, "loading"));
    }
    void DestroyServices() override {
        screen.reset();
        customKeepers.clear();
        WindowFixture::DestroyServices();
    }
    // Frames until the screen posts a result; -1 when it has not after the limit.
    int FramesToResult(int limit = 400) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step(kFrame);
            screen->Update();
            if (screen->GetResultCode() != 0) {
                return frame;
            }
        }
        return -1;
    }

    CustomStepKeeper& MakeCustomKeeper(int customSteps) {
        customKeepers.push_back(std::make_unique<CustomStepKeeper>(customSteps));
        return *customKeepers.back();
    }

    std::unique_ptr<StagedLoadingScreen> screen;
    std::vector<std::unique_ptr<CustomStepKeeper>> customKeepers;
};

TEST_F(ScreenLoadingTest, StagedLoadingFinishesAtTheLastCustomStepNeverSooner) {
    for (int customSteps : {1, 3}) {
        CustomStepKeeper& data = MakeCustomKeeper(customSteps);
        screen->Open(ScreenLogos, &data);
        EXPECT_EQ(screen->GetOpenerId(), 2);
        EXPECT_FALSE(screen->IsFinished());
        EXPECT_EQ(FramesToResult(), 101 + customSteps) << customSteps;
        EXPECT_TRUE(screen->IsFinished());
        EXPECT_EQ(data.GetLoadStep(), static_cast<unsigned>(101 + customSteps));
        EXPECT_FLOAT_EQ(data.GetProgress(), 1.0f);
        EXPECT_TRUE(screen->window->IsShown());
        screen->Hide();
    }
}

TEST_F(ScreenLoadingTest, HidingForgetsTheKeeperAndReopeningStartsUnfinished) {
    ProbeKeeper& first = MakeKeeper();
    screen->Open(ScreenLogos, &first);
    ASSERT_EQ(FramesToResult(), 102);
    screen->Hide();
    EXPECT_TRUE(screen->IsResultSeen());
    EXPECT_EQ(screen->GetDataKeeper(), nullptr);
    EXPECT_FALSE(screen->IsFinished());

    // A hidden screen holds no keeper: loading does nothing.
    screen->LoadStep();
    screen->LoadAll();
    EXPECT_FALSE(screen->IsFinished());

    ProbeKeeper& second = MakeKeeper();
    screen->Open(ScreenApplication, &second);
    EXPECT_EQ(screen->GetDataKeeper(), &second);
    EXPECT_FALSE(screen->IsFinished());
    Step(kFrame);
    screen->Update();
    EXPECT_EQ(screen->GetResultCode(), 0);
    EXPECT_EQ(second.GetLoadStep(), 1u);
    EXPECT_EQ(first.GetLoadStep(), 102u);
}

TEST_F(ScreenLoadingTest, LevelLoadingLoadsEverythingWhenItOpens) {
    ProbeKeeper& day = MakeKeeper();
    LevelLoadingScreen levelScreen;
    levelScreen.Open(ScreenStartGameLogic, &day);
    EXPECT_EQ(levelScreen.GetOpenerId(), 15);
    EXPECT_TRUE(levelScreen.IsFinished());
    EXPECT_EQ(day.customCalls, std::vector<int>{-1});
    EXPECT_FLOAT_EQ(day.GetProgress(), 1.0f);
    // Posted outside an update: kept through the acknowledgement of this pass.
    EXPECT_EQ(levelScreen.GetResultCode(), 1);
    levelScreen.AcknowledgeResult();
    EXPECT_EQ(levelScreen.GetResultCode(), 1);
    levelScreen.Hide();
    levelScreen.AcknowledgeResult();
    EXPECT_EQ(levelScreen.GetResultCode(), 0);
    EXPECT_EQ(levelScreen.GetDataKeeper(), nullptr);
}

}  // namespace
}  // namespace GameFramework
