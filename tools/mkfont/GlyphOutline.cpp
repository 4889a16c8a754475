/*
 * Builds the outline around a glyph cell and colours its texels. OutlineCell pads the coverage by
 * the radius on every side. Each outline texel then takes the largest padded coverage within the
 * pen's disc, weighted by PenWeights. OutlinedTexel later combines the two coverages into one
 * straight colour for the diffuse picture.
 */
#include "tools/mkfont/GlyphOutline.h"

#include <algorithm>
#include <cmath>

namespace Tools {

namespace {

// The weight of a texel at the offset from the pen's centre: 1 up to the
// radius, falling to 0 over the next pixel.
std::vector<float> PenWeights(std::uint32_t radius) {
    const int r = static_cast<int>(radius);
    const int side = 2 * r + 1;
    std::vector<float> weights(static_cast<std::size_t>(side) * side);
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // With radius 2, offset (2,0) weighs 1, (2,1) at distance 2.24 weighs 0.76, and (2,2)
            // at 2.83 weighs 0.17.
            weights[static_cast<std::size_t>((dy + r) * side + dx + r)] =
                std::clamp(static_cast<float>(radius) + 1.0f - distance, 0.0f, 1.0f);
        }
    }
    return weights;
}

}  // namespace

OutlinedCell OutlineCell(const std::vector<std::uint8_t>& coverage, std::uint32_t width,
                         std::uint32_t height, std::uint32_t radius) {
    OutlinedCell cell;
    cell.width = width + 2 * radius;
    cell.height = height + 2 * radius;
    const std::size_t size = std::size_t{cell.width} * cell.height;
    cell.fill.assign(size, 0);
    // Each row moves down by radius rows and right by radius columns, centring the glyph in the
    // grown cell.
    for (std::uint32_t y = 0; y < height; ++y) {
        std::copy_n(
            coverage.begin() + static_cast<std::ptrdiff_t>(y * width), width,
            cell.fill.begin() + static_cast<std::ptrdiff_t>((y + radius) * cell.width + radius));
    }
    const std::vector<float> weights = PenWeights(radius);
    const int r = static_cast<int>(radius);
    const int side = 2 * r + 1;
    cell.outline.assign(size, 0);
    for (int y = 0; y < static_cast<int>(cell.height); ++y) {
        for (int x = 0; x < static_cast<int>(cell.width); ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= static_cast<int>(cell.height)) {
                    continue;
                }
                for (int dx = -r; dx <= r; ++dx) {
                    const int sx = x + dx;
                    if (sx < 0 || sx >= static_cast<int>(cell.width)) {
                        continue;
                    }
                    const float value = cell.fill[static_cast<std::size_t>(sy) * cell.width + sx] *
                                        weights[static_cast<std::size_t>((dy + r) * side + dx + r)];
                    // A maximum rather than a sum keeps values within 255. The centre weight is 1,
                    // so the outline is never below the fill at the same texel.
                    best = std::max(best, value);
                }
            }
            cell.outline[static_cast<std::size_t>(y) * cell.width + x] =
                static_cast<std::uint8_t>(std::lround(best));
        }
    }
    return cell;
}

Rgb OutlinedTexel(const Rgb& fillColour, const Rgb& outlineColour, std::uint8_t fill,
                  std::uint8_t outline) {
    // Texels no coverage reaches take the outline colour, so filtering near the edge blends
    // towards it.
    if (outline == 0) {
        return outlineColour;
    }
    const float f = fill / 255.0f;
    // Keeping o at least f keeps the division below finite and the fill no more opaque than the
    // texel.
    const float o = std::max(outline / 255.0f, f);
    Rgb texel{};
    for (int i = 0; i < 3; ++i) {
        // White fill over black with f 0.5 and o 1 gives 127.5, rounded to 128. With f 0 and o
        // 0.5, dividing by o restores the pure outline colour while the opacity fades.
        const float premultiplied = fillColour[i] * f + outlineColour[i] * o * (1.0f - f);
        texel[i] = static_cast<std::uint8_t>(std::clamp(std::lround(premultiplied / o), 0L, 255L));
    }
    return texel;
}

}  // namespace Tools
