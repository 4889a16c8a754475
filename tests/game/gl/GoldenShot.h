#pragma once
// The golden frames of the game's screens: the engine's screenshot command
// takes the next frame into the user folder, the test probes its pixels and
// compares it with a golden image below game/gl/golden
// (QUENZA_REWRITE_GOLDEN=1 rewrites the image; a frame that differs too much
// is copied into the working folder as "golden-actual-<name>").
//
//     GoldenShot shot([&] { RunFrames(1); }, [&] { return UserFolder(); });
//     Image frame;
//     ASSERT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();
//     ExpectPixelNear("sky", PixelAt(frame, 5, 595), {120, 170, 220});
//     shot.Match(frame, "house_offers.png");

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Image.h"

namespace Mirabon::Testing {

struct Pixel {
    int red, green, blue;
};

// The pixel of a 24-bit frame at the GUI point (y up).
Pixel PixelAt(const QuenzaEngine::Image& frame, std::uint32_t x, std::uint32_t y);
// Each channel within the tolerance.
void ExpectPixelNear(const char* where, const Pixel& pixel, const Pixel& expected,
                     int tolerance = 12);

class GoldenShot {
public:
    // runFrame runs one whole frame; userFolder gives the engine's user
    // folder (its "screenshots" folder receives the shot) once the engine runs.
    GoldenShot(std::function<void()> runFrame, std::function<std::filesystem::path()> userFolder);

    // Takes the next frame as 24-bit pixels; false when no screenshot was written.
    bool Take(QuenzaEngine::Image& frame);
    // The screenshot file.
    std::filesystem::path File() const;
    // Compares the frame with the golden image of the name (nothing after a
    // failure of the test), or rewrites the image when the run asks for it.
    void Match(const QuenzaEngine::Image& frame, const std::string& name) const;

private:
    std::function<void()> runFrame;
    std::function<std::filesystem::path()> userFolder;
};

}  // namespace Mirabon::Testing
