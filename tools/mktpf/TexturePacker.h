#pragma once
// Places rectangles onto pages of at most maxSide x maxSide pixels, shelf by
// shelf, tallest first, each with a border of free pixels around it (dropped
// on an axis where the rectangle alone fills the page). Each page is then
// the smallest power of two in each direction that holds what it got.

#include <cstdint>
#include <vector>

namespace Tools {

struct PackedSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Where a rectangle went: its page and its top-left pixel (rows counted from the top).
struct PackedPlace {
    std::uint32_t page = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    // The border kept free on each side along x and along y.
    std::uint32_t borderX = 0;
    std::uint32_t borderY = 0;
};

struct PackedLayout {
    std::vector<PackedSize> pages;
    std::vector<PackedPlace> places;  // one for each size, in the order given
};

// Packs the sizes. Throws std::invalid_argument for a size of 0 or one wider
// or taller than maxSide.
PackedLayout PackRectangles(const std::vector<PackedSize>& sizes, std::uint32_t maxSide,
                            std::uint32_t border);

}  // namespace Tools
