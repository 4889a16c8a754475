// One GUI frame drawn with OpenGL on SDL's offscreen driver and read back
// through the screen capture: a panel with a button in each of its states,
// check boxes, a slider, a scroll bar, an edit box holding text with its
// caret, and texts in each alignment, in fonts built by mkfont. The picture
// is kept as a golden image and compared with a small tolerance;
// QUENZA_REWRITE_GOLDEN=1 rewrites the golden file instead. Probes at known
// places back the comparison up, so that a wrong golden file cannot hide a
// broken frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/engine/gui/GoldenSceneFixture.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "engine/render/Image.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

using Rgb = std::vector<std::uint8_t>;

constexpr const char* kGoldenName = "widgets_and_texts.png";

constexpr unsigned kWidth = kGoldenSceneWidth;
constexpr unsigned kHeight = kGoldenSceneHeight;
constexpr int kSmallFont = 0;
constexpr int kLargeFont = 1;

// The colours of the pictures: a cell of a frame grid each.
const Rgb kPanel{40, 48, 64};
const Rgb kButtonFrames[4] = {{70, 110, 170}, {90, 150, 220}, {30, 70, 120}, {100, 100, 100}};
// Check box frames: normal, highlighted and pressed unchecked, the same
// checked, then disabled unchecked and checked.
const Rgb kCheckFrames[8] = {{200, 200, 200}, {235, 235, 235}, {160, 160, 160}, {60, 170, 80},
                             {90, 210, 110},  {40, 120, 60},   {110, 110, 110}, {80, 100, 85}};
const Rgb kTrack{25, 30, 40};
const Rgb kToddler{230, 180, 60};
const Rgb kArrow{150, 90, 200};
const Rgb kField{245, 245, 235};

// A grid picture of cells of the colours, the first colour at the top left
// (cells of 32 x 32 pixels, so that filtering blends only near their edges).
Tools::Picture Grid(std::uint32_t columns, std::uint32_t rows, const std::vector<Rgb>& colours) {
    constexpr std::uint32_t kCell = 32;
    Tools::Picture picture{columns * kCell, rows * kCell, 3, {}};
    // The picture's first row is its top row.
    for (std::uint32_t y = 0; y < rows * kCell; ++y) {
        const std::uint32_t row = y / kCell;
        for (std::uint32_t x = 0; x < columns * kCell; ++x) {
            const Rgb& c = colours[row * columns + x / kCell];
            picture.pixels.insert(picture.pixels.end(), c.begin(), c.end());
        }
    }
    return picture;
}

class GUIGoldenFrameTest : public GoldenSceneFixture {
protected:
    void DestroyServices() override {
        gui->GetFontManager()->RemoveFont(kSmallFont);
        gui->GetFontManager()->RemoveFont(kLargeFont);
        GoldenSceneFixture::DestroyServices();
    }

    // Copies a font built by mkfont into the data folder and registers it,
    // its size the height of its glyph cells in pixels, so that one GUI
    // unit (one pixel here) shows one texel.
    GUIFont* AddBuiltFont(int index, const std::string& name) {
        for (const std::string& file :
             {name + ".fnt", name + "_diffuse.tga", name + "_opacity.tga"}) {
            WriteData(file, ReadBytes(std::filesystem::path(QUENZA_FONT_DIR) / file));
        }
        ShaderUser* shader = shaders->GetShaderUser(
            ShaderDescriptor(false, name + "_diffuse.tga", name + "_opacity.tga", true), false);
        GUIFont* font = gui->GetFontManager()->CreateFont(index, shader, name + ".fnt");
        Image opacity;
        EXPECT_TRUE(opacity.Load("data\\" + name + "_opacity.tga", false));
        const GlyphInfo* m = font->GetGlyph(L'M');
        EXPECT_NE(m, nullptr) << name << " did not load";
        font->size = m != nullptr ? std::round(m->height * opacity.GetHeight()) : 16.0f;
        return font;
    }

    // A descriptor of a grid picture: one frame per cell, standing still.
    ShaderDescriptor GridShader(const std::string& name, std::uint32_t columns, std::uint32_t rows,
                                const std::vector<Rgb>& colours) {
        WriteTga(name, Grid(columns, rows, colours));
        return ShaderDescriptor(false, ShaderAnimationAtlas, columns, rows, columns * rows, 0.0f,
                                name, "", true);
    }
    ShaderDescriptor PlainShader(const std::string& name, const Rgb& colour) {
        WriteTga(name, Solid(4, 4, colour));
        return ShaderDescriptor(false, name, "", true);
    }

    // The input pass and then the drawing pass as the engine runs them.
    void RunFrame() {
        Platform::TestClock::Advance(0.05);
        timers->Update();
        gui->UpdateInput();
        for (std::size_t i = 0; i < 4; ++i) {
            buttons[i]->state = static_cast<std::int32_t>(i);  // shown as they are, not hovered
        }
        PrintTexts();
        DrawFrame();
    }

    void MakeWidgets();
    void PrintTexts();

    GUIWindow* panel = nullptr;
    std::vector<GUIButton*> buttons;
    std::vector<GUICheckBox*> checkBoxes;
    GUISlider* slider = nullptr;
    GUIScroll* scroll = nullptr;
    GUIEditBox* editBox = nullptr;
    GUIWindow* textBox = nullptr;
};

void GUIGoldenFrameTest::MakeWidgets() {
    const ShaderDescriptor panelShader = PlainShader("panel.tga", kPanel);
    const ShaderDescriptor buttonShader =
        GridShader("button.tga", 4, 1,
                   {kButtonFrames[0], kButtonFrames[1], kButtonFrames[2], kButtonFrames[3]});
    const ShaderDescriptor checkShader = GridShader(
        "check.tga", 4, 2, std::vector<Rgb>(std::begin(kCheckFrames), std::end(kCheckFrames)));
    const ShaderDescriptor trackShader = GridShader("track.tga", 3, 1, {kTrack, kTrack, kTrack});
    const ShaderDescriptor toddlerShader = PlainShader("toddler.tga", kToddler);
    const ShaderDescriptor arrowShader = PlainShader("arrow.tga", kArrow);
    const ShaderDescriptor fieldShader = PlainShader("field.tga", kField);

    panel = gui->CreateWindow(GUIWindowShown | GUIWindowClassBack, Vector2(10, 10),
                              Vector2(620, 460), nullptr, &panelShader, nullptr);
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(gui->CreateButton(GUIWindowShown, Vector2(20 + 150.0f * i, 370),
                                            Vector2(140, 40), nullptr, &buttonShader, panel));
    }
    buttons[3]->SetEnabled(false);
    for (int i = 0; i < 2; ++i) {
        GUICheckBox* box = gui->CreateCheckBox(GUIWindowShown, Vector2(20 + 150.0f * i, 320),
                                               Vector2(32, 32), nullptr, &checkShader, panel);
        box->checked = i == 1;
        checkBoxes.push_back(box);
    }
    GUICheckBox* disabled = gui->CreateCheckBox(GUIWindowShown, Vector2(320, 320), Vector2(32, 32),
                                                nullptr, &checkShader, panel);
    disabled->checked = true;
    disabled->SetEnabled(false);
    checkBoxes.push_back(disabled);

    slider = gui->CreateSlider(GUIWindowShown, Vector2(20, 260), Vector2(280, 24), nullptr,
                               &trackShader, 0, Vector2(0, 2), Vector2(260, 2), 11, panel);
    slider->CreateToddler(Vector2(20, 20), nullptr, &toddlerShader);
    slider->SetPosition(7);

    scroll = gui->CreateScroll(GUIWindowShown, Vector2(320, 260), Vector2(280, 24), nullptr,
                               &trackShader, 0, Vector2(24, 2), Vector2(236, 2), 10, panel);
    scroll->CreateToddler(Vector2(20, 20), nullptr, &toddlerShader);
    scroll->CreateDecreaseButton(Vector2(2, 2), Vector2(20, 20), nullptr, &arrowShader);
    scroll->CreateIncreaseButton(Vector2(258, 2), Vector2(20, 20), nullptr, &arrowShader);
    scroll->SetPosition(3);

    editBox = gui->CreateEditBox(GUIWindowShown, Vector2(20, 190), Vector2(340, 40), nullptr,
                                 &fieldShader, kLargeFont, Color(0.1f, 0.1f, 0.2f, 1.0f),
                                 Vector2(8, 8), 32, 320, 320, L'|', panel);
    editBox->SetText(L"Caf\u00E9 Quenza 42");

    textBox = gui->CreateWindow(GUIWindowShown, Vector2(20, 20), Vector2(580, 150), nullptr,
                                &fieldShader, panel);
    // The panel's texts keep clear of its edges.
    panel->hasTextArea = true;
    panel->textAreaOffset = Vector2(10, 0);
    panel->textAreaSize = Vector2(600, 454);
}

void GUIGoldenFrameTest::PrintTexts() {
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Color dark(0.1f, 0.1f, 0.2f, 1.0f);
    const wchar_t* labels[4] = {L"Normal", L"Highlighted", L"Pressed", L"Disabled"};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->PrintText(TextAlignCenterH | TextAlignCenterV, kSmallFont, Vector2(), white,
                              labels[i]);
    }
    const wchar_t* boxLabels[3] = {L"Off", L"On", L"Disabled"};
    for (int i = 0; i < 3; ++i) {
        checkBoxes[i]->PrintText(TextAlignCenterV, kSmallFont, Vector2(40, 0), white, boxLabels[i]);
    }
    panel->PrintText(TextAlignLeft | TextAlignTop, kLargeFont, Vector2(), white,
                     L"Quenza GUI \u2014 \u0412\u0438\u0434\u0436\u0435\u0442\u044B");
    slider->PrintText(TextAlignLeft, kSmallFont, Vector2(0, -22), white, L"Slider: 7 of 0..10");
    scroll->PrintText(TextAlignLeft, kSmallFont, Vector2(0, -22), white, L"Scroll bar: 3 of 0..9");

    const struct {
        int flags;
        const wchar_t* text;
    } aligned[] = {
        {TextAlignLeft | TextAlignTop, L"top left"},
        {TextAlignCenterH | TextAlignTop, L"top"},
        {TextAlignRight | TextAlignTop, L"top right"},
        {TextAlignLeft | TextAlignCenterV, L"left"},
        {TextAlignCenterH | TextAlignCenterV, L"centre"},
        {TextAlignRight | TextAlignCenterV, L"right"},
        {TextAlignLeft | TextAlignBottom, L"bottom left"},
        {TextAlignCenterH | TextAlignBottom, L"bottom"},
        {TextAlignRight | TextAlignBottom, L"bottom right"},
    };
    for (const auto& a : aligned) {
        textBox->PrintText(a.flags, kSmallFont, Vector2(), dark, a.text);
    }
    // Without alignment bits the offset places the text.
    textBox->PrintText(0, kSmallFont, Vector2(150, 100), Color(0.7f, 0.1f, 0.1f, 1.0f),
                       L"offset 150, 100");
}

TEST_F(GUIGoldenFrameTest, WidgetsAndTextsMatchTheGoldenImage) {
    AddBuiltFont(kSmallFont, "sans16");
    AddBuiltFont(kLargeFont, "sans24");
    MakeWidgets();
    // Frames of 0.05 s: the caret shows from 0 to 0.4 s of the frame clock.
    for (int i = 0; i < 3; ++i) {
        RunFrame();
    }
    ASSERT_LT(timers->GetClock()->GetTime(), 0.4f);

    Image captured;
    renderSystem->CaptureScreen(captured);
    ASSERT_EQ(captured.GetWidth(), kWidth);
    ASSERT_EQ(captured.GetHeight(), kHeight);
    Image frame;
    captured.ConvertBits(24, &frame);

    // Probes, in GUI units (one pixel each, y up): every button state shows
    // its own frame, the check boxes theirs, the toddlers stand at their values.
    auto expectColour = [&](const char* where, std::uint32_t x, std::uint32_t y, const Rgb& c) {
        const std::uint8_t* p = frame.GetPixel(x, y);
        EXPECT_NEAR(p[0], c[0], 3) << where;
        EXPECT_NEAR(p[1], c[1], 3) << where;
        EXPECT_NEAR(p[2], c[2], 3) << where;
    };
    for (int i = 0; i < 4; ++i) {
        expectColour("button", 10 + 20 + 150 * i + 12, 10 + 370 + 6, kButtonFrames[i]);
    }
    expectColour("unchecked box", 10 + 20 + 4, 10 + 320 + 4, kCheckFrames[0]);
    expectColour("checked box", 10 + 170 + 4, 10 + 320 + 4, kCheckFrames[3]);
    expectColour("disabled checked box", 10 + 320 + 4, 10 + 320 + 4, kCheckFrames[7]);
    // Slider: value 7 of 10 puts the toddler at x 20 + 182 of the panel.
    expectColour("slider toddler", 10 + 20 + 182 + 10, 10 + 260 + 12, kToddler);
    expectColour("slider track", 10 + 20 + 100, 10 + 260 + 12, kTrack);
    // Scroll bar: value 3 of 9 puts the toddler at x 24 + 212 / 3.
    expectColour("scroll toddler", 10 + 320 + 24 + 70 + 10, 10 + 260 + 12, kToddler);
    expectColour("scroll increase", 10 + 320 + 268, 10 + 260 + 12, kArrow);
    expectColour("panel", 10 + 5, 10 + 5, kPanel);

    if (HasFailure()) {
        return;
    }

    ExpectFrameMatchesGolden(
        frame, std::filesystem::path(QUENZA_TEST_DIR) / "engine/gui/gl/golden" / kGoldenName,
        [&](const std::vector<std::uint8_t>& bytes) { return WriteData("golden.png", bytes); });
}

}  // namespace
}  // namespace QuenzaEngine
