#include <cmath>
#include <string>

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

// A lamp, lit on every other working frame (under 3 Hz).
void Lamp(Canvas& canvas, double x, double y, unsigned frame) {
    canvas.Ellipse(x, y, 8, 8);
    canvas.FillOutline(frame % 2 == 1 ? kGold : 0x9A8A7A, kCocoa, 1.5);
}

// Puffs of steam rising while the machine works.
void Steam(Canvas& canvas, double x, double y, unsigned frame) {
    if (frame == 0) {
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

void Coffee(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 14, 10, 64, 62, colour);
    canvas.RoundedRect(24, 32, 44, 10, 4);
    canvas.FillOutline(0x5A5048, kCocoa, 1.8);
    cairo_rectangle(cr, 42, 42, 8, 6);
    canvas.FillOutline(0x5A5048, kCocoa, 1.5);
    if (frame > 0) {
        cairo_rectangle(cr, 45, 48, 2, 14);
        canvas.Colour(0x4A2A18);
        cairo_fill(cr);
    }
    canvas.RoundedRect(20, 62, 52, 6, 2);
    canvas.FillOutline(0x8A8078, kCocoa, 1.5);
    Lamp(canvas, 22, 16, frame);
    Steam(canvas, 40, 8, frame);
}

void Soda(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 18, 6, 56, 66, colour);
    canvas.RoundedRect(26, 12, 40, 24, 6);
    canvas.FillOutline(Mix(colour, kWhite, 0.6), kCocoa, 1.8);
    for (int i = 0; i < 3; ++i) {
        const double bubble = std::fmod(frame * 4.0 + i * 7.0, 20.0);
        canvas.Ellipse(32 + i * 10, 30 - bubble * 0.8, 4, 4);
        canvas.Colour(kWhite, 0.85);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 42, 40, 8, 10);
    canvas.FillOutline(0xB0B0B8, kCocoa, 1.5);
    if (frame > 0) {
        cairo_rectangle(cr, 45, 50, 2, 12);
        canvas.Colour(colour);
        cairo_fill(cr);
    }
    Lamp(canvas, 62, 58, frame);
}

void IceCream(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 16, 22, 60, 50, kCream);
    // The swirl on top in the flavour's colour, turning while it works.
    const double turn = frame * 0.4;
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
    cairo_rectangle(cr, 40, 44, 12, 8);
    canvas.FillOutline(0xB0B0B8, kCocoa, 1.5);
    Lamp(canvas, 24, 30, frame);
}

void Cream(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 12, 14, 68, 58, colour);
    canvas.RoundedRect(22, 22, 48, 30, 8);
    canvas.FillOutline(kCreamLight, kCocoa, 1.8);
    const double wobble = frame > 0 ? std::sin(frame * 1.2) * 3 : 0;
    for (int i = 0; i < 3; ++i) {
        canvas.Ellipse(28 + i * 12, 32 + wobble * (i % 2 == 0 ? 1 : -1), 12, 10);
        canvas.FillOutline(kWhite, Mix(kCocoa, kWhite, 0.4), 1.2);
    }
    cairo_move_to(cr, 20, 8);
    cairo_line_to(cr, 72, 8);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Lamp(canvas, 66, 58, frame);
}

void Candyfloss(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    cairo_t* cr = canvas.Cr();
    Body(canvas, 20, 46, 52, 26, kCaramel);
    canvas.Ellipse(10, 18, 72, 34);
    canvas.FillOutline(kCreamLight, kCocoa, 2.5);
    // The cloud inside the bowl spins.
    for (int i = 0; i < 5; ++i) {
        const double a = frame * 0.7 + i * 2 * M_PI / 5;
        canvas.Ellipse(38 + 16 * std::cos(a), 28 + 6 * std::sin(a), 16, 12);
        canvas.Colour(colour, 0.85);
        cairo_fill(cr);
    }
    Lamp(canvas, 42, 58, frame);
}

void Popcorn(Canvas& canvas, std::uint32_t colour, unsigned frame) {
    Body(canvas, 16, 6, 60, 66, kBerry);
    canvas.RoundedRect(22, 12, 48, 38, 6);
    canvas.FillOutline(0xF6F0E0, kCocoa, 1.8);
    for (int i = 0; i < 7; ++i) {
        const double jump = frame > 0 ? std::fmod(frame * 5.0 + i * 11.0, 16.0) : 0;
        canvas.Ellipse(26 + (i * 13) % 38, 38 - (i % 3) * 5 - jump, 8, 8);
        canvas.FillOutline(colour, kCocoa, 1);
    }
    Lamp(canvas, 42, 58, frame);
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
