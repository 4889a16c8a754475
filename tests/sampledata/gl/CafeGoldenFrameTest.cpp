// The sample café drawn with OpenGL on SDL's offscreen driver at 1024 x 768:
// the room's background for a café that owns a few machines, every
// distributor with its servings, the machines in their slots, the clock,
// and four customers with their order balloons and mood faces, each placed
// from the data's own models. The picture is kept as a golden image.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Model.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "game/gameplay/Background.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/ModelPlace.h"
#include "tests/sampledata/gl/SampleSceneFixture.h"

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
            const std::string nn = (guest.place < 10 ? "0" : "") + std::to_string(guest.place);
            GUIWindow* customer = Picture("customers/models/" + nn + "/customer", front, {0, 0},
                                          std::string("customers/shaders/") + guest.kind);
            const Vector2 corner = PlaceOf("customers/models/" + nn + "/balloon");
            GUIWindow* balloon = Picture("customers/balloon/model", front, corner);
            // Neighbouring balloons overlap: the one on the right in front.
            balloon->SetLayer(100 + guest.place);
            for (std::size_t i = 0; i < guest.foods.size(); ++i) {
                const std::string group = data->FindFood(guest.foods[i])->group;
                const std::string item = "0" + std::to_string(i);
                Food(guest.foods[i], balloon,
                     PlaceOf("customers/balloon/place_" + item + "/" + group));
            }
            GUIWindow* face = Picture("customers/balloon/smile", customer, corner);
            Picture("customers/balloon/smile_progress", face);
        }
    }

    void RunFrame() {
        Platform::TestClock::Advance(1.0 / 16);
        timers->Update();
        gui->UpdateInput();
        background->Update();
        DrawFrame();
    }

    std::unique_ptr<Mirabon::GameData> data;
    std::unique_ptr<Mirabon::Background> background;
    std::vector<GUIWindow*> windows;
};

TEST_F(CafeGoldenFrameTest, TheCafeWithItsObjectsMatchesTheGoldenImage) {
    Room({"dustbin", "coffee_black", "soda_orange", "cream_whipper", "popcorn_salt",
          "ice_cream_vanilla", "candyfloss_pink"},
         {{0, "student", {"cake_13", "coffee_black"}},
          {1, "granny", {"ice_cream_vanilla"}},
          {3, "builder", {"coffee_with_cream_black", "cake_07", "popcorn_salt"}},
          {4, "kid", {"candyfloss_pink", "soda_orange"}},
          {5, "artist", {"cake_02"}}});
    for (int i = 0; i < 70; ++i) {
        RunFrame();
    }
    Image frame;
    CaptureFrame(frame);
    ExpectGolden(frame, kGoldenName);
}

}  // namespace
}  // namespace SampleData
