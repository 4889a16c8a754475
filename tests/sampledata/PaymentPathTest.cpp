// A served customer's payment rises from the top middle of the customer's
// hit area while the service lines show in its balloon. Over the time both
// are seen, at every customer place, in English and in Russian and for the
// small sums and the largest a customer pays (three of the dearest foods in
// the best café class, 58, and their best tip, 19), the payment's text keeps
// clear of every line. The lines themselves keep a margin inside the
// balloon's outline, and every grade's tint over the lines' font reads on
// the balloon's cream.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUIFont.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/ModelPlace.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextTool.h"
#include "tests/sampledata/SampleDataSupport.h"
#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/CafeLayout.h"
#include "tools/mkdata/Contrast.h"
#include "tools/mkdata/Fonts.h"
#include "tools/mkdata/Palette.h"

namespace SampleData {
namespace {

using namespace TestSupport;
using Mirabon::Customer;
using QuenzaEngine::Vector2;

// A box of GUI units, y up.
struct Box {
    float left, bottom, right, top;
};

bool Meet(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The payment is full grown at 0.2 s, rises 35 units a second from then on
// and fades out from 1.2 s to 1.95 s; the balloon has closed 0.35 + 1 / 3 s
// after the payment, and the lines fade in over a third of a second, stay
// until a second and fade out over a third. Both count as seen while at
// least 0.3 of their light shows.
constexpr float kGrown = 0.2f;
constexpr float kRise = 35.0f;
constexpr float kSeenUntil = 1.2f + 0.75f * 0.7f;
constexpr float kLinesFrom = 0.35f + 1.0f / 3.0f + 0.1f;
constexpr float kLinesUntil = 0.35f + 1.0f / 3.0f + 1.0f + 0.7f / 3.0f;
// The glyphs' outline and anti-aliased edge reach this far past their box.
constexpr float kEdge = 1.5f;

// The text with its money placeholder filled in.
std::wstring Filled(std::wstring text, int money) {
    QuenzaEngine::ReplaceAllW(text, L"%MONEY%", std::to_wstring(money));
    return text;
}

// The boxes of a grade's three service lines with the tip, from the
// balloon's lower-left corner, the glyphs' edge included; a line without
// text has none. Each comes with its line's number, from 1.
std::vector<std::pair<int, Box>> ServiceLineBoxes(GUITools::GUIToolManager& texts,
                                                  const QuenzaEngine::GUIFont& common, int grade,
                                                  int tipSum) {
    const std::wstring service =
        texts.GetTextTool()->GetText("game_logic/service_" + std::to_string(grade));
    const std::size_t blank = service.find(L' ');
    const std::wstring printed[] = {service.substr(0, blank),
                                    blank == std::wstring::npos ? L"" : service.substr(blank + 1),
                                    Filled(texts.GetTextTool()->GetText("game_logic/tip"), tipSum)};
    std::vector<std::pair<int, Box>> boxes;
    for (int line = 0; line < 3; ++line) {
        if (printed[line].empty()) {
            continue;
        }
        const float w = common.MeasureText(printed[line], 0.0f, -1.0f).x;
        const float x = Customer::kTextAreaX + (Customer::kTextAreaWidth - w) / 2.0f;
        const float y = Customer::kTextAreaY + Customer::kServiceLineHeights[line];
        boxes.emplace_back(line + 1,
                           Box{x - kEdge, y - kEdge, x + w + kEdge, y + common.size + kEdge});
    }
    return boxes;
}

class PaymentPathTest : public SampleDataFixture {
protected:
    void SetUp() override {
        SampleDataFixture::SetUp();
        data = std::make_unique<Mirabon::GameData>("en");
        data->LoadResources("data\\game_objects\\customers_resources.xml", false);
        data->LoadAll();
    }
    void DestroyServices() override {
        data.reset();
        SampleDataFixture::DestroyServices();
    }

    std::unique_ptr<Mirabon::GameData> data;
};

TEST_F(PaymentPathTest, ThePaymentRisesClearOfTheServiceLines) {
    std::set<std::string> meetings;
    for (const std::string language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        tools.reset();
        GUITools::GUIToolManager& texts = Tools(language);
        const QuenzaEngine::GUIFont* tip = texts.GetFontTool()->GetFont("tip");
        const QuenzaEngine::GUIFont* common = texts.GetFontTool()->GetFont("common");
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(common, nullptr);
        for (int place = 0; place < Tools::kCustomerPlaces; ++place) {
            const std::string nn = QuenzaEngine::UnsignedToString(static_cast<unsigned>(place), 2);
            const QuenzaEngine::Model* selection =
                data->GetModel("customers/models/" + nn + "/selection");
            const QuenzaEngine::Model* marker =
                data->GetModel("customers/models/" + nn + "/balloon");
            ASSERT_NE(selection, nullptr);
            ASSERT_NE(marker, nullptr);
            const QuenzaEngine::BoundingVolume& hit = selection->GetBoundingVolume();
            const Vector2 start(hit.centre.x, hit.centre.y + hit.halfExtents.y);
            const Vector2 corner = Mirabon::PlaceOf(*marker);
            for (const auto& [sum, tipSum] : {std::pair{13, 3}, std::pair{77, 19}}) {
                const std::wstring payment =
                    Filled(texts.GetTextTool()->GetText("game_logic/plus_money"), sum);
                const float width = tip->MeasureText(payment, 0.0f, -1.0f).x;
                std::vector<std::pair<std::string, Box>> lines;
                for (int grade = 0; grade < 4; ++grade) {
                    for (const auto& [line, box] :
                         ServiceLineBoxes(texts, *common, grade, tipSum)) {
                        lines.emplace_back(
                            "grade " + std::to_string(grade) + " line " + std::to_string(line),
                            Box{corner.x + box.left, corner.y + box.bottom, corner.x + box.right,
                                corner.y + box.top});
                    }
                }
                for (float age = kLinesFrom; age <= std::min(kSeenUntil, kLinesUntil);
                     age += 0.02f) {
                    const float y = start.y - tip->size / 2.0f + (age - kGrown) * kRise;
                    const Box rising{start.x - width / 2.0f - kEdge, y - kEdge,
                                     start.x + width / 2.0f + kEdge, y + tip->size + kEdge};
                    for (const auto& [line, box] : lines) {
                        if (Meet(rising, box)) {
                            meetings.insert(language + " place " + std::to_string(place) + " +" +
                                            std::to_string(sum) + " meets " + line);
                        }
                    }
                }
            }
        }
    }
    EXPECT_THAT(meetings, ::testing::IsEmpty());
    EXPECT_TRUE(Complaints().empty());
}

// The service lines of every grade with the largest tip, in English and in
// Russian, lie inside the balloon's body, a margin clear of the inside of its
// outline, its rounded corners included.
TEST_F(PaymentPathTest, TheServiceLinesKeepAMarginInsideTheBalloon) {
    constexpr float kMargin = 3.0f;
    const float half = Tools::kBalloonOutline / 2.0f;
    // The inside of the outline less the margin, from the lower-left corner.
    const Box inside{Tools::kBalloonInset + half + kMargin,
                     Tools::kBalloonTail - 1.0f + half + kMargin,
                     Tools::kBalloonWidth - Tools::kBalloonInset - half - kMargin,
                     Tools::kBalloonHeight - Tools::kBalloonInset - half - kMargin};
    const float radius = Tools::kBalloonCorner - half - kMargin;
    const auto within = [&](float x, float y) {
        if (x < inside.left || x > inside.right || y < inside.bottom || y > inside.top) {
            return false;
        }
        const float cx = std::clamp(x, inside.left + radius, inside.right - radius);
        const float cy = std::clamp(y, inside.bottom + radius, inside.top - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
    std::set<std::string> outside;
    for (const std::string language : {"en", "ru"}) {
        tools.reset();
        GUITools::GUIToolManager& texts = Tools(language);
        const QuenzaEngine::GUIFont* common = texts.GetFontTool()->GetFont("common");
        ASSERT_NE(common, nullptr);
        for (int grade = 0; grade < 4; ++grade) {
            for (const auto& [line, box] : ServiceLineBoxes(texts, *common, grade, 19)) {
                if (!(within(box.left, box.bottom) && within(box.right, box.bottom) &&
                      within(box.left, box.top) && within(box.right, box.top))) {
                    outside.insert(language + " grade " + std::to_string(grade) + " line " +
                                   std::to_string(line) + " top " + std::to_string(box.top) +
                                   " right " + std::to_string(box.right));
                }
            }
        }
    }
    EXPECT_THAT(outside, ::testing::IsEmpty());
    EXPECT_TRUE(Complaints().empty());
}

// The engine lays the grade's tint over the "common" font's fill, channel by
// channel clamped to 0 .. 1; each grade's line reads at 4.5:1 or better on
// the balloon's cream.
TEST(ServiceTextTest, EveryGradesTintReadsOnTheBalloon) {
    std::ifstream table(std::string(QUENZA_TEST_DIR) + "/../tools/mkdata/fonts.table");
    std::stringstream text;
    text << table.rdbuf();
    std::string fill;
    for (const Tools::FontEntry& font : Tools::ParseFontTable(text.str())) {
        if (font.name == "common") {
            fill = font.fill;
        }
    }
    ASSERT_FALSE(fill.empty());
    const auto rgb = static_cast<std::uint32_t>(std::stoul(fill, nullptr, 16));
    const auto channel = [](float tint, std::uint32_t value) {
        return std::clamp(tint, 0.0f, 1.0f) * static_cast<double>(value & 0xFF) / 255.0;
    };
    const double cream = Tools::Luminance(Tools::Palette::kCreamLight);
    for (std::uint32_t grade = 0; grade < 4; ++grade) {
        const QuenzaEngine::Color tint = Customer::GradeColor(grade);
        const double printed = Tools::Luminance(channel(tint.r, rgb >> 16),
                                                channel(tint.g, rgb >> 8), channel(tint.b, rgb));
        EXPECT_GE(Tools::Contrast(printed, cream), 4.5) << "grade " << grade;
    }
}

}  // namespace
}  // namespace SampleData
