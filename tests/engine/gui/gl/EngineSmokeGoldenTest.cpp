// engine_smoke's scene drawn through the engine object with OpenGL on SDL's
// offscreen driver: the turning cubes, the sparks, the GUI panel and the
// console opened by its key with a few lines typed into it. The frame is
// taken by the console's own screenshot command, kept as a golden image and
// compared with a small tolerance; QUENZA_REWRITE_GOLDEN=1 rewrites it.
// Probes back the comparison up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Config.h"
#include "engine/core/Paths.h"
#include "engine/gui/Console.h"
#include "engine/gui/FrameDriver.h"
#include "engine/render/GoldenFrameSupport.h"
#include "engine/render/Image.h"
#include "programs/engine_smoke/SmokeData.h"
#include "programs/engine_smoke/SmokeScene.h"

namespace QuenzaEngine {
namespace {

using TestSupport::FrameDriver;
using TestSupport::FrameDriverOptions;
using TestSupport::kGoldenChannelTolerance;

namespace fs = std::filesystem;

constexpr const char* kGoldenName = "engine_smoke_console.png";
constexpr double kPixelShareTolerance = 0.003;

struct Rgb {
    int red, green, blue;
};

// The pixel at (x, y) of the 800 x 600 frame, y counted from the top.
Rgb PixelAt(const Image& frame, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = frame.GetPixel(x, frame.GetHeight() - 1 - y);
    return {p[0], p[1], p[2]};
}

// Loads a PNG file (a native path) as 24-bit pixels.
bool LoadFrame(const fs::path& file, Image& frame) {
    Image loaded;
    if (!loaded.Load(Platform::FromNativePath(fs::absolute(file).string()), true)) {
        return false;
    }
    loaded.ConvertBits(24, &frame);
    return true;
}

TEST(EngineSmokeGoldenTest, SceneWithTheOpenConsoleMatchesTheGoldenImage) {
    FrameDriverOptions options;
    options.video = FrameDriverOptions::Video::OpenGL;
    TestSupport::TempFolder folder;
    ASSERT_TRUE(Smoke::WriteSmokeData(folder.Native("data").string()));
    for (const char* font : {"sans16", "mono16"}) {
        for (const char* suffix : {".fnt", "_diffuse.tga", "_opacity.tga"}) {
            const std::string name = std::string(font) + suffix;
            fs::copy_file(fs::path(QUENZA_FONT_DIR) / name, folder.Native("data/" + name));
        }
    }
    fs::create_directories(folder.Native("user"));
    FrameDriver driver(FrameDriver::MakeSettings(folder), options);
    Smoke::SmokeScene scene(driver.GetEngine());
    driver.onFrame = [&](int) { scene.Update(); };

    driver.RunFrames(10);
    driver.Tap(DIK_GRAVE);
    driver.RunFrames(25);
    ASSERT_EQ(Console::GetInstance()->GetState(), Console::Opened);
    for (const char* line : {"say hello", "ui_console_speed", "bogus"}) {
        driver.Type(line);
        driver.RunUntilTyped();
        driver.Tap(DIK_RETURN);
        driver.RunFrame();
    }
    driver.Type("ui_con");
    driver.RunUntilTyped();
    Config::GetInstance()->Execute("sc_take_screenshot");
    driver.RunFrame();
    const fs::path shot = folder.Native("user/screenshots/screenshot_0001.png");
    Image frame;
    ASSERT_TRUE(LoadFrame(shot, frame)) << "no screenshot at " << shot;
    ASSERT_EQ(frame.GetWidth(), 800u);
    ASSERT_EQ(frame.GetHeight(), 600u);

    {
        SCOPED_TRACE("probes");
        // The console's dark blue panel covers the top half.
        const Rgb top = PixelAt(frame, 400, 150);
        EXPECT_LT(top.red, 60);
        EXPECT_GT(top.blue, top.red);
        // The GUI panel at the bottom right.
        const Rgb panel = PixelAt(frame, 760, 470);
        EXPECT_GT(panel.blue, panel.red + 20);
        EXPECT_GT(panel.blue, 50);
        // Something other than black in the cubes' band below the console.
        std::size_t lit = 0;
        for (std::uint32_t x = 0; x < 800; x += 4) {
            const Rgb p = PixelAt(frame, x, 380);
            lit += (p.red + p.green + p.blue > 120) ? 1 : 0;
        }
        EXPECT_GT(lit, 20u) << "no cube in the band below the console";
    }
    if (::testing::Test::HasFailure()) {
        return;
    }

    const fs::path golden = fs::path(QUENZA_TEST_DIR) / "engine/gui/gl/golden" / kGoldenName;
    if (TestSupport::RewriteGoldenRequested()) {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        std::cout << "[ GOLDEN   ] rewrote " << golden << "\n";
        return;
    }
    Image expected;
    ASSERT_TRUE(LoadFrame(golden, expected))
        << "no golden image at " << golden << "; run with QUENZA_REWRITE_GOLDEN=1 to write it";
    ASSERT_EQ(expected.GetWidth(), frame.GetWidth());
    ASSERT_EQ(expected.GetHeight(), frame.GetHeight());
    const std::size_t different = TestSupport::CountDifferentPixels(frame, expected);
    const auto allowed = static_cast<std::size_t>(kPixelShareTolerance * 800 * 600);
    if (different > allowed) {
        const fs::path actual = fs::absolute(std::string("golden-actual-") + kGoldenName);
        fs::copy_file(shot, actual, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << different << " pixels differ from " << golden << " by more than "
                      << kGoldenChannelTolerance << " levels (at most " << allowed
                      << " may); the frame drawn is in " << actual
                      << "; run with QUENZA_REWRITE_GOLDEN=1 to accept it";
    }
}

}  // namespace
}  // namespace QuenzaEngine
