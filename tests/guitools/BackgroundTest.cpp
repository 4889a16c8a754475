// Animated backgrounds: layer numbering and the front widget, the fades of
// the whole background and of single layers, layers made while shown, the
// disabled layer, descriptions that cannot be read.

#include "guitools/GUIBackgroundBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ParticleSystem.h"
#include "guitools/GUIBackgroundLayer.h"
#include "tests/guitools/WindowFixture.h"

namespace GUITools {
namespace {

using namespace TestSupport;
using QuenzaEngine::Vector3;

// A background that builds its basic layers, as the game's backgrounds do.
class MenuBackground : public GUIBackgroundBase {
public:
    // Just the basic layers are built at construction; sun, marked additional, waits for
    // CreateAdditionalLayers.
    MenuBackground(GameTools::DataKeeper* keeper, const std::string& path)
        : GUIBackgroundBase(keeper, nullptr, path) {
        CreateBasicLayers();
    }
};

// The note element and the nameless model make no layer, and sun with additional='1' is left to
// CreateAdditionalLayers; resources_prefix and each name form the keys bg/sky, bg/sparks and
// bg/sun that SetUp registers.
const char kDescription[] = R"(<background resources_prefix="bg">
  <model name="sky" color="1 1 1 0.5"/>
  <note name="ignored"/>
  <particles name="sparks"/>
  <model name="sun" additional="1" animation_speed="3"/>
  <model shader="nameless"/>
</background>)";

class BackgroundTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Each resource the description names is registered under its prefixed key before any
        // background is made.
        for (const char* name : {"bg/sky", "bg/sun"}) {
            keeper->AddModel(name,
                             models->MakeBox(Vector3(0.0f), Vector3(1.0f), nullptr, nullptr, 0));
        }
        keeper->AddParticleSystem("bg/sparks", particles->MakeParticleSystem(nullptr));
        InstallList("ui\\background.xml", kDescription);
        FreshLog();
    }
    // The backgrounds are destroyed before the services they were built with.
    void DestroyServices() override {
        backgrounds.clear();
        WindowFixture::DestroyServices();
    }
    MenuBackground& Make(const std::string& path = "data\\ui\\background.xml") {
        // The vector owns every background; unique_ptr keeps each object in place when the vector
        // grows, so the returned reference stays valid until teardown.
        backgrounds.push_back(std::make_unique<MenuBackground>(keeper, path));
        return *backgrounds.back();
    }
    // Frames of dt seconds for the background.
    void Run(GUIBackgroundBase& background, int frames, double dt) {
        for (int i = 0; i < frames; ++i) {
            // The clock advances before each Update, so every update sees dt more elapsed time.
            Step(dt);
            background.Update();
        }
    }
    static float Alpha(const GUIBackgroundLayer& layer) { return layer.GetWindow()->GetAlpha(); }

    std::vector<std::unique_ptr<MenuBackground>> backgrounds;
};

TEST_F(BackgroundTest, LayersAreNumberedByPositionAndTheFrontLiesAboveThem) {
    MenuBackground& background = Make();
    const auto& layers = background.GetLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->GetName(), "sky");
    // A layer's number is its element's position plus one, counting the note that made no layer:
    // sky 1, sparks 3, and sun 4 further down.
    EXPECT_EQ(layers[0]->GetWindow()->layer, 1);
    EXPECT_EQ(layers[1]->GetName(), "sparks");
    EXPECT_EQ(layers[1]->GetWindow()->layer, 3);
    EXPECT_NE(layers[1]->GetParticleSystem(), nullptr);
    // The front widget lies above the layers: 8 here, with five elements, against 3 when no
    // description is read.
    EXPECT_EQ(background.GetFrontWindow()->layer, 8);
    // Created hidden: nothing shows, the particles neither.
    EXPECT_FALSE(background.IsShown());
    EXPECT_FALSE(layers[0]->GetWindow()->visible);
    EXPECT_FALSE(layers[1]->GetParticleSystem()->IsVisible());
    EXPECT_TRUE(background.GetFrontWindow()->visible);
    EXPECT_EQ(LogText(), "");
}

TEST_F(BackgroundTest, AFadeInRaisesEveryLayersAlphaToItsColour) {
    MenuBackground& background = Make();
    GUIBackgroundLayer& sky = *background.GetLayers()[0];
    // Show(true, true, 2.0f) fades at 2 per second: each 0.1 s frame adds 0.2 to the fader, which
    // scales the sky's colour alpha of 0.5, so one frame gives 0.1, three give 0.3 and five the
    // full 0.5, where the fade ends.
    background.Show(true, true, 2.0f);
    EXPECT_TRUE(background.IsShown());
    EXPECT_TRUE(background.IsShowing());
    EXPECT_TRUE(sky.GetWindow()->visible);
    EXPECT_TRUE(background.GetLayers()[1]->GetParticleSystem()->IsVisible());
    Run(background, 1, 0.1);
    EXPECT_NEAR(Alpha(sky), 0.2f * 0.5f, 0.01f);
    Run(background, 2, 0.1);
    EXPECT_NEAR(Alpha(sky), 0.6f * 0.5f, 0.01f);
    EXPECT_TRUE(background.IsFading());
    Run(background, 2, 0.1);
    EXPECT_NEAR(Alpha(sky), 0.5f, 0.01f);
    EXPECT_FALSE(background.IsFading());
}

TEST_F(BackgroundTest, AFadeOutHidesEverythingAtItsEnd) {
    MenuBackground& background = Make();
    GUIBackgroundLayer& sky = *background.GetLayers()[0];
    background.Show(true, false, 1.0f);
    // At 2.5 per second two 0.1 s frames leave the fader at 0.5, alpha 0.25, and two more reach 0,
    // where the layers and the particle system are hidden.
    background.Show(false, true, 2.5f);
    EXPECT_FALSE(background.IsShowing());
    Run(background, 2, 0.1);
    EXPECT_TRUE(sky.GetWindow()->visible);
    EXPECT_NEAR(Alpha(sky), 0.5f * 0.5f, 0.01f);
    Run(background, 2, 0.1);
    EXPECT_FALSE(background.IsShown());
    EXPECT_FALSE(sky.GetWindow()->visible);
    EXPECT_FALSE(background.GetLayers()[1]->GetParticleSystem()->IsVisible());
    // Hiding at once needs no update.
    background.Show(true, false, 1.0f);
    // With false as the second argument the change takes effect inside Show, as the sky's full
    // alpha right after Show(true, false) also shows.
    background.Show(false, false, 1.0f);
    EXPECT_FALSE(background.IsShown());
    EXPECT_FALSE(sky.GetWindow()->visible);
}

TEST_F(BackgroundTest, LayersMadeWhileShownFadeInByThemselves) {
    MenuBackground& background = Make();
    background.Show(true, false, 1.0f);
    background.CreateAdditionalLayers();
    ASSERT_EQ(background.GetLayers().size(), 3u);
    GUIBackgroundLayer& sun = *background.GetLayers()[2];
    EXPECT_EQ(sun.GetName(), "sun");
    EXPECT_EQ(sun.GetWindow()->layer, 4);
    // animation_speed from the description reaches the model's animation control.
    EXPECT_FLOAT_EQ(sun.GetWindow()->model->GetAnimationControl().speed, 3.0f);
    EXPECT_TRUE(sun.GetWindow()->visible);
    EXPECT_TRUE(sun.IsFading());
    // The sun has no colour, so its alpha is the fader itself: 0.4 after four 0.1 s frames and 1
    // after eleven.
    Run(background, 4, 0.1);
    EXPECT_NEAR(Alpha(sun), 0.4f, 0.01f);
    Run(background, 7, 0.1);
    EXPECT_NEAR(Alpha(sun), 1.0f, 0.01f);
    EXPECT_FALSE(sun.IsFading());
    // The already shown layers were not touched.
    EXPECT_NEAR(Alpha(*background.GetLayers()[0]), 0.5f, 0.01f);
}

TEST_F(BackgroundTest, ADisabledLayerIgnoresShowAndAlpha) {
    MenuBackground& background = Make();
    GUIBackgroundLayer& sky = *background.GetLayers()[0];
    sky.SetEnabled(false);
    background.Show(true, true, 1.0f);
    Run(background, 3, 0.1);
    EXPECT_FALSE(sky.GetWindow()->visible);
    EXPECT_FALSE(sky.IsShowing());
    // Enabled again it takes the next show; disabled, it keeps its last state.
    sky.SetEnabled(true);
    // Enabled again, the layer follows this instant show to its full colour alpha.
    background.Show(true, false, 1.0f);
    EXPECT_TRUE(sky.GetWindow()->visible);
    EXPECT_NEAR(Alpha(sky), 0.5f, 0.01f);
    sky.SetEnabled(false);
    // While disabled, SetAlpha(0) and the following hide are both ignored, so the sky keeps alpha
    // 0.5 and its showing state.
    sky.SetAlpha(0.0f);
    background.Show(false, false, 1.0f);
    EXPECT_NEAR(Alpha(sky), 0.5f, 0.01f);
    EXPECT_TRUE(sky.IsShowing());
}

TEST_F(BackgroundTest, AParticleLayerEmitsWhereItsWidgetIs) {
    MenuBackground& background = Make();
    GUIBackgroundLayer& sparks = *background.GetLayers()[1];
    // The widget is moved before the show; one update later the particle system sits at its
    // position with z 0 and emits in a loop.
    sparks.GetWindow()->position = QuenzaEngine::Vector2(300.0f, 200.0f);
    background.Show(true, false, 1.0f);
    Run(background, 1, 0.1);
    EXPECT_EQ(sparks.GetParticleSystem()->GetPosition(), Vector3(300.0f, 200.0f, 0.0f));
    EXPECT_TRUE(sparks.GetParticleSystem()->emitting);
    EXPECT_TRUE(sparks.GetParticleSystem()->looping);
}

TEST_F(BackgroundTest, ADescriptionThatCannotBeReadGivesNoLayers) {
    MenuBackground& missing = Make("data\\ui\\missing.xml");
    EXPECT_TRUE(missing.GetLayers().empty());
    // With no element read, the front widget falls to layer 3, and the log names the file.
    EXPECT_EQ(missing.GetFrontWindow()->layer, 3);
    EXPECT_NE(LogText().find("missing.xml"), std::string::npos) << LogText();
    missing.Show(true, true, 1.0f);
    Run(missing, 2, 0.1);
    // Without layers the show still completes and the background counts as shown.
    EXPECT_TRUE(missing.IsShown());
}

}  // namespace
}  // namespace GUITools
