/*
 * Builds the customers' resource list and writes it as game_objects\customers_resources.xml.
 * AddCustomers fills a single ResourceList by calling the kind, place, balloon, mood and effect
 * adders in turn, and writes the list only at the end. Pictures go under game_objects\customers\,
 * while resource names use "/" separators. Each place gets an arrival model and two markers. The
 * balloon gets one marker per pair of item place and food group. The mood faces and rings are
 * packed into atlas pictures that their models take frames from.
 */
#include "tools/mkdata/Customers.h"

#include <cmath>
#include <cstdio>

#include "tools/mkdata/Art.h"
#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/CafeLayout.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/Effects.h"
#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/SmileDrawing.h"

namespace Tools {

using namespace Palette;

namespace {

// Movement ends at frame 50, so the last ten arrival frames repeat the resting rectangle.
constexpr unsigned kArrivalFrames = 60;
// The ring grows over these frames from 0.55 of its 40-unit side to the full side.
constexpr unsigned kRingFrames = 21;
constexpr float kFaceSide = 30.0f;
// Backslashes, because DataSet refuses any path with "/".
const std::string kFolder = "game_objects\\customers\\";

// "%02d" pads to two digits: 3 becomes "03", while 123 stays "123" and still fits the buffer.
std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

void AddKinds(DataSet& dataSet, ResourceList& list) {
    for (const CustomerEntry& kind : CustomerKinds()) {
        Canvas canvas(256, 256);
        // InCell is given the whole 256-pixel canvas and DrawCustomer's 100 x 130 drawing size.
        InCell(canvas, 0, 0, 256, 256, 100, 130, [&] { DrawCustomer(canvas, kind.name); });
        AddPictureShader(dataSet, list, "customers/shaders/" + kind.name,
                         kFolder + kind.name + ".png", canvas);
    }
}

// Each place: the customer steps up to the counter over the first 50
// frames (while fading in) and stands still after.
void AddPlaces(DataSet& dataSet, ResourceList& list) {
    for (int place = 0; place < kCustomerPlaces; ++place) {
        const std::string nn = TwoDigits(place);
        const Rect rect = CustomerPlace(place);
        std::vector<Rect> frames;
        // drop = 14(1 - t)² eases the step to a stop: 14 at frame 0, 3.5 at frame 25 and 0 from
        // frame 50 on.
        for (unsigned f = 0; f < kArrivalFrames; ++f) {
            const float t = std::min(f / 50.0f, 1.0f);
            const float drop = 14.0f * (1 - t) * (1 - t);
            frames.push_back({rect.x, rect.y - drop, rect.w, rect.h});
        }
        const std::string path = kFolder + "place_" + nn;
        // The place model is created with the first kind's picture.
        AddModel(dataSet, list, "customers/models/" + nn + "/customer", path + ".qem",
                 MovingQuad(frames, 95.0f), CustomerKinds().front().name + ".png");
        // The hit area reaches into the gap before the customer and over
        // the figure but its right arm: the payment that rises from its top
        // middle passes left of the service lines in the balloon on the
        // right.
        AddMarker(dataSet, list, "customers/models/" + nn + "/selection", path + "_selection.qem",
                  rect.x - kHitLead, rect.y, rect.w - kHitTrail + kHitLead, rect.h);
        // Only the balloon's position is used for this marker.
        const Rect balloon = BalloonPlace(place);
        AddMarker(dataSet, list, "customers/models/" + nn + "/balloon", path + "_balloon.qem",
                  balloon.x, balloon.y);
    }
}

// The tail triangle joins the body's path, so both are filled and outlined together. The body
// reaches one unit into the tail.
void AddBalloon(DataSet& dataSet, ResourceList& list) {
    Canvas canvas(256, 256);
    InCell(canvas, 0, 0, 256, 256, kBalloonWidth, kBalloonHeight, [&] {
        cairo_t* cr = canvas.Cr();
        const double body = kBalloonHeight - kBalloonTail;
        canvas.RoundedRect(kBalloonInset, kBalloonInset, kBalloonWidth - 2 * kBalloonInset,
                           body + 1 - kBalloonInset, kBalloonCorner);
        const double tail = kBalloonTailX;
        cairo_move_to(cr, tail - 8, body);
        cairo_line_to(cr, tail - 2, kBalloonHeight - 1);
        cairo_line_to(cr, tail + 10, body);
        canvas.FillOutline(kCreamLight, kCocoa, kBalloonOutline);
        cairo_move_to(cr, tail - 6.5, body - 1.5);
        cairo_line_to(cr, tail + 8.5, body - 1.5);
        canvas.Colour(kCreamLight);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    // The picture is added before the model that names it as "balloon.png".
    AddPng(dataSet, kFolder + "balloon.png", canvas.ToRgba());
    AddModel(dataSet, list, "customers/balloon/model", kFolder + "balloon.qem",
             StillQuad({0, 0, kBalloonWidth, kBalloonHeight}), "balloon.png");
    // The items' places, left to right, for every group.
    for (int item = 0; item < kBalloonPlaces; ++item) {
        // Item places are 44 apart from x 4, so item 2 sits at x 92, and every group shares the
        // same position. That gives kBalloonPlaces × groups markers in all.
        for (const std::string& group : FoodGroups()) {
            const std::string leaf = "place_" + TwoDigits(item) + "/" + group;
            AddMarker(dataSet, list, "customers/balloon/" + leaf,
                      kFolder + "balloon_place_" + TwoDigits(item) + "_" + group + ".qem",
                      4.0f + 44.0f * static_cast<float>(item), kBalloonTail + 10.0f);
        }
    }
}

// The mood face (happy at frame 0, angry at 48) and the ring of patience
// around it, both to the right of the balloon's lower-left corner, where the
// game places them: beside the customer's head, clear of the neighbours'
// balloons.
void AddMood(DataSet& dataSet, ResourceList& list) {
    Canvas faces(512, 512);
    // Integer division splits 512 into cells of 73 or 74 pixels: edges 0, 73, 146, 219, 292, 365,
    // 438, 512.
    auto edge = [](int i) { return i * 512 / 7; };
    for (int i = 0; i < 49; ++i) {
        const int x = edge(i % 7);
        const int y = edge(i / 7);
        // Face i is drawn at 1 - i/48, so frame 0 gets 1 and frame 48 gets 0.
        InCell(faces, x, y, edge(i % 7 + 1) - x, edge(i / 7 + 1) - y, 64, 64,
               [&] { DrawSmile(faces, 64, 1.0 - i / 48.0); });
    }
    AddPng(dataSet, kFolder + "smile.png", faces.ToRgba());
    // The face quad is centred at kMoodFaceX horizontally and at 0 vertically.
    const float h = kFaceSide / 2;
    AddModel(dataSet, list, "customers/balloon/smile", kFolder + "smile.qem",
             StillQuad({kMoodFaceX - h, -h, kFaceSide, kFaceSide}), "smile.png", {7, 7, 49, 0.0f});
    Canvas rings(512, 128);
    const std::uint32_t colours[] = {kMint, kGold, kBerry};
    for (int level = 0; level < 3; ++level) {
        InCell(rings, 128 * level, 0, 128, 128, 40, 40, [&] {
            // A wide cocoa stroke, then a narrower coloured stroke on the preserved path, gives
            // each ring its outline. The three rings fill the first 384 pixels and leave the last
            // 128 empty.
            rings.Ellipse(3, 3, 34, 34);
            rings.Colour(kCocoa);
            cairo_set_line_width(rings.Cr(), 6);
            cairo_stroke_preserve(rings.Cr());
            rings.Colour(colours[level]);
            cairo_set_line_width(rings.Cr(), 3.5);
            cairo_stroke(rings.Cr());
        });
    }
    AddPng(dataSet, kFolder + "ring.png", rings.ToRgba());
    std::vector<Rect> frames;
    for (unsigned f = 0; f < kRingFrames; ++f) {
        // The side grows linearly: 22 at frame 0 and 40 at frame 20, always centred on
        // (kMoodFaceX, 0).
        const float side = 40.0f * (0.55f + 0.45f * f / (kRingFrames - 1));
        frames.push_back({kMoodFaceX - side / 2, -side / 2, side, side});
    }
    AddModel(dataSet, list, "customers/balloon/smile_progress", kFolder + "ring.qem",
             MovingQuad(frames, 0.0f), "ring.png", {4, 1, 3, 0.0f});
}

}  // namespace

// The customer effects go into the same list and folder. The list is written only after every
// adder has run.
void AddCustomers(DataSet& dataSet) {
    ResourceList list("game_objects");
    AddKinds(dataSet, list);
    AddPlaces(dataSet, list);
    AddBalloon(dataSet, list);
    AddMood(dataSet, list);
    AddCustomerEffects(dataSet, list, kFolder);
    AddList(dataSet, "game_objects\\customers_resources.xml", list);
}

}  // namespace Tools
