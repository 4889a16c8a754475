#pragma once
// Shared set-up of the text tests: the window fixture with fonts built by
// mkfont installed below data\ui\fonts and described in the fonts files,
// the text files, text controls made by hand and the text lines they queue
// on their widgets.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GUIFont.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUITextTool.h"
#include "tests/guitools/WindowFixture.h"

namespace GUITools::TestSupport {

// One run a text control queued on its widget.
struct PrintedRun {
    std::wstring text;
    QuenzaEngine::Vector2 offset;
    QuenzaEngine::Color color;
    int fontIndex = -1;
    float size = 0.0f;
};

// A fonts element for a font built by mkfont and installed below data\ui\fonts.
inline std::string FontElement(const std::string& name, const std::string& built, float size,
                               const std::string& extra = "") {
    const std::string base = "ui\\fonts\\" + built;
    return "<font name=\"" + name + "\" size=\"" + std::to_string(size) + "\" " + extra +
           "><description_file_path path=\"" + base + ".fnt\"/><diffuse_image_path path=\"" + base +
           "_diffuse.tga\"/><opacity_image_path path=\"" + base + "_opacity.tga\"/></font>";
}

class TextFixture : public WindowFixture {
protected:
    void DestroyServices() override {
        controls.clear();
        WindowFixture::DestroyServices();
    }

    // Copies the font mkfont built (the file and its two pictures) below data\ui\fonts.
    void InstallBuiltFont(const std::string& built) {
        for (const std::string suffix : {".fnt", "_diffuse.tga", "_opacity.tga"}) {
            const Bytes bytes =
                ReadNative(std::filesystem::path(QUENZA_FONT_DIR) / (built + suffix));
            ASSERT_FALSE(bytes.empty()) << built << suffix;
            InstallData("ui\\fonts\\" + built + suffix, bytes);
        }
    }
    // Writes a fonts file ("fonts_basic.xml" or "fonts_additional.xml").
    void InstallFontsFile(const std::string& file, const std::string& elements) {
        InstallList("ui\\fonts\\" + file, "<fonts>" + elements + "</fonts>");
    }
    // The basic fonts "mono" (the monospace font at size 20) and "sans", and
    // the texts of the text tests.
    void InstallTextData() {
        InstallBuiltFont("mono16");
        InstallBuiltFont("sans16");
        InstallFontsFile("fonts_basic.xml",
                         FontElement("mono", "mono16", 20.0f, "monospace=\"1\"") +
                             FontElement("sans", "sans16", 16.0f));
        InstallList("ui\\texts\\texts.xml",
                    "<texts><title><en text=\"Big Title\"/></title>"
                    "<name><en text=\"Some Name\"/></name>"
                    "<words><en text=\"three lower words\"/></words></texts>");
        InstallList("ui\\texts\\default_texts.xml", "<texts/>");
    }

    // A shown text control with the font "mono" and the size, under a shown parent.
    GUITextControl& MakeText(float width = 400.0f, float height = 100.0f) {
        if (parent == nullptr) {
            parent = gui->CreateWindow(QuenzaEngine::GUIWindowShown, nullptr);
            parent->position = QuenzaEngine::Vector2(100.0f, 50.0f);
        }
        GUIControlDescription description;
        description.name = "w/text";
        controls.push_back(std::make_unique<GUITextControl>(
            keeper, Tools().GetFontTool(), Tools().GetTextTool(), parent, description));
        GUITextControl& control = *controls.back();
        control.SetSize(QuenzaEngine::Vector2(width, height));
        control.SetFont("mono");
        control.Show(true, false);
        return control;
    }
    // One frame of dt seconds for the control; the runs it queued.
    std::vector<PrintedRun> Frame(GUITextControl& control, double dt = kFrame) {
        Step(dt);
        control.Update();
        return Take(control);
    }
    // The runs queued on the control's widget since the last look, which forgets them.
    static std::vector<PrintedRun> Take(GUITextControl& control) {
        QuenzaEngine::GUIWindow* widget = control.GetWindow();
        std::vector<PrintedRun> runs;
        for (int i = 0; i < widget->textLineCount; ++i) {
            const QuenzaEngine::GUITextLine& line = *widget->textLines[i];
            runs.push_back({line.text, line.offset, line.color, line.fontIndex, line.fontSize});
        }
        widget->textLineCount = 0;
        return runs;
    }
    // The width of the text with the font "mono" at the size.
    float Width(const std::wstring& text, float size = 20.0f) {
        QuenzaEngine::GUIFont* font = Tools().GetFontTool()->GetFont("mono");
        const float own = font->size;
        font->size = size;
        const float width = font->MeasureText(text, 0.0f, size).x;
        font->size = own;
        return width;
    }

    QuenzaEngine::GUIWindow* parent = nullptr;
    std::vector<std::unique_ptr<GUITextControl>> controls;
};

}  // namespace GUITools::TestSupport
