/*
 * Makes the particle effects for the interface, the customers and the house build, along with the
 * models that move or centre them. Add first makes sure the three white sprite pictures exist in
 * the effect's folder, then writes a .qep file named after the last part of the resource name.
 * Base describes a steady emitter with no gravity, and Burst reshapes it into one short release.
 * The path models move a small square along a list of points, textured with dot.png, and rely on
 * the hint effects having already written the sprites into ui\effects\.
 */
#include "tools/mkdata/Effects.h"

#include <cmath>

#include "tools/common/ParticleWriter.h"
#include "tools/mkdata/Art.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

using namespace Palette;

namespace {

enum class Sprite { Sparkle, Dot, Puff };

// Both Puff and any value outside the enum give puff.png.
std::string SpriteFile(Sprite sprite) {
    switch (sprite) {
        case Sprite::Sparkle:
            return "sparkle.png";
        case Sprite::Dot:
            return "dot.png";
        case Sprite::Puff:
        default:
            return "puff.png";
    }
}

// The sprite pictures, white so that the colour keys tint them.
void AddSprites(DataSet& dataSet, const std::string& folder) {
    // All three sprites are written together, so sparkle.png stands for all of them. Without this
    // check, a second effect in the same folder would throw in DataSet::Add for repeated paths.
    if (dataSet.Has(folder + "sparkle.png")) {
        return;
    }
    Canvas sparkle(64, 64);
    cairo_pattern_t* glow = cairo_pattern_create_radial(32, 32, 0, 32, 32, 30);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(sparkle.Cr(), glow);
    cairo_paint(sparkle.Cr());
    cairo_pattern_destroy(glow);
    StarPath(sparkle, 32, 32, 30, 8);
    sparkle.Colour(kWhite);
    cairo_fill(sparkle.Cr());
    AddPng(dataSet, folder + "sparkle.png", sparkle.ToRgba());
    // The dot keeps full alpha out to 0.6 of its radius and then fades, giving a hard edge. For
    // the puff, a second stop at offset 0 makes the fade start from 0.6 alpha right at the centre.
    for (const auto& [file, hard] : {std::pair<std::string, double>{"dot.png", 0.6},
                                     std::pair<std::string, double>{"puff.png", 0.0}}) {
        Canvas canvas(64, 64);
        cairo_pattern_t* soft = cairo_pattern_create_radial(32, 32, 0, 32, 32, 31);
        cairo_pattern_add_color_stop_rgba(soft, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(soft, hard, 1, 1, 1, hard > 0 ? 1 : 0.6);
        cairo_pattern_add_color_stop_rgba(soft, 1, 1, 1, 1, 0);
        cairo_set_source(canvas.Cr(), soft);
        cairo_paint(canvas.Cr());
        cairo_pattern_destroy(soft);
        AddPng(dataSet, folder + file, canvas.ToRgba());
    }
}

std::array<float, 4> Rgba(std::uint32_t rgb, float alpha) {
    return {static_cast<float>(Red(rgb)), static_cast<float>(Green(rgb)),
            static_cast<float>(Blue(rgb)), alpha};
}

// A particle system without gravity or floor: the rate over the cycle, the
// colour fading out over each particle's life.
ParticleFile Base(float rate, float life, float size, float speed, std::uint32_t colour) {
    // The alpha falls from 1 to 0 over the six keys, and the size falls to half. A size of 10, for
    // example, gives 10, 9, 8, 7, 6 and 5.
    ParticleFile file;
    file.capacity = 200;
    file.gravityOn = 0;
    file.floorOn = 0;
    file.stopKills = 0;
    file.rateKeys.fill(rate);
    file.lifeKeys.fill(life);
    // Life varies by 30% and speed by 40% of their base values.
    file.lifeSpreadKeys.fill(life * 0.3f);
    for (int k = 0; k < 6; ++k) {
        file.colorKeys[k] = Rgba(colour, 1.0f - k / 5.0f);
        file.sizeKeys[k] = size * (1.0f - 0.5f * k / 5.0f);
    }
    file.speedKeys.fill(speed);
    file.speedSpreadKeys.fill(speed * 0.4f);
    file.directionKeys.fill({0, 1, 0});
    file.directionSpreadKeys.fill({1, 1, 0});
    return file;
}

// All particles at the start of a short cycle.
ParticleFile Burst(float count, float size, float speed, std::uint32_t colour) {
    ParticleFile file = Base(0, 0.8f, size, speed, colour);
    file.cycleLength = 0.3f;
    // The first two keys hold a rate of count / 0.1, 300 for a count of 30, and the rest are zero.
    // interpolateKeys is switched off.
    file.rateKeys = {count / 0.1f, count / 0.1f, 0, 0, 0, 0};
    file.interpolateKeys = 0;
    return file;
}

void Add(DataSet& dataSet, ResourceList& list, const std::string& folder, const std::string& name,
         const ParticleFile& file, Sprite sprite) {
    AddSprites(dataSet, folder);
    // With no "/", rfind gives npos, which plus one is 0, so the whole name is used.
    const std::string leaf = name.substr(name.rfind('/') + 1);
    AddParticles(dataSet, list, name, folder + leaf + ".qep", file, SpriteFile(sprite));
}

// A path round a rectangle (from its lower-left corner), one pass per cycle.
std::vector<Rect> Around(float w, float h) {
    // Five points, the last repeating the first, close the loop.
    return {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
}

// The start-of-day screen places its glitter and bursts at its controls'
// positions, which are taken inside its panel; the paths and burst centres
// carry the panel's own corner (40, 40) so that they land on the controls.
constexpr float kStartPanelCorner = 40;

// Takes the points by value and returns them shifted.
std::vector<Rect> OnStartPanel(std::vector<Rect> points) {
    for (Rect& point : points) {
        point.x += kStartPanelCorner;
        point.y += kStartPanelCorner;
    }
    return points;
}

void AddPathModel(DataSet& dataSet, ResourceList& list, const std::string& name,
                  const std::vector<Rect>& points, unsigned frames) {
    const std::string leaf = name.substr(name.rfind('/') + 1);
    AddModel(dataSet, list, name, "ui\\effects\\path_" + leaf + ".qem",
             PathSquare(points, frames, 4.0f, static_cast<float>(frames)), "dot.png");
}

void AddHints(DataSet& dataSet, ResourceList& list) {
    const std::string folder = "ui\\effects\\";
    Add(dataSet, list, folder, "ui/button_hint", Base(40, 0.7f, 10, 14, kGold), Sprite::Sparkle);
    Add(dataSet, list, folder, "ui/cafe_hint", Base(30, 0.6f, 9, 10, kGold), Sprite::Sparkle);
    Add(dataSet, list, folder, "ui/progress_experience_hint", Base(30, 0.6f, 9, 10, kMint),
        Sprite::Sparkle);
    Add(dataSet, list, folder, "ui/progress_mood_good_hint", Base(30, 0.6f, 9, 10, kGold),
        Sprite::Sparkle);
    Add(dataSet, list, folder, "ui/progress_mood_bad_hint", Base(30, 0.6f, 9, 10, kGrey),
        Sprite::Puff);
    Add(dataSet, list, folder, "ui/tutorial_hint", Base(36, 0.6f, 9, 10, kGold), Sprite::Sparkle);
    AddPathModel(dataSet, list, "ui/button_hint_play", OnStartPanel(Around(220, 48)), 32);
    AddPathModel(dataSet, list, "ui/button_hint_upgrade", OnStartPanel(Around(150, 48)), 32);
    AddPathModel(dataSet, list, "ui/button_hint_build", OnStartPanel(Around(150, 48)), 32);
    // Unlike the start-panel controls, these points are used as given.
    AddPathModel(dataSet, list, "ui/button_hint_buy", Around(220, 48), 32);
    AddPathModel(dataSet, list, "ui/cafe_hint", OnStartPanel(Around(54, 54)), 24);
    AddPathModel(dataSet, list, "ui/progress_experience_hint", OnStartPanel({{0, 12}, {110, 12}}),
                 24);
    AddPathModel(dataSet, list, "ui/progress_mood_good_hint", OnStartPanel({{0, 12}, {160, 12}}),
                 24);
    // Runs right to left, the reverse of the good-mood path.
    AddPathModel(dataSet, list, "ui/progress_mood_bad_hint", OnStartPanel({{160, 12}, {0, 12}}),
                 24);
    // Round the tutorial panel's mouse picture.
    AddPathModel(dataSet, list, "ui/tutorial_hint",
                 {{14, 35}, {78, 35}, {78, 115}, {14, 115}, {14, 35}}, 24);
}

void AddBursts(DataSet& dataSet, ResourceList& list) {
    const std::string folder = "ui\\effects\\";
    Add(dataSet, list, folder, "ui/cafe_effect", Burst(30, 12, 70, kGold), Sprite::Sparkle);
    // The centre quad sits on the panel's corner and is 54 units across.
    AddModel(dataSet, list, "ui/cafe_effect", folder + "cafe_effect_centre.qem",
             StillQuad({kStartPanelCorner, kStartPanelCorner, 54, 54}), "dot.png");
    Add(dataSet, list, folder, "ui/experience_effect", Burst(24, 10, 60, kMint), Sprite::Sparkle);
    AddModel(dataSet, list, "ui/experience_effect", folder + "experience_effect_centre.qem",
             StillQuad({kStartPanelCorner, kStartPanelCorner, 38, 38}), "dot.png");
    Add(dataSet, list, folder, "ui/day_complete_effect", Burst(40, 12, 90, kGold), Sprite::Sparkle);
    // Each word of the level-complete text rises 40 units into place over
    // 80 frames (its alpha is frame / 80) and rests. The screen offsets each
    // word by the path's centre from where its text box lays it out, so the
    // path ends at (0, 0).
    std::vector<Rect> rise;
    for (int f = 0; f < 90; ++f) {
        const float t = std::min(f / 80.0f, 1.0f);
        // y goes from -40.5 at frame 0 to -10.5 at frame 40 and rests at -0.5 from frame 80,
        // centring the unit square on (0, 0).
        rise.push_back({-0.5f, -0.5f - 40.0f * (1 - t) * (1 - t), 1, 1});
    }
    AddModel(dataSet, list, "ui/day_completed", folder + "day_completed.qem",
             MovingQuad(rise, 60.0f), "dot.png");
    // The cursor trail is a steady, short-lived emitter rather than a burst.
    ParticleFile trail = Base(50, 0.35f, 7, 6, kGold);
    Add(dataSet, list, folder, "ui/cursor_train", trail, Sprite::Sparkle);
    Add(dataSet, list, folder, "ui/cursor_click", Burst(12, 8, 50, kCream), Sprite::Dot);
}

}  // namespace

// The effects and their sprites are written into the caller's folder.
void AddCustomerEffects(DataSet& dataSet, ResourceList& list, const std::string& folder) {
    Add(dataSet, list, folder, "ui/customer_good", Base(30, 0.9f, 12, 40, kBerryLight),
        Sprite::Sparkle);
    Add(dataSet, list, folder, "ui/customer_bad", Base(20, 1.0f, 16, 25, kGrey), Sprite::Puff);
}

void AddInterfaceEffects(DataSet& dataSet, ResourceList& list) {
    AddHints(dataSet, list);
    AddBursts(dataSet, list);
}

void AddBuildEffect(DataSet& dataSet, ResourceList& list, const std::string& folder) {
    ParticleFile dust = Burst(60, 18, 50, kCreamDark);
    // The cycle grows from the burst's 0.3 to 1.0, while the burst's rate keys stay as they are.
    dust.cycleLength = 1.0f;
    Add(dataSet, list, folder, "game_logic/house/build", dust, Sprite::Puff);
}

}  // namespace Tools
