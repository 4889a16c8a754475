/*
 * Checks how the character portrait shows, cross-fades and hides its pictures over time. The
 * fixture builds a GUICharacterWindow on the bench's data and updates it once per bench frame. Set
 * records the bench time of each change, so At waits for a time measured from the latest change
 * rather than from the start. Times such as 0.42 s before the first picture shows and 1.5 alpha
 * per second for a fade-out are read from the tests' frame-by-frame checks.
 */
#include <gtest/gtest.h>

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIWindow.h"
#include "game/windows/GUICharacterWindow.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

class CharacterWindowTest : public ScreenBench {
protected:
    void SetUp() override {
        ScreenBench::SetUp();
        portrait = std::make_unique<GUICharacterWindow>(&Data(), nullptr, "main_menu_npc");
        // The portrait only advances its fades when Update runs, so this hook is what moves the
        // checks from one timestamp to the next.
        eachFrame = [this] { portrait->Update(); };
    }
    void TearDown() override {
        // The portrait is released before the bench tears down, while the Data() it was built with
        // still exists.
        portrait.reset();
        ScreenBench::TearDown();
    }
    // Runs until the seconds since the last SetCharacter have passed.
    void At(double seconds) { RunSeconds(seconds - (Seconds() - changedAt)); }
    void Set(const std::string& name) {
        portrait->SetCharacter(name);
        // At counts from this moment, so every timestamp in a test is relative to the latest Set
        // call.
        changedAt = Seconds();
    }
    QuenzaEngine::GUIWindow& Front() { return *portrait->GetFrontPicture(); }
    QuenzaEngine::GUIWindow& Back() { return *portrait->GetBackPicture(); }
    const QuenzaEngine::Shader* PictureOf(const std::string& name) {
        return Data().GetShaderUser("ui/characters/" + name)->GetShader();
    }

    std::unique_ptr<GUICharacterWindow> portrait;
    double changedAt = 0.0;
};

TEST_F(CharacterWindowTest, TheFirstPictureAppearsAfterAPauseAndFadesIn) {
    EXPECT_FALSE(Front().visible);
    EXPECT_FALSE(Back().visible);
    Set("owner_hello");
    EXPECT_EQ(Front().GetShaderUser()->GetShader(), PictureOf("owner_hello"));
    At(0.40);
    EXPECT_TRUE(Front().visible);
    // The front picture is already visible but fully transparent, so visibility alone cannot tell
    // that the pause is over.
    EXPECT_FLOAT_EQ(Front().GetAlpha(), 0.0f) << "nothing shows for 0.42 s";
    At(0.45);
    EXPECT_GT(Front().GetAlpha(), 0.0f);
    At(1.20);
    EXPECT_LT(Front().GetAlpha(), 1.0f);
    // The fade-in ends between 1.20 s and 1.27 s, roughly 0.85 s after the 0.42 s pause.
    At(1.27);
    EXPECT_FLOAT_EQ(Front().GetAlpha(), 1.0f);
    EXPECT_FALSE(Back().visible);
    EXPECT_FALSE(portrait->IsFading());
}

TEST_F(CharacterWindowTest, ACrossFadeShowsTheNewPictureOverTheOld) {
    Set("owner_hello");
    At(1.3);
    Set("owner_stand");
    // On a change, the old picture moves to the back window and the new one takes the front.
    EXPECT_EQ(Back().GetShaderUser()->GetShader(), PictureOf("owner_hello"));
    EXPECT_EQ(Front().GetShaderUser()->GetShader(), PictureOf("owner_stand"));
    At(0.15);
    // A cross-fade also starts with a pause: until at least 0.15 s the new picture stays
    // transparent over an opaque old one.
    EXPECT_FLOAT_EQ(Front().GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(Back().GetAlpha(), 1.0f);
    At(0.2);
    EXPECT_GT(Front().GetAlpha(), 0.0f);
    EXPECT_LT(Back().GetAlpha(), 1.0f);
    At(0.98);
    EXPECT_TRUE(Back().visible);
    At(1.02);
    EXPECT_FLOAT_EQ(Front().GetAlpha(), 1.0f);
    EXPECT_FALSE(Back().visible) << "only the new picture is left";
    EXPECT_TRUE(Front().visible);
}

TEST_F(CharacterWindowTest, AFadeOutTakesTwoThirdsOfASecondAndLeavesNothing) {
    Set("girl_hello");
    At(1.3);
    Set("");
    EXPECT_EQ(Front().GetShaderUser()->GetShader(), PictureOf("girl_hello"));
    At(0.3);
    // A fade-out loses 1.5 alpha per second, so after 0.3 s alpha is about 1 − 0.45 = 0.55, and it
    // reaches zero near 0.67 s.
    EXPECT_NEAR(Front().GetAlpha(), 1.0f - 0.3f * 1.5f, 0.03f);
    At(0.65);
    EXPECT_TRUE(Front().visible);
    At(0.69);
    EXPECT_FALSE(Front().visible);
    EXPECT_FALSE(Back().visible);
    // An empty name while nothing is shown starts no fade.
    Set("");
    EXPECT_FALSE(portrait->IsFading()) << "nothing to fade out";
}

TEST_F(CharacterWindowTest, TheSameNameChangesNothingEvenDuringAFade) {
    Set("owner_hello");
    At(0.8);
    const float alpha = Front().GetAlpha();
    // This calls the window directly and leaves changedAt alone, so At(1.3) below is still
    // measured from the first Set.
    portrait->SetCharacter("owner_hello");
    RunFrames(1);
    EXPECT_GT(Front().GetAlpha(), alpha) << "the fade goes on";
    At(1.3);
    EXPECT_FLOAT_EQ(Front().GetAlpha(), 1.0f);
}

}  // namespace
}  // namespace Mirabon::Testing
