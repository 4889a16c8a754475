// One frame of the café room drawn with OpenGL on SDL's offscreen driver: the
// room's background for a room holding "coffee_black" (its coffee
// placeholder hidden, the other two shown) and three windows of a texture
// pack in front of it, one of them mirrored, one placed edge to edge with
// another. The picture is kept as a golden image; probes at known places
// back it up, so that a wrong golden file cannot hide a broken frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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
#include "engine/core/TimerManager.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/SpriteGroupManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Image.h"
#include "engine/render/LightManager.h"
#include "game/gameplay/Background.h"
#include "game/gameplay/TexturePack.h"
#include "gametools/DataKeeper.h"
#include "platform/Clock.h"
#include "tests/game/support/CafeFolder.h"
#include "tools/common/ImageWriters.h"

namespace Mirabon {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::TestSupport;
using Testing::CafeFolder;
using Testing::GuiRect;
using Testing::PackPicture;
using Testing::ResourceList;
using Testing::Rgb;

constexpr const char* kGoldenName = "room_and_pack_windows.png";
constexpr unsigned kWidth = 800;
constexpr unsigned kHeight = 600;

const Rgb kWall{200, 185, 150};
const Rgb kSoda{40, 140, 60};
const Rgb kCoffee{110, 60, 30};
const Rgb kPalm{30, 90, 160};
// The pack's page: "sign" is its left half, blue then yellow from left to
// right; "board" its right half, magenta below and cyan above.
const Rgb kBlue{20, 40, 200};
const Rgb kYellow{240, 210, 20};
const Rgb kMagenta{200, 30, 160};
const Rgb kCyan{30, 200, 210};

constexpr GuiRect kSodaFrame{50, 350, 150, 150};
constexpr GuiRect kCoffeeFrame{300, 350, 150, 150};
constexpr GuiRect kPalmFrame{550, 350, 150, 150};

// The page as a picture (top row first): 256 x 128 texels.
Tools::Picture Page() {
    Tools::Picture page{256, 128, 3, {}};
    for (unsigned row = 0; row < 128; ++row) {
        for (unsigned x = 0; x < 256; ++x) {
            const bool top = row < 64;
            const Rgb& c = x < 64 ? kBlue : x < 128 ? kYellow : top ? kCyan : kMagenta;
            page.pixels.insert(page.pixels.end(), c.begin(), c.end());
        }
    }
    return page;
}

class RoomGoldenFrameTest : public GoldenSceneFixture {
protected:
    void SetUp() override { StartScene(kWidth, kHeight); }
    void DestroyServices() override {
        for (GUIWindow* window : windows) {
            gui->RemoveWindow(window);
        }
        background.reset();
        pack.reset();
        keeper.reset();
        GoldenSceneFixture::DestroyServices();
    }

    // The room's description and pictures, and the house pack.
    void InstallData() {
        CafeFolder folder(temp.Native());
        ResourceList list;
        folder.AddQuad(list, "background", "room/wall", {0, 0, kWidth, kHeight}, kWall);
        folder.AddQuad(list, "background", "room/frame_soda", kSodaFrame, kSoda);
        folder.AddQuad(list, "background", "room/frame_coffee", kCoffeeFrame, kCoffee);
        folder.AddQuad(list, "background", "room/palm_ice_cream_chocolate", kPalmFrame, kPalm);
        folder.WriteList("background/resources.xml", list);
        folder.WriteDataText("background/background.xml",
                             "<background resources_prefix=\"room\">\n"
                             "  <model name=\"wall\"/>\n"
                             "  <model name=\"frame_soda\"/>\n"
                             "  <model name=\"frame_coffee\"/>\n"
                             "  <model name=\"palm_ice_cream_chocolate\" additional=\"1\"/>\n"
                             "</background>\n");
        folder.WriteData("house/textures/texture_pack_0_diffuse.bmp", Tools::EncodeBMP(Page()));
        folder.WritePicture("house/textures/texture_pack_0_opacity.bmp", 256, 128, {255, 255, 255});
        folder.WriteData("house/textures/texture_pack.tpf",
                         Testing::TexturePackBytes(1, {PackPicture{"sign", 0, 0, 0, 0.5f, 1},
                                                       PackPicture{"board", 0, 0.5f, 0, 1, 1}}));
        keeper = std::make_unique<GameTools::DataKeeper>("en");
        keeper->LoadResources("data\\background\\resources.xml", true);
    }

    void RunFrame() {
        Platform::TestClock::Advance(1.0 / 16);
        timers->Update();
        gui->UpdateInput();
        background->Update();
        DrawFrame();
    }

    std::unique_ptr<GameTools::DataKeeper> keeper;
    std::unique_ptr<Background> background;
    std::unique_ptr<TexturePack> pack;
    std::vector<GUIWindow*> windows;
};

TEST_F(RoomGoldenFrameTest, TheRoomWithPackPicturesMatchesTheGoldenImage) {
    InstallData();
    GUIWindow* room = gui->CreateWindow(5, nullptr);
    windows.push_back(room);
    background = std::make_unique<Background>(keeper.get(), room,
                                              std::vector<std::string>{"dustbin", "coffee_black"});
    pack = std::make_unique<TexturePack>("house\\textures", true);
    // "sign" at (100, 100), "board" edge to edge at its right, and "sign"
    // mirrored in a container at (500, 100): drawn from 372 to 500.
    windows.push_back(pack->CreateWindow("sign", 3, {100, 100}, {1, 1}, nullptr, false));
    windows.push_back(pack->CreateWindow("Board", 3, {228, 100}, {1, 1}, nullptr, false));
    GUIWindow* mirror = gui->CreateWindow(1, nullptr);
    mirror->position = Vector2(500, 100);
    windows.push_back(mirror);
    windows.push_back(pack->CreateWindow("sign", 3, {0, 0}, {1, 1}, mirror, true));
    for (int i = 0; i < 4; ++i) {
        RunFrame();
    }

    Image captured;
    renderSystem->CaptureScreen(captured);
    ASSERT_EQ(captured.GetWidth(), kWidth);
    ASSERT_EQ(captured.GetHeight(), kHeight);
    Image frame;
    captured.ConvertBits(24, &frame);

    // Probes in GUI units (one pixel each, y up).
    auto expectColour = [&](const char* where, std::uint32_t x, std::uint32_t y, const Rgb& c) {
        const std::uint8_t* p = frame.GetPixel(x, y);
        EXPECT_NEAR(p[0], c[0], 3) << where << " at " << x << ", " << y;
        EXPECT_NEAR(p[1], c[1], 3) << where << " at " << x << ", " << y;
        EXPECT_NEAR(p[2], c[2], 3) << where << " at " << x << ", " << y;
    };
    expectColour("wall", 20, 20, kWall);
    expectColour("soda placeholder", 125, 425, kSoda);
    expectColour("coffee placeholder hidden", 375, 425, kWall);
    expectColour("palm placeholder", 625, 425, kPalm);
    // "sign": blue then yellow, each 64 pixels; the first and last columns too.
    expectColour("sign left edge", 100, 164, kBlue);
    expectColour("sign blue", 163, 110, kBlue);
    expectColour("sign yellow", 164, 110, kYellow);
    expectColour("sign right edge", 227, 226, kYellow);
    expectColour("wall left of sign", 99, 164, kWall);
    expectColour("wall above sign", 164, 228, kWall);
    // "board" joins without a gap: magenta below, cyan above.
    expectColour("board left edge", 228, 110, kMagenta);
    expectColour("board bottom", 300, 163, kMagenta);
    expectColour("board top", 300, 164, kCyan);
    expectColour("board right edge", 355, 200, kCyan);
    expectColour("wall right of board", 356, 164, kWall);
    // The mirrored "sign": yellow then blue.
    expectColour("wall left of mirrored sign", 371, 164, kWall);
    expectColour("mirrored left edge", 372, 164, kYellow);
    expectColour("mirrored yellow", 435, 110, kYellow);
    expectColour("mirrored blue", 436, 110, kBlue);
    expectColour("mirrored right edge", 499, 226, kBlue);
    expectColour("wall right of mirrored sign", 500, 164, kWall);

    if (HasFailure()) {
        WriteBytes(std::filesystem::absolute(std::string("golden-failed-") + kGoldenName),
                   EncodeFrame(frame));
        return;
    }
    ExpectFrameMatchesGolden(
        frame, std::filesystem::path(QUENZA_TEST_DIR) / "game/gl/golden" / kGoldenName,
        [&](const std::vector<std::uint8_t>& bytes) { return WriteData("golden.png", bytes); });
}

}  // namespace
}  // namespace Mirabon
