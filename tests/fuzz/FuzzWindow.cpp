// Damaged window descriptions: the bytes as one description file, read as
// the tool manager reads its descriptions, beside a few that it may name
// (templates "base", "frame" and "button_look", faders "slow" and "plain");
// then the window the file describes is built with its templates, chains,
// attributes and faders, shown, run for a few frames and hidden again. The
// tool manager, with its fonts, texts and the fixed descriptions, is made
// once, as a game makes it; each input's description takes the place of the
// one before.

#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "FuzzSupport.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"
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

constexpr char kInputFile[] = "ui\\windows\\zz_fuzz.xml";

// The tool manager, made on the first input while its files are served. Its
// description root holds the fixed descriptions first (their names sort
// before the input's), then the input's.
GUITools::GUIToolManager& ToolManager() {
    static auto* tools = new GUITools::GUIToolManager("en");
    return *tools;
}

// Puts the input's description in place of the one before, as the tool
// manager reads a description file.
void ReadInputDescription(GameTools::XMLNode& root) {
    while (root.children.size() > std::size(kDescriptions)) {
        delete root.children.back();
    }
    GameTools::XMLNode* element = nullptr;
    try {
        GameTools::XMLParser().ParseFile(&element, std::string("data\\") + kInputFile);
    } catch (const FileError& error) {
        Log::Error(error.GetText());
        delete element;
        return;
    }
    if (element != nullptr) {
        root.AddChild(element);
    }
}

void BuildWindows(GameTools::DataKeeper* keeper, GUITools::GUIToolManager& tools) {
    const auto& elements = tools.GetDescriptionRoot()->children;
    for (std::size_t i = std::size(kDescriptions); i < elements.size(); ++i) {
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
}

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
        kInputFile, data, size,
        [keeper] {
            GUITools::GUIToolManager& tools = ToolManager();
            ReadInputDescription(*tools.GetDescriptionRoot());
            BuildWindows(keeper, tools);
        },
        beside);
    return 0;
}
