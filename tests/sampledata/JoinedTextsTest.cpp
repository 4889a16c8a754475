// Texts that the game's code fills in or joins to others, in both
// languages: the tip line of a served customer shows the tip's amount, and
// a house offer's name and its price read as two sentences.

#include <gtest/gtest.h>

#include <string>

#include "guitools/GUITextTool.h"
#include "tests/sampledata/SampleDataSupport.h"
#include "tools/mkdata/CafeCatalogue.h"

namespace SampleData {
namespace {

using namespace TestSupport;

using JoinedTextsTest = SampleDataFixture;

TEST_F(JoinedTextsTest, TheTipLineShowsItsAmountAndOffersKeepABlankBeforeThePrice) {
    for (const std::string language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        tools.reset();
        GUITools::GUITextTool* texts = Tools(language).GetTextTool();
        // The customer writes the tip over this placeholder.
        EXPECT_NE(texts->GetText("game_logic/tip").find(L"%MONEY%"), std::wstring::npos);
        // The house screen puts the price straight after the offer's name.
        const std::wstring cost = texts->GetText("build/worker_build_cost");
        for (const Tools::HouseUpgradeEntry& upgrade : Tools::HouseUpgrades()) {
            const std::wstring line = texts->GetText("build/worker_build_" + upgrade.name) + cost;
            const std::size_t stop = line.find(L'.');
            ASSERT_NE(stop, std::wstring::npos) << upgrade.name;
            ASSERT_LT(stop + 1, line.size()) << upgrade.name;
            EXPECT_EQ(line[stop + 1], L' ') << upgrade.name;
        }
    }
    EXPECT_TRUE(Complaints().empty());
}

}  // namespace
}  // namespace SampleData
