/*
 * Draws one of the characters in a chosen pose on a cairo canvas. LookOf picks the clothes, hair
 * and skin colours and whether the character has long hair or a cap. DrawPerson draws in a local
 * frame 100 units tall, with the feet at the origin and y growing downward, scaled to the
 * requested height and optionally mirrored. It paints legs, body, arms, hair, head, then cap or
 * fringe and face in order, so later shapes cover earlier ones. The save/restore pair keeps the
 * transform from reaching the caller.
 */
#include "tools/mkdata/People.h"

#include <cmath>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Palette.h"

namespace Tools {

using namespace Palette;

namespace {

struct Look {
    std::uint32_t clothes;
    std::uint32_t hair;
    std::uint32_t skin;
    bool longHair;
    bool cap;
};

// Worker shares the default branch, so any Person value not listed also draws as the Worker.
Look LookOf(Person person) {
    switch (person) {
        case Person::Owner:
            return {kCaramel, 0xD9D4CC, 0xF2C9A5, false, false};
        case Person::Girl:
            return {kBerry, 0x7A4A2A, 0xF6D2B4, true, false};
        case Person::Mechanic:
            return {kSkyDark, 0x3A2A20, 0xE8B990, false, true};
        case Person::Worker:
        default:
            return {kMintDark, 0x5A3825, 0xDDA982, false, true};
    }
}

void Arm(Canvas& canvas, double sx, double sy, double ex, double ey, double width,
         std::uint32_t colour) {
    // The line is stroked twice: first in cocoa, three units wider, then in the colour on top.
    // This leaves a 1.5-unit outline on each side.
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, width + 3);
    cairo_stroke(cr);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    canvas.Colour(colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void DrawPerson(Canvas& canvas, Person person, Pose pose, double x, double y, double height,
                bool mirrored) {
    cairo_t* cr = canvas.Cr();
    const Look look = LookOf(person);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // One unit is a hundredth of the height. At height 150 a unit is 1.5 pixels, so the head
    // centre at y = -84 sits 126 pixels above the feet.
    const double u = height / 100;
    // A negative x scale flips the figure about the vertical line through x, the point it stands
    // on.
    cairo_scale(cr, mirrored ? -u : u, u);
    // Miss moves the body top and shoulders 4 units and the head 6 units lower, since positive y
    // points down, so the figure droops.
    const double bow = pose == Pose::Miss ? 4 : 0;
    cairo_set_line_width(cr, 2.2);
    // Legs and shoes.
    for (double lx : {-7.0, 3.0}) {
        cairo_rectangle(cr, lx, -30, 5, 28);
        canvas.FillOutline(look.skin, kCocoa, 1.5);
        canvas.RoundedRect(lx - 1, -4, 9, 4, 2);
        canvas.FillOutline(kCocoa, kCocoa, 0);
    }
    // Body: a dress or overalls, wider at the bottom.
    cairo_move_to(cr, -10, -70 + bow);
    cairo_line_to(cr, 10, -70 + bow);
    cairo_line_to(cr, 15, -28);
    cairo_line_to(cr, -15, -28);
    cairo_close_path(cr);
    canvas.FillOutline(look.clothes, kCocoa, 2.2);
    // Arms by pose: waving, shading the eyes, hanging or resting.
    const double shoulder = -66 + bow;
    if (pose == Pose::Hello) {
        Arm(canvas, 9, shoulder, 22, shoulder - 20, 5, look.skin);
    } else if (pose == Pose::Look) {
        Arm(canvas, 9, shoulder, 12, shoulder - 18, 5, look.skin);
    } else {
        Arm(canvas, 9, shoulder, 14, shoulder + 26, 5, look.skin);
    }
    // The left arm hangs in every pose; outside Miss its hand ends two units higher.
    Arm(canvas, -9, shoulder, -14, shoulder + 26 - (pose == Pose::Miss ? 0 : 2), 5, look.skin);
    // Head, hair and face.
    const double hy = -84 + bow * 1.5;
    // Long hair is drawn before the head, so the face ellipse covers its middle and the hair shows
    // only at the sides.
    if (look.longHair) {
        // Hair falling to the shoulders on both sides of the face.
        canvas.RoundedRect(-14.5, hy - 11, 29, 26, 11);
        canvas.FillOutline(look.hair, kCocoa, 2);
    }
    canvas.Ellipse(-11, hy - 12, 22, 24);
    canvas.FillOutline(look.skin, kCocoa, 2.2);
    if (look.cap) {
        cairo_move_to(cr, -12, hy - 2);
        cairo_curve_to(cr, -12, hy - 17, 12, hy - 17, 12, hy - 2);
        cairo_line_to(cr, 18, hy - 1);
        cairo_close_path(cr);
        // The Worker's cap is gold, while the Mechanic's takes the clothes colour.
        canvas.FillOutline(person == Person::Worker ? kGold : look.clothes, kCocoa, 2);
    } else {
        cairo_move_to(cr, -12, hy);
        cairo_curve_to(cr, -13, hy - 16, 12, hy - 18, 12, hy - 4);
        cairo_curve_to(cr, 4, hy - 9, -4, hy - 6, -12, hy);
        canvas.FillOutline(look.hair, kCocoa, 2);
        // The Owner gets an extra round bun of hair at the upper left of the head.
        if (person == Person::Owner) {
            canvas.Ellipse(-16, hy - 14, 10, 10);
            canvas.FillOutline(look.hair, kCocoa, 2);
        }
    }
    const double eyeY = hy + (pose == Pose::Miss ? 2 : 0);
    canvas.Ellipse(2, eyeY - 2, 3, 4);
    canvas.Ellipse(-5, eyeY - 2, 3, 4);
    canvas.Colour(kCocoa);
    cairo_fill(cr);
    // The mouth: a smile, or a small frown when missing someone.
    const double mouth = pose == Pose::Miss ? -2 : 2.5;
    cairo_move_to(cr, -3, hy + 5);
    cairo_curve_to(cr, -1, hy + 5 + mouth, 2, hy + 5 + mouth, 4, hy + 5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A translucent berry patch beside the mouth is filled at 0.35 alpha, so the skin shows
    // through it.
    canvas.Ellipse(4, hy + 1, 4, 3);
    canvas.Colour(kBerry, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace Tools
