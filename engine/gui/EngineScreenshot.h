#pragma once
// Screenshots: the back buffer saved as a PNG file with a fresh numbered name.

#include <cstdint>
#include <string>
#include <vector>

namespace QuenzaEngine {

class Image;
class RenderSystem;

// The folder below the per-user folder that holds the screenshots.
inline constexpr const char* kScreenshotFolder = "screenshots";

// The picture as PNG bytes (8-bit RGB, top row first): the image's 24- or
// 32-bit pixels, whose row 0 is the bottom row.
std::vector<std::uint8_t> EncodeScreenshotPng(const Image& picture);

// Captures the back buffer and writes it into the folder as
// "screenshot_0001.png", taking the first number whose file does not exist
// yet, and logs the file's name. Returns that name; empty (with an error
// logged) when the file could not be written.
std::string SaveScreenshot(RenderSystem& renderSystem, const std::string& folder);

}  // namespace QuenzaEngine
