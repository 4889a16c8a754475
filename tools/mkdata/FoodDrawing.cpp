/*
 * Draws the café's ingredients with cairo through Canvas, and builds the glow highlight for a food
 * picture. DrawIngredient picks a drawing function by silhouette and gives each the same cocoa pen
 * of width 2.2. Most shapes build a path, call Fill with the ingredient's colour and the pen, then
 * draw accent details on top, so the order of calls decides what covers what. GlowAround
 * thresholds the picture's alpha into a shape mask and measures each pixel's distance to the
 * shape's edge within an 8-pixel search. It then turns that distance into white alpha, using one
 * ramp outside the shape and another inside.
 */
#include "tools/mkdata/FoodDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Palette.h"

namespace Tools {

using namespace Palette;

namespace {

// The glow's reach, in pixels from the shape's edge: full strength out to
// kGlowSolid, fading to nothing at kGlowReach; inside the shape full for
// kGlowInside, fading to nothing at kGlowInsideEnd.
constexpr double kGlowSolid = 3.5;
constexpr double kGlowReach = 7.0;
constexpr double kGlowInside = 1.5;
constexpr double kGlowInsideEnd = 3.5;
// The search must reach past kGlowReach for every glowing distance to be found; when nothing is
// found the distance becomes 8.5, beyond both reaches, so the strength is 0.
constexpr int kGlowSearch = 8;

// A pixel of at least half opacity belongs to the shape.
constexpr std::uint8_t kShapeAlpha = 128;

// Strength 1 up to `full` and 0 from `none` on, straight between.
double Ramp(double distance, double full, double none) {
    // full must differ from none. Example: Ramp(5.25, 3.5, 7.0) = (7 - 5.25) / 3.5 = 0.5;
    // distances at or below 3.5 clamp to 1.
    return std::clamp((none - distance) / (none - full), 0.0, 1.0);
}

// The outline every shape of one picture gets.
struct Pen {
    std::uint32_t colour;
    double width;
};

void Fill(Canvas& canvas, std::uint32_t colour, const Pen& pen) {
    // Works on the canvas's current path, so each caller builds its path first; the pen's colour
    // and width go to FillOutline.
    canvas.FillOutline(colour, pen.colour, pen.width);
}

// A flat layer of a cake: lower in the box, 18 units high.
void Waffle(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    canvas.RoundedRect(3, 28, 42, 17, 3);
    Fill(canvas, e.colour, pen);
    canvas.Colour(e.accent);
    cairo_set_line_width(cr, 1.6);
    // Vertical grooves fall at x = 11, 19, 27, 35 and 43; together with the horizontal groove they
    // are stroked by the single cairo_stroke below.
    for (double x = 11; x < 44; x += 8) {
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x, 43);
    }
    cairo_move_to(cr, 5, 36.5);
    cairo_line_to(cr, 43, 36.5);
    cairo_stroke(cr);
}

void Slab(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    canvas.RoundedRect(2, 27, 44, 18, 8);
    Fill(canvas, e.colour, pen);
    // A stripe of the body colour mixed with white at 0.35 is drawn over the filled slab.
    canvas.Colour(Mix(e.colour, kWhite, 0.35));
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 9, 31);
    cairo_line_to(cr, 39, 31);
    cairo_stroke(cr);
}

void Flower(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    // A scalloped biscuit: half discs along the top of a flat base.
    cairo_move_to(cr, 3, 45);
    // In y-down space the arc from pi to 2 pi runs over the top, so each is an upper half disc.
    // With centres 8.4 apart and radius 4.2 the scallops touch, spanning x = 3 to 45.
    for (int i = 0; i < 5; ++i) {
        const double cx = 7.2 + i * 8.4;
        cairo_arc(cr, cx, 33, 4.2, M_PI, 2 * M_PI);
    }
    cairo_line_to(cr, 45, 45);
    cairo_close_path(cr);
    Fill(canvas, e.colour, pen);
    // Each dot is filled at once, with the accent set after its ellipse path is built.
    for (int i = 0; i < 4; ++i) {
        canvas.Ellipse(9.5 + i * 8.4, 36, 3.4, 3.4);
        canvas.Colour(e.accent);
        cairo_fill(cr);
    }
}

void Jelly(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, 6, 44);
    // A dome from (6,44) to (42,44), with both control points raised to y = 24.
    cairo_curve_to(cr, 6, 24, 42, 24, 42, 44);
    cairo_close_path(cr);
    Fill(canvas, e.colour, pen);
    canvas.Ellipse(14, 31, 8, 4);
    canvas.Colour(kWhite, 0.7);
    cairo_fill(cr);
}

void Heart(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    // Two mirrored halves meet at the point (24,46) and the dip at (24,32), symmetric about x =
    // 24.
    cairo_move_to(cr, 24, 46);
    cairo_curve_to(cr, 4, 38, 2, 26, 13, 25);
    cairo_curve_to(cr, 19, 25, 23, 29, 24, 32);
    cairo_curve_to(cr, 25, 29, 29, 25, 35, 25);
    cairo_curve_to(cr, 46, 26, 44, 38, 24, 46);
    cairo_close_path(cr);
    Fill(canvas, e.colour, pen);
    canvas.Ellipse(12, 29, 6, 4);
    canvas.Colour(kWhite, 0.6);
    cairo_fill(cr);
}

void CupBody(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    // The handle ring is stroked before the body, so the body filled next covers where the two
    // overlap.
    canvas.Ellipse(30, 22, 14, 14);
    cairo_set_line_width(cr, 4);
    canvas.Colour(pen.colour);
    cairo_stroke(cr);
    cairo_move_to(cr, 8, 18);
    cairo_line_to(cr, 36, 18);
    cairo_line_to(cr, 33, 43);
    cairo_curve_to(cr, 32, 46, 12, 46, 11, 43);
    cairo_close_path(cr);
    Fill(canvas, e.colour, pen);
    // A berry band is drawn across the already outlined body.
    cairo_rectangle(cr, 10, 28, 24, 5);
    canvas.Colour(kBerry);
    cairo_fill(cr);
}

void Cup(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    CupBody(canvas, e, pen);
}

void FilledCup(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    CupBody(canvas, e, pen);
    canvas.Ellipse(9, 15, 26, 7);
    Fill(canvas, e.accent, pen);
    // Only this exact accent value gets whipped cream; any other accent gets two steam curls
    // stroked together.
    if (e.accent == 0xFFF8EC) {
        // Whipped cream piled on top.
        for (double x : {12.0, 20.0, 28.0}) {
            canvas.Ellipse(x - 5, 8, 12, 11);
            Fill(canvas, e.accent, pen);
        }
        canvas.Ellipse(17, 2, 10, 10);
        Fill(canvas, e.accent, pen);
    } else {
        canvas.Colour(kWhite, 0.8);
        cairo_set_line_width(cr, 1.8);
        for (double x : {16.0, 26.0}) {
            cairo_move_to(cr, x, 12);
            cairo_curve_to(cr, x - 4, 8, x + 4, 6, x, 2);
        }
        cairo_stroke(cr);
    }
}

void GlassBody(Canvas& canvas, const IngredientEntry& e, const Pen& pen, double level) {
    cairo_t* cr = canvas.Cr();
    // The trapezoid is rebuilt for fill, clip and stroke, because each of those calls consumes the
    // current path.
    auto path = [&] {
        cairo_move_to(cr, 12, 6);
        cairo_line_to(cr, 36, 6);
        cairo_line_to(cr, 33, 45);
        cairo_line_to(cr, 15, 45);
        cairo_close_path(cr);
    };
    path();
    canvas.Colour(e.colour, 0.9);
    cairo_fill(cr);
    // The liquid is a rectangle of height level rising from y = 45, clipped to the glass inside
    // save/restore so the clip ends here. FilledGlass's level 30 fills y 15..45; level 0 skips it.
    if (level > 0) {
        cairo_save(cr);
        path();
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 45 - level, 48, level);
        canvas.Colour(e.accent);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The outline is stroked after the liquid so the liquid never covers the rim.
    path();
    canvas.Colour(pen.colour);
    cairo_set_line_width(cr, pen.width);
    cairo_stroke(cr);
    cairo_move_to(cr, 17, 10);
    cairo_line_to(cr, 18.5, 38);
    canvas.Colour(kWhite, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Glass(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    GlassBody(canvas, e, pen, 0);
}

void FilledGlass(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    // The straw is stroked before the glass, so the glass body drawn over it hides its lower part.
    cairo_move_to(cr, 28, 20);
    cairo_line_to(cr, 34, 1);
    canvas.Colour(kBerry);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    GlassBody(canvas, e, pen, 30);
    for (double y : {22.0, 30.0}) {
        // Two bubbles: one at x 21 for y 22, one at x 27 for y 30.
        canvas.Ellipse(y == 22.0 ? 21 : 27, y, 3.5, 3.5);
        canvas.Colour(kWhite, 0.75);
        cairo_fill(cr);
    }
}

void ConeBody(Canvas& canvas, std::uint32_t colour, std::uint32_t accent, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, 11, 20);
    cairo_line_to(cr, 37, 20);
    cairo_line_to(cr, 24, 46);
    cairo_close_path(cr);
    Fill(canvas, colour, pen);
    canvas.Colour(accent);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 17, 22);
    cairo_line_to(cr, 29, 38);
    cairo_move_to(cr, 31, 22);
    cairo_line_to(cr, 19, 38);
    cairo_stroke(cr);
}

void Cone(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    ConeBody(canvas, e.colour, e.accent, pen);
}

void Scoop(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    // The cone takes the accent as its body and the accent mixed with cocoa at 0.4 as its lines;
    // the scoop in the ingredient's colour is drawn over its top.
    ConeBody(canvas, e.accent, Mix(e.accent, kCocoa, 0.4), pen);
    canvas.Ellipse(9, 3, 30, 24);
    Fill(canvas, e.colour, pen);
    canvas.Ellipse(15, 7, 8, 5);
    canvas.Colour(kWhite, 0.6);
    cairo_fill(cr);
}

void StickBody(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    canvas.RoundedRect(21, 16, 6, 30, 3);
    Fill(canvas, e.colour, pen);
    canvas.RoundedRect(18, 34, 12, 8, 2);
    Fill(canvas, kSky, pen);
}

void Stick(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    StickBody(canvas, e, pen);
}

void Floss(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    // A copy of the entry is used so the stick can take the accent colour without changing the
    // caller's entry.
    IngredientEntry stick = e;
    stick.colour = e.accent;
    StickBody(canvas, stick, pen);
    // Starts an empty path so the puffs don't join anything StickBody left behind.
    cairo_new_path(cr);
    const double puffs[][3] = {{16, 16, 10}, {32, 16, 10}, {24, 10, 10},
                               {24, 22, 9},  {12, 8, 7},   {36, 8, 7}};
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1], p[2], 0, 2 * M_PI);
    }
    canvas.Colour(pen.colour);
    // The puffs are separate sub-paths stroked at twice the pen width and then filled. The fill
    // covers the inner halves of the strokes and the circles' overlaps, so only the cloud's outer
    // edge keeps an outline.
    cairo_set_line_width(cr, pen.width * 2);
    cairo_stroke_preserve(cr);
    canvas.Colour(e.colour);
    cairo_fill(cr);
}

void BowlBody(Canvas& canvas, const IngredientEntry& e, std::uint32_t colour, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    auto path = [&] {
        cairo_move_to(cr, 9, 20);
        cairo_line_to(cr, 39, 20);
        cairo_line_to(cr, 35, 46);
        cairo_line_to(cr, 13, 46);
        cairo_close_path(cr);
    };
    path();
    canvas.Colour(e.accent == kWhite ? kWhite : e.accent);
    cairo_fill(cr);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    // Stripes 5 wide start at x = 9, 19, 29 and 39, and are clipped to the bowl.
    for (double x = 9; x < 40; x += 10) {
        cairo_rectangle(cr, x, 20, 5, 26);
    }
    canvas.Colour(colour);
    cairo_fill(cr);
    cairo_restore(cr);
    path();
    canvas.Colour(pen.colour);
    cairo_set_line_width(cr, pen.width);
    cairo_stroke(cr);
}

void Bowl(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    BowlBody(canvas, e, e.colour, pen);
}

void Popcorn(Canvas& canvas, const IngredientEntry& e, const Pen& pen) {
    cairo_t* cr = canvas.Cr();
    const double puffs[][2] = {{14, 17}, {22, 14}, {30, 16}, {36, 19}, {18, 10}, {27, 8}};
    for (const auto& p : puffs) {
        canvas.Ellipse(p[0] - 5, p[1] - 5, 10, 10);
        Fill(canvas, e.colour, pen);
    }
    // The puffs are drawn first, so the bowl drawn over them hides their lower halves.
    cairo_new_path(cr);
    IngredientEntry bowl = e;
    // With the accent set to white the bowl's base is white, and the popcorn's own accent is
    // passed in as the stripe colour.
    bowl.accent = kWhite;
    BowlBody(canvas, bowl, e.accent, pen);
}

// The mask of the picture's shape, row by row.
std::vector<bool> ShapeOf(const Picture& picture) {
    std::vector<bool> shape(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // Reads byte 3 of each 4-byte pixel, so the picture is taken as RGBA with width * height
        // pixels.
        shape[i] = picture.pixels[i * 4 + 3] >= kShapeAlpha;
    }
    return shape;
}

// How far the pixel's centre lies from the nearest pixel on the other side
// of the shape's edge, less half a pixel for the edge between them; past the
// search, a distance beyond every reach.
double EdgeDistance(const std::vector<bool>& shape, int width, int height, int x, int y) {
    const bool inside = shape[static_cast<std::size_t>(y) * width + x];
    double nearest = kGlowSearch + 1.0;
    for (int dy = -kGlowSearch; dy <= kGlowSearch; ++dy) {
        for (int dx = -kGlowSearch; dx <= kGlowSearch; ++dx) {
            const int u = x + dx;
            const int v = y + dy;
            // Neighbours outside the picture are skipped, so the picture's border never counts as
            // an edge. Only pixels on the other side of the edge count, across a 17 x 17 window.
            if (u < 0 || v < 0 || u >= width || v >= height ||
                shape[static_cast<std::size_t>(v) * width + u] == inside) {
                continue;
            }
            nearest = std::min(nearest, std::hypot(dx, dy));
        }
    }
    // Example: an outside pixel with an inside neighbour at dx = 1 gets 1 - 0.5 = 0.5; an inside
    // pixel whose nearest outside pixel is 3 away gets 2.5.
    return nearest - 0.5;
}

}  // namespace

Picture GlowAround(const Picture& food) {
    const int width = static_cast<int>(food.width);
    const int height = static_cast<int>(food.height);
    const std::vector<bool> shape = ShapeOf(food);
    // The glow keeps the food's size, so any glow past the picture's border is cut off. Each pixel
    // is white, and only its alpha varies.
    Picture glow{food.width, food.height, 4, {}};
    glow.pixels.reserve(shape.size() * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double distance = EdgeDistance(shape, width, height, x, y);
            // Examples: inside at 2.5 gives (3.5 - 2.5) / 2 = 0.5, so about 128 alpha. Outside at
            // 0.5 gives full 255. Inside pixels deeper than 3.5 stay clear.
            const double strength = shape[static_cast<std::size_t>(y) * width + x]
                                        ? Ramp(distance, kGlowInside, kGlowInsideEnd)
                                        : Ramp(distance, kGlowSolid, kGlowReach);
            const auto alpha = static_cast<std::uint8_t>(std::lround(strength * 255.0));
            glow.pixels.insert(glow.pixels.end(), {255, 255, 255, alpha});
        }
    }
    return glow;
}

void DrawIngredient(Canvas& canvas, const IngredientEntry& ingredient) {
    // Every silhouette is drawn with this one pen.
    const Pen pen{kCocoa, 2.2};
    using S = Silhouette;
    // Each case returns straight after drawing; a silhouette value not listed here draws nothing.
    switch (ingredient.silhouette) {
        case S::Waffle:
            return Waffle(canvas, ingredient, pen);
        case S::Jelly:
            return Jelly(canvas, ingredient, pen);
        case S::Slab:
            return Slab(canvas, ingredient, pen);
        case S::Flower:
            return Flower(canvas, ingredient, pen);
        case S::Heart:
            return Heart(canvas, ingredient, pen);
        case S::Cup:
            return Cup(canvas, ingredient, pen);
        case S::Glass:
            return Glass(canvas, ingredient, pen);
        case S::Cone:
            return Cone(canvas, ingredient, pen);
        case S::Stick:
            return Stick(canvas, ingredient, pen);
        case S::Bowl:
            return Bowl(canvas, ingredient, pen);
        case S::FilledCup:
            return FilledCup(canvas, ingredient, pen);
        case S::FilledGlass:
            return FilledGlass(canvas, ingredient, pen);
        case S::Scoop:
            return Scoop(canvas, ingredient, pen);
        case S::Floss:
            return Floss(canvas, ingredient, pen);
        case S::Popcorn:
            return Popcorn(canvas, ingredient, pen);
    }
}

}  // namespace Tools
