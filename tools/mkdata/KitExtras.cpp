#include "tools/mkdata/KitExtras.h"

#include <cmath>

#include "tools/mkdata/Art.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/SmileDrawing.h"

namespace Tools {

using namespace Palette;

namespace {

void AddArrow(DataSet& dataSet, ResourceList& list) {
    Canvas canvas(64, 64);
    InCell(canvas, 0, 0, 64, 64, 48, 48, [&] {
        cairo_t* cr = canvas.Cr();
        cairo_move_to(cr, 24, 44);
        cairo_line_to(cr, 44, 22);
        cairo_line_to(cr, 32, 22);
        cairo_line_to(cr, 32, 4);
        cairo_line_to(cr, 16, 4);
        cairo_line_to(cr, 16, 22);
        cairo_line_to(cr, 4, 22);
        cairo_close_path(cr);
        canvas.FillOutline(kGold, kCocoa, 3);
    });
    AddPng(dataSet, "ui\\kit\\models\\arrow.png", canvas.ToRgba());
    // Bobs down and up twice a second.
    std::vector<Rect> frames;
    for (int i = 0; i < 16; ++i) {
        frames.push_back({0, 0.15f * std::sin(i * 3.14159f / 8), 1, 1});
    }
    AddModel(dataSet, list, "ui/kit/arrow_bob", "ui\\kit\\models\\arrow_bob.qem",
             MovingQuad(frames, 32.0f), "arrow.png");
}

void AddModels(DataSet& dataSet, ResourceList& list) {
    Canvas plain(8, 8);
    plain.Clear(kCream);
    AddPng(dataSet, "ui\\kit\\models\\plain.png", plain.ToRgba());
    AddModel(dataSet, list, "ui/kit/pop", "ui\\kit\\models\\pop.qem", PopIn(8, 26.0f), "plain.png");
    AddModel(dataSet, list, "ui/kit/bar_21", "ui\\kit\\models\\bar_21.qem", Bar(21), "plain.png");
    AddModel(dataSet, list, "ui/kit/bar_101", "ui\\kit\\models\\bar_101.qem", Bar(101),
             "plain.png");
    AddArrow(dataSet, list);
}

// A mouse with the button marked: 0 the left one, 1 the right one.
void AddMouse(DataSet& dataSet, ResourceList& list, const std::string& name, int button) {
    Canvas canvas(64, 128);
    InCell(canvas, 0, 0, 64, 128, 28, 56, [&] {
        cairo_t* cr = canvas.Cr();
        canvas.RoundedRect(2, 4, 24, 48, 12);
        canvas.FillOutline(kWhite, kCocoa, 2);
        cairo_move_to(cr, 14, 4);
        cairo_line_to(cr, 14, 22);
        cairo_move_to(cr, 2, 22);
        cairo_line_to(cr, 26, 22);
        canvas.Colour(kCocoa);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_save(cr);
        canvas.RoundedRect(2, 4, 24, 48, 12);
        cairo_clip(cr);
        cairo_rectangle(cr, button == 0 ? 2 : 14.8, 4, 11.2, 17.2);
        canvas.Colour(kBerry);
        cairo_fill(cr);
        cairo_restore(cr);
    });
    AddPictureShader(dataSet, list, "ui/kit/" + name, "ui\\kit\\" + name + ".png", canvas);
}

void AddPlainPictures(DataSet& dataSet, ResourceList& list) {
    Canvas dim(16, 16);
    dim.Clear(kShadow, 0.55);
    AddPictureShader(dataSet, list, "ui/kit/dim", "ui\\kit\\dim.png", dim);
    Canvas backdrop(16, 16);
    backdrop.Clear(0x3B2618);
    AddPictureShader(dataSet, list, "ui/kit/backdrop", "ui\\kit\\backdrop.png", backdrop);
    // The ground of the level-complete words over the café: a dark band of
    // their outline's colour whose ends fade out, against which their gold
    // fill reads as a whole word whatever the café shows behind it.
    Canvas ribbon(256, 32);
    cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, 256, 0);
    const double red = Red(kCocoa);
    const double green = Green(kCocoa);
    const double blue = Blue(kCocoa);
    cairo_pattern_add_color_stop_rgba(ends, 0.0, red, green, blue, 0.0);
    cairo_pattern_add_color_stop_rgba(ends, 0.2, red, green, blue, 0.94);
    cairo_pattern_add_color_stop_rgba(ends, 0.8, red, green, blue, 0.94);
    cairo_pattern_add_color_stop_rgba(ends, 1.0, red, green, blue, 0.0);
    cairo_rectangle(ribbon.Cr(), 0, 0, 256, 32);
    cairo_set_source(ribbon.Cr(), ends);
    cairo_fill(ribbon.Cr());
    cairo_pattern_destroy(ends);
    AddPictureShader(dataSet, list, "ui/kit/ribbon", "ui\\kit\\ribbon.png", ribbon);
    // The plate under the printed "click to go on" of the story scenes and
    // the house: a light doormat at the bottom middle, its outline running
    // all round it inside the picture, just below the prompt's lowest
    // letters. The screens show it only while they ask for a click.
    constexpr Rect kPlate{230, 0, 340, 38};
    Canvas plate(512, 64);
    InCell(plate, 0, 0, 512, 64, kPlate.w, kPlate.h, [&] {
        plate.RoundedRect(1.5, 1.5, kPlate.w - 3, kPlate.h - 3, 12);
        plate.FillOutline(kCreamLight, kCocoa, 2.5);
    });
    AddPng(dataSet, "ui\\kit\\hint_plate.png", plate.ToRgba());
    AddModel(dataSet, list, "ui/hint_plate", "ui\\kit\\hint_plate.qem", StillQuad(kPlate),
             "hint_plate.png");
    Canvas cup(64, 64);
    InCell(cup, 0, 0, 64, 64, 40, 40, [&] {
        cup.RoundedRect(8, 12, 20, 20, 5);
        cup.FillOutline(kWhite, kCocoa, 2.5);
        cup.Ellipse(24, 16, 10, 10);
        cairo_set_line_width(cup.Cr(), 3);
        cup.Colour(kCocoa);
        cairo_stroke(cup.Cr());
        StarPath(cup, 18, 22, 6, 2.6);
        cup.Colour(kGold);
        cairo_fill(cup.Cr());
    });
    AddPictureShader(dataSet, list, "ui/kit/cup", "ui\\kit\\cup.png", cup);
}

void AddSmile(DataSet& dataSet, ResourceList& list) {
    // 49 faces in 7 x 7 cells, from the happiest to the saddest: the day's
    // results show frame 0 for the best service and 48 for the worst.
    // The cells split the picture's side in sevenths, as the frames' texture
    // coordinates do.
    Canvas canvas(1024, 1024);
    auto edge = [](int i) { return i * 1024 / 7; };
    for (int i = 0; i < 49; ++i) {
        const int x = edge(i % 7);
        const int y = edge(i / 7);
        InCell(canvas, x, y, edge(i % 7 + 1) - x, edge(i / 7 + 1) - y, 128, 128,
               [&] { DrawSmile(canvas, 128, 1.0 - i / 48.0); });
    }
    AddPng(dataSet, "ui\\kit\\smile.png", canvas.ToRgba());
    list.AddShader("ui/kit/smile", "ui\\kit\\smile.png", {7, 7, 49, 0.0f});
}

}  // namespace

void AddKitExtras(DataSet& dataSet, ResourceList& list) {
    AddModels(dataSet, list);
    AddPlainPictures(dataSet, list);
    AddMouse(dataSet, list, "mouse_left", 0);
    AddMouse(dataSet, list, "mouse_right", 1);
    AddSmile(dataSet, list);
}

}  // namespace Tools
