#pragma once
// Golden-frame checks of the OpenGL tests: a captured 24-bit frame is kept as
// a PNG file (top row first) and compared with a small tolerance;
// QUENZA_REWRITE_GOLDEN=1 rewrites the golden file instead, and a frame that
// differs too much is written into the build folder for a look.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
// clang-format off
#include "engine/render/Image.h"
#include "engine/render/CodecTestSupport.h"
// clang-format on

namespace QuenzaEngine::TestSupport {

// A channel may differ by this many levels, and this share of the pixels may
// differ by more, before the frame counts as changed.
constexpr int kGoldenChannelTolerance = 8;
constexpr double kGoldenPixelShareTolerance = 0.002;

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// The 24-bit frame as a PNG file, top row first.
inline std::vector<std::uint8_t> EncodeFrame(const Image& frame) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (std::uint32_t y = frame.GetHeight(); y-- > 0;) {
        const std::uint8_t* row = frame.GetPixel(0, y);
        rows.emplace_back(row, row + frame.GetWidth() * 3);
    }
    return EncodePng(MakePng(frame.GetWidth(), frame.GetHeight(), PNG_COLOR_TYPE_RGB, 8, rows));
}

// How many pixels of two 24-bit frames of one size differ by more than the
// tolerance in some channel.
inline std::size_t CountDifferentPixels(const Image& a, const Image& b,
                                        int channelTolerance = kGoldenChannelTolerance) {
    std::size_t count = 0;
    for (std::uint32_t y = 0; y < a.GetHeight(); ++y) {
        for (std::uint32_t x = 0; x < a.GetWidth(); ++x) {
            const std::uint8_t* p = a.GetPixel(x, y);
            const std::uint8_t* q = b.GetPixel(x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(p[c] - q[c]) > channelTolerance) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

// Whether the run asks for the golden files to be rewritten.
inline bool RewriteGoldenRequested() {
    const char* rewrite = std::getenv("QUENZA_REWRITE_GOLDEN");
    return rewrite != nullptr && std::string(rewrite) == "1";
}

// Compares the 24-bit frame with the golden PNG file, or rewrites that file
// when the run asks for it. stage puts the golden file's bytes where the
// engine can read them and gives the engine name to load. A frame that
// differs too much is written as "golden-actual-<name>" into the working
// folder.
inline void ExpectFrameMatchesGolden(
    const Image& frame, const std::filesystem::path& golden,
    const std::function<std::string(const std::vector<std::uint8_t>&)>& stage,
    double pixelShareTolerance = kGoldenPixelShareTolerance) {
    if (RewriteGoldenRequested()) {
        WriteBytes(golden, EncodeFrame(frame));
        std::cout << "[ GOLDEN   ] rewrote " << golden << "\n";
        SUCCEED() << "rewrote " << golden;
        return;
    }

    const std::vector<std::uint8_t> goldenBytes = ReadBytes(golden);
    ASSERT_FALSE(goldenBytes.empty())
        << "no golden image at " << golden << "; run with QUENZA_REWRITE_GOLDEN=1 to write it";
    Image loaded;
    ASSERT_TRUE(loaded.Load(stage(goldenBytes), true));
    Image expected;
    loaded.ConvertBits(24, &expected);
    ASSERT_EQ(expected.GetWidth(), frame.GetWidth());
    ASSERT_EQ(expected.GetHeight(), frame.GetHeight());

    const std::size_t different = CountDifferentPixels(frame, expected);
    const std::size_t allowed =
        static_cast<std::size_t>(pixelShareTolerance * frame.GetWidth() * frame.GetHeight());
    if (different > allowed) {
        const std::filesystem::path actual =
            std::filesystem::absolute("golden-actual-" + golden.filename().string());
        WriteBytes(actual, EncodeFrame(frame));
        ADD_FAILURE() << different << " pixels differ from " << golden << " by more than "
                      << kGoldenChannelTolerance << " levels (at most " << allowed
                      << " may); the frame drawn is in " << actual
                      << "; run with QUENZA_REWRITE_GOLDEN=1 to accept it";
    }
}

}  // namespace QuenzaEngine::TestSupport
