// The room's background: every layer of its description shown at once,
// except the placeholders whose machine stands in the room.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "game/gameplay/Background.h"
#include "guitools/GUIBackgroundLayer.h"
#include "tests/game/support/CafeFixture.h"

namespace Mirabon::Testing {
namespace {

// Five layers each get a 100-wide quad side by side; floor and frame_soda_big are layers that no
// room object in the cases hides.
const char* const kLayers[] = {"floor", "frame_soda", "frame_coffee", "palm_ice_cream_chocolate",
                               "frame_soda_big"};

class RoomBackgroundTest : public CafeFixture {
protected:
    void SetUp() override {
        CafeFixture::SetUp();
        std::string description = "<background resources_prefix=\"room\">\n";
        ResourceList list;
        float x = 0.0f;
        for (const std::string layer : kLayers) {
            // Only the palm layer is marked additional, yet it still hides for its machine just
            // like the frame placeholders.
            const bool additional = layer == "palm_ice_cream_chocolate";
            description += "  <model name=\"" + layer + "\" additional=\"" +
                           (additional ? "1" : "0") + "\"/>\n";
            // Resource names carry the room/ prefix named by the description's resources_prefix,
            // and x steps through 0, 100, 200, 300 and 400.
            folder.AddQuad(list, "background", "room/" + layer, {x, 0, 100, 100}, {90, 90, 90});
            x += 100.0f;
        }
        folder.WriteDataText("background/background.xml", description + "</background>\n");
        folder.WriteList("background/resources.xml", list);
        keeper->LoadResources("data\\background\\resources.xml", true);
        room = gui->CreateWindow(5, nullptr);
    }
    void DestroyServices() override {
        // The background goes first, while the room window it was built on still exists.
        background.reset();
        gui->RemoveWindow(room);
        CafeFixture::DestroyServices();
    }

    // Which layers are on screen after building the room for the objects.
    std::map<std::string, bool> Shown(const std::vector<std::string>& roomObjects) {
        // Each call replaces the previous Background; make_unique builds the new one before the
        // old one is destroyed.
        background = std::make_unique<Background>(keeper, room, roomObjects);
        std::map<std::string, bool> shown;
        for (const auto& layer : background->GetLayers()) {
            shown[layer->GetName()] = layer->GetWindow()->visible;
            // A layer's enabled state and its window's visibility must agree.
            EXPECT_EQ(layer->IsEnabled(), layer->GetWindow()->visible) << layer->GetName();
        }
        EXPECT_TRUE(background->IsShown());
        return shown;
    }

    QuenzaEngine::GUIWindow* room = nullptr;
    std::unique_ptr<Background> background;
};

TEST_F(RoomBackgroundTest, APlaceholderHidesForTheMachineItStandsFor) {
    // Object names match case-sensitively: soda_orange hides frame_soda and Soda_orange does not,
    // neither hides frame_soda_big, and ice_cream_chocolate_nuts hides the chocolate palm while
    // ice_cream_vanilla leaves it shown.
    const struct {
        std::vector<std::string> objects;
        bool soda, coffee, chocolate;
    } cases[] = {
        {{"dustbin"}, true, true, true},
        {{"dustbin", "coffee_black"}, true, false, true},
        {{"dustbin", "ice_cream_vanilla"}, true, true, true},
        {{"dustbin", "Soda_orange", "ice_cream_chocolate_nuts"}, true, true, false},
        {{"soda_orange", "coffee_with_cream"}, false, false, true},
    };
    for (const auto& c : cases) {
        std::map<std::string, bool> shown = Shown(c.objects);
        SCOPED_TRACE(c.objects.back());
        // Every described layer is reported exactly once, hidden or not.
        ASSERT_EQ(shown.size(), std::size(kLayers));
        EXPECT_TRUE(shown["floor"]);
        EXPECT_TRUE(shown["frame_soda_big"]);
        EXPECT_EQ(shown["frame_soda"], c.soda);
        EXPECT_EQ(shown["frame_coffee"], c.coffee);
        EXPECT_EQ(shown["palm_ice_cream_chocolate"], c.chocolate);
    }
}

TEST_F(RoomBackgroundTest, AMissingDescriptionLeavesAnEmptyRoom) {
    folder.RemoveData("background/background.xml");
    background = std::make_unique<Background>(keeper, room, std::vector<std::string>{"coffee"});
    // Without background.xml the constructor builds no layers, and the run goes on.
    EXPECT_TRUE(background->GetLayers().empty());
}

}  // namespace
}  // namespace Mirabon::Testing
