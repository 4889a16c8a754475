// Damaged window descriptions: the bytes as one description file, read by
// the tool manager beside the font and text files and a few descriptions
// that it may name (templates "base", "frame" and "button_look", faders
// "slow" and "plain"); then the window the file describes is built with its
// templates, chains, attributes and faders, shown, run for a few frames and
// hidden again.

#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "FuzzSupport.h"
#include "engine/core/Error.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLValue.h"
#include "guitools/GUIToolManager.h"
#include "guitools/GUIWindowBase.h"

using namespace QuenzaEngine;

namespace {

// Read before the file of the input ("zz_fuzz.xml"), in this order.
const std::pair<const char*, const char*> kDescriptions[] = {
    {"base.xml",
     "<window name=\"base\" template=\"frame\" size=\"300 200\" show_action=\"keep\">"
     "<button name=\"ok\" size=\"50 20\" hide_action=\"keep\"><window name=\"icon\" "
     "selection_position=\"3 4\"/></button><check_box name=\"sound\" fader=\"plain\"/>"
     "<text_label name=\"title\" text=\"title\" font=\"plain\" size=\"200 30\"/></window>"},
    {"button_look.xml", "<button name=\"button_look\" size=\"7 7\" hide_action=\"none\"/>"},
    {"faders.xml",
     "<faders><fader name=\"slow\" type=\"timed\" show_speed=\"0.5\" hide_speed=\"4\" "
     "min=\"0.2\" max=\"0.9\" fade_offset=\"0.1\"/><fader name=\"plain\"/></faders>"},
    {"frame.xml",
     "<window name=\"frame\" height=\"5\" show_action=\"frame_keep\"><slider name=\"volume\" "
     "orientation=\"vertical\"/><scroll name=\"list\" size=\"20 100\"/>"
     "<edit_box name=\"entry\" font=\"plain\"/></window>"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameTools::DataKeeper* keeper = FuzzSupport::StartGUIServices();
    static const FuzzSupport::Files beside = [] {
        FuzzSupport::Files files = FuzzSupport::GUIToolFiles(
            "<texts><title><en text=\"{rule color(1 0 0 1)}{Big} title\"/></title></texts>");
        for (const auto& [name, text] : kDescriptions) {
            files.emplace_back(std::string("ui\\windows\\") + name,
                               FuzzSupport::Bytes(text, text + std::strlen(text)));
        }
        return files;
    }();
    FuzzSupport::FromDiskAndPack(
        "ui\\windows\\zz_fuzz.xml", data, size,
        [keeper] {
            GUITools::GUIToolManager tools("en");
            const auto& elements = tools.GetDescriptionRoot()->children;
            const std::size_t first = std::size(kDescriptions);
            for (std::size_t i = first; i < elements.size(); ++i) {
                const GameTools::XMLValue* name =
                    elements[i]->GetAttribute("name", GameTools::XMLFailQuiet);
                if (name == nullptr) {
                    continue;
                }
                try {
                    GUITools::GUIWindowBase window(keeper, &tools, nullptr, name->GetString());
                    for (const bool show : {true, false}) {
                        window.Show(show);
                        for (int frame = 0; frame < 4; ++frame) {
                            FuzzSupport::NextGUIFrame();
                            window.Update();
                        }
                    }
                } catch (const Error&) {
                }
            }
        },
        beside);
    return 0;
}
