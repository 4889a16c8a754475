// One frame of a screen built from a window description, drawn with OpenGL
// on SDL's offscreen driver over an animated background and read back
// through the screen capture: texts in three colours and two fonts, a
// button, a check box, a slider and a scroll bar. The picture is kept as a
// golden image and compared with a small tolerance; QUENZA_REWRITE_GOLDEN=1
// rewrites the golden file instead. Probes at known places back the
// comparison up, so that a wrong golden file cannot hide a broken frame.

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
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/SpriteGroupManager.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "engine/render/Image.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUIBackgroundBase.h"
#include "guitools/GUIScrollControl.h"
#include "guitools/GUIToolManager.h"
#include "guitools/GUIWindowBase.h"
#include "tools/common/ModelWriter.h"

namespace GUITools {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::TestSupport;

using Rgb = std::vector<std::uint8_t>;

constexpr const char* kGoldenName = "window_from_description.png";
constexpr unsigned kWidth = kGoldenSceneWidth;
constexpr unsigned kHeight = kGoldenSceneHeight;
// Frames of 1/16 s before the capture: half a second.
constexpr int kFrames = 8;

const Rgb kSky{70, 120, 190};
const Rgb kSun{250, 200, 60};
const Rgb kPanel{40, 48, 64};
const Rgb kButtonFrames[4] = {{70, 110, 170}, {90, 150, 220}, {30, 70, 120}, {100, 100, 100}};
// One row of frames: unchecked normal, highlighted, pressed; checked the
// same; then disabled unchecked and checked.
const Rgb kCheckFrames[8] = {{200, 200, 200}, {235, 235, 235}, {160, 160, 160}, {60, 170, 80},
                             {90, 210, 110},  {40, 120, 60},   {110, 110, 110}, {80, 100, 85}};
const Rgb kTrack{25, 30, 40};
const Rgb kToddler{230, 180, 60};
const Rgb kArrow{150, 90, 200};

// The screen: a panel over the background with texts and the four widget kinds.
constexpr char kDescription[] =
    "<window name=\"golden\" shader=\"panel\" position=\"120 20\" size=\"500 300\">\n"
    "  <text_label name=\"title\" position=\"20 240\" size=\"460 50\" font=\"large\"\n"
    "              text=\"title\" color=\"1 0.9 0.3 1\"/>\n"
    "  <text_label name=\"body\" position=\"20 200\" size=\"460 30\" font=\"small\"\n"
    "              text=\"body\"/>\n"
    "  <button name=\"play\" shader=\"button\" position=\"20 130\" size=\"140 40\">\n"
    "    <text_label name=\"label\" size=\"140 40\" font=\"small\" text=\"'Play'\"\n"
    "                alignment_h=\"center\" alignment_v=\"center\"/>\n"
    "  </button>\n"
    "  <check_box name=\"sound\" shader=\"check\" position=\"200 134\" size=\"32 32\"/>\n"
    "  <slider name=\"volume\" shader=\"track\" position=\"20 70\" size=\"220 24\"\n"
    "          toddler_shader=\"toddler\" toddler_size=\"20 20\"\n"
    "          toddler_min_position=\"0 2\" toddler_max_position=\"200 2\"/>\n"
    "  <scroll name=\"list\" shader=\"track\" position=\"260 70\" size=\"220 24\"\n"
    "          toddler_shader=\"toddler\" toddler_size=\"20 20\"\n"
    "          toddler_min_position=\"24 2\" toddler_max_position=\"176 2\"\n"
    "          decrease_button_shader=\"arrow\" decrease_button_position=\"2 2\"\n"
    "          decrease_button_size=\"20 20\" increase_button_shader=\"arrow\"\n"
    "          increase_button_position=\"198 2\" increase_button_size=\"20 20\"/>\n"
    "</window>\n";

// A still sky over the whole GUI range and a sun that moves from x 20..80 to
// x 220..280 at one frame a second, without repeating: halfway after 0.5 s.
constexpr char kBackground[] =
    "<background resources_prefix=\"golden\">\n"
    "  <model name=\"sky\" shader=\"sky\" random_start_frame=\"0\"/>\n"
    "  <model name=\"sun\" shader=\"sun\" random_start_frame=\"0\" animation_speed=\"1\"\n"
    "         animation_loop=\"0\"/>\n"
    "</background>\n";

constexpr char kTexts[] =
    "<texts>\n"
    "  <title><en text=\"Quenza Cafe\"/></title>\n"
    "  <body><en text=\"Serve {rule color(0.3 1 0.4 1)}{cakes} and {rule color(1 0.5 0.2 1)}"
    "{coffee} before the clock runs out\"/></body>\n"
    "</texts>\n";

std::string FontElement(const std::string& name, const std::string& built, int size) {
    const std::string base = "ui\\fonts\\" + built;
    return "<font name=\"" + name + "\" size=\"" + std::to_string(size) +
           "\"><description_file_path path=\"" + base + ".fnt\"/><diffuse_image_path path=\"" +
           base + "_diffuse.tga\"/><opacity_image_path path=\"" + base + "_opacity.tga\"/></font>";
}

// A grid picture of 8 x 8 cells of the colours, the first at the top left
// (a picture holds its top row first).
Tools::Picture Grid(std::uint32_t columns, std::uint32_t rows, const std::vector<Rgb>& colours) {
    constexpr std::uint32_t kCell = 8;
    Tools::Picture picture{columns * kCell, rows * kCell, 3, {}};
    for (std::uint32_t y = 0; y < rows * kCell; ++y) {
        const std::uint32_t row = y / kCell;
        for (std::uint32_t x = 0; x < columns * kCell; ++x) {
            const Rgb& c = colours[row * columns + x / kCell];
            picture.pixels.insert(picture.pixels.end(), c.begin(), c.end());
        }
    }
    return picture;
}

// A quad from (x0, y0) to (x1, y1), four vertices of a triangle list.
void AddQuad(std::vector<Tools::ModelFileVertex>& vertices, float x0, float y0, float x1,
             float y1) {
    const float corners[4][4] = {{x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y0, 1, 0}, {x1, y1, 1, 1}};
    for (const auto& c : corners) {
        Tools::ModelFileVertex v;
        v.position = {c[0], c[1], 0.0f};
        v.u = c[2];
        v.v = c[3];
        vertices.push_back(v);
    }
}

Tools::ModelFile SkyFile() {
    Tools::ModelFile file;
    file.flags = Tools::kModelStatic | ModelTriangleList;
    AddQuad(file.vertices, 0, 0, kWidth, kHeight);
    file.indices = {0, 1, 2, 2, 1, 3};
    file.boxes = {{{0, 0, 0}, {kWidth, kHeight, 0}}};
    return file;
}

Tools::ModelFile SunFile() {
    Tools::ModelFile file;
    file.flags = Tools::kModelMorph | ModelTriangleList;
    file.frameCount = 2;
    file.speed = 1.0f;
    AddQuad(file.vertices, 20, 360, 80, 440);
    AddQuad(file.vertices, 220, 360, 280, 440);
    file.indices = {0, 1, 2, 2, 1, 3};
    file.boxes = {{{20, 360, 0}, {80, 440, 0}}, {{220, 360, 0}, {280, 440, 0}}};
    return file;
}

// How many pixels of the rectangle (GUI units, one pixel each) pass the test.
template <class Test>
std::size_t CountPixels(const Image& frame, unsigned left, unsigned bottom, unsigned right,
                        unsigned top, Test test) {
    std::size_t count = 0;
    for (unsigned y = bottom; y < top; ++y) {
        for (unsigned x = left; x < right; ++x) {
            const std::uint8_t* p = frame.GetPixel(x, y);
            if (test(p[0], p[1], p[2])) {
                ++count;
            }
        }
    }
    return count;
}

// Text pixels: glyph edges blend into the panel, so the tests take the hue.
bool Yellowish(int r, int g, int b) {
    return r > 180 && g > 160 && b < 120;
}
bool Greenish(int r, int g, int b) {
    return g > 150 && r < 140 && b < 150;
}
bool Orangeish(int r, int g, int b) {
    return r > 180 && g > 80 && g < 160 && b < 100;
}
bool Whitish(int r, int g, int b) {
    return r > 170 && g > 170 && b > 170;
}

class WindowGoldenFrameTest : public GoldenSceneFixture {
protected:
    void SetUp() override {
        GoldenSceneFixture::SetUp();
        sprites.Emplace();
        particles.Emplace();
    }
    void DestroyServices() override {
        window.reset();
        background.reset();
        tools.reset();
        keeper.reset();
        gui.Reset();
        particles.Reset();
        sprites.Reset();
        GoldenSceneFixture::DestroyServices();
    }

    // A shader user of a texture of one colour, or of a grid of frames,
    // registered in the keeper under the name.
    void AddPlain(const std::string& name, const Rgb& colour) {
        const std::string file = name + ".tga";
        WriteTga(file, Solid(4, 4, colour));
        keeper->AddShaderUser(
            name, shaders->GetShaderUser(ShaderDescriptor(false, file, "", true), false));
    }
    void AddGrid(const std::string& name, std::uint32_t columns, std::uint32_t rows,
                 const std::vector<Rgb>& colours) {
        const std::string file = name + ".tga";
        WriteTga(file, Grid(columns, rows, colours));
        keeper->AddShaderUser(name, shaders->GetShaderUser(
                                        ShaderDescriptor(false, ShaderAnimationAtlas, columns, rows,
                                                         columns * rows, 0.0f, file, "", true),
                                        false));
    }

    // The data: fonts built by mkfont, texts, pictures, background models
    // and the window description, then the keeper's resources.
    void InstallData() {
        for (const std::string built : {"sans16", "sans24"}) {
            for (const std::string suffix : {".fnt", "_diffuse.tga", "_opacity.tga"}) {
                WriteData("ui/fonts/" + built + suffix,
                          ReadBytes(std::filesystem::path(QUENZA_FONT_DIR) / (built + suffix)));
            }
        }
        WriteData("ui/fonts/fonts_basic.xml",
                  ToBytes("<fonts>" + FontElement("small", "sans16", 16) +
                          FontElement("large", "sans24", 24) + "</fonts>"));
        WriteData("ui/texts/texts.xml", ToBytes(kTexts));
        WriteData("ui/texts/default_texts.xml", ToBytes("<texts/>"));
        WriteData("ui/windows/golden.xml", ToBytes(kDescription));
        WriteData("ui/background/golden.xml", ToBytes(kBackground));
        WriteData("golden/sky.mdl", Tools::EncodeModelFile(SkyFile()));
        WriteData("golden/sun.mdl", Tools::EncodeModelFile(SunFile()));

        keeper = std::make_unique<GameTools::DataKeeper>("en");
        keeper->AddModelResource("golden/sky", "golden\\sky.mdl", true, false, 0.0f, false, true,
                                 false);
        keeper->AddModelResource("golden/sun", "golden\\sun.mdl", true, false, 0.0f, false, true,
                                 false);
        AddPlain("golden/sky", kSky);
        AddPlain("golden/sun", kSun);
        AddPlain("ui/panel", kPanel);
        AddGrid("ui/button", 4, 1,
                {kButtonFrames[0], kButtonFrames[1], kButtonFrames[2], kButtonFrames[3]});
        AddGrid("ui/check", 8, 1,
                std::vector<Rgb>(std::begin(kCheckFrames), std::end(kCheckFrames)));
        AddGrid("ui/track", 3, 1, {kTrack, kTrack, kTrack});
        AddPlain("ui/toddler", kToddler);
        AddPlain("ui/arrow", kArrow);
    }

    // The engine's frame: timers, the screen's and the background's updates,
    // the input pass, then the drawing pass.
    void RunFrame() {
        Platform::TestClock::Advance(1.0 / 16);
        timers->Update();
        gui->UpdateInput();
        window->Update();
        background->Update();
        DrawFrame();
    }

    ScopedService<SpriteGroupManager> sprites;
    ScopedService<ParticleSystemManager> particles;
    std::unique_ptr<GameTools::DataKeeper> keeper;
    std::unique_ptr<GUIToolManager> tools;
    std::unique_ptr<GUIBackgroundBase> background;
    std::unique_ptr<GUIWindowBase> window;
};

TEST_F(WindowGoldenFrameTest, AWindowFromItsDescriptionMatchesTheGoldenImage) {
    InstallData();
    tools = std::make_unique<GUIToolManager>("en");
    background = std::make_unique<GUIBackgroundBase>(keeper.get(), nullptr,
                                                     "data\\ui\\background\\golden.xml");
    background->CreateBasicLayers();
    background->Show(true, false, 1.0f);
    window = std::make_unique<GUIWindowBase>(keeper.get(), tools.get(),
                                             background->GetFrontWindow(), "golden");
    window->GetCheckBox("golden/sound")->checked = true;
    QuenzaEngine::GUISlider* slider =
        static_cast<QuenzaEngine::GUISlider*>(window->GetControl("golden/volume")->GetWindow());
    slider->SetValueCount(11);
    slider->SetPosition(7);
    QuenzaEngine::GUIScroll* scroll = window->GetScroll("golden/list");
    scroll->SetValueCount(10);
    scroll->SetPosition(3);
    window->Show(true);
    for (int i = 0; i < kFrames; ++i) {
        RunFrame();
    }

    Image captured;
    renderSystem->CaptureScreen(captured);
    ASSERT_EQ(captured.GetWidth(), kWidth);
    ASSERT_EQ(captured.GetHeight(), kHeight);
    Image frame;
    captured.ConvertBits(24, &frame);

    // Probes in GUI units (one pixel each, y up); the panel stands at (120, 20).
    auto expectColour = [&](const char* where, std::uint32_t x, std::uint32_t y, const Rgb& c) {
        const std::uint8_t* p = frame.GetPixel(x, y);
        EXPECT_NEAR(p[0], c[0], 3) << where;
        EXPECT_NEAR(p[1], c[1], 3) << where;
        EXPECT_NEAR(p[2], c[2], 3) << where;
    };
    expectColour("sky", 60, 20, kSky);
    expectColour("sun halfway", 150, 400, kSun);
    expectColour("sky where the sun was", 50, 400, kSky);
    expectColour("panel", 120 + 5, 20 + 5, kPanel);
    expectColour("button", 120 + 20 + 4, 20 + 130 + 4, kButtonFrames[0]);
    expectColour("checked box", 120 + 200 + 4, 20 + 134 + 4, kCheckFrames[3]);
    // Value 7 of 0..10 puts the slider's toddler at x 140 of the track.
    expectColour("slider toddler", 120 + 20 + 140 + 10, 20 + 70 + 12, kToddler);
    expectColour("slider track", 120 + 20 + 60, 20 + 70 + 12, kTrack);
    // Value 3 of 0..9 puts the scroll bar's toddler at x 24 + 152 / 3.
    expectColour("scroll toddler", 120 + 260 + 24 + 50 + 10, 20 + 70 + 12, kToddler);
    expectColour("scroll increase", 120 + 260 + 208, 20 + 70 + 12, kArrow);
    expectColour("scroll decrease", 120 + 260 + 12, 20 + 70 + 12, kArrow);
    // The texts: the title in its colour, the body's rule runs in theirs, the
    // button's label in white.
    EXPECT_GT(CountPixels(frame, 140, 260, 600, 310, Yellowish), 50u);
    EXPECT_GT(CountPixels(frame, 140, 220, 600, 250, Greenish), 20u);
    EXPECT_GT(CountPixels(frame, 140, 220, 600, 250, Orangeish), 20u);
    EXPECT_GT(CountPixels(frame, 140, 220, 600, 250, Whitish), 50u);
    EXPECT_EQ(CountPixels(frame, 140, 260, 600, 310, Greenish), 0u);
    EXPECT_GT(CountPixels(frame, 140, 150, 280, 190, Whitish), 20u);

    if (HasFailure()) {
        WriteBytes(std::filesystem::absolute(std::string("golden-failed-") + kGoldenName),
                   EncodeFrame(frame));
        return;
    }

    ExpectFrameMatchesGolden(
        frame, std::filesystem::path(QUENZA_TEST_DIR) / "guitools/gl/golden" / kGoldenName,
        [&](const std::vector<std::uint8_t>& bytes) { return WriteData("golden.png", bytes); });
}

}  // namespace
}  // namespace GUITools
