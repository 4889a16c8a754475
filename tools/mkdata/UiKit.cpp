/*
 * Collects picture requests from the window descriptions and draws each one when the kit is
 * written. Each request method builds a name from the kind, the size and the variant or colour,
 * and stores the request under that name. Asking twice for the same picture therefore keeps one
 * entry and returns the same name. Write walks the map in name order. WriteOne draws every frame
 * of a picture into a grid of equal cells on one canvas, then adds it as a PNG with a shader user
 * in the given list. Write draws only the requests the map holds when it runs, so every request
 * has to come before it.
 */
#include "tools/mkdata/UiKit.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/mkdata/Art.h"
#include "tools/mkdata/Canvas.h"

namespace Tools {

// Doubles from 8 while below units × 1.28, up to 1024. 100 units give 128 pixels, and 101 give 256
// since 129.28 exceeds 128.
int TextureSide(float units) {
    int side = 8;
    while (side < units * 1.28f && side < 1024) {
        side *= 2;
    }
    return side;
}

namespace {

std::string SizeName(float w, float h) {
    char text[64];
    // %g drops trailing zeros, so 260 by 54 gives "260x54" and 28.5 stays "28.5".
    std::snprintf(text, sizeof text, "%gx%g", w, h);
    return text;
}

std::string Hex(std::uint32_t colour) {
    char text[16];
    // Six lower-case hex digits, zero-padded.
    std::snprintf(text, sizeof text, "%06x", colour);
    return text;
}

}  // namespace

std::string UiKit::Ask(const std::string& stem, const Request& request) {
    const std::string name = "kit/" + stem;
    // emplace leaves an existing entry untouched, so the first request under a name is kept. The
    // name holds every field the drawing uses, so a repeat carries the same request anyway.
    requests.emplace(name, request);
    return name;
}

std::string UiKit::Panel(float w, float h, std::uint32_t fill) {
    return Ask("panel_" + SizeName(w, h) + "_" + Hex(fill), {Kind::Panel, w, h, 0, fill});
}

std::string UiKit::Button(float w, float h, Tone tone) {
    return Ask("button_" + SizeName(w, h) + "_" + std::to_string(static_cast<int>(tone)),
               {Kind::Button, w, h, static_cast<int>(tone), 0});
}

std::string UiKit::IconButton(float side, Icon icon) {
    return Ask("icon_" + SizeName(side, side) + "_" + std::to_string(static_cast<int>(icon)),
               {Kind::Icon, side, side, static_cast<int>(icon), 0});
}

std::string UiKit::CheckBox(float side) {
    return Ask("check_" + SizeName(side, side), {Kind::CheckBox, side, side, 0, 0});
}

std::string UiKit::ScreenBox(float side) {
    return Ask("screen_" + SizeName(side, side), {Kind::ScreenBox, side, side, 0, 0});
}

std::string UiKit::Track(float w, float h) {
    return Ask("track_" + SizeName(w, h), {Kind::Track, w, h, 0, 0});
}

std::string UiKit::Field(float w, float h) {
    return Ask("field_" + SizeName(w, h), {Kind::Field, w, h, 0, 0});
}

std::string UiKit::Fill(float w, float h, std::uint32_t colour) {
    return Ask("fill_" + SizeName(w, h) + "_" + Hex(colour), {Kind::Fill, w, h, 0, colour});
}

std::string UiKit::Star(float side) {
    return Ask("star_" + SizeName(side, side), {Kind::Star, side, side, 0, 0});
}

void UiKit::Write(DataSet& dataSet, ResourceList& list) const {
    for (const auto& [name, request] : requests) {
        WriteOne(dataSet, list, name, request);
    }
}

void UiKit::WriteOne(DataSet& dataSet, ResourceList& list, const std::string& name,
                     const Request& r) const {
    // Cell sides per axis; a 260 by 54 button gets 512 by 128 cells, since 332.8 rounds up to 512
    // and 69.12 to 128.
    const int cw = TextureSide(r.w);
    const int ch = TextureSide(r.h);
    // The frames' grid: four states in 2 x 2, eight in 4 x 2, two stars in 2 x 1.
    const bool box = r.kind == Kind::CheckBox || r.kind == Kind::ScreenBox;
    const int columns = box                                              ? 4
                        : r.kind == Kind::Star                           ? 2
                        : r.kind == Kind::Button || r.kind == Kind::Icon ? 2
                                                                         : 1;
    const int rows = box || r.kind == Kind::Button || r.kind == Kind::Icon ? 2 : 1;
    Canvas canvas(cw * columns, ch * rows);
    for (int frame = 0; frame < columns * rows; ++frame) {
        // frame % 4 gives the four button states in frame order for buttons and icons; the box
        // kinds work out their own state below.
        const auto state = static_cast<ButtonState>(frame % 4);
        // Frame n goes to column n % columns and row n / columns, so frame 5 of a box sits in
        // column 1, row 1.
        InCell(canvas, (frame % columns) * cw, (frame / columns) * ch, cw, ch, r.w, r.h, [&] {
            switch (r.kind) {
                case Kind::Panel:
                    DrawPanel(canvas, r.w, r.h, r.colour);
                    break;
                case Kind::Button:
                    DrawButton(canvas, r.w, r.h, state, static_cast<Tone>(r.variant));
                    break;
                case Kind::Icon:
                    DrawIcon(canvas, r.w, static_cast<Icon>(r.variant), state);
                    break;
                case Kind::CheckBox:
                case Kind::ScreenBox: {
                    // Frames 0 to 2 are unchecked with states 0 to 2, frames 3 to 5 the same
                    // states checked, 6 disabled unchecked and 7 disabled checked. Frame 4 gives
                    // state 1, checked.
                    const ButtonState boxState =
                        frame >= 6 ? ButtonState::Disabled : static_cast<ButtonState>(frame % 3);
                    const bool checked = frame >= 6 ? frame == 7 : frame >= 3;
                    if (r.kind == Kind::CheckBox) {
                        DrawCheckBox(canvas, r.w, boxState, checked);
                    } else {
                        DrawScreenBox(canvas, r.w, boxState, checked);
                    }
                    break;
                }
                case Kind::Track:
                    DrawTrack(canvas, r.w, r.h);
                    break;
                case Kind::Field:
                    DrawField(canvas, r.w, r.h);
                    break;
                case Kind::Fill:
                    DrawFill(canvas, r.w, r.h, r.colour);
                    break;
                case Kind::Star:
                    // Frame 1 is the full star, frame 0 the empty one.
                    DrawStar(canvas, r.w, frame == 1);
                    break;
            }
        });
    }
    const unsigned frames = static_cast<unsigned>(columns * rows);
    ShaderFrames grid{static_cast<unsigned>(columns), static_cast<unsigned>(rows), frames, 0.0f};
    // The name is "kit/...", so its first three characters give the folder and the rest after the
    // slash gives the file. "kit/star_32x32" becomes ui\kit\star_32x32.png.
    const std::string file = "ui\\" + name.substr(0, 3) + "\\" + name.substr(4) + ".png";
    AddPictureShader(dataSet, list, "ui/" + name, file, canvas, grid);
}

}  // namespace Tools
