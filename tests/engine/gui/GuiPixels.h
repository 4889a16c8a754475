#pragma once
// GUI units and window pixels at any client size, the way the GUI cursor maps
// the mouse: x = range.x * column / width, y = range.y * (height - row - 1) /
// height (pixel rows run down, GUI units up). For a window whose client is the
// whole 4:3 picture (windowed, or full screen on a 4:3 desktop). The engine's
// frame driver and the widget fixture take pixels.

#include <cmath>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine::TestSupport {

// A pixel of the window's client area: column from the left, row from the top.
struct WindowPixel {
    int x = 0;
    int y = 0;
};

// The GUI range the framework sets.
inline const Vector2 kGuiRange(800.0f, 600.0f);

// The GUI point the mouse at the pixel gives.
inline Vector2 PixelToGui(WindowPixel pixel, unsigned width, unsigned height,
                          const Vector2& range = kGuiRange) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return Vector2(range.x * static_cast<float>(pixel.x) / w,
                   range.y * (h - static_cast<float>(pixel.y) - 1.0f) / h);
}

// The pixel whose GUI point is nearest the given one.
inline WindowPixel GuiToPixel(const Vector2& gui, unsigned width, unsigned height,
                              const Vector2& range = kGuiRange) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return {static_cast<int>(std::lround(gui.x * w / range.x)),
            static_cast<int>(std::lround(h - 1.0f - gui.y * h / range.y))};
}

// The pixel nearest the GUI point whose GUI point lies strictly inside the
// rectangle (lower corner and size, the widgets' hit test): a point on an edge
// moves inward by whole pixels. The rectangle must be wider and taller than a
// pixel.
inline WindowPixel GuiToPixelInside(const Vector2& gui, const Vector2& lower, const Vector2& size,
                                    unsigned width, unsigned height,
                                    const Vector2& range = kGuiRange) {
    WindowPixel pixel = GuiToPixel(gui, width, height, range);
    const auto at = [&] { return PixelToGui(pixel, width, height, range); };
    while (at().x <= lower.x) {
        ++pixel.x;
    }
    while (at().x >= lower.x + size.x) {
        --pixel.x;
    }
    while (at().y <= lower.y) {
        --pixel.y;
    }
    while (at().y >= lower.y + size.y) {
        ++pixel.y;
    }
    return pixel;
}

}  // namespace QuenzaEngine::TestSupport
