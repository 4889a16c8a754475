/*
 * Draws the house screen with cairo and adds its files to the data set. The garden becomes a JPEG
 * shown by a still quad model. Each HousePart is drawn into a canvas of its own size and packed
 * into texture-pack files, with its place recorded in house_upgrades.hsu and a texture_pack layer
 * in background.xml, in Parts() order. The balloon sheet, four moving balloon models and the build
 * effect follow, and the resource list that AddModel, AddShader and AddBuildEffect fill is written
 * last.
 */
#include "tools/mkdata/House.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/HouseUpgradesWriter.h"
#include "tools/mkdata/Art.h"
#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/Effects.h"
#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"
#include "tools/mktpf/TexturePackBuilder.h"

namespace Tools {

using namespace Palette;

namespace {

// One picture of the house: its layer key, its picture in the pack, its
// place (GUI units, lower-left corner) and size (one texel per unit).
struct HousePart {
    // Names the background layer in background.xml and the upgrade record in the .hsu file.
    std::string key;
    std::string picture;
    float x;
    float y;
    // The canvas is w × h pixels and the draw function fills it in those same units.
    int w;
    int h;
    std::function<void(Canvas&)> draw;
};

// The canvas is 360 × 300 with y pointing down. The roof's apex at x 180 sits over the door's
// centre, 150 + 60/2.
void Walls(Canvas& c) {
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 20, 130, 320, 168);
    c.FillOutline(0xF6D9B5, kCocoa, 3);
    cairo_move_to(cr, 4, 134);
    cairo_line_to(cr, 180, 8);
    cairo_line_to(cr, 356, 134);
    cairo_close_path(cr);
    c.FillOutline(kBerry, kCocoa, 3);
    c.RoundedRect(150, 210, 60, 88, 6);
    c.FillOutline(kCaramelDark, kCocoa, 2.5);
    for (double x : {50.0, 250.0}) {
        c.RoundedRect(x, 160, 60, 50, 5);
        c.FillOutline(0xCFE8F5, kCocoa, 2.5);
    }
    c.Ellipse(160, 60, 40, 40);
    c.FillOutline(0xCFE8F5, kCocoa, 2.5);
}

void Porch(Canvas& c) {
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 10, 60, 180, 26);
    c.FillOutline(kCaramelLight, kCocoa, 2.5);
    for (double x : {20.0, 170.0}) {
        cairo_rectangle(cr, x, 14, 10, 48);
        c.FillOutline(kCreamLight, kCocoa, 2);
    }
    cairo_move_to(cr, 4, 16);
    cairo_line_to(cr, 100, 2);
    cairo_line_to(cr, 196, 16);
    cairo_close_path(cr);
    c.FillOutline(kCaramel, kCocoa, 2.5);
}

// Four leaf ellipses step (w - 40)/3 across the width: for w = 110 they start at 0, 23.3, 46.7 and
// 70. Seven flowers step (w - 24)/6, about 14.3, from x 8. The i % 2 and i % 3 terms stagger their
// heights.
void Bush(Canvas& c, double w, double h, std::uint32_t flower) {
    for (int i = 0; i < 4; ++i) {
        c.Ellipse(i * (w - 40) / 3, h * 0.3 + (i % 2) * 6, 44, h * 0.6);
        c.FillOutline(kMint, kMintDark, 2.5);
    }
    for (int i = 0; i < 7; ++i) {
        c.Ellipse(8 + i * (w - 24) / 6, h * 0.35 + (i % 3) * 10, 9, 9);
        c.FillOutline(flower, kCocoa, 1.2);
    }
}

void Chimney(Canvas& c) {
    cairo_rectangle(c.Cr(), 6, 14, 38, 74);
    c.FillOutline(0xB06A4A, kCocoa, 2.5);
    cairo_rectangle(c.Cr(), 2, 6, 46, 12);
    c.FillOutline(0x8E5238, kCocoa, 2.5);
}

void Balcony(Canvas& c) {
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 4, 40, 192, 14);
    c.FillOutline(kCaramelLight, kCocoa, 2.5);
    cairo_rectangle(cr, 4, 8, 192, 6);
    c.FillOutline(kCreamLight, kCocoa, 2);
    // Posts every 16 units from 14 while below 196 give twelve posts, at 14, 30, …, 190. They
    // gather into one path that is filled once, without an outline.
    for (double x = 14; x < 196; x += 16) {
        cairo_rectangle(cr, x, 12, 4, 30);
    }
    c.Colour(kCreamLight);
    cairo_fill(cr);
}

// The order of this list is the order of the texture_pack layers in background.xml, so a part
// listed later lies over earlier ones.
std::vector<HousePart> Parts() {
    return {
        // Behind the house: the roof hides the chimney's foot.
        {"upgrade_chimney", "chimney", 460, 330, 50, 90, Chimney},
        {"house", "house", 220, 120, 360, 300, Walls},
        {"upgrade_porch", "porch", 300, 112, 200, 90, Porch},
        // Its rail below the attic window, its floor above the windows.
        {"upgrade_balcony", "balcony", 300, 256, 200, 56, Balcony},
        // Beside the porch, between the worker and the girl who stand at
        // the screen's sides.
        {"upgrade_garden_left", "garden_left", 192, 52, 110, 80,
         [](Canvas& c) { Bush(c, 110, 80, kBerryLight); }},
        {"upgrade_garden_right", "garden_right", 498, 52, 110, 80,
         [](Canvas& c) { Bush(c, 110, 80, kGold); }},
    };
}

// The pack's pictures and the background's texture_pack layers.
void AddPackedParts(DataSet& dataSet, std::string& description) {
    std::vector<NamedPicture> pictures;
    std::vector<HouseUpgradeRecord> records;
    for (const HousePart& part : Parts()) {
        // Each part gets a fresh canvas, so no part's drawing reaches into another's picture.
        Canvas canvas(part.w, part.h);
        part.draw(canvas);
        pictures.push_back({part.picture, canvas.ToRgba()});
        records.push_back({part.key, part.picture, part.x, part.y});
        description += "  <texture_pack name=\"" + part.key + "\"/>\n";
    }
    // Every file the packer returns goes under house\textures. Files ending in .tpf are typed as
    // texture packs and all others as JPEG.
    for (const auto& [file, bytes] : PackPictures(pictures).files) {
        dataSet.AddPacked("house\\textures\\" + file,
                          file.ends_with(".tpf") ? "texture pack" : "jpeg",
                          file.ends_with(".tpf") ? "TexturePack" : "ImageJPEG", bytes);
    }
    dataSet.AddPacked("house\\house_upgrades.hsu", "house upgrades", "HouseBackground",
                      EncodeHouseUpgrades(records));
}

// The sky gradient spans 0 to 470 and the grass covers 440 to 600, so the grass hides the sky's
// lowest 30 units. The path is 120 wide at the bottom edge and 40 wide at y 480.
void DrawGarden(Canvas& canvas) {
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, 800, 470);
    canvas.FillGradient(0, 470, 0xAED8F0, 0xFCE7C8);
    cairo_rectangle(cr, 0, 440, 800, 160);
    canvas.FillGradient(440, 600, 0x9ED39A, 0x6FB26E);
    for (double x : {90.0, 560.0}) {
        canvas.Ellipse(x, 60, 150, 46);
        canvas.Colour(kWhite, 0.8);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 360, 600);
    cairo_curve_to(cr, 380, 520, 420, 500, 400, 480);
    cairo_line_to(cr, 440, 480);
    cairo_curve_to(cr, 460, 500, 440, 540, 480, 600);
    canvas.Colour(0xE2C9A0);
    cairo_fill(cr);
}

// Balloons rising from below the screen and leaving above it.
void AddBalloons(DataSet& dataSet, ResourceList& list) {
    // Four 64-pixel cells in a 2 × 2 grid, each scaled to a 30 × 44 balloon. For example, i = 3
    // lands at (64, 64).
    Canvas canvas(128, 128);
    const std::uint32_t colours[] = {kBerry, kSky, kGold, kMint};
    for (int i = 0; i < 4; ++i) {
        InCell(canvas, 64 * (i % 2), 64 * (i / 2), 64, 64, 30, 44, [&] {
            canvas.Ellipse(3, 2, 24, 30);
            canvas.FillOutline(colours[i], kCocoa, 1.8);
            cairo_move_to(canvas.Cr(), 15, 32);
            cairo_curve_to(canvas.Cr(), 11, 36, 19, 40, 15, 44);
            canvas.Colour(kCocoa);
            cairo_set_line_width(canvas.Cr(), 1.2);
            cairo_stroke(canvas.Cr());
        });
    }
    AddPng(dataSet, "house\\balloon.png", canvas.ToRgba());
    // The same frame layout is passed to the shader and to each of the four models.
    const ShaderFrames frames{2, 2, 4, 0.0f};
    list.AddShader("game_logic/house/balloon", "house\\balloon.png", frames);
    for (int v = 0; v < 4; ++v) {
        std::vector<Rect> rects;
        // Over 48 frames, t runs 0 to 1 and y from -60 to 660, so a 44-unit balloon starts below 0
        // and ends above 600. x sways 12 units, making 1, 1.5, 2 and 2.5 swings for v = 0 to 3,
        // with phase v.
        for (int f = 0; f < 48; ++f) {
            const float t = f / 47.0f;
            rects.push_back(
                {12.0f * std::sin(t * 6.2832f * (1 + v * 0.5f) + v), -60 + 720 * t, 30, 44});
        }
        AddModel(dataSet, list, "game_logic/house/balloon_" + std::to_string(v),
                 "house\\balloon_" + std::to_string(v) + ".qem", MovingQuad(rects, 10.0f),
                 "balloon.png", frames);
    }
}

}  // namespace

void AddHouse(DataSet& dataSet) {
    ResourceList list("house");
    std::string description = "<background resources_prefix=\"house_background\">\n";
    Canvas garden(1024, 1024);
    // The 800 × 600 units fill a 1024 × 768 cell, 1.28 pixels per unit both ways. The 0.75 in the
    // quad's texture rectangle matches the 768 of 1024 rows that the cell covers.
    InCell(garden, 0, 256, 1024, 768, 800, 600, [&] { DrawGarden(garden); });
    AddJpeg(dataSet, "house\\garden.jpg", garden, 88);
    AddModel(dataSet, list, "house_background/garden", "house\\garden.qem",
             StillQuad({0, 0, 800, 600}, {0, 0, 1, 0.75f}), "garden.jpg");
    description += "  <model name=\"garden\" random_start_frame=\"0\"/>\n";
    // Must come after the garden line is appended, so the garden stays the bottom layer beneath
    // every house part.
    AddPackedParts(dataSet, description);
    dataSet.AddPacked("house\\background.xml", "background", "HouseBackground",
                      description + "</background>\n");
    AddBalloons(dataSet, list);
    AddBuildEffect(dataSet, list, "house\\");
    // Runs last, after every call that adds to the list.
    AddList(dataSet, "house\\resources.xml", list);
}

}  // namespace Tools
