/*
 * Gathers every window description from the Add functions into one list. It then packs each
 * description as its own XML file under ui\windows\, named after its name attribute.
 */
#include "tools/mkdata/Windows.h"

#include <set>
#include <stdexcept>

#include "tools/mkdata/DataSet.h"

namespace Tools {

void AddWindows(DataSet& dataSet, UiKit& kit) {
    Descriptions descriptions;
    AddTemplates(descriptions, kit);
    AddMenuWindows(descriptions, kit);
    AddProfileWindows(descriptions, kit);
    AddDayWindows(descriptions, kit);
    AddGameWindows(descriptions, kit);
    AddIntroductionWindow(descriptions, kit);
    for (const Element& element : descriptions) {
        // A faders element is filed as faders.xml whatever its name. Any other element without a
        // name stops the build with an exception.
        const std::string name = element.Tag() == "faders" ? "faders" : element.Get("name");
        if (name.empty()) {
            throw std::runtime_error("a window description without a name");
        }
        dataSet.AddPacked("ui\\windows\\" + name + ".xml", "window xml", "GUIWindowBase",
                          element.Text());
    }
}

}  // namespace Tools
