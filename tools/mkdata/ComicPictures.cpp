#include "tools/mkdata/ComicPictures.h"

#include <cmath>

#include "tools/mkdata/Art.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/IntroductionLayout.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/People.h"
#include "tools/mkdata/SceneDrawing.h"
#include "tools/mkdata/UiKit.h"

namespace Tools {

using namespace Palette;

namespace {

void Lines(Canvas& canvas, double w, double h, int count) {
    cairo_t* cr = canvas.Cr();
    for (int i = 0; i < count; ++i) {
        const double y = h * (i + 1) / (count + 1);
        canvas.RoundedRect(w * 0.04, y - h * 0.05, w * (0.92 - 0.15 * (i % 2)), h * 0.1, h * 0.05);
        canvas.Colour(kCocoaLight, 0.55);
        cairo_fill(cr);
    }
}

// The narrator's caption: a card with a folded corner.
void Caption(Canvas& canvas, double w, double h) {
    cairo_t* cr = canvas.Cr();
    canvas.RoundedRect(4, 4, w - 8, h - 8, 10);
    canvas.FillOutline(kCream, kCocoa, 3);
    cairo_move_to(cr, w - 26, h - 4);
    cairo_line_to(cr, w - 4, h - 26);
    cairo_line_to(cr, w - 26, h - 26);
    cairo_close_path(cr);
    canvas.FillOutline(kCreamDark, kCocoa, 2);
}

// A speech balloon with its tail to the speaker, from the body's foot, head
// or right side as the layout says; the body fills the rest of the picture.
void Balloon(Canvas& canvas, const ComicPart& part, double w, double h) {
    cairo_t* cr = canvas.Cr();
    const bool down = part.tail == 1;
    const bool side = part.tail == 2;
    const double top = part.tail == -1 ? part.tailLength : 4;
    const double bottom = down ? h - part.tailLength : h - 4;
    const double right = side ? w - part.tailLength : w - 4;
    canvas.RoundedRect(4, top, right - 4, bottom - top, (bottom - top) * 0.35);
    if (side) {
        const double y = bottom - (bottom - top) * part.tailAt;
        cairo_move_to(cr, right - 2, y - 12);
        cairo_line_to(cr, w - 3, y + part.tipShift);
        cairo_line_to(cr, right - 2, y + 12);
    } else {
        const double x = w * part.tailAt;
        const double base = down ? bottom - 2 : top + 2;
        cairo_move_to(cr, x - 12, base);
        cairo_line_to(cr, x + part.tipShift, down ? h - 3 : 3);
        cairo_line_to(cr, x + 12, base);
    }
    canvas.FillOutline(kWhite, kCocoa, 3);
    // The body's outline left out where the tail joins it.
    if (side) {
        const double y = bottom - (bottom - top) * part.tailAt;
        cairo_move_to(cr, right - 3.5, y - 10);
        cairo_line_to(cr, right - 3.5, y + 10);
    } else {
        const double x = w * part.tailAt;
        const double seam = down ? bottom - 3.5 : top + 3.5;
        cairo_move_to(cr, x - 10, seam);
        cairo_line_to(cr, x + 10, seam);
    }
    canvas.Colour(kWhite);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// The mouse that asks for a click: a computer mouse with its cord, its left
// button pressed in berry.
void Mouse(Canvas& canvas, double w, double h) {
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, w / 2, 9);
    cairo_curve_to(cr, w / 2, 4, w / 2 + 6, 5, w / 2 + 7, 1);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    canvas.RoundedRect(3, 8, w - 6, h - 10, (w - 6) / 2);
    canvas.FillOutline(kWhite, kCocoa, 2);
    cairo_save(cr);
    canvas.RoundedRect(3, 8, w - 6, h - 10, (w - 6) / 2);
    cairo_clip(cr);
    cairo_rectangle(cr, 3, 8, w / 2 - 3, (h - 10) * 0.4);
    canvas.Colour(kBerry);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, w / 2, 8);
    cairo_line_to(cr, w / 2, 8 + (h - 10) * 0.4);
    cairo_move_to(cr, 3, 8 + (h - 10) * 0.4);
    cairo_line_to(cr, w - 3, 8 + (h - 10) * 0.4);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    canvas.RoundedRect(3, 8, w - 6, h - 10, (w - 6) / 2);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Backgrounds of a frame (w x h, y down): the street under a sky, or the
// café's room with its counter.
void Street(Canvas& canvas, double w, double h, std::uint32_t sky) {
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, w, h * 0.8);
    canvas.FillGradient(0, h * 0.8, sky, kCreamLight);
    cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
    canvas.FillGradient(h * 0.8, h, 0xD9C3A5, 0xBFA582);
}

void Room(Canvas& canvas, double w, double h, bool counter) {
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, w, h);
    canvas.FillGradient(0, h, 0xFCE7C8, 0xF2D2A6);
    // A shelf with cups on the back wall, above the people's heads.
    cairo_rectangle(cr, w * 0.05, h * 0.1, w * 0.9, h * 0.03);
    canvas.Colour(kCaramelDark);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        canvas.RoundedRect(w * (0.1 + i * 0.18), h * 0.03, w * 0.05, h * 0.07, 2);
        canvas.FillOutline(i % 2 == 0 ? kBerryLight : kSky, kCocoa, 1.5);
    }
    if (counter) {
        cairo_rectangle(cr, 0, h * 0.66, w, h * 0.34);
        canvas.FillOutline(kCaramel, kCocoa, 2);
        cairo_rectangle(cr, 0, h * 0.66, w, h * 0.06);
        canvas.Colour(kCaramelDark);
        cairo_fill(cr);
    }
}

// Small things the story shows.
void Cup(Canvas& canvas, double x, double y, double s, bool steam) {
    cairo_t* cr = canvas.Cr();
    canvas.RoundedRect(x - s / 2, y - s, s, s, s * 0.2);
    canvas.FillOutline(kWhite, kCocoa, 1.5);
    cairo_arc(cr, x + s * 0.55, y - s * 0.55, s * 0.22, -1.4, 1.4);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (steam) {
        for (double dx : {-0.18, 0.18}) {
            cairo_move_to(cr, x + s * dx, y - s * 1.15);
            cairo_curve_to(cr, x + s * (dx - 0.2), y - s * 1.4, x + s * (dx + 0.2), y - s * 1.6,
                           x + s * dx, y - s * 1.85);
            canvas.Colour(kGrey);
            cairo_stroke(cr);
        }
    }
}

void Cake(Canvas& canvas, double x, double y, double s) {
    cairo_t* cr = canvas.Cr();
    canvas.RoundedRect(x - s / 2, y - s * 0.7, s, s * 0.7, s * 0.1);
    canvas.FillOutline(kBerryLight, kCocoa, 1.5);
    cairo_rectangle(cr, x - s / 2, y - s * 0.4, s, s * 0.12);
    canvas.Colour(kCream);
    cairo_fill(cr);
    canvas.Ellipse(x - s * 0.1, y - s * 0.92, s * 0.2, s * 0.2);
    canvas.FillOutline(kBerry, kCocoa, 1.2);
}

void Suitcase(Canvas& canvas, double x, double y, double s) {
    cairo_t* cr = canvas.Cr();
    canvas.RoundedRect(x - s * 0.2, y - s * 1.05, s * 0.4, s * 0.2, s * 0.06);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    canvas.RoundedRect(x - s / 2, y - s * 0.9, s, s * 0.9, s * 0.1);
    canvas.FillOutline(kSkyDark, kCocoa, 2);
    cairo_rectangle(cr, x - s / 2, y - s * 0.5, s, s * 0.1);
    canvas.Colour(kGold);
    cairo_fill(cr);
}

void Globe(Canvas& canvas, double x, double y, double s) {
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, x - s * 0.05, y - s * 0.4, s * 0.1, s * 0.4);
    canvas.FillOutline(kCaramelDark, kCocoa, 1.2);
    canvas.Ellipse(x - s / 2, y - s * 1.4, s, s);
    canvas.FillOutline(kSky, kCocoa, 2);
    canvas.Ellipse(x - s * 0.25, y - s * 1.2, s * 0.35, s * 0.45);
    canvas.FillOutline(kMint, kMintDark, 1);
}

void Paper(Canvas& canvas, double x, double y, double w, double h) {
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, x, y, w, h);
    canvas.FillOutline(0xFFF8E6, kCocoaLight, 1.5);
    cairo_rectangle(cr, x + w * 0.12, y + h * 0.12, w * 0.35, h * 0.3);
    canvas.FillOutline(kSky, kCocoaLight, 1);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, x + w * 0.12, y + h * (0.55 + i * 0.13), w * (0.76 - 0.2 * (i % 2)),
                        h * 0.05);
        canvas.Colour(kCocoaLight);
        cairo_fill(cr);
    }
}

void Coins(Canvas& canvas, double x, double y, double s, int count) {
    for (int i = 0; i < count; ++i) {
        canvas.Ellipse(x - s / 2, y - s * 0.3 - i * s * 0.22, s, s * 0.3);
        canvas.FillOutline(kGold, kCaramelDark, 1.2);
    }
}

void Key(Canvas& canvas, double x, double y, double s) {
    cairo_t* cr = canvas.Cr();
    canvas.Ellipse(x - s * 0.5, y - s * 0.5, s * 0.45, s * 0.45);
    canvas.FillOutline(kGold, kCaramelDark, 1.5);
    cairo_rectangle(cr, x - s * 0.08, y - s * 0.32, s * 0.6, s * 0.1);
    canvas.FillOutline(kGold, kCaramelDark, 1.2);
    cairo_rectangle(cr, x + s * 0.35, y - s * 0.24, s * 0.08, s * 0.16);
    canvas.FillOutline(kGold, kCaramelDark, 1);
}

// The café front in a box of the frame.
void Front(Canvas& canvas, double x, double w, double h) {
    cairo_save(canvas.Cr());
    cairo_translate(canvas.Cr(), x, 0);
    DrawCafeFront(canvas, w, h);
    cairo_restore(canvas.Cr());
}

// The skies of the day as the story goes on.
constexpr std::uint32_t kMorning = 0xBFE3F5;
constexpr std::uint32_t kNoon = 0x9FD3F0;
constexpr std::uint32_t kEvening = 0xF9C9A8;
constexpr std::uint32_t kDawn = 0xF9D3D8;

// One frame of the comic page: the girl who reads the advertisement and
// packs, the café on its quiet street, its owner who pins up her notice and
// dreams of the world, the girl's visit, their talk over cakes and coffee,
// the handshake, the opening of the doors and the owner leaving. Only
// pictures: the words come from the balloons. A frame a narrator's caption
// stands in keeps its people and what the caption tells of clear of it.
// The people drawn are listed in `figures` when it is given, their boxes
// in the frame's units (y down).
void Frame(Canvas& canvas, const ComicPart& part, double w, double h,
           std::vector<ComicFigure>* figures = nullptr) {
    const double feet = h * 0.95;
    const double tall = h * 0.82;
    const int k = part.step;
    const auto person = [&](Person who, Pose pose, double fx, bool mirrored = false) {
        DrawPerson(canvas, who, pose, w * fx, feet, tall, mirrored);
        if (figures != nullptr) {
            // A person reaches 0.18 of its height to either side, 0.26 on
            // the side of a waving hand; the head is the top 0.3 of it,
            // 0.17 to either side.
            const double x = w * fx;
            const double top = feet - 0.99 * tall;
            const double wave = pose == Pose::Hello ? 0.26 : 0.18;
            const double left = x - (mirrored ? wave : 0.18) * tall;
            const double right = x + (mirrored ? 0.18 : wave) * tall;
            figures->push_back({who,
                                {static_cast<float>(left), static_cast<float>(top),
                                 static_cast<float>(right - left), static_cast<float>(0.99 * tall)},
                                {static_cast<float>(x - 0.17 * tall), static_cast<float>(top),
                                 static_cast<float>(0.34 * tall), static_cast<float>(0.3 * tall)}});
        }
    };
    switch (part.row * 4 + part.column) {
        // The girl reads the advertisement, counts her savings and sets off.
        // Balloons later stand over the feet of the middle two frames: they
        // show nobody once the story goes on.
        case 0:
            Room(canvas, w, h, false);
            person(Person::Girl, k == 0 ? Pose::Look : Pose::Hello, 0.35);
            Paper(canvas, w * 0.5, h * 0.35, w * 0.22, h * 0.38);
            break;
        case 1:
            Room(canvas, w, h, true);
            Paper(canvas, w * 0.3, h * 0.12, w * 0.4, h * 0.75);
            break;
        case 2:
            Room(canvas, w, h, true);
            Coins(canvas, w * 0.3, h * 0.72, h * 0.2, k == 0 ? 3 : 6);
            if (k == 1) {
                Suitcase(canvas, w * 0.68, h * 0.72, h * 0.3);
            }
            break;
        case 3:
            Street(canvas, w, h, kMorning);
            person(Person::Girl, k == 0 ? Pose::Stand : Pose::Hello, k == 0 ? 0.35 : 0.6, k == 1);
            Suitcase(canvas, w * (k == 0 ? 0.55 : 0.4), feet, h * 0.26);
            break;
        // The quiet street at dawn, the café's counter, the girl on her way.
        case 4:
            if (k == 0) {
                Street(canvas, w, h, kDawn);
                Front(canvas, -w * 0.45, w * 0.9, h);
            } else if (k == 1) {
                Room(canvas, w, h, false);
                cairo_rectangle(canvas.Cr(), 0, h * 0.72, w, h * 0.28);
                canvas.FillOutline(kCaramel, kCocoa, 2);
                Cup(canvas, w * 0.3, h * 0.72, h * 0.14, true);
                Cake(canvas, w * 0.72, h * 0.72, h * 0.16);
            } else {
                Street(canvas, w, h, k == 2 ? kNoon : kEvening);
                person(Person::Girl, Pose::Stand, k == 2 ? 0.3 : 0.6, true);
            }
            break;
        // The café at dawn, fading into the morning of the next frame.
        case 5:
            Street(canvas, w, h, kDawn);
            Front(canvas, w * 0.6, w * 0.38, h);
            break;
        // The café on its street, the caption on its left; its owner with
        // her notice left of the next caption; then the girl meets her at
        // the door, right of the girl's balloon; at nightfall the street is
        // empty.
        case 6:
            if (k == 1) {
                Room(canvas, w, h, false);
                person(Person::Owner, Pose::Look, 0.1);
                Paper(canvas, w * 0.17, h * 0.2, w * 0.11, h * 0.4);
                break;
            }
            Street(canvas, w, h, k == 0 ? kMorning : k < 3 ? kNoon : kEvening);
            if (k == 0) {
                Front(canvas, w * 0.6, w * 0.38, h);
            } else {
                Front(canvas, w * 0.3, w * 0.6, h);
            }
            if (k == 2) {
                person(Person::Girl, Pose::Stand, 0.83, true);
                person(Person::Owner, Pose::Hello, 0.95, true);
            }
            break;
        case 7:
            Room(canvas, w, h, true);
            if (k == 0) {
                Cup(canvas, w * 0.35, h * 0.68, h * 0.14, true);
                Cup(canvas, w * 0.6, h * 0.68, h * 0.14, false);
                break;
            }
            person(Person::Owner, k % 2 == 0 ? Pose::Look : Pose::Hello, 0.15, true);
            if (k >= 2) {
                Suitcase(canvas, w * 0.82, feet, h * 0.26);
            }
            break;
        // Her dream of the world, left of the caption over the frame's foot;
        // cakes and coffee, and the café offered.
        case 8:
            Room(canvas, w, h, false);
            if (k == 0) {
                person(Person::Owner, Pose::Look, 0.1);
                Globe(canvas, w * 0.26, feet, h * 0.42);
                break;
            }
            person(Person::Girl, k == 1 ? Pose::Hello : Pose::Stand, 0.2);
            person(Person::Owner, k == 0 ? Pose::Hello : Pose::Stand, 0.42, true);
            break;
        case 9:
            Room(canvas, w, h, true);
            Cup(canvas, w * 0.2, h * 0.7, h * 0.18, true);
            if (k >= 1) {
                Cake(canvas, w * 0.78, h * 0.7, h * 0.22);
            }
            if (k == 2) {
                person(Person::Girl, Pose::Look, 0.45, true);
            }
            break;
        // She holds out the key from the frame's right edge, above the
        // balloon that stands over the frame's foot.
        case 10:
            Room(canvas, w, h, false);
            if (k == 1) {
                person(Person::Owner, Pose::Stand, 0.94, true);
            } else {
                person(Person::Owner, k == 0 ? Pose::Look : Pose::Hello, 0.4);
            }
            if (k >= 1) {
                Key(canvas, w * (k == 1 ? 0.55 : 0.72), h * 0.45, h * 0.22);
            }
            if (k == 2) {
                person(Person::Girl, Pose::Hello, 0.8, true);
            }
            break;
        // The deal: savings that grow, the handshake, the café at night.
        case 12:
            Room(canvas, w, h, true);
            person(Person::Owner, Pose::Look, 0.3);
            Coins(canvas, w * 0.7, h * 0.72, h * 0.2, k == 0 ? 2 : 6);
            break;
        case 13:
            Room(canvas, w, h, false);
            person(Person::Girl, k == 0 ? Pose::Stand : Pose::Hello, 0.5);
            break;
        case 14:
            Street(canvas, w, h, kEvening);
            person(Person::Girl, Pose::Hello, 0.38);
            person(Person::Owner, Pose::Hello, 0.62, true);
            break;
        case 15:
            Street(canvas, w, h, k == 0 ? kEvening : 0x8C9CC8);
            Front(canvas, w * 0.1, w * 0.8, h);
            break;
        // Opening day: the doors, the counter, the first guests, the cups.
        case 16:
            Street(canvas, w, h, kDawn);
            Front(canvas, w * 0.15, w * 0.7, h);
            person(Person::Girl, k == 0 ? Pose::Look : Pose::Hello, 0.2, k == 0);
            break;
        case 17:
            Room(canvas, w, h, false);
            person(Person::Girl, k == 0 ? Pose::Stand : Pose::Hello, 0.5);
            cairo_rectangle(canvas.Cr(), 0, h * 0.72, w, h * 0.28);
            canvas.FillOutline(kCaramel, kCocoa, 2);
            break;
        case 18:
            Street(canvas, w, h, kMorning);
            if (k == 1) {
                person(Person::Mechanic, Pose::Hello, 0.3);
                person(Person::Worker, Pose::Stand, 0.65);
            }
            break;
        case 19:
            Room(canvas, w, h, true);
            for (int i = 0; i < (k == 0 ? 1 : 4); ++i) {
                Cup(canvas, w * (0.2 + i * 0.2), h * 0.7, h * 0.16, k == 1);
            }
            break;
        // The girl at work, the café in the sun, the owner leaving.
        case 20:
            Room(canvas, w, h, false);
            person(Person::Girl, Pose::Hello, 0.4);
            cairo_rectangle(canvas.Cr(), 0, h * 0.72, w, h * 0.28);
            canvas.FillOutline(kCaramel, kCocoa, 2);
            Cup(canvas, w * 0.7, h * 0.72, h * 0.14, true);
            Cake(canvas, w * 0.85, h * 0.72, h * 0.16);
            break;
        case 21:
            Street(canvas, w, h, kNoon);
            Front(canvas, w * 0.15, w * 0.6, h);
            person(Person::Worker, Pose::Stand, 0.85, true);
            break;
        default:
            Street(canvas, w, h, kEvening);
            person(Person::Owner, Pose::Hello, 0.45, true);
            Suitcase(canvas, w * 0.62, feet, h * 0.26);
            break;
    }
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawPart(Canvas& canvas, const ComicPart& part, double w, double h) {
    cairo_t* cr = canvas.Cr();
    const std::string& name = part.name;
    if (part.row >= 0) {
        Frame(canvas, part, w, h);
    } else if (name == "background_0") {
        // A light table top under the advertisement, its boards running
        // across; the strip at the bottom, where the hint is printed, stays
        // plain.
        cairo_rectangle(cr, 0, 0, w, h);
        canvas.FillGradient(0, h, 0xF1D3A6, 0xE8C08A);
        for (int i = 1; i < 8; ++i) {
            const double y = (h - 48) * i / 8;
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        canvas.Colour(kCaramelDark, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, 0, h - 40, w, 40);
        canvas.Colour(kCream);
        cairo_fill(cr);
    } else if (name == "background_1") {
        cairo_rectangle(cr, 0, 0, w, h);
        canvas.FillGradient(0, h, kCreamLight, kCreamDark);
    } else if (name == "paper") {
        // A short soft shadow to the bottom right, the light from the top left.
        cairo_rectangle(cr, 9, 9, w - 12, h - 12);
        canvas.Colour(kShadow, 0.25);
        cairo_fill(cr);
        cairo_rectangle(cr, 3, 3, w - 12, h - 12);
        canvas.FillOutline(0xFFF8E6, kCocoaLight, 2);
    } else if (name == "photo") {
        cairo_rectangle(cr, 0, 0, w, h);
        canvas.FillOutline(kWhite, kCocoaLight, 2);
        cairo_save(cr);
        cairo_translate(cr, 10, 10);
        DrawCafeFront(canvas, w - 20, h - 20);
        cairo_restore(cr);
    } else if (name == "clip") {
        canvas.RoundedRect(w * 0.35, 4, w * 0.3, h - 8, w * 0.15);
        canvas.Colour(0x9AA3AD);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else if (name.starts_with("text_")) {
        Lines(canvas, w, h, name == "text_2" ? 4 : 1);
    } else if (name == "accepted") {
        canvas.Ellipse(w * 0.2, 6, w * 0.6, h - 12);
        canvas.Colour(kBerry, 0.85);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.36, h * 0.52);
        cairo_line_to(cr, w * 0.47, h * 0.68);
        cairo_line_to(cr, w * 0.66, h * 0.32);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    } else if (name.starts_with("balloon_") && part.tail == 0) {
        Caption(canvas, w, h);
    } else if (name.starts_with("balloon_")) {
        Balloon(canvas, part, w, h);
    } else if (name == "mouse") {
        Mouse(canvas, w, h);
    }
}

}  // namespace

std::vector<ComicFigure> ComicFigures(const ComicPart& frame) {
    std::vector<ComicFigure> figures;
    if (frame.row < 0) {
        return figures;
    }
    Canvas canvas(TextureSide(frame.rect.w), TextureSide(frame.rect.h));
    Frame(canvas, frame, frame.rect.w, frame.rect.h, &figures);
    // From the frame's units, y down, to the page's, y up.
    for (ComicFigure& figure : figures) {
        for (Rect* box : {&figure.body, &figure.head}) {
            box->x += frame.rect.x;
            box->y = frame.rect.y + frame.rect.h - box->y - box->h;
        }
    }
    return figures;
}

void AddComicPictures(DataSet& dataSet, ResourceList& comics) {
    for (const ComicPart& part : ComicParts()) {
        const int tw = TextureSide(part.rect.w);
        const int th = TextureSide(part.rect.h);
        Canvas canvas(tw, th);
        InCell(canvas, 0, 0, tw, th, part.rect.w, part.rect.h,
               [&] { DrawPart(canvas, part, part.rect.w, part.rect.h); });
        AddPictureShader(dataSet, comics, "ui/comics/" + part.name,
                         "ui\\comics\\" + part.name + ".png", canvas);
    }
}

void AddCafeCover(DataSet& dataSet, ResourceList& list) {
    Canvas canvas(1024, 1024);
    canvas.Clear(kCocoa);
    InCell(canvas, 0, 256, 1024, 768, 800, 600, [&] { DrawCafeFront(canvas, 800, 600); });
    const std::string path = "ui\\comics\\introduction\\background.jpg";
    AddJpeg(dataSet, path, canvas);
    list.AddShader("ui/comics/introduction/background", path);
}

}  // namespace Tools
