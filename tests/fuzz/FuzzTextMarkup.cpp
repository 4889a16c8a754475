// Damaged texts of the language files: the first line is the text the
// control composes (keys and quoted literals joined by '+', with case
// modifiers), the rest the "texts.xml" the text tool reads them from. The composed text,
// its "%WORD%" placeholders and "{rule ...}{...}" markup are laid out and
// printed: on one line, wrapped with the size fitted to the control, and
// typed in printing mode. A steady window beside the control prints at its
// depth in every frame, as a game's screen does, so that the font manager
// keeps its copy of the font for that depth across inputs.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "guitools/GUIControlDescription.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUITextTool.h"

using namespace QuenzaEngine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameTools::DataKeeper* keeper = FuzzSupport::StartGUIServices();
    static GUIWindow* parent = GUIManager::GetInstance()->CreateWindow(GUIWindowShown, nullptr);
    static const FuzzSupport::Files beside = FuzzSupport::GUIToolFiles("");
    const auto split = FuzzSupport::SplitFirstLine(data, size);
    std::string composed = split.first;
    const FuzzSupport::Bytes& texts = split.second;
    if (composed.empty()) {
        composed = "text";
    }
    FuzzSupport::FromDiskAndPack(
        "ui\\texts\\texts.xml", texts.data(), texts.size(),
        [&] {
            // The fonts are read once, as a game reads them at start.
            static auto* fonts = new GUITools::GUIFontTool("en");
            static GUIWindow* steady = GUIManager::GetInstance()->CreateWindow(
                GUIWindowShown | GUIWindowColored, Vector2(), Vector2(8.0f, 8.0f), nullptr, nullptr,
                parent);
            GUITools::GUITextTool tool("en");
            GUITools::GUIControlDescription description;
            description.name = "fuzz/text";
            GUITools::GUITextControl control(keeper, fonts, &tool, parent, description);
            control.SetSize(Vector2(240.0f, 60.0f));
            control.SetFont("plain");
            control.SetVariable("NAME", L"Anna");
            control.SetVariable("SCORE", L"%NAME% 1200");
            control.SetText(composed);
            for (int mode = 0; mode < 3; ++mode) {
                control.SetMultiline(mode == 1);
                control.SetAutoFontSize(mode == 1);
                control.SetHorizontalAlignment(mode == 1 ? "right" : "centre");
                control.SetPrintingMode(mode == 2);
                control.SetPrintingSpeed(40.0f);
                control.Show(true, false);
                control.UpdateLayout();
                for (int frame = 0; frame < 4; ++frame) {
                    steady->PrintText(0, fonts->GetFontIndex("plain"), Vector2(), Color(), L"|");
                    FuzzSupport::NextGUIFrame();
                    control.Update();
                }
            }
        },
        beside);
    return 0;
}
