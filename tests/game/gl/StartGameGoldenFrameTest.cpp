// The start-of-day screen and the shop on the sample data drawn with OpenGL on SDL's
// offscreen driver through the whole engine: back from the shop with the
// first two machines, the owner begins the "first_upgrade" scene in his
// balloon, the arrow points at the café slots and the first slot glitters
// while it fills. The frame is taken
// by the engine's screenshot command and kept as a golden image
// (QUENZA_REWRITE_GOLDEN=1 rewrites it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/game/support/ScreenBench.h"
// clang-format off
#include "tests/engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/Config.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GUIUpgradeWindow.h"
#include "game/windows/GameScreenIds.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "platform/FileSystem.h"
#include "tests/game/support/ProfileFixture.h"

namespace Mirabon::Testing {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Image;

class StartGameGoldenFrameTest : public ScreenBench {
protected:
    StartGameGoldenFrameTest() {
        driverOptions.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
        sampleData = true;
    }

    // The next frame, taken by the screenshot command (24 bits, 800 x 600).
    void Screenshot(Image& frame) {
        QuenzaEngine::Config::GetInstance()->Execute("sc_take_screenshot");
        RunFrames(1);
        const fs::path shot =
            UserFolder() / ("screenshots/screenshot_" + Numbered(++shots) + ".png");
        Image loaded;
        EXPECT_TRUE(loaded.Load(Platform::FromNativePath(fs::absolute(shot).string()), true))
            << "no screenshot at " << shot;
        loaded.ConvertBits(24, &frame);
    }
    static std::string Numbered(int n) {
        std::string digits = std::to_string(n);
        return std::string(4 - digits.size(), '0') + digits;
    }
    int shots = 0;
};

// How many pixels of the widget's box (y up) differ in each pair of frames
// (a picture with and without the parts in front) and stay the same in the
// pictures with them: a part in front stands still, the glitter that flies
// on its own does not.
int ChangedWithin(const std::vector<std::pair<Image, Image>>& pairs,
                  const QuenzaEngine::GUIWindow& widget) {
    const QuenzaEngine::Vector2 at = widget.GetAbsolutePosition();
    const std::uint32_t width = pairs.front().first.GetWidth();
    const std::uint32_t height = pairs.front().first.GetHeight();
    int changed = 0;
    for (int y = static_cast<int>(at.y); y < static_cast<int>(at.y + widget.size.y); ++y) {
        for (int x = static_cast<int>(at.x); x < static_cast<int>(at.x + widget.size.x); ++x) {
            if (x < 0 || y < 0 || x >= static_cast<int>(width) || y >= static_cast<int>(height)) {
                continue;
            }
            // The frame's rows count from the bottom, as the GUI's y does.
            const auto row = static_cast<std::uint32_t>(y);
            const auto differ = [&](const Image& a, const Image& b) {
                const std::uint8_t* p = a.GetPixel(static_cast<std::uint32_t>(x), row);
                const std::uint8_t* q = b.GetPixel(static_cast<std::uint32_t>(x), row);
                return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
            };
            const auto still = [&](const std::pair<Image, Image>& pair) {
                return !differ(pair.first, pairs.front().first);
            };
            const auto hidden = [&](const std::pair<Image, Image>& pair) {
                return differ(pair.first, pair.second);
            };
            changed += std::all_of(pairs.begin(), pairs.end(), still) &&
                       std::all_of(pairs.begin(), pairs.end(), hidden);
        }
    }
    return changed;
}

TEST_F(StartGameGoldenFrameTest, TheFirstUpgradeSceneWithTheArrowAndAGlitteringSlot) {
    ProfileFixture().Flags(0xF).Days(3).Money(340).Machines(2).Apply(CurrentProfile());
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    // The girl stays on from the opening before the shop, which keeps her.
    screen.GetGirlPortrait().SetCharacter("girl_stand");
    screen.Show(ScreenUpgrade);
    ASSERT_EQ(screen.GetSceneName(), "first_upgrade");
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    // The owner's first line has faded in; the count is past the first machine.
    RunSeconds(2.3);
    ASSERT_NE(screen.GetOwnerBalloonInUse(), nullptr);
    ASSERT_TRUE(screen.GetOwnerBalloonInUse()->active);
    ASSERT_EQ(screen.GetArrowShown(), 1);
    ASSERT_TRUE(screen.GetCafeHint(0).IsPlaying());

    QuenzaEngine::Config::GetInstance()->Execute("sc_take_screenshot");
    RunFrames(1);
    const fs::path shot = UserFolder() / "screenshots/screenshot_0001.png";
    Image loaded;
    ASSERT_TRUE(loaded.Load(Platform::FromNativePath(fs::absolute(shot).string()), true))
        << "no screenshot at " << shot;
    Image frame;
    loaded.ConvertBits(24, &frame);
    QuenzaEngine::TestSupport::ExpectFrameMatchesGolden(
        frame, fs::path(QUENZA_TEST_DIR) / "game/gl/golden/start_first_upgrade.png",
        [&](const std::vector<std::uint8_t>& bytes) {
            const fs::path staged = driver->GetFolder().Native("golden.png");
            QuenzaEngine::TestSupport::WriteBytes(staged, bytes);
            return Platform::FromNativePath(fs::absolute(staged).string());
        });
}

// The shop in each language, as it opens after the mechanic's visit: the
// girl stays on from the start screen, the mechanic stands on the right and
// comments each page in his balloon. On every page, one the player can buy
// (the small balloon) or one out of reach (the big one), neither of them nor
// the balloon lies over a button, the title, the picture or the texts of the
// page: its description, the experience it needs and its price.
class ShopPagesTest : public StartGameGoldenFrameTest,
                      public ::testing::WithParamInterface<std::string> {
protected:
    ShopPagesTest() {
        language = GetParam();
        sampleCafe = true;
    }
};

TEST_P(ShopPagesTest, TheShopLeavesEveryPageClearOfTheCharactersAndTheBalloon) {
    // Something is left to buy: the mechanic comes.
    ProfileFixture().Flags(0xF).Days(3).Money(340).Machines(2).Apply(CurrentProfile());
    // The start screen's girl in her place, in front of the shop as the
    // start screen's layer puts her.
    QuenzaEngine::GUIWindow* front = QuenzaEngine::GUIManager::GetInstance()->CreateWindow(
        QuenzaEngine::GUIWindowShown, Parent());
    front->SetLayer(80);
    GUICharacterWindow girl(&Data(), front, "main_menu_girl");
    girl.SetCharacter("girl_stand");
    auto& shop = Add(std::make_unique<GUIUpgradeWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                        &Menus(), Parent()));
    shop.Show(GameFramework::ScreenStartGameLogic);
    ASSERT_TRUE(RunUntil([&] { return shop.IsShown(); }, 2.0));
    RunUntil(
        [&] {
            girl.Update();
            return !girl.IsFading() && !shop.GetMechanic().IsFading();
        },
        3.0);
    ASSERT_EQ(shop.GetMechanic().GetCharacter(), "mechanic_stand");
    ASSERT_GE(shop.GetUpgrades().size(), 2u);
    ASSERT_EQ(shop.GetPage(), 0);
    for (int page = 0; page < static_cast<int>(shop.GetUpgrades().size()); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        if (page > 0) {
            Click(shop.GetNextButton());
        }
        ASSERT_EQ(shop.GetPage(), page);
        ASSERT_TRUE(RunUntil(
            [&] {
                return shop.GetActiveBalloon() != nullptr &&
                       shop.GetActiveBalloon()->GetAlpha() >= 0.999f;
            },
            6.0));
        RunSeconds(0.5);
        GUITextBalloonWindow* balloon = shop.GetActiveBalloon();
        ASSERT_NE(balloon, nullptr);
        ASSERT_TRUE(balloon->active);
        // The glitter on the buy button is judged by its own tests: here it
        // is hidden, so that only what stands still is compared.
        for (QuenzaEngine::ParticleSystem* system : shop.GetBuyHint().GetParticleSystems()) {
            system->SetVisible(false);
        }
        RunFrames(2);
        QuenzaEngine::GUIWindow* fronts[] = {girl.GetFrontPicture(),
                                             shop.GetMechanic().GetFrontPicture(),
                                             balloon->GetBalloonWindow()};
        ASSERT_TRUE(shop.GetMechanic().GetFrontPicture()->visible);
        std::vector<std::pair<Image, Image>> pairs(3);
        int shift = 0;
        for (auto& [all, bare] : pairs) {
            // The pictures with the parts in front are taken a frame apart
            // from one another: whatever moves on its own is left out.
            RunFrames(shift++);
            Screenshot(all);
            for (QuenzaEngine::GUIWindow* front : fronts) {
                front->RemoveFlags(QuenzaEngine::GUIWindowShown);
            }
            Screenshot(bare);
            for (QuenzaEngine::GUIWindow* front : fronts) {
                front->AddFlags(QuenzaEngine::GUIWindowShown);
            }
        }
        fs::create_directories("sample_shop");
        QuenzaEngine::TestSupport::WriteBytes(
            fs::absolute("sample_shop") /
                ("shop_page_" + std::to_string(page) + "_" + language + ".png"),
            QuenzaEngine::TestSupport::EncodeFrame(pairs.front().first));
        const std::pair<const char*, const QuenzaEngine::GUIWindow*> parts[] = {
            {"title", shop.GetNameText()->GetWindow()},
            {"picture", shop.GetPreview()->GetWindow()},
            {"description", shop.GetDescriptionText()->GetWindow()},
            {"experience", shop.GetLevelText()->GetWindow()},
            {"price", shop.GetCostText()->GetWindow()},
            {"buy", shop.GetBuyButton()},
            {"back", shop.GetCloseButton()},
            {"previous page", shop.GetPreviousButton()},
            {"next page", shop.GetNextButton()},
        };
        for (const auto& [label, widget] : parts) {
            ASSERT_NE(widget, nullptr) << label;
            EXPECT_EQ(ChangedWithin(pairs, *widget), 0) << label << " is covered";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopPagesTest, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace Mirabon::Testing
