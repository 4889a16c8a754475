#pragma once
// The interface's shapes, drawn in GUI units into a canvas cell already
// scaled to them (y down): panels, buttons in their four states, check
// boxes, icons, tracks, fields, bars and stars. Light comes from the top
// left; outlines are cocoa, 2 to 3 units wide.

#include <cstdint>

namespace Tools {

class Canvas;

// Button states, in the order of a button picture's frames.
enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

// The colour family of a button.
enum class Tone { Caramel, Berry, Mint };

// The symbols drawn on icon buttons.
enum class Icon { Left, Right, Up, Down, Minus, Plus, Close, Menu, Minimize, Screen, None };

void DrawPanel(Canvas& canvas, double w, double h, std::uint32_t fill);
void DrawButton(Canvas& canvas, double w, double h, ButtonState state, Tone tone);
void DrawIcon(Canvas& canvas, double side, Icon icon, ButtonState state);
void DrawCheckBox(Canvas& canvas, double side, ButtonState state, bool checked);
// The full-screen switch: an icon button with a screen, outlined while the
// game is in a window and filled while it is in full screen.
void DrawScreenBox(Canvas& canvas, double side, ButtonState state, bool checked);
void DrawTrack(Canvas& canvas, double w, double h);
void DrawField(Canvas& canvas, double w, double h);
void DrawFill(Canvas& canvas, double w, double h, std::uint32_t colour);
void DrawStar(Canvas& canvas, double side, bool full);

// Runs the drawing in the cell (pixels) of the canvas, scaled so that the
// cell spans w x h units.
template <class Draw>
void InCell(Canvas& canvas, int x, int y, int cellW, int cellH, double w, double h, Draw draw);

// A star's path of five points in the box.
void StarPath(Canvas& canvas, double cx, double cy, double outer, double inner);

}  // namespace Tools

#include "tools/mkdata/Canvas.h"

template <class Draw>
void Tools::InCell(Canvas& canvas, int x, int y, int cellW, int cellH, double w, double h,
                   Draw draw) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_rectangle(cr, x, y, cellW, cellH);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, cellW / w, cellH / h);
    draw();
    cairo_restore(cr);
}
