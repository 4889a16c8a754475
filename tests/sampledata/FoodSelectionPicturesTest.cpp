// The highlight pictures of the sample data's foods, read as the game reads
// them: the game draws each over its food's picture, tinted green while the
// mouse is over the food. A highlight must ring the food and leave its
// inside clear, or the food under the mouse is lost under a flat tint.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/Image.h"
#include "tests/sampledata/SampleDataSupport.h"
#include "tools/mkdata/CafeCatalogue.h"

namespace SampleData {
namespace {

using namespace TestSupport;
using QuenzaEngine::Image;

// Pixels this far inside the food's shape count as its inside; those within
// the reach outside it as its ring.
constexpr int kInsideDepth = 4;
constexpr int kRingReach = 2;

std::uint8_t AlphaAt(const Image& picture, int x, int y) {
    return picture.GetPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y))[3];
}

// Whether every pixel within the distance of (x, y) that the picture holds
// passes the test; or, with `any`, whether one does.
template <class Test>
bool Around(const Image& picture, int x, int y, int distance, bool any, Test test) {
    const int width = static_cast<int>(picture.GetWidth());
    const int height = static_cast<int>(picture.GetHeight());
    for (int dy = -distance; dy <= distance; ++dy) {
        for (int dx = -distance; dx <= distance; ++dx) {
            const int u = x + dx;
            const int v = y + dy;
            if (dx * dx + dy * dy > distance * distance || u < 0 || v < 0 || u >= width ||
                v >= height) {
                continue;
            }
            if (test(AlphaAt(picture, u, v)) == any) {
                return any;
            }
        }
    }
    return !any;
}

class FoodSelectionPicturesTest : public SampleDataFixture {};

TEST_F(FoodSelectionPicturesTest, EveryHighlightRingsItsFoodAndLeavesItsInsideClear) {
    for (const Tools::IngredientEntry& ingredient : Tools::Ingredients()) {
        SCOPED_TRACE(ingredient.name);
        const std::string path = "data\\game_objects\\provisions\\" + ingredient.name;
        Image food;
        Image highlight;
        ASSERT_TRUE(food.Load(path + ".png", true));
        ASSERT_TRUE(highlight.Load(path + "_selection.png", true));
        ASSERT_EQ(food.GetBits(), 32u);
        ASSERT_EQ(highlight.GetBits(), 32u);
        ASSERT_EQ(food.GetWidth(), highlight.GetWidth());
        ASSERT_EQ(food.GetHeight(), highlight.GetHeight());
        int inside = 0;
        int coveredInside = 0;
        int ring = 0;
        int openRing = 0;
        for (int y = 0; y < static_cast<int>(food.GetHeight()); ++y) {
            for (int x = 0; x < static_cast<int>(food.GetWidth()); ++x) {
                const std::uint8_t shown = AlphaAt(highlight, x, y);
                if (Around(food, x, y, kInsideDepth, false,
                           [](std::uint8_t a) { return a >= 200; })) {
                    ++inside;
                    coveredInside += shown > 25;
                } else if (AlphaAt(food, x, y) == 0 &&
                           Around(food, x, y, kRingReach, true,
                                  [](std::uint8_t a) { return a >= 128; })) {
                    ++ring;
                    openRing += shown < 200;
                }
            }
        }
        EXPECT_GT(inside, 100) << "the food has no inside";
        EXPECT_GT(ring, 100) << "the food has no edge";
        EXPECT_EQ(coveredInside, 0) << "of " << inside << " pixels inside the food";
        EXPECT_EQ(openRing, 0) << "of " << ring << " pixels round the food";
    }
    EXPECT_TRUE(Complaints().empty());
}

}  // namespace
}  // namespace SampleData
