/*
 * Draws a café customer of a named kind into a 100 x 130 unit space, y down, using cairo through
 * the Canvas. BuildOf turns the kind's name into one Build of sizes, colours, headwear and
 * glasses, and Body, Head and HeadTop all paint from that Build. Each step fills and outlines its
 * own path, so whatever is drawn later covers what came before. DrawCustomer therefore fixes the
 * order: the body first, then the head and its headwear in an order that depends on the headwear.
 */
#include <cmath>
#include <string>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Customers.h"
#include "tools/mkdata/Palette.h"

namespace Tools {

using namespace Palette;

namespace {

// What tells the kinds apart: size, shoulders, colours and what is on the head.
struct Build {
    // Top of the head, in units from the top edge; the neck is taken as headY + headSize.
    double headY;
    double headSize;
    // Full width of the body at the shoulders, centred on x = 50.
    double shoulders;
    std::uint32_t clothes;
    std::uint32_t hair;
    std::uint32_t skin;
    // Also picks the body's markings in Body: a stripe for HardHat, bands for Beret, a neckline
    // otherwise.
    enum { Messy, Bun, Beret, HardHat, Cap } top;
    bool glasses;
};

// Any name other than the four listed falls to the last build: a smaller head set lower, at y 40,
// with a cap.
Build BuildOf(const std::string& kind) {
    if (kind == "student") {
        return {14, 42, 70, 0x6FA8DC, 0x6B4423, 0xF2C9A5, Build::Messy, true};
    }
    if (kind == "granny") {
        return {18, 40, 78, 0xA58BC9, 0xD8D4D0, 0xF4D4BC, Build::Bun, true};
    }
    if (kind == "artist") {
        return {12, 40, 66, 0xF6F0E6, 0x2E2420, 0xE3B48E, Build::Beret, false};
    }
    if (kind == "builder") {
        return {12, 44, 92, 0xF08A24, 0x8A5A32, 0xD9A27A, Build::HardHat, false};
    }
    return {40, 38, 58, 0x7CCFB0, 0xC7682E, 0xF6D2B4, Build::Cap, false};
}

// The head is centred on x = 50 and drawn 5% taller than wide. The eyes sit half way down it at x
// 42 and 58. The mouth arc runs from 0.2π to 0.8π about a point 6 below the eyes; with y down,
// that passes through its lowest point and curves like a smile. The mouth is stroked in the cocoa
// still set by the eye loop.
void Head(Canvas& canvas, const Build& b) {
    cairo_t* cr = canvas.Cr();
    const double x = 50 - b.headSize / 2;
    canvas.Ellipse(x, b.headY, b.headSize, b.headSize * 1.05);
    canvas.FillOutline(b.skin, kCocoa, 2.5);
    const double eyeY = b.headY + b.headSize * 0.5;
    for (double ex : {42.0, 58.0}) {
        canvas.Ellipse(ex - 2.5, eyeY - 3, 5, 6);
        canvas.Colour(kCocoa);
        cairo_fill(cr);
    }
    cairo_arc(cr, 50, eyeY + 6, 6, 0.2 * M_PI, 0.8 * M_PI);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The cheeks are drawn after the mouth in 45% berry, so they tint whatever lies under them.
    for (double cx : {37.0, 63.0}) {
        canvas.Ellipse(cx - 4, eyeY + 4, 8, 5);
        canvas.Colour(kBerryLight, 0.45);
        cairo_fill(cr);
    }
    if (b.glasses) {
        // Both lenses go into one path, which is stroked once.
        for (double ex : {42.0, 58.0}) {
            canvas.Ellipse(ex - 7, eyeY - 7, 14, 13);
        }
        canvas.Colour(kCocoa);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
}

void HeadTop(Canvas& canvas, const Build& b) {
    cairo_t* cr = canvas.Cr();
    const double top = b.headY;
    const double half = b.headSize / 2;
    switch (b.top) {
        case Build::Messy:
            for (int i = 0; i < 5; ++i) {
                // Five tufts step 0.42 of the half head apart from its left edge, and odd ones sit
                // 3 lower. For the student (half 21), the tufts start at x 25 and reach about x
                // 76, past both sides of the head (29 to 71).
                canvas.Ellipse(50 - half + i * half * 0.42 - 4, top - 6 + (i % 2) * 3, 16, 14);
                canvas.FillOutline(b.hair, kCocoa, 1.8);
            }
            break;
        case Build::Bun:
            canvas.Ellipse(50 - half, top - 2, b.headSize, half * 0.8);
            canvas.FillOutline(b.hair, kCocoa, 2);
            canvas.Ellipse(41, top - 16, 18, 16);
            canvas.FillOutline(b.hair, kCocoa, 2);
            break;
        case Build::Beret:
            canvas.Ellipse(50 - half - 4, top - 6, b.headSize + 6, 18);
            canvas.FillOutline(kBerry, kCocoa, 2.2);
            cairo_move_to(cr, 52, top - 6);
            cairo_line_to(cr, 55, top - 12);
            canvas.Colour(kCocoa);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        case Build::HardHat:
            // With y down, π to 2π is the upper half circle, so the dome rises from 12 below the
            // head's top; the brim reaches 8 past it on each side.
            cairo_arc(cr, 50, top + 12, half + 2, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            canvas.FillOutline(kGold, kCocoa, 2.2);
            canvas.RoundedRect(50 - half - 8, top + 9, b.headSize + 16, 6, 3);
            canvas.FillOutline(kGold, kCocoa, 2.2);
            break;
        case Build::Cap:
            cairo_arc(cr, 50, top + 10, half, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            canvas.FillOutline(kBerry, kCocoa, 2.2);
            // The peak starts 2 left of the middle and reaches half + 12 to the right.
            canvas.RoundedRect(50 - 2, top + 6, half + 12, 6, 3);
            canvas.FillOutline(kBerry, kCocoa, 2.2);
            break;
    }
}

void Body(Canvas& canvas, const Build& b) {
    cairo_t* cr = canvas.Cr();
    const double neck = b.headY + b.headSize;
    const double half = b.shoulders / 2;
    // The outline starts at y 131, a unit past the 130-unit height, and curves up both shoulders
    // to the neck.
    cairo_move_to(cr, 50 - half + 4, 131);
    cairo_curve_to(cr, 50 - half, neck + 20, 50 - half + 8, neck + 4, 50, neck + 2);
    cairo_curve_to(cr, 50 + half - 8, neck + 4, 50 + half, neck + 20, 50 + half - 4, 131);
    cairo_close_path(cr);
    canvas.FillOutline(b.clothes, kCocoa, 2.5);
    if (b.top == Build::HardHat) {
        // A vest's reflective stripes.
        cairo_rectangle(cr, 50 - half + 8, neck + 30, b.shoulders - 16, 6);
        canvas.Colour(0xFFF3A0);
        cairo_fill(cr);
    } else if (b.top == Build::Beret) {
        // The stripes are 12 apart and stop before y 128. For the artist the neck is at 52, so
        // stripes start at 68, 80, 92, 104 and 116, and all five are filled at once.
        for (double y = neck + 16; y < 128; y += 12) {
            cairo_rectangle(cr, 50 - half + 6, y, b.shoulders - 12, 4);
        }
        canvas.Colour(kSkyDark);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, 44, neck + 4);
        cairo_line_to(cr, 50, neck + 14);
        cairo_line_to(cr, 56, neck + 4);
        canvas.Colour(Mix(b.clothes, kCocoa, 0.35));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
}

}  // namespace

// For the bun and messy kinds the hair is drawn before the head, so it shows behind the face.
// Messy hair is drawn again afterwards, so its tufts also overlap the forehead. Other kinds wear
// their headwear over the head.
void DrawCustomer(Canvas& canvas, const std::string& kind) {
    const Build build = BuildOf(kind);
    Body(canvas, build);
    if (build.top == Build::Bun || build.top == Build::Messy) {
        HeadTop(canvas, build);
        Head(canvas, build);
        if (build.top == Build::Messy) {
            HeadTop(canvas, build);
        }
    } else {
        Head(canvas, build);
        HeadTop(canvas, build);
    }
}

}  // namespace Tools
