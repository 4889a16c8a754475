/*
 * Builds the provisions data and lists it in one ResourceList rooted at "game_objects". Each
 * ingredient gets a PNG, a glow-around selection PNG and a flat quad model. Each food group gets
 * one placement marker per layer of its longest recipe. One eight-frame animated tick marks
 * finished food. AddProvisions runs the three adders before AddList, so the XML is written only
 * once every shader and model is in the list. A shader name repeated across ingredients makes the
 * list throw.
 */
#include <cmath>
#include <string>

#include "tools/mkdata/Art.h"
#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/CafeRoom.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/FoodDrawing.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"

namespace Tools {

using namespace Palette;

namespace {

// How far each layer of a pile sits above the one below it.
constexpr float kLayerRise = 12.0f;
// Frames of the finished-food tick. They are drawn as a 4 x 2 grid of 128-pixel cells on a 512 x
// 256 sheet, and the same count goes into the ShaderFrames that animates them.
constexpr unsigned kDoneFrames = 8;

// The ingredient is drawn in a box of kIngredientSide units, placed by InCell in a single 128 x
// 128 cell, so every ingredient picture has the same pixel size.
Picture IngredientPicture(const IngredientEntry& ingredient) {
    Canvas canvas(128, 128);
    InCell(canvas, 0, 0, 128, 128, kIngredientSide, kIngredientSide,
           [&] { DrawIngredient(canvas, ingredient); });
    return canvas.ToRgba();
}

// The PNG is written first and the shader then refers to the same path. The path must start with
// the list's folder, or Relative throws.
void AddShaderPicture(DataSet& dataSet, ResourceList& list, const std::string& name,
                      const std::string& path, const Picture& picture) {
    AddPng(dataSet, path, picture);
    list.AddShader(name, path);
}

void AddIngredients(DataSet& dataSet, ResourceList& list) {
    const float side = static_cast<float>(kIngredientSide);
    for (const IngredientEntry& ingredient : Ingredients()) {
        // One extension-less path, with backslash separators, is shared by the picture, its
        // selection picture and the model file.
        const std::string path = "game_objects\\provisions\\" + ingredient.name;
        const Picture picture = IngredientPicture(ingredient);
        AddShaderPicture(dataSet, list, "provisions/ingredients/shaders/" + ingredient.name,
                         path + ".png", picture);
        // The game draws the highlight over the picture, tinted: a glow round
        // the food leaves the food itself to be seen.
        AddShaderPicture(dataSet, list,
                         "provisions/ingredients/shaders/" + ingredient.name + "_selection",
                         path + "_selection.png", GlowAround(picture));
        // The model is a still quad as wide and tall as the drawing box. Its texture is named by
        // the bare file name of the ingredient's PNG.
        AddModel(dataSet, list, "provisions/ingredients/models/" + ingredient.name, path + ".qem",
                 StillQuad({0, 0, side, side}), ingredient.name + ".png");
    }
}

// Layer p of a group sits kLayerRise * p above layer 0. Layer 2 of any group, for example, is
// placed at height 24 under the name "<group>_2".
void AddPlacements(DataSet& dataSet, ResourceList& list) {
    for (const std::string& group : FoodGroups()) {
        // A group whose longest recipe has no steps gets no markers.
        for (std::size_t p = 0; p < LongestRecipe(group); ++p) {
            const std::string leaf = group + "_" + std::to_string(p);
            AddMarker(dataSet, list, "provisions/food/" + leaf,
                      "game_objects\\provisions\\placement_" + leaf + ".qem", 0,
                      kLayerRise * static_cast<float>(p));
        }
    }
}

// A mint tick in a ring that pops up and settles.
void AddDoneMarker(DataSet& dataSet, ResourceList& list) {
    Canvas canvas(512, 256);
    for (unsigned f = 0; f < kDoneFrames; ++f) {
        // Frame f goes to column f % 4 and row f / 4. Frame 5, for example, is drawn in the cell
        // whose top-left corner is at (128, 128).
        InCell(canvas, 128 * (f % 4), 128 * (f / 4), 128, 128, 40, 40, [&] {
            // t runs from 0 at the first frame to exactly 1 at frame 7.
            const double t = f / static_cast<double>(kDoneFrames - 1);
            // The scale starts at 0.5 and overshoots before settling. At t = 2/3 the sine is 1,
            // giving 0.5 + 0.5 / 0.707 ≈ 1.21, which is clamped to 1.1 below. At t = 1 the two
            // sines cancel and the scale is exactly 1.
            const double scale = 0.5 + 0.5 * std::sin(t * M_PI * 0.75) / std::sin(M_PI * 0.75);
            cairo_t* cr = canvas.Cr();
            // The origin is moved to the middle of the 40-unit box, so the ring and tick grow
            // about their centre.
            cairo_translate(cr, 20, 20);
            cairo_scale(cr, std::min(scale, 1.1), std::min(scale, 1.1));
            canvas.Ellipse(-16, -16, 32, 32);
            canvas.FillOutline(kMint, kCocoa, 2.5);
            cairo_move_to(cr, -8, 0);
            cairo_line_to(cr, -2, 7);
            cairo_line_to(cr, 9, -7);
            canvas.Colour(kWhite);
            cairo_set_line_width(cr, 4.5);
            cairo_stroke(cr);
        });
    }
    const std::string path = "game_objects\\provisions\\done";
    AddPng(dataSet, path + ".png", canvas.ToRgba());
    // Four columns by two rows, matching the grid drawn above. Both the model and the shader are
    // given the same frame layout.
    const ShaderFrames frames{4, 2, kDoneFrames, 16.0f};
    AddModel(dataSet, list, "provisions/food/done/model", path + ".qem", StillQuad({0, 0, 40, 40}),
             "done.png", frames);
    list.AddShader("provisions/food/done/shader", path + ".png", frames);
}

}  // namespace

void AddProvisions(DataSet& dataSet) {
    // Every data path added below begins with "game_objects\", which Relative strips when writing
    // the list.
    ResourceList list("game_objects");
    AddIngredients(dataSet, list);
    AddPlacements(dataSet, list);
    AddDoneMarker(dataSet, list);
    AddList(dataSet, "game_objects\\provisions_resources.xml", list);
}

}  // namespace Tools
