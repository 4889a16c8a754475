#pragma once
// How far two colours stand apart for the eye: the relative luminance of an
// sRGB colour and the contrast ratio of two luminances (1 to 21), by which
// text is judged against what lies behind it.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tools {

// The relative luminance of an sRGB colour of channels 0 .. 1.
inline double Luminance(double red, double green, double blue) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The relative luminance of a colour written 0xRRGGBB.
inline double Luminance(std::uint32_t rgb) {
    return Luminance(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                     (rgb & 0xFF) / 255.0);
}

// The contrast ratio of two luminances, the lighter over the darker.
inline double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace Tools
