// One frame of a service drawn with OpenGL on SDL's offscreen driver: the
// stands with their servings, the coffee machine with a product waiting, a
// customer whose balloon shows one of two items done and its patience ring,
// a second customer who has just paid (the money text rising), and a coffee
// cup carried under the mouse. The picture is kept as a golden image;
// probes at known places back it up.

#include <gtest/gtest.h>

#include <filesystem>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/game/support/CafeScene.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/FileTestSupport.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/CustomerMood.h"
#include "game/gameplay/Food.h"

namespace Mirabon::Testing {
namespace {

using namespace QuenzaEngine;
namespace fs = std::filesystem;

constexpr const char* kGoldenName = "service_scene.png";
const Rgb kWall{96, 72, 60};

TEST(ServiceGoldenFrameTest, AServiceInProgressMatchesTheGoldenImage) {
    TestSupport::FrameDriverOptions options;
    options.video = TestSupport::FrameDriverOptions::Video::OpenGL;
    CafePlayer player(CafeObjectsFolder::Tables(), CafeObjectsFolder::Layout(), options);
    CafeFolder folder(player.Driver().GetFolder().Native());
    ResourceList wallList;
    folder.AddQuad(wallList, "game_objects", "room/wall", {0, 0, 800, 600}, kWall);
    folder.WriteList("game_objects/wall_resources.xml", wallList);
    player.Data()->LoadResources("data\\game_objects\\wall_resources.xml", true);
    GUIWindow* wall = GUIManager::GetInstance()->CreateWindow(
        GUIWindowShown, Vector2(), Vector2(1, 1), player.Data()->GetModel("room/wall"), nullptr,
        nullptr);

    CafeScene scene(player);
    scene.Machine("coffee_black");
    Customer& waiting = scene.AddCustomer(0, {"cake_13", "coffee_black"});
    Customer& paying = scene.AddCustomer(1, {"jelly_pair"});
    scene.TakeServing("coffee_cup");
    player.Click(scene.Machine("coffee_black").GetSelectionArea());
    scene.RunUntilState(waiting, Customer::kWaiting, 3.0);
    player.RunSeconds(1.5);
    for (const char* stand : {"waffle", "jelly", "chocolate"}) {
        scene.TakeServing(stand);
    }
    player.Click(waiting.GetModelWindow());
    Food* jellies = new Food(player.Data(), scene.cursor->GetContainer());
    jellies->AddRecipe("jelly_pair");
    jellies->SetPosition(Vector2(300, 300));
    paying.SendFood(jellies);
    scene.TakeServing("coffee_cup");
    player.MoveTo(Vector2(330, 180));
    player.RunSeconds(0.6);
    ASSERT_EQ(paying.GetState(), Customer::kBalloonClosing);
    ASSERT_NE(scene.Machine("coffee_black").GetOutput(), nullptr);
    ASSERT_TRUE(waiting.GetItems()[0]->IsDone());
    ASSERT_GT(waiting.GetCustomerMood()->GetRingWindow()->GetAlpha(), 0.99f);

    Image captured;
    RenderSystem::GetInstance()->CaptureScreen(captured);
    Image frame;
    captured.ConvertBits(24, &frame);
    ASSERT_EQ(frame.GetWidth(), 800u);
    ASSERT_EQ(frame.GetHeight(), 600u);
    // Probes in GUI units (y up).
    auto colourAt = [&](std::uint32_t x, std::uint32_t y) {
        const std::uint8_t* p = frame.GetPixel(x, y);
        return Rgb{p[0], p[1], p[2]};
    };
    auto expectNear = [&](const char* where, std::uint32_t x, std::uint32_t y, const Rgb& c) {
        const Rgb at = colourAt(x, y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(at[i], c[i], 6) << where << " at " << x << ", " << y;
        }
    };
    expectNear("wall", 5, 590, kWall);
    expectNear("waffle serving", 50, 45, {214, 170, 92});
    expectNear("carried cup", 330, 180, {238, 238, 238});
    expectNear("product at the output", 650, 105, {238, 238, 238});
    if (HasFailure()) {
        // Built by appending: see "GCC 12's false warnings" in README.md.
        std::string failedName = "golden-failed-";
        failedName += kGoldenName;
        TestSupport::WriteBytes(fs::absolute(failedName), TestSupport::EncodeFrame(frame));
    }
    TestSupport::ExpectFrameMatchesGolden(
        frame, fs::path(QUENZA_TEST_DIR) / "game/gl/golden" / kGoldenName,
        [&](const std::vector<std::uint8_t>& bytes) {
            TestSupport::WriteNative(player.Driver().GetFolder().Native("data/golden.png"), bytes);
            return std::string("data\\golden.png");
        });
    scene.cursor->Reset();
    GUIManager::GetInstance()->RemoveWindow(wall);
}

}  // namespace
}  // namespace Mirabon::Testing
