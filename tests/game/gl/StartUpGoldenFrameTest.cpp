// The real game's start-up on its sample data, drawn with OpenGL on SDL's
// offscreen driver at 1024 x 768: the publisher's logo half faded over the
// maker's, and the start-up loading screen at 50 % over the menu
// background on a later start. Both pictures are kept as golden images;
// probes back them up.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "framework/testgame/TestGame.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/FileTestSupport.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "game/app/GUIGameLoadingWindow.h"
#include "game/app/GUILogosWindow.h"
#include "game/app/Game.h"
#include "game/app/GameLoader.h"
#include "game/app/ProgramPictures.h"
#include "gametools/DataKeeper.h"

namespace Mirabon::Testing {
namespace {

using namespace QuenzaEngine;
namespace fs = std::filesystem;

// The game, its start-up seen from inside.
class StartUpGame : public Game {
public:
    explicit StartUpGame(const std::string& gameFolder)
        : Game(GameLoader::kMakerName, GameLoader::kProductTitle, GameLoader::kVersionNumber,
               "SOFTWARE\\Corvel Games\\Mirabon", gameFolder, "Corvel Games", DeferredStart{}) {
        Initialize();
    }
    GUILogosWindow* Logos() const { return dynamic_cast<GUILogosWindow*>(logosWindow); }
    GUIGameLoadingWindow* Loading() const {
        return dynamic_cast<GUIGameLoadingWindow*>(loadingWindow);
    }
    GameTools::DataKeeper* Keeper() const { return dataKeeper; }
    bool FirstStart() const { return profileManager->IsFirstStart(); }
};

// The sample data as the build writes it, nothing added.
void CopySampleData(const fs::path& gameFolder) {
    fs::create_directories(gameFolder);
    fs::copy(fs::path(SAMPLE_GAME_DIR) / "data", gameFolder / "data", fs::copy_options::recursive);
}

class StartUpGoldenFrameTest : public ::testing::Test {
protected:
    StartUpGoldenFrameTest()
        : platform(
              TestSupport::FrameDriverOptions{
                  .video = TestSupport::FrameDriverOptions::Video::OpenGL, .frameSeconds = 0.05},
              CopySampleData) {
        RegisterProgramResources(ProgramIconPicture(), ProgramCursorPicture());
    }
    ~StartUpGoldenFrameTest() override { game.reset(); }

    void Start() {
        game = std::make_unique<StartUpGame>(platform.Path("game"));
        platform.Driver().applicationFrame = [this] { game->Update(); };
    }

    // Runs frames until the condition holds, at most the limit; whether it does.
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i) {
            if (platform.Driver().RunFrames(1) != 1) {
                return false;
            }
        }
        return condition();
    }

    static void Capture(Image& frame) {
        Image captured;
        RenderSystem::GetInstance()->CaptureScreen(captured);
        captured.ConvertBits(24, &frame);
    }

    void ExpectNear(const Image& frame, const char* where, std::uint32_t x, std::uint32_t y,
                    const std::array<int, 3>& colour) {
        const std::uint8_t* p = frame.GetPixel(x, y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i], colour[i], 6) << where << " at " << x << ", " << y;
        }
    }

    void ExpectGolden(const Image& frame, const std::string& name) {
        ASSERT_EQ(frame.GetWidth(), 1024u);
        ASSERT_EQ(frame.GetHeight(), 768u);
        if (HasFailure()) {
            TestSupport::WriteBytes(fs::absolute("golden-failed-" + name),
                                    TestSupport::EncodeFrame(frame));
        }
        TestSupport::ExpectFrameMatchesGolden(
            frame, fs::path(QUENZA_TEST_DIR) / "game/gl/golden" / name,
            [&](const std::vector<std::uint8_t>& bytes) {
                TestSupport::WriteNative(platform.Native("game/data/golden.png"), bytes);
                return std::string("data\\golden.png");
            });
    }

    GameFramework::TestGame::GamePlatform platform;
    std::unique_ptr<StartUpGame> game;
};

TEST_F(StartUpGoldenFrameTest, ThePublisherLogoHalfFadedMatchesTheGoldenImage) {
    Start();
    GUILogosWindow* logos = game->Logos();
    ASSERT_NE(logos, nullptr);
    ASSERT_EQ(logos->GetLogos().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return logos->GetElapsed() >= 2.5f - 1e-3f; }));
    EXPECT_NEAR(logos->GetLogos()[0]->GetColor().a, 0.5f, 0.01f);

    Image frame;
    Capture(frame);
    // Half the publisher's mint over the maker's cream: pale at the top, a
    // soft green at the bottom (rows counted from the bottom).
    ExpectNear(frame, "top left", 20, 747, {242, 246, 237});
    ExpectNear(frame, "bottom left", 20, 20, {184, 214, 180});
    ExpectGolden(frame, "start_up_logos.png");
}

TEST_F(StartUpGoldenFrameTest, TheLoadingScreenAtHalfMatchesTheGoldenImage) {
    // The first start leaves the profile list: the second is a later start.
    Start();
    ASSERT_TRUE(game->FirstStart());
    game.reset();
    Start();
    ASSERT_FALSE(game->FirstStart());
    GUIGameLoadingWindow* loading = game->Loading();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(RunUntil([&] { return game->Keeper()->GetProgress() >= 0.5f; }, 2000));
    const float progress = game->Keeper()->GetProgress();
    ASSERT_LT(progress, 0.51f);
    // The bar's frame follows the progress: halfway through its frames.
    const AnimationControl* bar = loading->GetProgressAnimation();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->GetPosition(), progress * (bar->GetFrameCount() - 1), 1e-3f);
    EXPECT_EQ(static_cast<int>(progress * 100), 50);

    Image frame;
    Capture(frame);
    // The bar: caramel up to its middle, white beyond.
    ExpectNear(frame, "filled bar", 400, 280, {232, 172, 99});
    ExpectNear(frame, "empty bar", 700, 280, {255, 255, 255});
    ExpectGolden(frame, "start_up_loading.png");
}

}  // namespace
}  // namespace Mirabon::Testing
