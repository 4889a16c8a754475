/*
 * Draws the café's front on its street with every position, size and line width a fraction of w or
 * h, so the same scene fills a box of any size. The layers are painted back to front: sky and
 * street, the walls, an eight-stripe awning, the door and windows, a sign and two bushes in pots.
 */
#include "tools/mkdata/SceneDrawing.h"

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Palette.h"

namespace Tools {

using namespace Palette;

void DrawCafeFront(Canvas& canvas, double w, double h) {
    cairo_t* cr = canvas.Cr();
    // Sky and street.
    cairo_rectangle(cr, 0, 0, w, h * 0.8);
    canvas.FillGradient(0, h * 0.8, 0xBFE3F5, 0xFCE7C8);
    cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
    canvas.FillGradient(h * 0.8, h, 0xC9B49A, 0xA48B70);
    // The house: walls, awning, door and windows.
    const double x = w * 0.18;
    const double bw = w * 0.64;
    cairo_rectangle(cr, x, h * 0.22, bw, h * 0.6);
    canvas.FillOutline(0xF6D9B5, kCocoa, h * 0.008);
    // The awning stretches 2% of the width past each wall. Its eight stripes alternate, starting
    // with berry.
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, x - w * 0.02 + i * (bw + w * 0.04) / 8, h * 0.3, (bw + w * 0.04) / 8,
                        h * 0.08);
        canvas.FillOutline(i % 2 == 0 ? kBerry : kCream, kCocoa, h * 0.005);
    }
    // The door covers 42% to 58% of the wall's width, centred, and ends at the bottom of the
    // walls.
    canvas.RoundedRect(x + bw * 0.42, h * 0.5, bw * 0.16, h * 0.32, h * 0.02);
    canvas.FillOutline(kCaramelDark, kCocoa, h * 0.007);
    // The windows cover 8% to 36% and 64% to 92% of the wall's width, mirror images about the
    // door.
    for (double wx : {0.08, 0.64}) {
        canvas.RoundedRect(x + bw * wx, h * 0.46, bw * 0.28, h * 0.22, h * 0.02);
        canvas.FillGradient(h * 0.46, h * 0.68, 0xFFF6D8, kCaramelLight);
        canvas.RoundedRect(x + bw * wx, h * 0.46, bw * 0.28, h * 0.22, h * 0.02);
        canvas.Colour(kCocoa);
        cairo_set_line_width(cr, h * 0.007);
        cairo_stroke(cr);
    }
    // A sign board without words: a cup on a berry disc.
    canvas.Ellipse(x + bw * 0.44, h * 0.23, bw * 0.12, bw * 0.12);
    canvas.FillOutline(kBerry, kCocoa, h * 0.006);
    canvas.RoundedRect(x + bw * 0.47, h * 0.25, bw * 0.05, bw * 0.05, h * 0.006);
    canvas.FillOutline(kWhite, kCocoa, h * 0.004);
    // Pots of mint bushes by the door.
    for (double px : {0.3, 0.62}) {
        canvas.Ellipse(x + bw * px, h * 0.66, bw * 0.08, h * 0.1);
        canvas.FillOutline(kMint, kMintDark, h * 0.005);
        cairo_rectangle(cr, x + bw * (px + 0.015), h * 0.74, bw * 0.05, h * 0.08);
        canvas.FillOutline(kCaramel, kCocoa, h * 0.005);
    }
}

}  // namespace Tools
