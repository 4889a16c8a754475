#include "tools/mkdata/ProgramResources.h"

#include <cstdio>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"

namespace Tools {

using namespace Palette;

namespace {

// A white cup with a berry heart of steam on a caramel disc.
void DrawIcon(Canvas& canvas) {
    cairo_t* cr = canvas.Cr();
    canvas.Ellipse(1, 1, 30, 30);
    canvas.FillOutline(kCaramel, kCocoa, 1.5);
    canvas.RoundedRect(8, 13, 13, 12, 3);
    canvas.FillOutline(kWhite, kCocoa, 1.5);
    canvas.Ellipse(18.5, 15.5, 6, 6);
    canvas.Colour(kCocoa);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    StarPath(canvas, 14.5, 8.5, 4.5, 2);
    canvas.Colour(kBerry);
    cairo_fill(cr);
}

// An arrow pointing up and left, its tip at (1, 1).
void DrawCursor(Canvas& canvas) {
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, 1.5, 1.5);
    cairo_line_to(cr, 1.5, 24);
    cairo_line_to(cr, 7.5, 18.5);
    cairo_line_to(cr, 12, 28);
    cairo_line_to(cr, 16, 26);
    cairo_line_to(cr, 11.5, 17);
    cairo_line_to(cr, 19, 17);
    cairo_close_path(cr);
    canvas.FillOutline(kCream, kCocoa, 1.6);
}

// The picture as 32-bit ARGB values, rows top first.
std::string Array(const char* name, const Canvas& canvas) {
    const Picture picture = canvas.ToRgba();
    std::string text = "const std::uint32_t " + std::string(name) + "[] = {";
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        const std::uint8_t* p = &picture.pixels[i];
        char value[24];
        std::snprintf(value, sizeof value, "%s0x%02X%02X%02X%02Xu,", i % 32 == 0 ? "\n    " : " ",
                      p[3], p[0], p[1], p[2]);
        text += value;
    }
    return text + "\n};\n\n";
}

}  // namespace

std::string MakeProgramResourcesSource() {
    Canvas icon(32, 32);
    DrawIcon(icon);
    Canvas cursor(32, 32);
    DrawCursor(cursor);
    std::string text =
        "// Written by mkdata: the program's icon and cursor. Do not edit.\n"
        "#include \"game/app/ProgramPictures.h\"\n\n"
        "#include <cstdint>\n\n"
        "namespace Mirabon {\n\nnamespace {\n\n";
    text += Array("kIcon", icon) + Array("kCursor", cursor);
    text +=
        "}  // namespace\n\n"
        "const ProgramPicture& ProgramIconPicture() {\n"
        "    static const ProgramPicture picture{32, 32, {kIcon, kIcon + 32 * 32}};\n"
        "    return picture;\n"
        "}\n\n"
        "const ProgramPicture& ProgramCursorPicture() {\n"
        "    static const ProgramPicture picture{32, 32, {kCursor, kCursor + 32 * 32}};\n"
        "    return picture;\n"
        "}\n\n"
        "}  // namespace Mirabon\n";
    return text;
}

}  // namespace Tools
