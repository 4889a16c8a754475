// Floating texts: lines, growth, rise, fade and end; a missing font.

#include <gtest/gtest.h>

#include "engine/gui/GUIWindow.h"
#include "game/gameplay/GUIGameLogicText.h"
#include "game/gameplay/GUIGameLogicTextManager.h"
#include "tests/game/support/CafeObjectsFixture.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Vector2;

using FloatingTextTest = CafeObjectsFixture;

TEST_F(FloatingTextTest, TheMoneyTextRises35UnitsASecondAndIsGoneAfter195Seconds) {
    Load();
    GUIGameLogicTextManager texts(Tools().GetTextTool(), Tools().GetFontTool(), "tip", root);
    texts.AddMoney(0, Vector2(150, 410));
    ASSERT_EQ(texts.GetTexts().size(), 1u);
    EXPECT_EQ(texts.GetTexts()[0]->GetLines(), std::vector<std::wstring>{L"+0"});
    const float size = texts.GetTexts()[0]->GetFontSize();
    EXPECT_EQ(size, 24.0f);
    std::vector<std::pair<double, float>> heights;
    double age = 0.0;
    // Samples are taken only after 0.25 s, once the text has reached its full size.
    while (age < 1.9) {
        Frame([&] { texts.Update(); });
        age += kCafeFrame;
        const QuenzaEngine::GUIWindow& window = *texts.GetWindow();
        ASSERT_EQ(window.textLineCount, 1);
        const QuenzaEngine::GUITextLine& line = *window.textLines[0];
        EXPECT_EQ(line.text, L"+0");
        if (age > 0.25) {
            EXPECT_FLOAT_EQ(line.fontSize, size);
            EXPECT_LT(line.offset.x, 150.0f);
            heights.emplace_back(age, line.offset.y);
        }
    }
    const auto& [t0, y0] = heights.front();
    const auto& [t1, y1] = heights.back();
    // The rise is a steady 35 units a second. Extrapolating back, it starts at 0.2 s from half the
    // font size below the given y: 410 − 12 = 398.
    EXPECT_NEAR((y1 - y0) / (t1 - t0), 35.0, 0.01);
    EXPECT_NEAR(y0, 410.0f - size / 2.0f + (t0 - 0.2) * 35.0, 0.01);
    EXPECT_EQ(texts.GetTexts().size(), 1u);
    // Still present at 1.9 s and gone 0.06 s later, so the text ends between those times.
    Frames(0.06, [&] { texts.Update(); });
    EXPECT_TRUE(texts.GetTexts().empty());
}

TEST_F(FloatingTextTest, LinesAreCutAtLineFeedsWithoutAnEmptyLast) {
    Load();
    GUIGameLogicTextManager texts(Tools().GetTextTool(), Tools().GetFontTool(), "tip", root);
    texts.AddText(L"one\ntwo", Vector2(400, 300));
    // A trailing line feed adds no empty last line, and an empty text has no lines at all.
    texts.AddText(L"end\n", Vector2(400, 300));
    texts.AddText(L"", Vector2(400, 300));
    EXPECT_EQ(texts.GetTexts()[0]->GetLines(), (std::vector<std::wstring>{L"one", L"two"}));
    EXPECT_EQ(texts.GetTexts()[1]->GetLines(), std::vector<std::wstring>{L"end"});
    EXPECT_TRUE(texts.GetTexts()[2]->GetLines().empty());
    Frames(0.3, [&] { texts.Update(); });
    const QuenzaEngine::GUIWindow& window = *texts.GetWindow();
    // 2 + 1 + 0 lines. The first line sits higher, with a larger y, than the second.
    ASSERT_EQ(window.textLineCount, 3);
    EXPECT_GT(window.textLines[0]->offset.y, window.textLines[1]->offset.y);
}

TEST_F(FloatingTextTest, AMissingFontIsLoggedOnceAndPrintsNothing) {
    Load();
    // The log is cleared so that only this test's errors are counted.
    QuenzaEngine::TestSupport::FreshLog();
    GUIGameLogicTextManager texts(Tools().GetTextTool(), Tools().GetFontTool(), "price_tag", root);
    texts.AddMoney(5, Vector2(150, 410));
    texts.AddMoney(6, Vector2(150, 410));
    EXPECT_EQ(texts.GetTexts()[0]->GetFontSize(), 0.0f);
    Frames(0.5, [&] { texts.Update(); });
    EXPECT_EQ(texts.GetWindow()->textLineCount, 0);
    // Two texts with the missing font produce a single logged error; their size is zero and no
    // line is printed.
    EXPECT_EQ(LoggedErrors(),
              std::vector<std::string>{"The \"price_tag\" font of the floating texts is missing"});
}

}  // namespace
}  // namespace Mirabon::Testing
