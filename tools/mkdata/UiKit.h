#pragma once
// The interface's kit of pictures, drawn at the size the window descriptions
// ask for: each request names a shader user ("kit/...", fetched as "ui/kit/...")
// and the picture is drawn once, at 1.28 pixels per unit rounded up to a power
// of two, when the kit is written.

#include <cstdint>
#include <map>
#include <string>

#include "tools/mkdata/KitDrawing.h"
#include "tools/mkdata/Palette.h"

namespace Tools {

class DataSet;
class ResourceList;

class UiKit {
public:
    std::string Panel(float w, float h, std::uint32_t fill = Palette::kCream);
    // Four frames: normal, highlighted, pressed, disabled.
    std::string Button(float w, float h, Tone tone = Tone::Caramel);
    std::string IconButton(float side, Icon icon);
    // Eight frames: unchecked normal, highlighted, pressed; checked the same;
    // disabled unchecked and checked.
    std::string CheckBox(float side);
    // The full-screen switch in the check box's eight frames.
    std::string ScreenBox(float side);
    std::string Track(float w, float h);
    std::string Field(float w, float h);
    std::string Fill(float w, float h, std::uint32_t colour);
    // Two frames: the empty and the full star.
    std::string Star(float side);

    // Adds every picture asked for below ui\kit\ and a shader user of each to the list.
    void Write(DataSet& dataSet, ResourceList& list) const;

private:
    enum class Kind { Panel, Button, Icon, CheckBox, ScreenBox, Track, Field, Fill, Star };
    struct Request {
        Kind kind;
        float w;
        float h;
        int variant;
        std::uint32_t colour;
    };
    std::string Ask(const std::string& stem, const Request& request);
    void WriteOne(DataSet& dataSet, ResourceList& list, const std::string& name,
                  const Request& request) const;

    std::map<std::string, Request> requests;
};

// The smallest power of two of at least the units at 1.28 pixels per unit,
// from 8 to 1024.
int TextureSide(float units);

}  // namespace Tools
