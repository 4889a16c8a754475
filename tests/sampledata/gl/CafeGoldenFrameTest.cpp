// The sample café drawn with OpenGL on SDL's offscreen driver at 1024 x 768:
// the room's background for a café that owns a few machines, every
// distributor with its servings, the machines in their slots, the clock,
// and four customers with their order balloons and mood faces, each placed
// from the data's own models. The picture is kept as a golden image. Over
// the same café the HUD and its statistics lines are measured against what
// lies behind them. A food of every group under the mouse keeps its own
// colours inside its highlight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "game/app/GUIGameLogicWindow.h"
#include "game/app/GUILevelCompleteWindow.h"
#include "game/gameplay/Background.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/ModelPlace.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIToolManager.h"
#include "guitools/GUIWindowBase.h"
#include "tests/sampledata/gl/SampleSceneFixture.h"
#include "tests/sampledata/gl/TextContrast.h"

namespace SampleData {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::TestSupport;

constexpr const char* kGoldenName = "cafe_room.png";

// A customer at a place, of a kind, ordering foods.
struct Guest {
    int place;
    const char* kind;
    std::vector<std::string> foods;
};

class CafeGoldenFrameTest : public TestSupport::GameFolderSceneFixture {
protected:
    void SetUp() override {
        GameFolderSceneFixture::SetUp();
        data = std::make_unique<Mirabon::GameData>("en");
        for (const char* list :
             {"data\\background\\resources.xml", "data\\game_objects\\provisions_resources.xml",
              "data\\game_objects\\room_resources.xml",
              "data\\game_objects\\customers_resources.xml"}) {
            data->LoadResources(list, true);
        }
        data->LoadAll();
    }
    void DestroyServices() override {
        hud.reset();
        tools.reset();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            gui->RemoveWindow(*it);
        }
        background.reset();
        data.reset();
        GameFolderSceneFixture::DestroyServices();
    }

    // A picture of the model at its own place (or offset by `at`), drawn
    // with the shader user when one is named.
    GUIWindow* Picture(const std::string& model, GUIWindow* parent, const Vector2& at = {0, 0},
                       const std::string& shader = "") {
        const ShaderDescriptor* descriptor =
            shader.empty() ? nullptr
                           : reinterpret_cast<const ShaderDescriptor*>(data->GetShaderUser(shader));
        GUIWindow* window =
            gui->CreateWindow(3, at, {1, 1}, data->GetModel(model), descriptor, parent);
        windows.push_back(window);
        // Still pictures: the customers stand at their places, as the end of
        // their arrival leaves them.
        AnimationControl& animation = window->model->GetAnimationControl();
        animation.Stop();
        animation.SetPosition(model.ends_with("/customer") ? 59.0f : 0.0f);
        return window;
    }

    Vector2 PlaceOf(const std::string& model) { return Mirabon::PlaceOf(*data->GetModel(model)); }

    // The food's ingredients piled as the balloon and the hand show them.
    void Food(const std::string& name, GUIWindow* parent, const Vector2& at) {
        const Mirabon::FoodInfo* food = data->FindFood(name);
        ASSERT_NE(food, nullptr) << name;
        for (std::size_t p = 0; p < food->ingredients.size(); ++p) {
            const std::string& ingredient = food->ingredients[p];
            const Vector2 offset =
                PlaceOf("provisions/food/" + food->group + "_" + std::to_string(p));
            Ingredient(ingredient, parent, {at.x + offset.x, at.y + offset.y})
                ->SetLayer(2 * static_cast<int>(p) + 1);
        }
    }

    GUIWindow* Ingredient(const std::string& name, GUIWindow* parent, const Vector2& at) {
        return Picture("provisions/ingredients/models/" + name, parent, at,
                       "provisions/ingredients/shaders/" + name);
    }

    void Room(const std::vector<std::string>& machines, const std::vector<Guest>& guests) {
        GUIWindow* room = gui->CreateWindow(5, nullptr);
        windows.push_back(room);
        background = std::make_unique<Mirabon::Background>(data.get(), room, machines);
        GUIWindow* front = background->GetFrontWindow();
        for (const Mirabon::DistributorInfo* distributor : data->distributors) {
            const std::string prefix = "room/distributors/" + distributor->name + "/";
            Picture(prefix + "lower", front);
            // The servings pile up in slot order, as the distributor layers them.
            for (int k = 0; k < 3; ++k) {
                Ingredient(distributor->ingredient, front,
                           PlaceOf(prefix + "input_" + std::to_string(k)))
                    ->SetLayer(5 * k + 2);
            }
        }
        for (const std::string& machine : machines) {
            Picture("room/automatic_machines/" + machine + "/lower", front);
        }
        Picture("room/clock/model", front);
        for (const Guest& guest : guests) {
            // Built by appending: see "GCC 12's false warnings" in README.md.
            const std::string nn =
                std::string(guest.place < 10 ? "0" : "").append(std::to_string(guest.place));
            GUIWindow* customer = Picture("customers/models/" + nn + "/customer", front, {0, 0},
                                          std::string("customers/shaders/") + guest.kind);
            const Vector2 corner = PlaceOf("customers/models/" + nn + "/balloon");
            GUIWindow* balloon = Picture("customers/balloon/model", front, corner);
            // Neighbouring balloons overlap: the one on the right in front.
            balloon->SetLayer(100 + guest.place);
            for (std::size_t i = 0; i < guest.foods.size(); ++i) {
                const std::string group = data->FindFood(guest.foods[i])->group;
                const std::string item = std::string(1, '0').append(std::to_string(i));
                Food(guest.foods[i], balloon,
                     PlaceOf("customers/balloon/place_" + item + "/" + group));
            }
            GUIWindow* face = Picture("customers/balloon/smile", customer, corner);
            Picture("customers/balloon/smile_progress", face);
        }
    }

    void RunFrame() {
        Platform::TestClock::Advance(frameTime);
        timers->Update();
        gui->UpdateInput();
        background->Update();
        if (hud) {
            hud->Update();
        }
        if (perFrame) {
            perFrame();
        }
        DrawFrame();
    }

    // The HUD's window description over the room, as a day shows it.
    void OpenHud() { OpenOverRoom("en", Mirabon::GUIGameLogicWindow::kWindowName); }

    // The window description over the room in the language, as a day or its
    // end shows it.
    void OpenOverRoom(const std::string& language, const std::string& windowName) {
        if (!interfaceLoaded) {
            for (const char* list :
                 {"data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml"}) {
                data->LoadResources(list, true);
            }
            interfaceLoaded = true;
        }
        // The fonts of the tools before go before the new ones come.
        hud.reset();
        tools.reset();
        tools = std::make_unique<GUITools::GUIToolManager>(language);
        tools->GetFontTool()->LoadAdditionalFonts();
        hud =
            std::make_unique<GUITools::GUIWindowBase>(data.get(), tools.get(), nullptr, windowName);
        hud->Show(true);
    }

    // The time each frame moves the test clock on; 0 holds every animation still.
    double frameTime = 1.0 / 16;
    // Run before each frame is drawn.
    std::function<void()> perFrame;
    std::unique_ptr<GUITools::GUIToolManager> tools;
    std::unique_ptr<GUITools::GUIWindowBase> hud;
    bool interfaceLoaded = false;

    std::unique_ptr<Mirabon::GameData> data;
    std::unique_ptr<Mirabon::Background> background;
    std::vector<GUIWindow*> windows;
};

TEST_F(CafeGoldenFrameTest, TheCafeWithItsObjectsMatchesTheGoldenImage) {
    Room({"dustbin", "coffee_black", "soda_orange", "cream_whipper", "popcorn_salt",
          "ice_cream_vanilla", "candyfloss_pink"},
         {{0, "student", {"cake_13", "coffee_black"}},
          {1, "granny", {"ice_cream_vanilla"}},
          {2, "builder", {"coffee_with_cream_black", "cake_07", "popcorn_salt"}},
          {3, "kid", {"candyfloss_pink", "soda_orange"}},
          {4, "artist", {"cake_02"}}});
    for (int i = 0; i < 70; ++i) {
        RunFrame();
    }
    Image frame;
    CaptureFrame(frame);
    ExpectGolden(frame, kGoldenName);
}

// The money and the statistics lines that the HUD prints in the "console"
// font in white, each against the café behind it. The first two places stay
// empty: the lines' fixed place lies over their balloons, which no layout of
// the room can move out of the way.
TEST_F(CafeGoldenFrameTest, TheHudAndItsStatisticsStandOutFromTheCafe) {
    const std::map<std::string, Tools::FontEntry> fonts = TestSupport::FontTable();
    Room({"dustbin", "coffee_black", "soda_orange", "cream_whipper", "popcorn_salt",
          "ice_cream_vanilla", "candyfloss_pink"},
         {{2, "builder", {"coffee_with_cream_black", "cake_07", "popcorn_salt"}},
          {3, "granny", {"ice_cream_vanilla"}},
          {4, "kid", {"candyfloss_pink", "soda_orange"}}});
    OpenHud();
    GUITools::GUITextControl* money = hud->GetTextControl("window_game_logic/money/text_right");
    ASSERT_NE(money, nullptr);
    money->SetVariable(L"MONEY", L"12750");
    using Hud = Mirabon::GUIGameLogicWindow;
    GUIWindow* layer = gui->CreateWindow(GUIWindowShown, hud->GetRootWindow());
    windows.push_back(layer);
    layer->SetLayer(20);
    const int console = tools->GetFontTool()->GetFontIndex("console");
    ASSERT_GE(console, 0);
    const std::wstring lines[] = {L"FPS: 60", L"Model count: 128", L"Triangle count: 24680",
                                  L"Time: 117.5"};
    // Each line alone, or none (-1); all four for the picture.
    int printed = 4;
    perFrame = [&] {
        for (int i = 0; i < 4; ++i) {
            if (printed == 4 || printed == i) {
                layer->PrintText(
                    0, console, {Hud::kStatisticsX, Hud::kStatisticsTop - i * Hud::kStatisticsStep},
                    Color(1.0f, 1.0f, 1.0f, 1.0f), lines[i]);
            }
        }
    };
    for (int i = 0; i < 70; ++i) {
        RunFrame();
    }
    Image frame;
    CaptureFrame(frame);
    std::filesystem::create_directories("sample_windows");
    WriteBytes(std::filesystem::absolute("sample_windows") / "hud_over_cafe_en.png",
               EncodeFrame(frame));

    frameTime = 0;
    const auto capture = [&](Image& image) {
        RunFrame();
        CaptureFrame(image);
    };
    printed = -1;
    Image behind;
    capture(behind);
    const TestSupport::PixelBox screen{0, 0, TestSupport::kSceneWidth, TestSupport::kSceneHeight};
    // An outlined font brings its own ground: its fill stands against its outline.
    const Tools::FontEntry& font = fonts.at("console");
    const double white = TestSupport::TintedFill(font, 1.0f, 1.0f, 1.0f);
    for (printed = 0; printed < 4; ++printed) {
        Image shown;
        capture(shown);
        const double contrast = font.outline >= 2
                                    ? Tools::Contrast(white, TestSupport::OutlineLuminance(font))
                                    : TestSupport::PrintedContrast(white, shown, behind, screen);
        EXPECT_GE(contrast, TestSupport::kLeastContrast) << "statistics line " << printed;
    }
    printed = -1;
    // The money against the HUD's field.
    Color colour = money->GetColor();
    colour.a = 0.0f;
    money->SetColor(colour);
    capture(behind);
    colour.a = 1.0f;
    money->SetColor(colour);
    Image shown;
    capture(shown);
    EXPECT_GE(TestSupport::PrintedContrast(TestSupport::TintedFill(fonts.at(money->GetFontName()),
                                                                   colour.r, colour.g, colour.b),
                                           shown, behind, screen),
              TestSupport::kLeastContrast);
    EXPECT_TRUE(TestSupport::Complaints().empty());
}

// Whether two pixels differ by more than the tolerance in some channel.
bool Differ(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
    return std::abs(a[0] - b[0]) > tolerance || std::abs(a[1] - b[1]) > tolerance ||
           std::abs(a[2] - b[2]) > tolerance;
}

// The food of every group with the longest recipe (the dearest of those)
// drawn by the game's own food, without and with the mouse over it (its
// highlight at full strength): most of the food's pixels keep their
// colours, and a green ring round it shows the highlight. Every food so,
// a row without over a row with, is written below <build>/sample_windows/
// for people to look at.
TEST_F(CafeGoldenFrameTest, EveryFoodKeepsItsColoursUnderItsHighlight) {
    std::map<std::string, const Mirabon::FoodInfo*> groups;
    for (const Mirabon::FoodInfo* food : data->foods) {
        const Mirabon::FoodInfo*& longest = groups[food->group];
        if (longest == nullptr || std::make_pair(food->ingredients.size(), food->cost) >
                                      std::make_pair(longest->ingredients.size(), longest->cost)) {
            longest = food;
        }
    }
    ASSERT_GE(groups.size(), 5u);
    GUIWindow* table = gui->CreateWindow(5, nullptr);
    windows.push_back(table);
    // The foods laid out, each with whether the mouse is over it.
    std::vector<std::pair<std::unique_ptr<Mirabon::Food>, bool>> foods;
    // Lays the foods named along a row, their piles' corners 64 units apart.
    const auto lay = [&](const std::vector<const Mirabon::FoodInfo*>& shown, float y,
                         bool hovered) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            auto food = std::make_unique<Mirabon::Food>(data.get(), table);
            food->AddRecipe(shown[i]->name);
            food->SetPosition({40.0f + 64.0f * static_cast<float>(i), y});
            foods.emplace_back(std::move(food), hovered);
        }
    };
    // The frames a highlight takes to reach its full strength, the mouse
    // over the hovered foods every frame as the game asks; then the shot.
    const auto shoot = [&](Image& frame) {
        for (int i = 0; i < 12; ++i) {
            Platform::TestClock::Advance(frameTime);
            timers->Update();
            gui->UpdateInput();
            for (const auto& [food, hovered] : foods) {
                if (hovered) {
                    food->Highlight();
                }
                food->Update();
            }
            DrawFrame();
        }
        CaptureFrame(frame);
        foods.clear();
    };
    Image blank;
    shoot(blank);
    for (const auto& [group, food] : groups) {
        SCOPED_TRACE(food->name);
        Image plain;
        Image lit;
        lay({food}, 270.0f, false);
        shoot(plain);
        lay({food}, 270.0f, true);
        shoot(lit);
        int pixels = 0;
        int kept = 0;
        int green = 0;
        for (std::uint32_t y = 0; y < blank.GetHeight(); ++y) {
            for (std::uint32_t x = 0; x < blank.GetWidth(); ++x) {
                const std::uint8_t* p = plain.GetPixel(x, y);
                const std::uint8_t* h = lit.GetPixel(x, y);
                if (Differ(p, blank.GetPixel(x, y), 12)) {
                    ++pixels;
                    kept += !Differ(p, h, 24);
                }
                green += h[1] - (h[0] + h[2]) / 2 > 80 && Differ(p, h, 24);
            }
        }
        ASSERT_GT(pixels, 400) << "no food drawn";
        EXPECT_GE(kept, pixels * 6 / 10) << "of " << pixels << " pixels of the food";
        EXPECT_GE(green, pixels / 10) << "no highlight round the food";
    }
    // Every food, twelve to a row, without and with the mouse over it.
    for (std::size_t first = 0; first < data->foods.size(); first += 12) {
        const std::vector<const Mirabon::FoodInfo*> row(
            data->foods.begin() + static_cast<std::ptrdiff_t>(first),
            data->foods.begin() +
                static_cast<std::ptrdiff_t>(std::min(first + 12, data->foods.size())));
        const float y = 480.0f - 170.0f * static_cast<float>(first / 12);
        lay(row, y, false);
        lay(row, y - 70.0f, true);
    }
    Image sheet;
    shoot(sheet);
    std::filesystem::create_directories("sample_windows");
    WriteBytes(std::filesystem::absolute("sample_windows") / "hovered_foods.png",
               EncodeFrame(sheet));
    EXPECT_TRUE(TestSupport::Complaints().empty());
}

// The level-complete words once landed over the café, in both languages:
// the screen puts their text at (0, 0) and carries each word by the centre
// of the rising path's last frame, in white. Every glyph lies inside the
// text's own box, and their fill stands out from what lies behind it.
TEST_F(CafeGoldenFrameTest, TheLandedDayCompleteWordsLieInTheirBoxAndReadOverTheCafe) {
    const std::map<std::string, Tools::FontEntry> fonts = TestSupport::FontTable();
    Room({"dustbin", "coffee_black", "soda_orange", "cream_whipper", "popcorn_salt",
          "ice_cream_vanilla", "candyfloss_pink"},
         {{1, "granny", {"ice_cream_vanilla"}},
          {2, "builder", {"coffee_with_cream_black", "cake_07", "popcorn_salt"}},
          {3, "kid", {"candyfloss_pink", "soda_orange"}},
          {4, "artist", {"cake_02"}}});
    for (const std::string language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        frameTime = 1.0 / 16;
        OpenOverRoom(language, Mirabon::GUILevelCompleteWindow::kWindowName);
        GUITools::GUITextControl* words = hud->GetTextControl(
            std::string(Mirabon::GUILevelCompleteWindow::kWindowName) + "/day_completed");
        ASSERT_NE(words, nullptr);
        words->UpdateLayout();
        ASSERT_EQ(words->GetRules().size(), 2u);
        // Where the path rests.
        const Model* path = data->GetModel("ui/day_completed");
        ASSERT_NE(path, nullptr);
        std::unique_ptr<Model> landed(ModelManager::GetInstance()->CopyModel(*path, nullptr, 0));
        AnimationControl& frames = landed->GetAnimationControl();
        ASSERT_GE(frames.GetFrameCount(), 81u) << "the words fade in over 80 frames";
        frames.speed = 0.0f;
        frames.SetPosition(static_cast<float>(frames.GetFrameCount() - 1));
        landed->Update(false);
        const Vector3 rest = landed->GetBoundingVolume().centre;
        float alpha = 1.0f;
        perFrame = [&] {
            words->SetPosition(Vector2(0.0f, 0.0f));
            for (const auto& rule : words->GetRules()) {
                rule->hasOffset = true;
                rule->offset = Vector2(rest.x, rest.y);
                rule->hasColor = true;
                rule->color = Color(1.0f, 1.0f, 1.0f, alpha);
            }
        };
        for (int i = 0; i < 40; ++i) {
            RunFrame();
        }
        frameTime = 0;
        Image shown;
        CaptureFrame(shown);
        std::filesystem::create_directories("sample_windows");
        WriteBytes(std::filesystem::absolute("sample_windows") /
                       ("day_complete_over_cafe_" + language + ".png"),
                   EncodeFrame(shown));
        // The words are printed as the window updates, before they are set.
        alpha = 0.0f;
        Image behind;
        RunFrame();
        RunFrame();
        CaptureFrame(behind);
        alpha = 1.0f;
        perFrame = nullptr;

        // The glyphs' box: the pixels the words change.
        TestSupport::PixelBox glyphs{TestSupport::kSceneWidth, TestSupport::kSceneHeight, 0, 0};
        for (unsigned y = 0; y < TestSupport::kSceneHeight; ++y) {
            for (unsigned x = 0; x < TestSupport::kSceneWidth; ++x) {
                if (!TestSupport::SamePixel(shown.GetPixel(x, y), behind.GetPixel(x, y))) {
                    glyphs.left = std::min(glyphs.left, x);
                    glyphs.bottom = std::min(glyphs.bottom, y);
                    glyphs.right = std::max(glyphs.right, x + 1);
                    glyphs.top = std::max(glyphs.top, y + 1);
                }
            }
        }
        ASSERT_LT(glyphs.left, glyphs.right) << "the words are not drawn";
        // The text's box in pixels, with the glyphs' anti-aliased edge.
        const GUIWindow* box = words->GetWindow();
        const Vector2 corner = box->GetAbsolutePosition();
        const float scale = static_cast<float>(TestSupport::kSceneWidth) / 800.0f;
        EXPECT_GE(static_cast<float>(glyphs.left) + 2, corner.x * scale);
        EXPECT_GE(static_cast<float>(glyphs.bottom) + 2, corner.y * scale);
        EXPECT_LE(static_cast<float>(glyphs.right) - 2, (corner.x + box->size.x) * scale);
        EXPECT_LE(static_cast<float>(glyphs.top) - 2, (corner.y + box->size.y) * scale)
            << "the words land above their box";
        // In the middle of the screen.
        EXPECT_NEAR((glyphs.bottom + glyphs.top) / 2.0, TestSupport::kSceneHeight / 2.0,
                    TestSupport::kSceneHeight / 8.0);
        // Their fill against the band and the café behind them: the outline
        // shares the band's colour, so the word reads by its fill.
        EXPECT_GE(TestSupport::PrintedContrast(
                      TestSupport::TintedFill(fonts.at(words->GetFontName()), 1.0f, 1.0f, 1.0f),
                      shown, behind, glyphs),
                  TestSupport::kLeastContrast);
    }
    EXPECT_TRUE(TestSupport::Complaints().empty());
}

}  // namespace
}  // namespace SampleData
