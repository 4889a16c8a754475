/*
 * Wraps a cairo ARGB32 surface and its context, both owned by the Canvas, freed in the destructor
 * and never copied. The shape helpers only add sub-paths to the current path. FillOutline,
 * FillGradient or direct cairo calls then consume that path. The export methods read cairo's
 * premultiplied native-endian words and turn them into unpremultiplied bytes, top row first.
 */
#include "tools/mkdata/Canvas.h"

#include <cmath>
#include <stdexcept>

namespace Tools {

// Extracts one byte of 0xRRGGBB and scales it to 0..1. For 0xFF8000, Red gives 1.0, Green about
// 0.502 and Blue 0.
double Red(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) / 255.0;
}
double Green(std::uint32_t rgb) {
    return ((rgb >> 8) & 0xFF) / 255.0;
}
double Blue(std::uint32_t rgb) {
    return (rgb & 0xFF) / 255.0;
}

// Interpolates the blue, green and red bytes separately with rounding, and leaves the top byte 0.
// For black to white at t = 0.5, 127.5 rounds to 128 and the result is 0x808080.
std::uint32_t Mix(std::uint32_t rgb, std::uint32_t other, double t) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double a = (rgb >> shift) & 0xFF;
        const double b = (other >> shift) & 0xFF;
        result |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return result;
}

Canvas::Canvas(int width, int height) : width(width), height(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(surface);
    // A surface that fails to be created leaves the context it makes in an error status, so this
    // one check covers both.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cairo cannot make a surface of that size");
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Canvas::Colour(std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, Red(rgb), Green(rgb), Blue(rgb), alpha);
}

void Canvas::RoundedRect(double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side so the corner arcs never overlap. With w = 40, h =
    // 10 and radius 22, r becomes 5.
    const double r = std::min(radius, std::min(w, h) / 2);
    // Starts a fresh sub-path so no line joins the previous current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Canvas::Ellipse(double x, double y, double w, double h) {
    // The scale applies only while the arc is added. Restoring it keeps a later stroke's width
    // even, not stretched with the ellipse.
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Canvas::FillOutline(std::uint32_t fill, std::uint32_t outline, double width) {
    Colour(fill);
    // With no outline width, the path is filled and consumed without a stroke.
    if (width <= 0) {
        cairo_fill(cr);
        return;
    }
    // Keeps the path after the fill so the outline strokes the same shape; the stroke then clears
    // it.
    cairo_fill_preserve(cr);
    Colour(outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Canvas::FillGradient(double top, double bottom, std::uint32_t topRgb,
                          std::uint32_t bottomRgb) {
    // The gradient runs along y in user coordinates, so only top and bottom matter.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(pattern, 0, Red(topRgb), Green(topRgb), Blue(topRgb));
    cairo_pattern_add_color_stop_rgb(pattern, 1, Red(bottomRgb), Green(bottomRgb), Blue(bottomRgb));
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
    // Clears the preserved path so the next shape does not add to it. The context keeps its own
    // reference to the pattern, so destroying it above is fine.
    cairo_new_path(cr);
}

void Canvas::Clear(std::uint32_t rgb, double alpha) {
    cairo_save(cr);
    // SOURCE replaces pixels, alpha included, so Clear with alpha 0 makes the surface transparent.
    // The restore puts the operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    Colour(rgb, alpha);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

// Calls emit(r, g, b, a) for each pixel, top row first, alpha unpremultiplied.
template <class Emit>
void EachPixel(cairo_surface_t* surface, int width, int height, Emit emit) {
    // Makes sure pending drawing is in memory before the raw bytes are read.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // A row may be padded beyond width * 4 bytes, so rows are found by stride.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            auto channel = [&](int shift) -> std::uint8_t {
                const unsigned c = (p >> shift) & 0xFF;
                // Undoes premultiplication with rounding: c = 64 and a = 128 give (16320 + 64) /
                // 128 = 128. A fully transparent pixel yields 0, and min caps any result above
                // 255.
                return a == 0 ? 0
                              : static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
            };
            emit(channel(16), channel(8), channel(0), static_cast<std::uint8_t>(a));
        }
    }
}

}  // namespace

Picture Canvas::ToRgba() const {
    Picture picture{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 4, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    EachPixel(surface, width, height,
              [&](std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
                  picture.pixels.insert(picture.pixels.end(), {r, g, b, a});
              });
    return picture;
}

Picture Canvas::ToRgb() const {
    Picture picture{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 3, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width) * height * 3);
    EachPixel(surface, width, height,
              [&](std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t) {
                  // Alpha is dropped after unpremultiplying, so transparent pixels come out black
                  // while translucent ones keep their full colour.
                  picture.pixels.insert(picture.pixels.end(), {r, g, b});
              });
    return picture;
}

Picture Canvas::ToAlphaRgb() const {
    Picture picture{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 3, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width) * height * 3);
    EachPixel(surface, width, height,
              [&](std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t a) {
                  // The alpha is repeated in all three channels to make a grey mask.
                  picture.pixels.insert(picture.pixels.end(), {a, a, a});
              });
    return picture;
}

}  // namespace Tools
