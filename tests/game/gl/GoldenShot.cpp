/*
 * Captures the engine's own screenshot of the next frame and checks it against a stored golden
 * image. Take deletes any earlier screenshot, issues the screenshot command, runs one frame
 * through the given callback, and loads the written file as 24-bit pixels. Match reads that same
 * file again when it rewrites the golden image or saves a failing frame, so it must follow a
 * successful Take. The user folder is asked for through its callback each time the path is built.
 */
#include "tests/game/gl/GoldenShot.h"

#include <gtest/gtest.h>

#include <iostream>
#include <utility>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "platform/FileSystem.h"
#include "platform/Win32Types.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/Config.h"

namespace Mirabon::Testing {

namespace fs = std::filesystem;
using QuenzaEngine::Image;

namespace {

// This share of the pixels may differ before the frame counts as changed.
constexpr double kPixelShareTolerance = 0.003;

}  // namespace

Pixel PixelAt(const Image& frame, std::uint32_t x, std::uint32_t y) {
    // The first three bytes at the pixel are taken as red, green and blue, so the frame must
    // already be 24-bit.
    const std::uint8_t* p = frame.GetPixel(x, y);
    return {p[0], p[1], p[2]};
}

void ExpectPixelNear(const char* where, const Pixel& pixel, const Pixel& expected, int tolerance) {
    EXPECT_NEAR(pixel.red, expected.red, tolerance) << where;
    EXPECT_NEAR(pixel.green, expected.green, tolerance) << where;
    EXPECT_NEAR(pixel.blue, expected.blue, tolerance) << where;
}

GoldenShot::GoldenShot(std::function<void()> runFrame, std::function<fs::path()> userFolder)
    : runFrame(std::move(runFrame)), userFolder(std::move(userFolder)) {}

fs::path GoldenShot::File() const {
    return userFolder() / "screenshots" / "screenshot_0001.png";
}

bool GoldenShot::Take(Image& frame) {
    const fs::path file = File();
    // With the old file removed, a screenshot that is never written makes Load fail instead of
    // returning an earlier frame.
    fs::remove(file);
    QuenzaEngine::Config::GetInstance()->Execute("sc_take_screenshot");
    runFrame();
    Image loaded;
    if (!loaded.Load(Platform::FromNativePath(fs::absolute(file).string()), true)) {
        return false;
    }
    loaded.ConvertBits(24, &frame);
    return true;
}

void GoldenShot::Match(const Image& frame, const std::string& name) const {
    const fs::path file = File();
    // After an earlier failure, a broken frame neither rewrites the golden image nor gets
    // compared.
    if (::testing::Test::HasFailure()) {
        return;
    }
    const fs::path golden = fs::path(QUENZA_TEST_DIR) / "game/gl/golden" / name;
    if (QuenzaEngine::TestSupport::RewriteGoldenRequested()) {
        // The screenshot file is copied, not the frame argument.
        fs::copy_file(file, golden, fs::copy_options::overwrite_existing);
        std::cout << "[ GOLDEN   ] rewrote " << golden << "\n";
        return;
    }
    Image loaded;
    ASSERT_TRUE(loaded.Load(Platform::FromNativePath(golden.string()), true))
        << "no golden image at " << golden << "; run with QUENZA_REWRITE_GOLDEN=1";
    Image expected;
    loaded.ConvertBits(24, &expected);
    ASSERT_EQ(expected.GetWidth(), frame.GetWidth());
    ASSERT_EQ(expected.GetHeight(), frame.GetHeight());
    const std::size_t different = QuenzaEngine::TestSupport::CountDifferentPixels(frame, expected);
    // For an 800 x 600 frame, 0.003 * 480000 allows 1440 differing pixels, and the cast truncates
    // any fraction.
    const auto allowed =
        static_cast<std::size_t>(kPixelShareTolerance * frame.GetWidth() * frame.GetHeight());
    if (different > allowed) {
        // A relative name, so the copy lands in the current working folder.
        const fs::path actual = fs::absolute("golden-actual-" + name);
        fs::copy_file(file, actual, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << different << " pixels differ from " << golden << "; the frame is in "
                      << actual;
    }
}

}  // namespace Mirabon::Testing
