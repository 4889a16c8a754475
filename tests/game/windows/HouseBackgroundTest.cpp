// The house-upgrades file and the house background: records read from a
// hand-written file, every damaged file fatal, the layers a player's
// purchases show, and a part revealed with its fade and burst.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/gui/GUIWindow.h"
#include "game/windows/HouseBackground.h"
#include "guitools/GUIBackgroundLayer.h"
#include "tests/game/support/HouseBench.h"

namespace Mirabon::Testing {
namespace {

using GUITools::GUIBackgroundLayer;

// Written by hand from the format: "upgrade_a" at (1.5, -2) with the words
// 0xDEADBEEF and a NaN pattern, "upgrade_a" again with another picture,
// and "sign" with an empty picture name at (3, 4).
const Bytes kThreeRecords = {
    0x6D, 0x00, 0x00, 0x00, 'H',  'S',  'U',  'M',  'B', 0x64, 0x00, 0x00, 0x00,  // header
    0x03, 0x00, 0x00, 0x00,                                                       // count
    0x0A, 'u',  'p',  'g',  'r',  'a',  'd',  'e',  '_', 'a',  0x00,              // key
    0x06, 'p',  'i',  'c',  '_',  'a',  0x00,                                     // texture
    0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0,                               // x, y
    0xEF, 0xBE, 0xAD, 0xDE, 0x01, 0x00, 0xC0, 0x7F,                               // words
    0x0A, 'u',  'p',  'g',  'r',  'a',  'd',  'e',  '_', 'a',  0x00,              //
    0x06, 'p',  'i',  'c',  '_',  'b',  0x00,                                     //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                               //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                               //
    0x05, 's',  'i',  'g',  'n',  0x00, 0x01, 0x00,                               //
    0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40,                               //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// The reader gets backslashes, yet its errors are checked against the forward-slash path, so the
// error text carries the normalised form.
constexpr char kTestFile[] = "data\\house\\test.hsu";

class HouseFileTest : public HouseBench {
protected:
    // Every call overwrites the same data file and reads it back through kTestFile.
    HousePictures Read(const Bytes& bytes) {
        Folder().WriteData("house/test.hsu", bytes);
        return ReadHousePictures(kTestFile);
    }
};

TEST_F(HouseFileTest, HandWrittenFileGivesItsRecordsTheFirstOfAKeyKept) {
    const HousePictures pictures = Read(kThreeRecords);
    // Three records but two keys: the second upgrade_a is dropped and not merged into the first.
    ASSERT_EQ(pictures.size(), 2u);
    const HousePicture& a = *pictures.at("upgrade_a");
    EXPECT_EQ(a.texture, "pic_a");
    EXPECT_EQ(a.x, 1.5f);
    EXPECT_EQ(a.y, -2.0f);
    EXPECT_EQ(a.value3, 0xDEADBEEFu);
    // The NaN-pattern word is compared as an integer, since as a float it would never compare
    // equal.
    EXPECT_EQ(a.value4, 0x7FC00001u) << "kept as the raw word";
    const HousePicture& sign = *pictures.at("sign");
    // An empty picture name is kept as an empty string.
    EXPECT_EQ(sign.texture, "");
    EXPECT_EQ(sign.x, 3.0f);
    EXPECT_EQ(sign.y, 4.0f);
}

// The damaged forms of the hand-written file, each with the text of its
// error for a file of the path, spelled as the system does (a short read
// names the file's full path: the text then starts and ends as given).
struct DamagedFile {
    const char* what;
    Bytes bytes;
    std::string text;
    // When end is empty, text must match exactly; otherwise text is a prefix and end a suffix.
    std::string end = {};

    void Expect(const std::string& actual) const {
        if (end.empty()) {
            EXPECT_EQ(actual, text);
        } else {
            // Only the two ends are checked, because the folder part of the full path lies between
            // them.
            EXPECT_TRUE(actual.starts_with(text) && actual.ends_with(end)) << actual;
        }
    }
};

// Builds the cases for a given path, so that the reader and the background can share them under
// their own file names.
std::vector<DamagedFile> DamagedFiles(const std::string& path) {
    const std::string format = "Incorrect \"" + path + "\" file format";
    const auto damaged = [](const std::function<void(Bytes&)>& damage) {
        // Each case copies the good bytes and changes one thing.
        Bytes bytes = kThreeRecords;
        damage(bytes);
        return bytes;
    };
    // A body cut inside its last record, the length field mended.
    Bytes shortBody(kThreeRecords.begin(), kThreeRecords.end() - 4);
    // Writes the shortened total into the first byte, so the reader gets past the length check and
    // fails while reading the body.
    shortBody[0] = static_cast<std::uint8_t>(shortBody.size());
    // Only the version case and the short read have their own texts, and the other damages share
    // the format error.
    return {
        {"wrong magic", damaged([](Bytes& b) { b[8] = 'C'; }), format},
        {"wrong length", damaged([](Bytes& b) { b[0] = 0x6C; }), format},
        {"version 101", damaged([](Bytes& b) { b[9] = 101; }),
         "Incorrect \"" + path + "\" format version (101), current is 100"},
        {"count beyond the bytes", damaged([](Bytes& b) { b[13] = b[14] = b[15] = b[16] = 0xFF; }),
         format},
        {"short body", shortBody, "Failed to read 4 bytes from \"", path + "\" file"},
    };
}

// Each damaged file must throw FileError, and a read that returns counts as a failure.
TEST_F(HouseFileTest, DamagedFilesThrowWithTheirText) {
    for (const DamagedFile& c : DamagedFiles("data/house/test.hsu")) {
        SCOPED_TRACE(c.what);
        try {
            Read(c.bytes);
            ADD_FAILURE() << "read";
        } catch (const QuenzaEngine::FileError& error) {
            c.Expect(error.GetText());
        }
    }
}

// The background turns the same damage into a FatalError with the same text, and an absent file is
// fatal as well.
TEST_F(HouseFileTest, TheBackgroundEndsTheRunWithTheFilesText) {
    for (const DamagedFile& c : DamagedFiles("data/house/house_upgrades.hsu")) {
        SCOPED_TRACE(c.what);
        Folder().WriteData("house/house_upgrades.hsu", c.bytes);
        try {
            // Construction alone reads the file.
            HouseBackground background(&Profiles(), &Data(), Parent());
            ADD_FAILURE() << "built";
        } catch (const QuenzaEngine::FatalError& error) {
            c.Expect(error.GetText());
        }
    }
    Folder().RemoveData("house/house_upgrades.hsu");
    EXPECT_THROW(HouseBackground(&Profiles(), &Data(), Parent()), QuenzaEngine::FatalError);
}

class HouseBackgroundTest : public HouseBench {
protected:
    // The background is kept in the fixture so that Layer and Visible can reach it, and a second
    // Make replaces the first.
    HouseBackground& Make() {
        background = std::make_unique<HouseBackground>(&Profiles(), &Data(), Parent());
        return *background;
    }
    void TearDown() override {
        background.reset();
        HouseBench::TearDown();
    }
    // Maps each layer's name to its widget's visibility, and a repeated name would keep the last
    // layer's value.
    std::map<std::string, bool> Visible() const {
        std::map<std::string, bool> visible;
        for (const auto& layer : background->GetLayers()) {
            visible[layer->GetName()] = layer->GetWindow()->visible;
        }
        return visible;
    }
    const GUIBackgroundLayer& Layer(const std::string& name) const {
        for (const auto& layer : background->GetLayers()) {
            if (layer->GetName() == name) {
                return *layer;
            }
        }
        // Throws instead of returning, so an absent layer fails the test rather than leaving a bad
        // reference.
        throw std::runtime_error("no layer " + name);
    }

    std::unique_ptr<HouseBackground> background;
};

TEST_F(HouseBackgroundTest, LayersOfModelsAndOfTheFilesKnownKeysInDescriptionOrder) {
    const HouseBackground& house = Make();
    std::vector<std::string> names;
    for (const auto& layer : house.GetLayers()) {
        names.push_back(layer->GetName());
    }
    // No layer for a nameless element, an unknown key or an unknown element;
    // the additional roof comes last. A name holding "upgrade" anywhere (the
    // lamp's at its end) makes an upgrade layer; the case of the letters counts.
    EXPECT_EQ(names, (std::vector<std::string>{"sky", "walls", "sign", "upgrade_porch",
                                               "porch_lamp_upgrade", "upgrade_garden",
                                               "Upgrade_Pool", "upgrade_roof"}));
    // The upgrade layers are a subset in the same order, and Upgrade_Pool is absent because the
    // match is case-sensitive.
    std::vector<std::string> upgrades;
    for (const GUIBackgroundLayer* layer : house.GetUpgradeLayers()) {
        upgrades.push_back(layer->GetName());
    }
    EXPECT_EQ(upgrades, (std::vector<std::string>{"upgrade_porch", "porch_lamp_upgrade",
                                                  "upgrade_garden", "upgrade_roof"}));
    // The first of the two roof records places the roof's picture.
    const QuenzaEngine::GUIWindow& roof = *Layer("upgrade_roof").GetWindow();
    // The position comes from the first roof record, the width is 64, and the parent is the layer
    // container.
    EXPECT_EQ(roof.position.x, 360.0f);
    EXPECT_EQ(roof.position.y, 250.0f);
    EXPECT_EQ(roof.size.x, 64.0f);
    EXPECT_EQ(roof.parent, house.GetLayerContainer());
}

TEST_F(HouseBackgroundTest, PurchasesShowTheUpgradeLayersContainingTheirNames) {
    struct Case {
        std::vector<std::string> bought;
        std::vector<std::string> shownUpgrades;
    };
    // Each purchase shows every upgrade layer whose name contains it: porch matches two layers,
    // changed letter case matches nothing, and pool matches nothing because Upgrade_Pool is not an
    // upgrade layer.
    const std::vector<Case> cases = {
        {{}, {}},
        {{"porch"}, {"upgrade_porch", "porch_lamp_upgrade"}},
        {{"lamp", "roof"}, {"porch_lamp_upgrade", "upgrade_roof"}},
        {{"PORCH", "Garden"}, {}},
        {{"pool"}, {}},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bought));
        CurrentProfile().boughtUpgrades = c.bought;
        // Each case is shown and then hidden, so visibility is rebuilt from that case's purchases
        // alone.
        background->Show(true, false, 1.0f);
        // The layers that are not upgrade layers, Upgrade_Pool among them, are visible in every
        // case.
        std::map<std::string, bool> expected = {{"sky", true},
                                                {"walls", true},
                                                {"sign", true},
                                                {"Upgrade_Pool", true},
                                                {"upgrade_porch", false},
                                                {"porch_lamp_upgrade", false},
                                                {"upgrade_garden", false},
                                                {"upgrade_roof", false}};
        for (const std::string& name : c.shownUpgrades) {
            expected[name] = true;
        }
        EXPECT_EQ(Visible(), expected);
        background->Show(false, false, 1.0f);
    }
}

TEST_F(HouseBackgroundTest, WithoutRecordsOnlyTheModelLayersExist) {
    // An encoded file that holds no records.
    Folder().WriteData("house/house_upgrades.hsu", Tools::EncodeHouseUpgrades({}));
    const HouseBackground& house = Make();
    EXPECT_TRUE(house.GetPictures().empty());
    // Only sky and walls, the model layers, remain.
    ASSERT_EQ(house.GetLayers().size(), 2u);
    EXPECT_EQ(house.GetLayers()[0]->GetName(), "sky");
    EXPECT_EQ(house.GetLayers()[1]->GetName(), "walls");
}

TEST_F(HouseBackgroundTest, ABuiltPartFadesInOverTwoSecondsWithABurstPerLayer) {
    HouseBackground& house = Make();
    house.Show(true, false, 1.0f);
    // Updating each frame drives the fades.
    eachFrame = [&] { house.Update(); };
    // pool starts nothing, since no upgrade layer's name contains it.
    house.ShowBuiltPart("pool");
    EXPECT_TRUE(house.GetBuildEffects().empty()) << "no upgrade layer holds the name";
    house.ShowBuiltPart("porch");
    // One burst per revealed layer, in layer order.
    ASSERT_EQ(house.GetBuildEffects().size(), 2u);
    const std::vector<const char*> revealed = {"upgrade_porch", "porch_lamp_upgrade"};
    for (std::size_t i = 0; i < revealed.size(); ++i) {
        const GUIBackgroundLayer& layer = Layer(revealed[i]);
        EXPECT_TRUE(layer.IsEnabled());
        EXPECT_TRUE(layer.GetWindow()->visible);
        const QuenzaEngine::ParticleSystem& burst = *house.GetBuildEffects()[i];
        EXPECT_TRUE(burst.emitting);
        EXPECT_FALSE(burst.looping);
        EXPECT_TRUE(burst.IsVisible());
        const QuenzaEngine::GUIWindow& widget = *layer.GetWindow();
        const auto& box = burst.GetBoundingVolume();
        // The burst's box spans the layer widget's rectangle exactly.
        EXPECT_FLOAT_EQ(box.localMinimum.x, widget.position.x);
        EXPECT_FLOAT_EQ(box.localMinimum.y, widget.position.y);
        EXPECT_FLOAT_EQ(box.localMaximum.x, widget.position.x + widget.size.x);
        EXPECT_FLOAT_EQ(box.localMaximum.y, widget.position.y + widget.size.y);
        // The burst's depth is the front window's depth minus 0.0001.
        EXPECT_FLOAT_EQ(burst.GetModel()->GetDepth(), house.GetFrontWindow()->depth - 0.0001f);
    }
    // Layers whose names do not hold the part stay hidden.
    EXPECT_FALSE(Layer("upgrade_garden").GetWindow()->visible);
    RunSeconds(1.0);
    // The fade reaches about 0.5 after one second and 1 after two, so it covers the two seconds
    // evenly.
    EXPECT_NEAR(Layer("upgrade_porch").GetFade(), 0.5f, 0.02f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Layer("upgrade_porch").GetFade(), 1.0f);
    EXPECT_FLOAT_EQ(Layer("porch_lamp_upgrade").GetFade(), 1.0f);
}

}  // namespace
}  // namespace Mirabon::Testing
