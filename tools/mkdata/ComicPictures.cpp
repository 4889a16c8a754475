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

void Balloon(Canvas& canvas, double w, double h) {
    cairo_t* cr = canvas.Cr();
    canvas.Ellipse(4, 4, w - 8, h * 0.8);
    cairo_move_to(cr, w * 0.2, h * 0.7);
    cairo_line_to(cr, w * 0.12, h - 3);
    cairo_line_to(cr, w * 0.34, h * 0.78);
    canvas.FillOutline(kWhite, kCocoa, 3);
    canvas.Ellipse(6, 6, w - 12, h * 0.8 - 4);
    canvas.Colour(kWhite);
    cairo_fill(cr);
}

// A frame of the comic strip: a small scene of the girl and the owner
// before the café, changing with the column and the step.
void Frame(Canvas& canvas, const ComicPart& part, double w, double h) {
    cairo_t* cr = canvas.Cr();
    const std::uint32_t skies[6] = {0xBFE3F5, 0xFCE1C0, 0xD8EFD9, 0xF9D3D8, 0xCFE0F7, 0xFFE9B8};
    cairo_rectangle(cr, 0, 0, w, h);
    canvas.FillGradient(0, h, skies[(part.row + part.column) % 6], kCreamLight);
    cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
    canvas.Colour(0xD9C3A5);
    cairo_fill(cr);
    const int scene = (part.row * 5 + part.column * 3 + part.step) % 4;
    if (scene == 0 || scene == 3) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.55, 0);
        DrawCafeFront(canvas, w * 0.45, h);
        cairo_restore(cr);
    }
    const double s = h * 0.8;
    DrawPerson(canvas, Person::Girl, Pose::Stand, w * 0.28, h * 0.96, s, part.step % 2 == 1);
    if (scene != 1) {
        DrawPerson(canvas, Person::Owner, part.step % 2 == 0 ? Pose::Hello : Pose::Stand,
                   w * (scene == 0 ? 0.48 : 0.68), h * 0.96, s, false);
    }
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
        cairo_rectangle(cr, 0, 0, w, h);
        canvas.FillGradient(0, h, 0x8A5A3C, 0x5E3A24);
    } else if (name == "background_1") {
        cairo_rectangle(cr, 0, 0, w, h);
        canvas.FillGradient(0, h, kCreamLight, kCreamDark);
    } else if (name == "paper") {
        cairo_rectangle(cr, 4, 4, w - 8, h - 8);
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
    } else if (name.starts_with("balloon_")) {
        Balloon(canvas, w, h);
    } else if (name == "mouse") {
        canvas.RoundedRect(2, 4, w - 4, h - 8, w / 2 - 2);
        canvas.FillOutline(kWhite, kCocoa, 2);
    }
}

}  // namespace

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
