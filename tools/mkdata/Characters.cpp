#include "tools/mkdata/Characters.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/mkdata/Art.h"
#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/People.h"
#include "tools/mkdata/RoomDrawing.h"

namespace Tools {

using namespace Palette;

namespace {

const std::string kFolder = "ui\\characters\\";

// The portrait slots: the speaker on the left, the girl on the right.
constexpr Rect kLeftSlot{-10, 0, 250, 390};
constexpr Rect kRightSlot{560, 0, 250, 390};
// A portrait's person stands on the slot's foot, this tall, so that the
// head keeps below the balloons with room for their tails.
constexpr float kPersonFeet = 4;
constexpr float kPersonHeight = 326;
// The top of a person's head (the hair and its outline) above the slot's
// foot, screen units, y up.
constexpr float kHeadTop = kPersonFeet + 0.99f * kPersonHeight;
// A tail ends this far above the head it points at, and is never shorter
// or longer than these.
constexpr float kTailGap = 6;
constexpr float kShortestTail = 20;
constexpr float kLongestTail = 44;

struct Portrait {
    const char* name;
    Person person;
    Pose pose;
};

const Portrait kPortraits[] = {
    {"owner_hello", Person::Owner, Pose::Hello},
    {"owner_stand", Person::Owner, Pose::Stand},
    {"owner_look", Person::Owner, Pose::Look},
    {"mechanic_hello", Person::Mechanic, Pose::Hello},
    {"mechanic_stand", Person::Mechanic, Pose::Stand},
    {"girl_hello", Person::Girl, Pose::Hello},
    {"girl_stand", Person::Girl, Pose::Stand},
    {"girl_look", Person::Girl, Pose::Look},
    {"girl_miss", Person::Girl, Pose::Miss},
    {"worker_hello", Person::Worker, Pose::Hello},
    {"worker_stand", Person::Worker, Pose::Stand},
    {"worker_look", Person::Worker, Pose::Look},
    {"worker_miss", Person::Worker, Pose::Miss},
};

// A balloon shape: its suffix, its text area and which side its tail points to.
struct BalloonShape {
    const char* suffix;
    Rect text;
    bool left;
};

const BalloonShape kShapes[] = {
    {"_balloon_left_small", {90, 390, 207, 84}, true},
    {"_balloon_left_big", {90, 390, 253, 104}, true},
    {"_balloon_right_small", {508, 369, 207, 84}, false},
    {"_balloon_right_big", {462, 368, 253, 104}, false},
    {"_balloon_right_very_big", {414, 368, 303, 104}, false},
};

void AddPortraits(DataSet& dataSet, ResourceList& list) {
    // Between the days the owner speaks from the right, the girl from the left.
    for (const auto& [slot, rect] : {std::pair<std::string, Rect>{"main_menu_npc", kRightSlot},
                                     {"main_menu_girl", kLeftSlot},
                                     {"build_worker", kLeftSlot},
                                     {"build_girl", kRightSlot}}) {
        AddMarker(dataSet, list, "ui/characters/" + slot, kFolder + "slot_" + slot + ".qem", rect.x,
                  rect.y, rect.w, rect.h);
    }
    for (const Portrait& portrait : kPortraits) {
        const bool girl = portrait.person == Person::Girl;
        Canvas canvas(256, 512);
        InCell(canvas, 0, 0, 256, 512, kLeftSlot.w, kLeftSlot.h, [&] {
            DrawPerson(canvas, portrait.person, portrait.pose, kLeftSlot.w / 2,
                       kLeftSlot.h - kPersonFeet, kPersonHeight, girl);
        });
        AddPictureShader(dataSet, list, std::string("ui/characters/") + portrait.name,
                         kFolder + portrait.name + ".png", canvas);
    }
}

// The balloon round its text area, the tail towards its speaker's head,
// which it does not reach: the portraits are drawn over the balloons. Its
// bottom edge lies `below` units under the text area (the words stand in
// the middle of it), its other edges `margin` units off.
void AddBalloon(DataSet& dataSet, ResourceList& list, const std::string& character,
                const BalloonShape& shape, float margin, float below) {
    const float foot = shape.text.y - below;
    const float tail = std::clamp(foot - kHeadTop - kTailGap, kShortestTail, kLongestTail);
    const Rect rect{shape.text.x - margin, shape.text.y - below - tail, shape.text.w + 2 * margin,
                    shape.text.h + margin + below + tail};
    Canvas canvas(512, 256);
    InCell(canvas, 0, 0, 512, 256, rect.w, rect.h, [&] {
        cairo_t* cr = canvas.Cr();
        const double h = rect.h - tail;
        const double x = shape.left ? rect.w * 0.2 : rect.w * 0.8;
        const double tip = shape.left ? x - 22 : x + 22;
        canvas.RoundedRect(3, 3, rect.w - 6, h - 3, 22);
        cairo_move_to(cr, x - 14, h - 2);
        cairo_line_to(cr, tip, rect.h - 3);
        cairo_line_to(cr, x + 14, h - 2);
        canvas.FillOutline(kCreamLight, kCocoa, 3);
        cairo_move_to(cr, x - 12, h - 3.5);
        cairo_line_to(cr, x + 12, h - 3.5);
        canvas.Colour(kCreamLight);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    });
    const std::string name = character + shape.suffix;
    AddPng(dataSet, kFolder + name + ".png", canvas.ToRgba());
    AddModel(dataSet, list, "ui/characters/" + name, kFolder + name + ".qem", StillQuad(rect),
             name + ".png");
}

}  // namespace

void AddCharacters(DataSet& dataSet, ResourceList& list) {
    AddPortraits(dataSet, list);
    for (const BalloonShape& shape : kShapes) {
        const std::string suffix = shape.suffix;
        // Between the days the balloons keep close to their words, clear of
        // the displays below them.
        if (suffix != "_balloon_left_big" && suffix != "_balloon_right_very_big") {
            AddBalloon(dataSet, list, "main_menu", shape, 10, 3);
        }
        AddBalloon(dataSet, list, "build", shape, 16, 16);
    }
}

void AddMachinePreviews(DataSet& dataSet, ResourceList& list) {
    for (const MachineEntry& machine : Machines()) {
        Canvas canvas(256, 256);
        InCell(canvas, 0, 22, 256, 212, 92, 76,
               [&] { DrawMachine(canvas, machine.name, machine.colour, 0); });
        AddPictureShader(dataSet, list, "ui/machines/preview_" + machine.name,
                         "ui\\machines\\preview_" + machine.name + ".png", canvas);
    }
}

}  // namespace Tools
