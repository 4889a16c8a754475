#include "tools/mkdata/Backdrops.h"

#include <array>
#include <cmath>
#include <string>

#include "tools/common/ImageWriters.h"
#include "tools/mkdata/Art.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/SceneDrawing.h"

namespace Tools {

using namespace Palette;

namespace {

// A picture of 800 x 600 units in the lower 768 rows of a 1024 x 1024 JPEG,
// on a full-screen model.
template <class Draw>
void AddFullScreen(DataSet& dataSet, ResourceList& list, const std::string& name,
                   const std::string& path, Draw draw) {
    Canvas canvas(1024, 1024);
    InCell(canvas, 0, 256, 1024, 768, 800, 600, [&] { draw(canvas); });
    const std::string leaf = path.substr(path.rfind('\\') + 1);
    AddJpeg(dataSet, path + ".jpg", canvas, 88);
    AddModel(dataSet, list, name, path + ".qem", StillQuad({0, 0, 800, 600}, {0, 0, 1, 0.75f}),
             leaf + ".jpg");
}

void Clouds(Canvas& canvas) {
    for (const auto& c : {std::array<double, 3>{40, 30, 1.0}, {300, 70, 0.8}, {560, 20, 1.2}}) {
        for (int i = 0; i < 3; ++i) {
            canvas.Ellipse(c[0] + i * 40 * c[2], c[1] + (i == 1 ? -12 : 0), 70 * c[2], 40 * c[2]);
            canvas.Colour(kWhite, 0.85);
            cairo_fill(canvas.Cr());
        }
    }
}

// The maker's emblem without words: a caramel cup on a berry disc, centred
// at (x, y) with the radius.
void Emblem(Canvas& canvas, double x, double y, double r) {
    cairo_t* cr = canvas.Cr();
    canvas.Ellipse(x - r, y - r, 2 * r, 2 * r);
    canvas.FillOutline(kBerry, kCocoa, r * 0.06);
    canvas.RoundedRect(x - r * 0.45, y - r * 0.3, r * 0.7, r * 0.7, r * 0.12);
    canvas.FillOutline(kCream, kCocoa, r * 0.05);
    canvas.Ellipse(x + r * 0.12, y - r * 0.15, r * 0.4, r * 0.35);
    cairo_set_line_width(cr, r * 0.08);
    canvas.Colour(kCream);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x - r * 0.25 + i * r * 0.2, y - r * 0.4);
        cairo_curve_to(cr, x - r * 0.35 + i * r * 0.2, y - r * 0.55, x - r * 0.15 + i * r * 0.2,
                       y - r * 0.6, x - r * 0.25 + i * r * 0.2, y - r * 0.75);
    }
    cairo_set_line_width(cr, r * 0.05);
    canvas.Colour(kCream, 0.8);
    cairo_stroke(cr);
}

void AddOpacity(DataSet& dataSet, const std::string& path, const Canvas& canvas) {
    dataSet.AddPacked(path, "jpeg", "ImageJPEG",
                      EncodeJPEG(canvas.ToAlphaRgb(), JpegSpace::RGB, 95));
}

}  // namespace

void AddFixedPictures(DataSet& dataSet) {
    // Full-screen logos: 1024 x 768 (the maker) and 800 x 600 (the
    // publisher) in the lower rows of 1024 x 1024 pictures.
    Canvas maker(1024, 1024);
    cairo_rectangle(maker.Cr(), 0, 256, 1024, 768);
    maker.FillGradient(256, 1024, kCreamLight, kCreamDark);
    Emblem(maker, 512, 640, 180);
    AddJpeg(dataSet, "ui\\textures\\corvel_logo_big.jpg", maker, 90);
    Canvas publisher(1024, 1024);
    cairo_rectangle(publisher.Cr(), 0, 424, 800, 600);
    publisher.FillGradient(424, 1024, 0xE6F3EE, kMint);
    Emblem(publisher, 400, 724, 150);
    AddJpeg(dataSet, "ui\\textures\\publishers\\0_logo_big.jpg", publisher, 90);
    Canvas small(128, 128);
    Emblem(small, 64, 64, 58);
    AddJpeg(dataSet, "ui\\textures\\publishers\\0_logo_small.jpg", small, 92);
    AddOpacity(dataSet, "ui\\textures\\publishers\\0_logo_small_alpha.jpg", small);
    // The cursor: an arrow whose tip is the picture's top-left corner.
    Canvas cursor(64, 64);
    cairo_t* cr = cursor.Cr();
    cairo_move_to(cr, 3, 3);
    cairo_line_to(cr, 3, 50);
    cairo_line_to(cr, 16, 38);
    cairo_line_to(cr, 26, 58);
    cairo_line_to(cr, 34, 54);
    cairo_line_to(cr, 24, 35);
    cairo_line_to(cr, 42, 35);
    cairo_close_path(cr);
    cursor.FillOutline(kCreamLight, kCocoa, 3.5);
    AddJpeg(dataSet, "ui\\cursors\\cursor.jpg", cursor, 95);
    AddOpacity(dataSet, "ui\\cursors\\cursor_alpha.jpg", cursor);
    // A light backdrop: the console prints its command line in pure blue,
    // which only a light ground lets stand out.
    Canvas console(256, 256);
    console.Clear(kCream);
    AddJpeg(dataSet, "ui\\console\\console.jpg", console, 90);
}

void AddMenuBackground(DataSet& dataSet) {
    ResourceList basic("ui\\background");
    ResourceList additional("ui\\background");
    AddFullScreen(dataSet, basic, "ui/background/street", "ui\\background\\street",
                  [](Canvas& canvas) {
                      DrawCafeFront(canvas, 800, 600);
                      // A soft veil so that the panels over it read well.
                      cairo_rectangle(canvas.Cr(), 0, 0, 800, 600);
                      canvas.Colour(kCream, 0.18);
                      cairo_fill(canvas.Cr());
                  });
    // Clouds drifting right and back over a minute.
    Canvas clouds(1024, 256);
    InCell(clouds, 0, 0, 1024, 256, 800, 150, [&] { Clouds(clouds); });
    AddPng(dataSet, "ui\\background\\clouds.png", clouds.ToRgba());
    std::vector<Rect> drift;
    for (int f = 0; f < 60; ++f) {
        drift.push_back({30.0f * static_cast<float>(std::sin(f * 6.2832 / 60)), 440, 800, 150});
    }
    AddModel(dataSet, additional, "ui/background/clouds", "ui\\background\\clouds.qem",
             MovingQuad(drift, 1.0f), "clouds.png");
    dataSet.AddPacked("ui\\background\\background.xml", "background", "GUIBackground",
                      "<background resources_prefix=\"ui/background\">\n"
                      "  <model name=\"street\" random_start_frame=\"0\"/>\n"
                      "  <model name=\"clouds\" additional=\"1\" random_start_frame=\"0\"/>\n"
                      "</background>\n");
    AddList(dataSet, "ui\\background\\resources_basic.xml", basic);
    AddList(dataSet, "ui\\background\\resources_additional.xml", additional);
}

void AddFinalBackground(DataSet& dataSet) {
    ResourceList list("final");
    AddFullScreen(dataSet, list, "final_background/evening", "final\\evening", [](Canvas& canvas) {
        DrawCafeFront(canvas, 800, 600);
        cairo_rectangle(canvas.Cr(), 0, 0, 800, 600);
        canvas.Colour(0x2B2150, 0.55);
        cairo_fill(canvas.Cr());
        for (int i = 0; i < 40; ++i) {
            const double x = std::fmod(i * 197.0, 800.0);
            const double y = std::fmod(i * 71.0, 220.0);
            StarPath(canvas, x, y, 4 + i % 3, 1.6);
            canvas.Colour(kGold, 0.9);
            cairo_fill(canvas.Cr());
        }
        // A lit banner down the middle: the credits and the prompt are
        // printed in the dark brown of the "common" font, which only a light
        // ground lets stand out.
        canvas.RoundedRect(170, -20, 460, 640, 24);
        canvas.FillGradient(0, 600, kCreamLight, kCream);
        canvas.RoundedRect(170, -20, 460, 640, 24);
        canvas.Colour(kCocoa);
        cairo_set_line_width(canvas.Cr(), 4);
        cairo_stroke(canvas.Cr());
    });
    dataSet.AddPacked("final\\background.xml", "background", "FinalBackground",
                      "<background resources_prefix=\"final_background\">\n"
                      "  <model name=\"evening\" random_start_frame=\"0\"/>\n"
                      "</background>\n");
    AddList(dataSet, "final\\resources.xml", list);
}

}  // namespace Tools
