/*
 * Saves the back buffer as a PNG under the first free numbered name in a folder. SaveScreenshot
 * picks the name before capturing, so a folder with no free name costs no capture. It then
 * captures into an Image, encodes it through EncodeScreenshotPng and TopDownRgb, and writes the
 * bytes through the file manager. Every failure is logged and answered with an empty name.
 */
#include "engine/gui/EngineScreenshot.h"

#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

namespace {

// The most numbered names tried before giving up.
constexpr unsigned kMaxScreenshots = 9999;

// The picture's 24- or 32-bit pixels, whose row 0 is the bottom row, as 8-bit
// RGB rows from the top row down.
std::vector<std::uint8_t> TopDownRgb(const Image& picture) {
    // Bytes per pixel, 3 or 4; only the first three bytes of each pixel are copied, so a fourth
    // byte is dropped.
    const std::uint32_t bytes = picture.GetBits() / 8;
    const std::uint8_t* data = picture.GetData();
    const std::size_t stride = std::size_t{picture.GetWidth()} * bytes;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t{picture.GetWidth()} * picture.GetHeight() * 3);
    // Counts y down from height - 1 to 0, so the bottom-first rows come out top row first; testing
    // before the decrement ends the unsigned loop cleanly at 0.
    for (std::uint32_t y = picture.GetHeight(); y-- > 0;) {
        const std::uint8_t* source = data + stride * y;
        for (std::uint32_t x = 0; x < picture.GetWidth(); ++x) {
            rgb.insert(rgb.end(), source + x * bytes, source + x * bytes + 3);
        }
    }
    return rgb;
}

}  // namespace

std::vector<std::uint8_t> EncodeScreenshotPng(const Image& picture) {
    // An empty result is what SaveScreenshot treats as an encoding failure.
    if (picture.GetData() == nullptr || picture.GetWidth() == 0 || picture.GetHeight() == 0 ||
        (picture.GetBits() != 24 && picture.GetBits() != 32)) {
        return {};
    }
    return EncodePng(picture.GetWidth(), picture.GetHeight(), 3, TopDownRgb(picture));
}

std::string SaveScreenshot(RenderSystem& renderSystem, const std::string& folder) {
    FileManager* files = FileManager::GetInstance();
    std::string name;
    // Takes the first missing number; with _0001 and _0002 present, _0003 is chosen.
    for (unsigned number = 1; number <= kMaxScreenshots && name.empty(); ++number) {
        const std::string candidate =
            CombinePath(folder, "screenshot_" + UnsignedToString(number, 4) + ".png");
        if (!files->FileExists(candidate)) {
            name = candidate;
        }
    }
    if (name.empty()) {
        Log::Error("Failed to save a screenshot: every numbered name in " + QuotePath(folder) +
                   " is taken");
        return "";
    }
    Image picture;
    renderSystem.CaptureScreen(picture);
    const std::vector<std::uint8_t> bytes = EncodeScreenshotPng(picture);
    try {
        if (bytes.empty()) {
            throw Error("Failed to encode the screenshot");
        }
        // Opening and writing sit inside the try, so an Error from either one is logged like a
        // failed encoding.
        std::unique_ptr<FileBinary> file(files->OpenFileBinary(name, true, 0));
        file->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    } catch (const Error& error) {
        Log::Error("Failed to save the screenshot " + QuotePath(name) + ": " + error.GetText());
        return "";
    }
    Log::Message("Screenshot saved to " + QuotePath(name));
    return name;
}

}  // namespace QuenzaEngine
