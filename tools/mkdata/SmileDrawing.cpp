/*
 * Draws a face designed in a 128-unit square and scaled to side. A single happiness value, from 0
 * to 1, sets the face colour, whether the cheeks show and how strongly, and how the mouth bends.
 */
#include "tools/mkdata/SmileDrawing.h"

#include <cmath>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Palette.h"

namespace Tools {

using namespace Palette;

void DrawSmile(Canvas& canvas, double side, double happiness) {
    cairo_t* cr = canvas.Cr();
    // A side of 64, for example, gives s = 0.5.
    const double s = side / 128;
    // The face colour blends from a muted colour at 0 to kGold at 1.
    const std::uint32_t face = Mix(0xB9B4D8, kGold, happiness);
    canvas.Ellipse(10 * s, 10 * s, 108 * s, 108 * s);
    canvas.FillGradient(10 * s, 118 * s, Mix(face, kWhite, 0.45), face);
    canvas.Ellipse(10 * s, 10 * s, 108 * s, 108 * s);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 5 * s);
    cairo_stroke(cr);
    // Eyes.
    for (double x : {46.0, 82.0}) {
        canvas.Ellipse((x - 6) * s, 44 * s, 12 * s, 16 * s);
        canvas.Colour(kCocoa);
        cairo_fill(cr);
    }
    // Cheeks when happy.
    if (happiness > 0.6) {
        for (double x : {30.0, 86.0}) {
            canvas.Ellipse(x * s, 70 * s, 14 * s, 9 * s);
            canvas.Colour(kBerry, (happiness - 0.6) * 1.2);
            cairo_fill(cr);
        }
    }
    // The mouth bends from a frown to a smile.
    const double bend = (happiness - 0.4) * 40;
    cairo_move_to(cr, 40 * s, (86 - bend * 0.3) * s);
    cairo_curve_to(cr, 54 * s, (86 + bend) * s, 74 * s, (86 + bend) * s, 88 * s,
                   (86 - bend * 0.3) * s);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
}

}  // namespace Tools
