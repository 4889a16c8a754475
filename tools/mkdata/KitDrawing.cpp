/*
 * Draws the interface kit's shapes into a Canvas with cairo. Each public function lays a path,
 * then fills it, strokes it or both. Button colours start from a tone's light, base and dark
 * triple, which StateColours shifts for the button's state. Shapes that need a shadow stack
 * translucent rounded rectangles under the body first. DrawIcon and DrawScreenBox build on
 * DrawButton and DrawIcon, so their glyphs sit on the same body.
 */
#include "tools/mkdata/KitDrawing.h"

#include <cmath>

#include "tools/mkdata/Palette.h"

namespace Tools {

using namespace Palette;

namespace {

// A soft shadow below and right of a rounded rectangle.
void Shadow(Canvas& canvas, double x, double y, double w, double h, double r, double offset) {
    // Draws three layers, widest first, each at 0.07 alpha. Where all three overlap, coverage is
    // about 1 - 0.93³ ≈ 0.2, fading towards the edge. The vertical offset is 1.2 times the
    // horizontal one.
    for (int i = 3; i >= 1; --i) {
        canvas.RoundedRect(x + offset - i * 0.6, y + offset * 1.2 - i * 0.6, w + i * 1.2,
                           h + i * 1.2, r + i);
        canvas.Colour(kShadow, 0.07);
        cairo_fill(canvas.Cr());
    }
}

struct ToneColours {
    std::uint32_t light;
    std::uint32_t base;
    std::uint32_t dark;
};

// Any tone not listed falls back to caramel.
ToneColours ColoursOf(Tone tone) {
    switch (tone) {
        case Tone::Berry:
            return {kBerryLight, kBerry, 0x9A2C40};
        case Tone::Mint:
            return {0xA8E6CF, kMint, kMintDark};
        case Tone::Caramel:
        default:
            return {kCaramelLight, kCaramel, kCaramelDark};
    }
}

// Highlighted lightens towards white. Pressed moves one step darker, the base taking the light
// slot and the dark taking the base slot. Disabled ignores the tone entirely.
ToneColours StateColours(ToneColours c, ButtonState state) {
    switch (state) {
        case ButtonState::Highlighted:
            return {Mix(c.light, kWhite, 0.35), Mix(c.base, kWhite, 0.25), c.base};
        case ButtonState::Pressed:
            return {c.base, c.dark, Mix(c.dark, kCocoa, 0.4)};
        case ButtonState::Disabled:
            return {0xE6DED4, kGrey, 0x9A9088};
        case ButtonState::Normal:
        default:
            return c;
    }
}

}  // namespace

void DrawPanel(Canvas& canvas, double w, double h, std::uint32_t fill) {
    // The 6-unit margin leaves room for the shadow, drawn 3 units down and to the right.
    const double m = 6;
    Shadow(canvas, m, m, w - 2 * m, h - 2 * m, 18, 3);
    canvas.RoundedRect(m, m, w - 2 * m, h - 2 * m, 18);
    canvas.FillGradient(m, h - m, Mix(fill, kWhite, 0.5), Mix(fill, kCreamDark, 0.35));
    // The path is laid again for the stroke, as after each FillGradient here, which leaves no path
    // to reuse.
    canvas.RoundedRect(m, m, w - 2 * m, h - 2 * m, 18);
    canvas.Colour(kCocoa);
    cairo_set_line_width(canvas.Cr(), 3);
    cairo_stroke(canvas.Cr());
    // An inner line of light along the top and left edges.
    canvas.RoundedRect(m + 4, m + 4, w - 2 * m - 8, h - 2 * m - 8, 14);
    canvas.Colour(kWhite, 0.55);
    cairo_set_line_width(canvas.Cr(), 1.5);
    cairo_stroke(canvas.Cr());
}

void DrawButton(Canvas& canvas, double w, double h, ButtonState state, Tone tone) {
    const ToneColours c = StateColours(ColoursOf(tone), state);
    const double m = 3;
    const double down = state == ButtonState::Pressed ? 1.5 : 0;
    // The radius is capped at half the inner height, so short buttons become pills: h = 20 gives
    // min(12, 7) = 7.
    const double r = std::min(12.0, (h - 2 * m) / 2);
    // A pressed button has no shadow and its body is drawn 1.5 units lower, so it looks pushed in.
    if (state != ButtonState::Pressed) {
        Shadow(canvas, m, m, w - 2 * m, h - 2 * m - 1, r, 1.5);
    }
    canvas.RoundedRect(m, m + down, w - 2 * m, h - 2 * m - 1, r);
    canvas.FillGradient(m, h - m, c.light, c.base);
    canvas.RoundedRect(m, m + down, w - 2 * m, h - 2 * m - 1, r);
    canvas.Colour(state == ButtonState::Disabled ? 0x8A8078 : kCocoa);
    cairo_set_line_width(canvas.Cr(), 2.5);
    cairo_stroke(canvas.Cr());
    // A gloss over the upper half.
    canvas.RoundedRect(m + 5, m + down + 3, w - 2 * m - 10, (h - 2 * m) * 0.38, r * 0.7);
    canvas.Colour(kWhite, state == ButtonState::Disabled ? 0.2 : 0.35);
    cairo_fill(canvas.Cr());
}

void DrawIcon(Canvas& canvas, double side, Icon icon, ButtonState state) {
    DrawButton(canvas, side, side, state, Tone::Caramel);
    cairo_t* cr = canvas.Cr();
    // The glyph is centred on the body, which spans m to h - m - 1, so the centre is side/2 - 0.5.
    // It follows the body down 1.5 units when pressed.
    const double c = side / 2;
    const double s = side * 0.2;
    const double y = c + (state == ButtonState::Pressed ? 1.5 : 0) - 0.5;
    // Clears any path left over, so only the glyph is filled.
    cairo_new_path(cr);
    switch (icon) {
        case Icon::Left:
        case Icon::Right: {
            const double d = icon == Icon::Left ? -1 : 1;
            cairo_move_to(cr, c - d * s * 0.6, y - s);
            cairo_line_to(cr, c + d * s * 0.8, y);
            cairo_line_to(cr, c - d * s * 0.6, y + s);
            cairo_close_path(cr);
            break;
        }
        case Icon::Up:
        case Icon::Down: {
            const double d = icon == Icon::Up ? -1 : 1;
            cairo_move_to(cr, c - s, y - d * s * 0.6);
            cairo_line_to(cr, c, y + d * s * 0.8);
            cairo_line_to(cr, c + s, y - d * s * 0.6);
            cairo_close_path(cr);
            break;
        }
        case Icon::Plus:
            cairo_rectangle(cr, c - s * 0.25, y - s, s * 0.5, 2 * s);
            // Plus adds its vertical bar and falls through to share Minus's horizontal bar.
            [[fallthrough]];
        case Icon::Minus:
            cairo_rectangle(cr, c - s, y - s * 0.25, 2 * s, s * 0.5);
            break;
        // Close and Screen are strokes, so they set their own width and return before the shared
        // fill.
        case Icon::Close:
            cairo_set_line_width(cr, side * 0.11);
            cairo_move_to(cr, c - s * 0.8, y - s * 0.8);
            cairo_line_to(cr, c + s * 0.8, y + s * 0.8);
            cairo_move_to(cr, c + s * 0.8, y - s * 0.8);
            cairo_line_to(cr, c - s * 0.8, y + s * 0.8);
            canvas.Colour(kCocoa);
            cairo_stroke(cr);
            return;
        case Icon::Menu:
            // Three bars, 0.7·s apart, centred on y.
            for (int i = -1; i <= 1; ++i) {
                canvas.RoundedRect(c - s, y + i * s * 0.7 - s * 0.15, 2 * s, s * 0.3, s * 0.15);
            }
            break;
        case Icon::Minimize:
            cairo_rectangle(cr, c - s, y + s * 0.5, 2 * s, s * 0.35);
            break;
        case Icon::Screen:
            cairo_set_line_width(cr, side * 0.08);
            cairo_rectangle(cr, c - s, y - s * 0.75, 2 * s, s * 1.5);
            canvas.Colour(kCocoa);
            cairo_stroke(cr);
            return;
        // None leaves only the button.
        case Icon::None:
            return;
    }
    canvas.Colour(state == ButtonState::Disabled ? 0x8A8078 : kCocoa);
    cairo_fill(cr);
}

void DrawCheckBox(Canvas& canvas, double side, ButtonState state, bool checked) {
    const bool disabled = state == ButtonState::Disabled;
    const double m = 3;
    canvas.RoundedRect(m, m, side - 2 * m, side - 2 * m, 7);
    // The fill follows the state. Disabled takes precedence and greys the outline and tick as
    // well.
    const std::uint32_t fill = disabled                            ? 0xE6DED4
                               : state == ButtonState::Highlighted ? kCreamLight
                               : state == ButtonState::Pressed     ? kCreamDark
                                                                   : kWhite;
    canvas.FillOutline(fill, disabled ? 0x8A8078 : kCocoa, 2.5);
    if (!checked) {
        return;
    }
    cairo_t* cr = canvas.Cr();
    cairo_set_line_width(cr, side * 0.14);
    cairo_move_to(cr, side * 0.26, side * 0.52);
    cairo_line_to(cr, side * 0.44, side * 0.72);
    cairo_line_to(cr, side * 0.76, side * 0.3);
    canvas.Colour(disabled ? 0x8A8078 : kBerry);
    cairo_stroke(cr);
}

// The filled rectangle repeats the Screen icon's c, s and y formulas, so it covers the outlined
// one exactly. Changing either one means changing both.
void DrawScreenBox(Canvas& canvas, double side, ButtonState state, bool checked) {
    DrawIcon(canvas, side, Icon::Screen, state);
    if (!checked) {
        return;
    }
    const double c = side / 2;
    const double s = side * 0.2;
    const double y = c + (state == ButtonState::Pressed ? 1.5 : 0) - 0.5;
    cairo_rectangle(canvas.Cr(), c - s, y - s * 0.75, 2 * s, s * 1.5);
    canvas.Colour(state == ButtonState::Disabled ? 0x8A8078 : kCocoa);
    cairo_fill(canvas.Cr());
}

void DrawTrack(Canvas& canvas, double w, double h) {
    // The rail runs along the longer side, so a vertical scroll's thumb rides on it.
    if (h > w) {
        canvas.RoundedRect(w * 0.3, 2, w * 0.4, h - 4, w * 0.2);
    } else {
        canvas.RoundedRect(2, h * 0.3, w - 4, h * 0.4, h * 0.2);
    }
    canvas.FillOutline(kCreamDark, kCocoa, 2);
}

void DrawField(Canvas& canvas, double w, double h) {
    canvas.RoundedRect(2, 2, w - 4, h - 4, 8);
    canvas.FillOutline(kWhite, kCocoa, 2.5);
    // A 4-unit shaded strip inside the top edge makes the field look sunk in.
    canvas.RoundedRect(5, 5, w - 10, 4, 2);
    canvas.Colour(kCreamDark, 0.7);
    cairo_fill(canvas.Cr());
}

void DrawFill(Canvas& canvas, double w, double h, std::uint32_t colour) {
    cairo_rectangle(canvas.Cr(), 0, 0, w, h);
    canvas.FillGradient(0, h, Mix(colour, kWhite, 0.35), colour);
    // A white band from 12% to 34% of the height over a gradient that is lighter at the top.
    cairo_rectangle(canvas.Cr(), 0, h * 0.12, w, h * 0.22);
    canvas.Colour(kWhite, 0.3);
    cairo_fill(canvas.Cr());
}

void StarPath(Canvas& canvas, double cx, double cy, double outer, double inner) {
    cairo_t* cr = canvas.Cr();
    cairo_new_path(cr);
    // Ten vertices 36° apart, alternating outer and inner radius, starting at -90°, which is the
    // top with y pointing down. The first cairo_line_to after cairo_new_path acts as a move.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void DrawStar(Canvas& canvas, double side, bool full) {
    // The centre sits at 0.53 of the side, a little below the middle.
    StarPath(canvas, side / 2, side * 0.53, side * 0.45, side * 0.2);
    // A full star gets a gold gradient and a cocoa outline, with its path laid again after the
    // gradient. An empty star keeps its path through cairo_fill_preserve and gets a lighter
    // outline.
    if (full) {
        canvas.FillGradient(0, side, 0xFFE58A, kGold);
        StarPath(canvas, side / 2, side * 0.53, side * 0.45, side * 0.2);
        canvas.Colour(kCocoa);
    } else {
        canvas.Colour(kCreamDark);
        cairo_fill_preserve(canvas.Cr());
        canvas.Colour(kCocoaLight);
    }
    cairo_set_line_width(canvas.Cr(), side * 0.06);
    cairo_stroke(canvas.Cr());
}

}  // namespace Tools
