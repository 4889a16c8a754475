#pragma once
// Boxes of the GUI range on a captured frame: which pixels a box covers, and
// how much of it differs between two frames.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/render/Image.h"

namespace Mirabon::Testing::FrameBoxes {

// A rectangle in GUI units (800 x 600), y up.
struct Box {
    float x0, y0, x1, y1;
    Box Inset(float by) const { return {x0 + by, y0 + by, x1 - by, y1 - by}; }
};

// The frame's pixels of a box (the frame's y runs up, as the GUI's).
struct PixelRange {
    std::uint32_t x0, y0, x1, y1;
};

inline PixelRange PixelsOf(const QuenzaEngine::Image& frame, const Box& box) {
    const float sx = static_cast<float>(frame.GetWidth()) / 800.0f;
    const float sy = static_cast<float>(frame.GetHeight()) / 600.0f;
    const auto clampX = [&](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, frame.GetWidth() - 1.0f));
    };
    const auto clampY = [&](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, frame.GetHeight() - 1.0f));
    };
    return {clampX(box.x0 * sx), clampY(box.y0 * sy), clampX(box.x1 * sx), clampY(box.y1 * sy)};
}

// The share of the box's pixels that differ between the frames by more than
// a small tolerance in some channel.
inline double DifferingShare(const QuenzaEngine::Image& a, const QuenzaEngine::Image& b,
                             const Box& box) {
    const PixelRange r = PixelsOf(a, box);
    std::size_t differing = 0;
    std::size_t all = 0;
    for (std::uint32_t y = r.y0; y <= r.y1; ++y) {
        for (std::uint32_t x = r.x0; x <= r.x1; ++x) {
            const std::uint8_t* p = a.GetPixel(x, y);
            const std::uint8_t* q = b.GetPixel(x, y);
            ++all;
            if (std::abs(p[0] - q[0]) > 8 || std::abs(p[1] - q[1]) > 8 ||
                std::abs(p[2] - q[2]) > 8) {
                ++differing;
            }
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(differing) / static_cast<double>(all);
}

}  // namespace Mirabon::Testing::FrameBoxes
