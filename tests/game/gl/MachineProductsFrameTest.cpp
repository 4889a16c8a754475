// Every machine of the sample café with its product waiting, drawn with
// OpenGL on SDL's offscreen driver by the real game: a returning player's
// day with every machine bought, each machine given its input by a click,
// and the frame once every product is ready, the mouse resting away from the
// machines, compared with the café before the first click. At each machine
// the place of its product must look new: a product that shows only while
// the mouse is over its machine fails. The two frames, and a sheet of every
// machine empty, working and with its product waiting (twice the size), are
// written below <build>/machine_products/ for people to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/game/support/AppHarness.h"
// clang-format off
#include "tests/engine/gui/FrameActions.h"
// clang-format on
#include "engine/core/FileTestSupport.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/GameDataRecords.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/ModelPlace.h"
#include "game/gameplay/Profile.h"
#include "game/gameplay/RoomLayer.h"
#include "tests/game/gl/FrameBoxes.h"
#include "tools/mkdata/FoodDrawing.h"

namespace Mirabon::Testing::MachineProductFrames {
namespace {

namespace fs = std::filesystem;
using FrameBoxes::Box;
using FrameBoxes::DifferingShare;
using FrameBoxes::PixelRange;
using FrameBoxes::PixelsOf;
using QuenzaEngine::Image;
using QuenzaEngine::Vector2;
using QuenzaEngine::TestSupport::FrameDriver;
using QuenzaEngine::TestSupport::MoveMouseTo;
using QuenzaEngine::TestSupport::ShootFrame;

constexpr int kSecond = 20;
// Where the mouse rests: right of the last stand, away from every machine.
const Vector2 kMouseAway(795.0f, 5.0f);
// What the machine that takes any food is given.
constexpr char kAnyFood[] = "cake_13";
// The share of the product's box that must look different from the empty
// machine: a product's picture covers about half its box.
constexpr double kLeastProductShare = 0.2;

fs::path Folder() {
    return fs::absolute("machine_products");
}

// A machine of the data with what it is given and what it makes.
struct Station {
    std::string machine;
    std::string input;
    std::string product;
};

class MachineProductsFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<AppHarness>(
            AppOptions{.returningPlayer = true, .openGL = true, .sampleDay = true});
        ASSERT_TRUE(app->RunUntilShown("main_menu"));
        auto* profile = dynamic_cast<Profile*>(app->Game().Profiles()->GetCurrentProfile());
        ASSERT_NE(profile, nullptr);
        const GameData& data = *app->Game().GetCafeData();
        profile->boughtMachines.clear();
        for (const MachineInfo* machine : data.machines) {
            if (machine->name != "dustbin") {
                profile->boughtMachines.push_back(machine->name);
            }
        }
        ASSERT_NO_FATAL_FAILURE(app->StartDay());
        // Every machine that takes food: the dustbin throws it away.
        for (const AutomaticMachine* machine : Day().GetMachines()) {
            if (machine->GetInputPoint(kAnyFood) == nullptr) {
                continue;
            }
            const MachineInfo& info = *data.FindMachine(machine->GetName());
            if (info.inputs.empty()) {
                stations.push_back({machine->GetName(), kAnyFood, kAnyFood});
            } else {
                stations.push_back({machine->GetName(), info.inputs[0], info.outputs[0]});
            }
        }
        ASSERT_EQ(stations.size(), profile->boughtMachines.size());
    }

    GameLogic& Day() { return *dynamic_cast<GameLogic*>(app->Game().Logic()); }

    const AutomaticMachine* Machine(const std::string& name) {
        for (const AutomaticMachine* machine : Day().GetMachines()) {
            if (machine->GetName() == name) {
                return machine;
            }
        }
        ADD_FAILURE() << "no machine " << name;
        return nullptr;
    }

    static Box SlotOf(const AutomaticMachine& machine) {
        const QuenzaEngine::GUIWindow* area = machine.GetSelectionArea();
        Vector2 at = area->GetAbsolutePosition();
        at += area->selectionPosition;
        return {at.x, at.y, at.x + area->selectionSize.x, at.y + area->selectionSize.y};
    }

    std::unique_ptr<AppHarness> app;
    std::vector<Station> stations;
};

// The slot of each machine, twice the size, three machines to a row of the
// sheet, each empty, working and with its product waiting.
void WriteSheet(const std::vector<Box>& slots, const Image& empty,
                const std::vector<std::unique_ptr<Image>>& working, const Image& waiting) {
    constexpr std::uint32_t kPerRow = 3;
    constexpr std::uint32_t kCell = 2 * 100 * 1024 / 800;
    constexpr std::uint32_t kGap = 6;
    const auto rows = static_cast<std::uint32_t>((slots.size() + kPerRow - 1) / kPerRow);
    Image sheet;
    sheet.Create(kPerRow * (3 * kCell + 4 * kGap), rows * (kCell + kGap), 24, true);
    sheet.Fill(QuenzaEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Box wide{slots[i].x0 - 4, slots[i].y0 - 4, slots[i].x1 + 4, slots[i].y1 + 20};
        const auto index = static_cast<std::uint32_t>(i);
        const std::uint32_t x0 = (index % kPerRow) * (3 * kCell + 4 * kGap);
        const std::uint32_t y = (rows - 1 - index / kPerRow) * (kCell + kGap);
        for (std::uint32_t column = 0; column < 3; ++column) {
            const Image& frame = column == 0 ? empty : column == 1 ? *working[i] : waiting;
            const PixelRange r = PixelsOf(frame, wide);
            Image cut;
            frame.CopyRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, cut);
            cut.Resample(2 * cut.GetWidth(), 2 * cut.GetHeight(), 0);
            sheet.Paste(x0 + column * (kCell + kGap), y, cut);
        }
    }
    QuenzaEngine::TestSupport::WriteBytes(Folder() / "sheet.png",
                                          QuenzaEngine::TestSupport::EncodeFrame(sheet));
}

TEST_F(MachineProductsFrameTest, EveryFinishedProductShowsAtItsMachineWithTheMouseAway) {
    MoveMouseTo(kMouseAway);
    // The cursor's trail fades.
    app->Run(3 * kSecond);
    const std::unique_ptr<Image> empty = ShootFrame(Folder() / "empty.png");

    std::vector<Box> slots;
    std::vector<std::unique_ptr<Image>> working;
    for (const Station& station : stations) {
        SCOPED_TRACE(station.machine);
        const AutomaticMachine* machine = Machine(station.machine);
        ASSERT_NE(machine, nullptr);
        slots.push_back(SlotOf(*machine));
        Food* carried = Day().GetCursorFood()->GetFood();
        carried->AddRecipe(station.input);
        ASSERT_EQ(carried->name, station.input);
        const Box& slot = slots.back();
        app->Driver().Click(
            FrameDriver::GuiPixel(Vector2((slot.x0 + slot.x1) / 2, (slot.y0 + slot.y1) / 2)));
        ASSERT_NE(machine->GetProcessing(), nullptr) << "the input did not go in";
        MoveMouseTo(kMouseAway);
        // Halfway through the work.
        ASSERT_TRUE(app->RunUntil(
            [&] {
                return machine->GetLowerLayer().animation->IsPlaying() ||
                       machine->GetOutput() != nullptr;
            },
            2 * kSecond));
        app->Run(kSecond / 2);
        working.push_back(ShootFrame());
    }
    ASSERT_TRUE(app->RunUntil(
        [&] {
            return std::all_of(stations.begin(), stations.end(), [&](const Station& station) {
                return Machine(station.machine)->GetOutput() != nullptr;
            });
        },
        5 * kSecond));
    app->Run(3 * kSecond);
    const std::unique_ptr<Image> waiting = ShootFrame(Folder() / "waiting.png");
    WriteSheet(slots, *empty, working, *waiting);

    for (const Station& station : stations) {
        const AutomaticMachine* machine = Machine(station.machine);
        const Food* product = machine->GetOutput();
        ASSERT_NE(product, nullptr) << station.machine;
        EXPECT_EQ(product->name, station.product) << station.machine;
        const QuenzaEngine::Model* point = machine->GetOutputPoint(station.product);
        ASSERT_NE(point, nullptr) << station.machine;
        const Vector2 at = PlaceOf(*point);
        const float side = static_cast<float>(Tools::kIngredientSide);
        const Box box{at.x, at.y, at.x + side, at.y + side};
        EXPECT_GE(DifferingShare(*empty, *waiting, box), kLeastProductShare)
            << station.machine << ": its " << station.product << " does not show";
    }
}

}  // namespace
}  // namespace Mirabon::Testing::MachineProductFrames
