/*
 * Builds the café room's data in two parts. AddRoom first writes the background, which has its own
 * resource list and an XML description. It then fills a second list with the game objects: the
 * distributor crates, the dustbin, each machine and the clock, and writes that list last. Each
 * object is drawn into a canvas cell through InCell, which maps the layout's units onto the cell.
 * It is then stored as a PNG together with a quad model and position markers. Every Add call
 * appends to the list it is given, so a list is written only after all its entries are in.
 */
#include "tools/mkdata/CafeRoom.h"

#include <string>

#include "tools/mkdata/Art.h"
#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/CafeLayout.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/RoomDrawing.h"

namespace Tools {

namespace {

// The clock's frames fill a 4 x 4 grid of 128-pixel cells, which is why its canvas is 512 x 512.
constexpr int kClockFrames = 16;

void AddDistributors(DataSet& dataSet, ResourceList& list) {
    // Counts only the distributed ingredients, so skipped ones leave no gap between distributor
    // places.
    int index = 0;
    for (const IngredientEntry& ingredient : Ingredients()) {
        if (!ingredient.distributed) {
            continue;
        }
        const Rect place = DistributorPlace(index++);
        const std::string name = "room/distributors/" + ingredient.name + "/";
        const std::string path = "game_objects\\room\\distributors\\" + ingredient.name;
        Canvas canvas(128, 256);
        InCell(canvas, 0, 0, 128, 256, place.w, place.h, [&] { DrawCrate(canvas, ingredient); });
        AddPng(dataSet, path + ".png", canvas.ToRgba());
        AddModel(dataSet, list, name + "lower", path + "_lower.qem", StillQuad(place),
                 ingredient.name + ".png");
        AddMarker(dataSet, list, name + "selection", path + "_selection.qem", place.x, place.y,
                  place.w, place.h);
        // Three servings piled on the crate.
        for (int k = 0; k < 3; ++k) {
            // The three serving points sit 13 units in from the crate's x and step 12 units in y:
            // 44, 56 and 68 above place.y.
            AddMarker(dataSet, list, name + "input_" + std::to_string(k),
                      path + "_input_" + std::to_string(k) + ".qem", place.x + 13,
                      place.y + 44 + 12 * k);
        }
    }
}

void AddMachine(DataSet& dataSet, ResourceList& list, const std::string& machine,
                std::uint32_t colour, int slot, bool works) {
    const Rect place = MachineSlot(slot);
    const std::string name = "room/automatic_machines/" + machine + "/";
    const std::string path = "game_objects\\room\\machines\\" + machine;
    // A working machine is animated across a 4 x 2 grid of 128-pixel cells, frame f at column f %
    // 4 and row f / 4. Frame 5, for example, lands at (128, 128). A machine that does not work
    // gets one still cell.
    const unsigned frames = works ? kMachineFrames : 1;
    const int columns = works ? 4 : 1;
    const int rows = works ? 2 : 1;
    Canvas canvas(128 * columns, 128 * rows);
    for (unsigned f = 0; f < frames; ++f) {
        InCell(canvas, 128 * (f % columns), 128 * (f / columns), 128, 128, place.w, place.h,
               [&] { DrawMachine(canvas, machine, colour, f); });
    }
    AddPng(dataSet, path + ".png", canvas.ToRgba());
    AddModel(dataSet, list, name + "lower", path + "_lower.qem", StillQuad(place), machine + ".png",
             {static_cast<unsigned>(columns), static_cast<unsigned>(rows), frames, 0.0f});
    AddMarker(dataSet, list, name + "selection", path + "_selection.qem", place.x, place.y, place.w,
              place.h);
    // The dustbin is added with works false, so it has only its lower model and selection marker.
    // Input and output share one spot.
    if (works) {
        // The food stays in view where it went in, and its product takes its place.
        for (const char* point : {"input", "output"}) {
            AddMarker(dataSet, list, name + point, path + "_" + point + ".qem",
                      place.x + kMachineFoodX, place.y + kMachineFoodY);
        }
    }
}

void AddClock(DataSet& dataSet, ResourceList& list) {
    Canvas canvas(512, 512);
    for (int f = 0; f < kClockFrames; ++f) {
        // Maps the frames evenly onto 0..1 inclusive: frame 0 draws 0, frame 15 draws 1.
        InCell(canvas, 128 * (f % 4), 128 * (f / 4), 128, 128, 52, 52,
               [&] { DrawClock(canvas, f / static_cast<double>(kClockFrames - 1)); });
    }
    AddPng(dataSet, "game_objects\\room\\clock.png", canvas.ToRgba());
    AddModel(dataSet, list, "room/clock/model", "game_objects\\room\\clock.qem",
             StillQuad(kClockPlace), "clock.png", {4, 4, kClockFrames, 0.0f});
}

// A layer of the room's background: a picture over the rectangle.
void AddLayer(DataSet& dataSet, ResourceList& list, std::string& description,
              const std::string& layer, const Rect& rect, const Canvas& canvas) {
    const std::string path = "background\\" + layer;
    AddPng(dataSet, path + ".png", canvas.ToRgba());
    AddModel(dataSet, list, "room_background/" + layer, path + ".qem", StillQuad(rect),
             layer + ".png");
    // Appends this layer's model line to the description, which AddBackground closes only after
    // the last layer.
    description += "  <model name=\"" + layer + "\" random_start_frame=\"0\"/>\n";
}

void AddBackground(DataSet& dataSet) {
    ResourceList list("background");
    std::string description = "<background resources_prefix=\"room_background\">\n";
    // The room: 800 x 600 units in the lower 768 rows of a 1024 x 1024 picture.
    Canvas room(1024, 1024);
    InCell(room, 0, 256, 1024, 768, 800, 600, [&] { DrawRoom(room); });
    AddJpeg(dataSet, "background\\room.jpg", room, 88);
    // The 0.75 is 768 / 1024, the share of the texture the room occupies.
    AddModel(dataSet, list, "room_background/room", "background\\room.qem",
             StillQuad({0, 0, 800, 600}, {0, 0, 1, 0.75f}), "room.jpg");
    description += "  <model name=\"room\" random_start_frame=\"0\"/>\n";
    // Placeholders where the coffee and soda machines go, and a palm in the
    // chocolate ice cream machine's slot.
    for (const auto& [layer, first] : {std::pair<std::string, int>{"frame_coffee", 1},
                                       std::pair<std::string, int>{"frame_soda", 5}}) {
        const Rect a = MachineSlot(first);
        // Spans three slots, from the left of slot first to the right edge of slot first + 2 (this
        // assumes equal widths). Coffee covers slots 1 to 3 and soda covers 5 to 7.
        const Rect rect{a.x, a.y, MachineSlot(first + 2).x + a.w - a.x, a.h};
        Canvas canvas(512, 128);
        InCell(canvas, 0, 0, 512, 128, rect.w, rect.h,
               [&] { DrawEmptySlot(canvas, rect.w, rect.h); });
        AddLayer(dataSet, list, description, layer, rect, canvas);
    }
    const Rect palm = MachineSlot(11);
    Canvas canvas(128, 128);
    InCell(canvas, 0, 0, 128, 128, palm.w, palm.h, [&] { DrawPalm(canvas, palm.w, palm.h); });
    AddLayer(dataSet, list, description, "palm_ice_cream_chocolate", palm, canvas);
    // The closing tag is added only here, after every model line is in.
    dataSet.AddPacked("background\\background.xml", "background", "Background",
                      description + "</background>\n");
    AddList(dataSet, "background\\resources.xml", list);
}

}  // namespace

void AddRoom(DataSet& dataSet) {
    AddBackground(dataSet);
    ResourceList list("game_objects");
    AddDistributors(dataSet, list);
    // The dustbin has colour 0 and does not work, so it is drawn as a single frame with no food
    // markers.
    AddMachine(dataSet, list, "dustbin", 0, kDustbinSlot, false);
    for (const MachineEntry& machine : Machines()) {
        AddMachine(dataSet, list, machine.name, machine.colour, machine.slot, true);
    }
    AddClock(dataSet, list);
    AddList(dataSet, "game_objects\\room_resources.xml", list);
}

}  // namespace Tools
