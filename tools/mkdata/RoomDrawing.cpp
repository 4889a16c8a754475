/*
 * Paints the café room and its small furnishings with cairo through Canvas, in 800 x 600 units
 * with y pointing down. The layout heights from CafeLayout (counter tops, machine slots) are
 * measured up from the floor, and Down converts them. DrawRoom layers its parts in order (wall,
 * tiled back wall, then three counter bands), each later part covering the earlier ones where they
 * overlap. The other functions each draw in their own small box from the origin.
 */
#include "tools/mkdata/RoomDrawing.h"

#include <cmath>

#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/CafeLayout.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/FoodDrawing.h"
#include "tools/mkdata/Palette.h"

namespace Tools {

using namespace Palette;

namespace {

// The room is calm and a little muted, so the objects over it stand out.
constexpr std::uint32_t kWall = 0xE9D3B8;
constexpr std::uint32_t kWallStripe = 0xE1C8AA;
constexpr std::uint32_t kWood = 0xB98A62;
constexpr std::uint32_t kWoodDark = 0x8E6446;
constexpr std::uint32_t kTile = 0xCFC1AE;

// y down from y up.
double Down(double y) {
    // Turns a height above the floor into a y from the top. A height of 100, for example, becomes
    // y = 500.
    return 600.0 - y;
}

void Wall(Canvas& canvas) {
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, 800, 600);
    canvas.Colour(kWall);
    cairo_fill(cr);
    // Stripes are 20 wide every 40 units, running from the top down to the service counter's top.
    // All of them are added to one path and filled together below.
    for (double x = 0; x < 800; x += 40) {
        cairo_rectangle(cr, x, 0, 20, Down(kServiceCounterTop));
    }
    canvas.Colour(kWallStripe);
    cairo_fill(cr);
    // Two windows onto the street behind the customers.
    for (double x : {150.0, 470.0}) {
        canvas.RoundedRect(x, 30, 180, 150, 14);
        canvas.FillGradient(30, 180, 0xC4DDE8, 0xEDE2CC);
        canvas.RoundedRect(x, 30, 180, 150, 14);
        canvas.Colour(kWoodDark);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 90, 30);
        cairo_line_to(cr, x + 90, 180);
        cairo_move_to(cr, x, 105);
        cairo_line_to(cr, x + 180, 105);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// Fills the band between two floor heights, top above bottom, with a gradient that darkens 25%
// towards cocoa. A lighter 10-unit lip runs from 4 above to 6 below the top edge, with a dark line
// along its lower edge.
void Counter(Canvas& canvas, double top, double bottom, std::uint32_t colour) {
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, Down(top), 800, top - bottom);
    canvas.FillGradient(Down(top), Down(bottom), colour, Mix(colour, kCocoa, 0.25));
    cairo_rectangle(cr, 0, Down(top) - 4, 800, 10);
    canvas.Colour(Mix(colour, kWhite, 0.25));
    cairo_fill(cr);
    cairo_move_to(cr, 0, Down(top) + 6);
    cairo_line_to(cr, 800, Down(top) + 6);
    canvas.Colour(kWoodDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void BackWall(Canvas& canvas) {
    cairo_t* cr = canvas.Cr();
    // Tiles behind the machines, the shelf between the two rows.
    cairo_rectangle(cr, 0, Down(kServiceCounterTop - 6), 800,
                    kServiceCounterTop - 6 - kBackCounterTop);
    canvas.Colour(kTile);
    cairo_fill(cr);
    canvas.Colour(Mix(kTile, kWhite, 0.3));
    cairo_set_line_width(cr, 1.5);
    // Grid lines fall every 20 units in height and every 40 across. They are all gathered into one
    // path and stroked at once.
    for (double y = kBackCounterTop; y < kServiceCounterTop; y += 20) {
        cairo_move_to(cr, 0, Down(y));
        cairo_line_to(cr, 800, Down(y));
    }
    for (double x = 0; x < 800; x += 40) {
        cairo_move_to(cr, x, Down(kServiceCounterTop));
        cairo_line_to(cr, x, Down(kBackCounterTop));
    }
    cairo_stroke(cr);
    // The 6-unit shelf hangs down from MachineSlot(8)'s height, so its top edge lies at that
    // height.
    cairo_rectangle(cr, 0, Down(MachineSlot(8).y), 800, 6);
    canvas.FillOutline(kWood, kWoodDark, 1.5);
}

}  // namespace

// Order matters: each counter is painted over the wall and the tiles, and the front counter is
// painted last, down to the floor, in a lighter wood.
void DrawRoom(Canvas& canvas) {
    Wall(canvas);
    BackWall(canvas);
    Counter(canvas, kServiceCounterTop, kServiceCounterTop - 20, kWood);
    Counter(canvas, kBackCounterTop, kFrontCounterTop, kWood);
    Counter(canvas, kFrontCounterTop, 0, 0xC79A70);
}

void DrawEmptySlot(Canvas& canvas, double w, double h) {
    cairo_t* cr = canvas.Cr();
    // The frame is inset 4 units with a corner radius of 10. fill_preserve keeps the path so the
    // same shape can be stroked dashed, 8 on and 6 off. The dash is cleared afterwards so later
    // strokes on this canvas come out solid.
    canvas.RoundedRect(4, 4, w - 8, h - 8, 10);
    canvas.Colour(kWhite, 0.25);
    cairo_fill_preserve(cr);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    canvas.Colour(kCocoaLight, 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawPalm(Canvas& canvas, double w, double h) {
    cairo_t* cr = canvas.Cr();
    // Five fronds, at angles -2.6, -2.05, -1.5, -0.95 and -0.4 radians. Each has a negative sine,
    // so every frond bends upward from the point at 45% of the height. Each frond is stroked on
    // its own.
    for (int i = 0; i < 5; ++i) {
        const double angle = -2.6 + i * 0.55;
        cairo_move_to(cr, w / 2, h * 0.45);
        cairo_curve_to(cr, w / 2 + std::cos(angle) * w * 0.3, h * 0.45 + std::sin(angle) * h * 0.4,
                       w / 2 + std::cos(angle) * w * 0.5, h * 0.45 + std::sin(angle) * h * 0.2,
                       w / 2 + std::cos(angle) * w * 0.48, h * 0.45 + std::sin(angle) * h * 0.05);
        canvas.Colour(kMintDark);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    // The trunk comes next, then the pot: a trapezoid from 70% of the height down to 3 units above
    // the bottom.
    canvas.RoundedRect(w / 2 - 3, h * 0.42, 6, h * 0.3, 3);
    canvas.FillOutline(0x9A7050, kCocoa, 1.5);
    cairo_move_to(cr, w * 0.3, h * 0.7);
    cairo_line_to(cr, w * 0.7, h * 0.7);
    cairo_line_to(cr, w * 0.64, h - 3);
    cairo_line_to(cr, w * 0.36, h - 3);
    cairo_close_path(cr);
    canvas.FillOutline(kCaramel, kCocoa, 2);
}

void DrawCrate(Canvas& canvas, const IngredientEntry& ingredient) {
    cairo_t* cr = canvas.Cr();
    // The crate's front, below the pile of servings.
    canvas.RoundedRect(3, 78, 68, 50, 6);
    canvas.FillGradient(78, 128, 0xD9B48A, 0xB08660);
    canvas.RoundedRect(3, 78, 68, 50, 6);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    canvas.RoundedRect(10, 86, 54, 34, 6);
    canvas.FillOutline(Mix(ingredient.colour, kWhite, 0.45), kCocoa, 1.8);
    // The ingredient is drawn at 0.6 scale from (25, 88). save and restore keep that transform
    // from reaching later drawing.
    cairo_save(cr);
    cairo_translate(cr, 25, 88);
    cairo_scale(cr, 0.6, 0.6);
    DrawIngredient(canvas, ingredient);
    cairo_restore(cr);
}

void DrawClock(Canvas& canvas, double fraction) {
    cairo_t* cr = canvas.Cr();
    canvas.Ellipse(2, 2, 48, 48);
    canvas.FillOutline(kCream, kCocoa, 3);
    // The open hours as a caramel arc, the time gone as a berry one.
    for (int i = 0; i < 12; ++i) {
        // Twelve marks 30 degrees apart, from radius 18 to 21 around (26, 26). Using sin for x and
        // minus cos for y measures the angle clockwise from twelve o'clock.
        const double a = i * M_PI / 6;
        cairo_move_to(cr, 26 + 18 * std::sin(a), 26 - 18 * std::cos(a));
        cairo_line_to(cr, 26 + 21 * std::sin(a), 26 - 21 * std::cos(a));
    }
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The day runs from nine to six.
    const double hours = 9.0 + 9.0 * fraction;
    const double hour = hours * M_PI / 6;
    const double minute = (hours - std::floor(hours)) * 2 * M_PI;
    cairo_move_to(cr, 26, 26);
    cairo_line_to(cr, 26 + 11 * std::sin(hour), 26 - 11 * std::cos(hour));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 26, 26);
    cairo_line_to(cr, 26 + 17 * std::sin(minute), 26 - 17 * std::cos(minute));
    canvas.Colour(kBerry);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A cocoa cap covers the point where the hands meet.
    canvas.Ellipse(23.5, 23.5, 5, 5);
    canvas.Colour(kCocoa);
    cairo_fill(cr);
}

}  // namespace Tools
