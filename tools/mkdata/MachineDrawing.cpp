#include <cmath>
#include <string>

#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/RoomDrawing.h"

namespace Tools {

using namespace Palette;

namespace {

// A machine's body: a rounded box standing on the slot's floor.
void Body(Canvas& canvas, double x, double y, double w, double h, std::uint32_t colour) {
    canvas.RoundedRect(x, y, w, h, 9);
    canvas.FillGradient(y, y + h, Mix(colour, kWhite, 0.3), colour);
    canvas.RoundedRect(x, y, w, h, 9);
    cairo_set_line_width(canvas.Cr(), 2.5);
    canvas.Colour(kCocoa);
    cairo_stroke(canvas.Cr());
}

// Frame 0 is the machine at rest, the last one the machine done with its
// food standing in it; the frames between show it working.
bool Working(unsigned frame) {
    return frame > 0 && frame + 1 < kMachineFrames;
}

// A lamp: blinking while the machine works (under 3 Hz), green once it is done.
void Lamp(Canvas& canvas, double x, double y, unsigned frame) {
    canvas.Ellipse(x, y, 8, 8);
    const std::uint32_t colour = frame + 1 == kMachineFrames        ? kMint
                                 : Working(frame) && frame % 2 == 1 ? kGold
                                                                    : 0x9A8A7A;
    canvas.FillOutline(colour, kCocoa, 1.5);
}

// The recess the food stands in, from its top down to the counter: the
// food's box is centred in the slot and stands on the slot's floor.
void Bay(Canvas& canvas, double top, std::uint32_t colour) {
    canvas.RoundedRect(24, top, 44, 71 - top, 6);
    canvas.FillOutline(Mix(colour, kCocoa, 0.45), kCocoa, 1.5);
    canvas.RoundedRect(22, 68, 48, 4, 2);
    canvas.FillOutline(0x8A8078, kCocoa, 1.2);
}

// Puffs of steam rising while the machine works.
void Steam(Canvas& canvas, double x, double y, unsigned frame) {
    if (!Working(frame)) {
        return;
    }
    cairo_t* cr = canvas.Cr();
    for (int i = 0; i < 2; ++i) {
        const double rise = std::fmod(frame * 3.0 + i * 9.0, 18.0);
        canvas.Ellipse(x + i * 8 - rise * 0.2, y - rise, 7 + rise * 0.3, 6 + rise * 0.2);
        canvas.Colour(kWhite, 0.75 - rise / 30);
        cairo_fill(cr);
    }
}

// A stream from the nozzle down into the cup or glass while the machine works.
void Stream(Canvas& canvas, double top, double bottom, std::uint32_t colour, unsigned frame) {
    if (!Working(frame)) {
        return;
    }
    cairo_rectangle(canvas.Cr(), 45, top, 2, bottom - top);
    canvas.Colour(colour);
    cairo_fill(canvas.Cr());
}

// The cup stands under the spout, its rim at 42.
void Coffee(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 14, 10, 64, 62, colour);
    Bay(canvas, 30, colour);
    canvas.RoundedRect(26, 18, 40, 9, 4);
    canvas.FillOutline(0x5A5048, kCocoa, 1.8);
    cairo_rectangle(cr, 42, 27, 8, 5);
    canvas.FillOutline(0x5A5048, kCocoa, 1.5);
    Stream(canvas, 32, 44, 0x4A2A18, frame);
    Lamp(canvas, 17, 13, frame);
    Steam(canvas, 40, 8, frame);
}

// The glass stands under the nozzle, its rim at 30: the tank above bubbles.
void Soda(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 18, 6, 56, 66, colour);
    canvas.RoundedRect(26, 10, 40, 13, 5);
    canvas.FillOutline(Mix(colour, kWhite, 0.6), kCocoa, 1.8);
    if (Working(frame)) {
        for (int i = 0; i < 3; ++i) {
            const double bubble = std::fmod(frame * 4.0 + i * 7.0, 9.0);
            canvas.Ellipse(32 + i * 10, 18 - bubble, 4, 4);
            canvas.Colour(kWhite, 0.85);
            cairo_fill(cr);
        }
    }
    Bay(canvas, 27, colour);
    cairo_rectangle(cr, 42, 23, 8, 6);
    canvas.FillOutline(0xB0B0B8, kCocoa, 1.5);
    Stream(canvas, 29, 34, colour, frame);
    Lamp(canvas, 60, 58, frame);
}

// The cone stands under the nozzle, its rim at 44; the swirl on top turns
// while the machine works.
void IceCream(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 14, 22, 64, 50, kCream);
    const double turn = Working(frame) ? frame * 0.4 : 0.0;
    cairo_save(cr);
    cairo_translate(cr, 46, 16);
    cairo_rotate(cr, std::sin(turn) * 0.15);
    canvas.Ellipse(-16, -4, 32, 14);
    canvas.FillOutline(colour, kCocoa, 2);
    canvas.Ellipse(-10, -12, 20, 12);
    canvas.FillOutline(colour, kCocoa, 2);
    canvas.Ellipse(-5, -17, 10, 8);
    canvas.FillOutline(colour, kCocoa, 2);
    cairo_restore(cr);
    Bay(canvas, 36, kCream);
    cairo_rectangle(cr, 40, 30, 12, 7);
    canvas.FillOutline(0xB0B0B8, kCocoa, 1.5);
    if (Working(frame)) {
        canvas.Ellipse(42, 37, 8, 5 + frame % 3);
        canvas.FillOutline(colour, kCocoa, 1.2);
    }
    Lamp(canvas, 18, 27, frame);
}

// The coffee (or whatever it keeps) stands in the bay under the window of
// cream, which wobbles while the machine works.
void Cream(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 12, 14, 68, 58, colour);
    canvas.RoundedRect(22, 18, 48, 16, 6);
    canvas.FillOutline(kCreamLight, kCocoa, 1.8);
    const double wobble = Working(frame) ? std::sin(frame * 1.2) * 2 : 0;
    for (int i = 0; i < 3; ++i) {
        canvas.Ellipse(29 + i * 12, 22 + wobble * (i % 2 == 0 ? 1 : -1), 10, 8);
        canvas.FillOutline(kWhite, Mix(kCocoa, kWhite, 0.4), 1.2);
    }
    cairo_move_to(cr, 20, 8);
    cairo_line_to(cr, 72, 8);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Bay(canvas, 37, colour);
    Lamp(canvas, 70, 58, frame);
}

// The stick stands in the middle of the bowl, where the cloud spins while
// the machine works.
void Candyfloss(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 20, 46, 52, 26, kCaramel);
    canvas.Ellipse(10, 18, 72, 34);
    canvas.FillOutline(kCreamLight, kCocoa, 2.5);
    if (Working(frame)) {
        for (int i = 0; i < 5; ++i) {
            const double a = frame * 0.7 + i * 2 * M_PI / 5;
            canvas.Ellipse(38 + 20 * std::cos(a), 28 + 6 * std::sin(a), 16, 12);
            canvas.Colour(colour, 0.85);
            cairo_fill(cr);
        }
    }
    canvas.RoundedRect(22, 68, 48, 4, 2);
    canvas.FillOutline(0x8A8078, kCocoa, 1.2);
    Lamp(canvas, 62, 58, frame);
}

// The bowl stands under the case, where the corn pops while the machine works.
void Popcorn(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    Body(canvas, 16, 6, 60, 66, kBerry);
    canvas.RoundedRect(22, 10, 48, 26, 6);
    canvas.FillOutline(0xF6F0E0, kCocoa, 1.8);
    for (int i = 0; i < 7; ++i) {
        const double jump = Working(frame) ? std::fmod(frame * 5.0 + i * 11.0, 10.0) : 0;
        canvas.Ellipse(26 + (i * 13) % 38, 26 - (i % 3) * 3 - jump, 8, 8);
        canvas.FillOutline(colour, kCocoa, 1);
    }
    Bay(canvas, 40, kBerry);
    Lamp(canvas, 66, 58, frame);
}

void Dustbin(Canvas& canvas) {
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, 26, 22);
    cairo_line_to(cr, 66, 22);
    cairo_line_to(cr, 62, 72);
    cairo_line_to(cr, 30, 72);
    cairo_close_path(cr);
    canvas.FillOutline(kMint, kCocoa, 2.5);
    for (double x : {38.0, 46.0, 54.0}) {
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x - (x - 46) * 0.1, 64);
    }
    canvas.Colour(kMintDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    canvas.RoundedRect(22, 14, 48, 9, 4);
    canvas.FillOutline(kMintDark, kCocoa, 2.5);
    canvas.RoundedRect(40, 8, 12, 7, 3);
    canvas.FillOutline(kMintDark, kCocoa, 2);
}

}  // namespace

void DrawMachine(Canvas& canvas, const std::string& name, std::uint32_t colour, unsigned frame) {
    if (name.find("dustbin") != std::string::npos) {
        Dustbin(canvas);
    } else if (name.find("coffee") != std::string::npos) {
        Coffee(canvas, colour, frame);
    } else if (name.find("soda") != std::string::npos) {
        Soda(canvas, colour, frame);
    } else if (name.find("ice_cream") != std::string::npos) {
        IceCream(canvas, colour, frame);
    } else if (name.find("candyfloss") != std::string::npos) {
        Candyfloss(canvas, colour, frame);
    } else if (name.find("popcorn") != std::string::npos) {
        Popcorn(canvas, colour, frame);
    } else {
        Cream(canvas, colour, frame);
    }
}

}  // namespace Tools
