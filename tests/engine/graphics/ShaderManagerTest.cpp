// Shaders shared between equal descriptions, the states and textures a shader
// user applies, and its texture animation on the test clock, on the recorder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/render/TextureManager.h"
#include "platform/Clock.h"
#include "tests/engine/render/TextureTestSupport.h"
#include "tools/common/ShaderWriter.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// The render system with its cached states open to the tests.
class CachedStates : public RenderSystem_D3D7 {
public:
    using RenderSystem_D3D7::RenderSystem_D3D7;

    // These accessors expose the render system's cached blend state and the per-stage texture,
    // filter, addressing and matrix, so tests see what Apply last set.
    Texture2D* Bound(int stage) const { return stageTextures[stage]; }
    bool Blending() const { return alphaBlend; }
    BlendFactor Source() const { return srcBlend; }
    BlendFactor Destination() const { return dstBlend; }
    TextureFilter Filter(int stage) const { return stageFilters[stage]; }
    TextureAddress AddressU(int stage) const { return stageAddressU[stage]; }
    TextureAddress AddressV(int stage) const { return stageAddressV[stage]; }
    const TextureMatrix& Matrix(int stage) const { return stageMatrices[stage]; }
};

// Compares a texture transform within 1e-6 per component, because the atlas values are products of
// fractions.
void ExpectMatrix(const TextureMatrix& m, float su, float sv, float ou, float ov) {
    EXPECT_NEAR(m.scaleU, su, 1e-6f);
    EXPECT_NEAR(m.scaleV, sv, 1e-6f);
    EXPECT_NEAR(m.offsetU, ou, 1e-6f);
    EXPECT_NEAR(m.offsetV, ov, 1e-6f);
}

// A device with two texture stages, a shader manager published as the engine
// service, and a timer manager whose frames are 1/16 s on the test clock.
class ShaderManagerTest : public TextureFixture {
protected:
    void SetUp() override {
        TextureFixture::SetUp();
        // Two texture units limit the device to two stages. Mip mapping is enabled in the settings
        // before the render system starts. The timer manager is created before the shader manager.
        Platform::D3D7RasterizerLimits limits;
        limits.textureUnits = 2;
        SetDesktop(1600, 1200, 32, limits);
        Settings().r_use_mip_mapping = true;
        states = &Start<CachedStates>();
        Platform::TestClock::Enable();
        Platform::TestClock::SetTimerCapsFail(true);
        timers.Emplace();
        shaders.Emplace();
    }
    // The timer manager is reset and the test clock disabled only after the fixture's own teardown
    // has run.
    void TearDown() override {
        TextureFixture::TearDown();
        timers.Reset();
        Platform::TestClock::Disable();
    }
    // The shader manager goes before the fixture's services, since destroying it removes its
    // textures from the render system.
    void DestroyServices() override {
        shaders.Reset();
        TextureFixture::DestroyServices();
    }

    // One frame of the engine: the clock, then the shader manager.
    void Frames(int count) {
        // Each step advances the test clock by 1/16 s, updates the timers and only then updates
        // the shaders.
        for (int i = 0; i < count; ++i) {
            Platform::TestClock::Advance(1.0 / 16);
            timers->Update();
            shaders->Update();
        }
    }
    TextureManager& Textures() { return *shaders->GetTextureManager(); }
    // Writes a shader file into the data folder; gives the name the engine reads it by.
    std::string WriteShader(const std::string& name, const Tools::ShaderFile& file) {
        // The file is written with '/' separators; the returned engine name swaps them for '\\'.
        WriteData(name, Tools::EncodeShaderFile(file));
        std::string engineName = name;
        std::replace(engineName.begin(), engineName.end(), '/', '\\');
        return engineName;
    }

    CachedStates* states = nullptr;
    ScopedService<TimerManager> timers;
    ScopedService<ShaderManager> shaders;
};

TEST_F(ShaderManagerTest, DescriptionsDifferingInBlendingAndTransformShareOneShader) {
    // The two files differ only in blending, scale, offset and U addressing, all of which
    // descriptor equality ignores. Both users therefore share one shader holding one texture,
    // keyed by path and mip mapping. Each user keeps its own values of those states and sets them
    // in Apply.
    WriteTga("models/wood.tga", Solid(2, 2, {1, 2, 3}));
    Tools::ShaderFileStage stage;
    stage.stageFlags = StageMipMapping;
    stage.diffuseName = "wood.tga";
    Tools::ShaderFile opaque;
    opaque.stages = {stage};
    Tools::ShaderFile blended = opaque;
    blended.flags = 1;
    blended.sourceBlend = BlendSrcAlpha;
    blended.destinationBlend = BlendInvSrcAlpha;
    blended.stages[0].scale = {2, 4};
    blended.stages[0].offset = {0.5f, 0.25f};
    blended.stages[0].addressU = 0;
    ShaderUser* first = shaders->GetShaderUser(WriteShader("models/opaque.srf", opaque), false);
    ShaderUser* second = shaders->GetShaderUser(WriteShader("models/blended.srf", blended), false);
    ASSERT_EQ(first->GetShader(), second->GetShader());
    EXPECT_EQ(shaders->GetShaderCount(), 1);
    EXPECT_EQ(shaders->GetShaderUserCount(), 2);
    EXPECT_EQ(first->GetShader()->GetReferenceCount(), 2);
    ASSERT_EQ(Textures().GetTextureCount(), 1u);
    Texture2D* wood = first->GetShader()->GetTexture(0, 0);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->GetKey(), "diffuse_data\\models\\wood.tga_with_mip_mapping");
    EXPECT_EQ(wood->GetReferenceCount(), 1);  // one per shader, not per user

    // Each user applies its own blending, addressing and transform.
    second->Apply();
    EXPECT_EQ(states->Bound(0), wood);
    EXPECT_TRUE(states->Blending());
    EXPECT_EQ(states->Source(), BlendSrcAlpha);
    EXPECT_EQ(states->Destination(), BlendInvSrcAlpha);
    EXPECT_EQ(states->AddressU(0), TextureAddressClamp);
    EXPECT_EQ(states->AddressV(0), TextureAddressWrap);
    EXPECT_EQ(states->Filter(0), TextureFilterMipmap);
    ExpectMatrix(states->Matrix(0), 2, 4, 0.5f, 0.25f);
    // The opaque user turns blending off and restores wrap addressing and the identity transform
    // that the other user had changed.
    first->Apply();
    EXPECT_FALSE(states->Blending());
    EXPECT_EQ(states->AddressU(0), TextureAddressWrap);
    ExpectMatrix(states->Matrix(0), 1, 1, 0, 0);

    // A description naming another texture gets a shader of its own.
    ShaderUser* other = shaders->GetShaderUser(ShaderDescriptor(true, "other.tga", "", true), true);
    EXPECT_NE(other->GetShader(), first->GetShader());
    EXPECT_EQ(shaders->GetShaderCount(), 2);
    EXPECT_EQ(Textures().GetTextureCount(), 2u);
}

// A user can also be obtained from another user. The shader and its textures remain until the last
// user is removed; then the textures leave both the texture manager and the render system.
TEST_F(ShaderManagerTest, TheLastUserToGoDeletesTheShaderAndReleasesItsTextures) {
    const ShaderDescriptor description(true, "fire.tga", "fire_a.tga", true);
    ShaderUser* first = shaders->GetShaderUser(description, true);
    // A copied model passes its source's user as the description.
    ShaderUser* copy = shaders->GetShaderUser(*first, true);
    EXPECT_EQ(copy->GetShader(), first->GetShader());
    EXPECT_EQ(Textures().GetTextureCount(), 1u);

    shaders->RemoveShaderUser(first);
    EXPECT_EQ(shaders->GetShaderCount(), 1);
    EXPECT_EQ(shaders->GetShaderUserCount(), 1);
    EXPECT_EQ(Textures().GetTextureCount(), 1u);
    EXPECT_EQ(copy->GetShader()->GetReferenceCount(), 1);

    shaders->RemoveShaderUser(copy);
    EXPECT_EQ(shaders->GetShaderCount(), 0);
    EXPECT_EQ(shaders->GetShaderUserCount(), 0);
    EXPECT_EQ(Textures().GetTextureCount(), 0u);
    EXPECT_TRUE(renderSystem->GetTextures().empty());

    shaders->RemoveShaderUser(nullptr);  // nothing happens
    // A user the manager no longer holds (here, one already removed) ends the run.
    try {
        shaders->RemoveShaderUser(copy);
        ADD_FAILURE() << "no error";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.GetText(), "Shader Manager: Failed to remove shader");
    }
    EXPECT_NE(LogText().find("Shader Manager: Failed to remove shader"), std::string::npos);
}

TEST_F(ShaderManagerTest, TheManagerDeletesItsUsersAndTheirTexturesWhenItGoes) {
    shaders->GetShaderUser(ShaderDescriptor(true, "a.tga", "", true), true);
    shaders->GetShaderUser(ShaderDescriptor(true, "b.tga", "", true), true);
    EXPECT_EQ(renderSystem->GetTextures().size(), 2u);
    shaders.Reset();
    // Resetting the manager deletes its remaining users, and with them every texture on the render
    // system.
    EXPECT_TRUE(renderSystem->GetTextures().empty());
}

TEST_F(ShaderManagerTest, AnUnreadableShaderFileGivesAPlainUser) {
    // A missing file and a three-byte file both log an error naming the file, and each gives a
    // user with no stages and no flags.
    WriteData("bad.srf", {1, 2, 3});
    for (const char* name : {"missing.srf", "bad.srf"}) {
        SCOPED_TRACE(name);
        FreshLog();
        ShaderUser* user = shaders->GetShaderUser(name, false);
        EXPECT_EQ(user->GetStageCount(), 0u);
        EXPECT_EQ(user->GetFlags(), 0);
        const std::string log = LogText();
        EXPECT_NE(log.find("Error: "), std::string::npos) << log;
        EXPECT_NE(log.find(name), std::string::npos) << log;
    }
    // Both plain users share one shader without textures.
    EXPECT_EQ(shaders->GetShaderCount(), 1);
    EXPECT_EQ(Textures().GetTextureCount(), 0u);
}

TEST_F(ShaderManagerTest, ApplyingFewerStagesUnbindsTheDevicesFurtherStages) {
    Tools::ShaderFileStage base;
    base.diffuseName = "base.tga";
    Tools::ShaderFileStage detail;
    detail.diffuseName = "detail.tga";
    Tools::ShaderFile two;
    two.stages = {base, detail};
    ShaderUser* twoStages = shaders->GetShaderUser(WriteShader("two.srf", two), false);
    ShaderUser* oneStage =
        shaders->GetShaderUser(ShaderDescriptor(false, "x.tga", "", true), false);
    // A stage that loads no textures binds none.
    ShaderDescriptor empty;
    empty.AddPlainStage(StageNoTextures, "y.tga", "", TextureAddressWrap);
    ShaderUser* noTextures = shaders->GetShaderUser(empty, false);

    // After a two-stage user, applying a one-stage user sets the device's stage 1 texture to null,
    // as the last SetTexture call shows. A StageNoTextures user also unbinds stage 0.
    twoStages->Apply();
    EXPECT_NE(states->Bound(1), nullptr);
    Recorder::ClearCalls();
    oneStage->Apply();
    EXPECT_EQ(states->Bound(0), oneStage->GetShader()->GetTexture(0, 0));
    EXPECT_EQ(states->Bound(1), nullptr);
    EXPECT_EQ(CallArgs("IDirect3DDevice7::SetTexture").back(), "1, null");

    noTextures->Apply();
    EXPECT_EQ(states->Bound(0), nullptr);
}

TEST_F(ShaderManagerTest, FilterFollowsTheTexturesMipLevels) {
    WriteTga("flat.tga", Solid(4, 4, {9, 9, 9}));
    // With mip mapping turned off in the settings, Apply picks linear filtering, although the
    // stage asks for mip mapping.
    Settings().r_use_mip_mapping = false;
    ShaderUser* user = shaders->GetShaderUser(ShaderDescriptor(true, "flat.tga", "", true), false);
    user->Apply();
    EXPECT_EQ(states->Filter(0), TextureFilterLinear);
}

// Both users share one shader. Turning blending off leaves the previously set factors in place;
// only the enable changes.
TEST_F(ShaderManagerTest, BlendFactorsChangeOnlyWhenBlendingIsOn) {
    ShaderDescriptor blended(false, "a.tga", "", true);
    blended.AddFlags(ShaderAlphaBlending);
    blended.SetBlendFactor(0, BlendSrcAlpha);
    blended.SetBlendFactor(1, BlendInvSrcAlpha);
    ShaderUser* on = shaders->GetShaderUser(blended, false);
    ShaderUser* off = shaders->GetShaderUser(ShaderDescriptor(false, "a.tga", "", true), false);
    EXPECT_EQ(on->GetShader(), off->GetShader());

    off->Apply();
    on->Apply();
    EXPECT_TRUE(states->Blending());
    EXPECT_EQ(states->Source(), BlendSrcAlpha);
    EXPECT_EQ(states->Destination(), BlendInvSrcAlpha);
    off->Apply();
    EXPECT_FALSE(states->Blending());
    EXPECT_EQ(states->Source(), BlendSrcAlpha);
    EXPECT_EQ(states->Destination(), BlendInvSrcAlpha);
}

TEST_F(ShaderManagerTest, AppliedDeferredTexturesKeepTheirSurfaces) {
    WriteTga("lazy.tga", Solid(4, 4, {1, 2, 3}));
    ShaderUser* drawn = shaders->GetShaderUser(ShaderDescriptor(true, "lazy.tga", "", true), true);
    auto* lazy = static_cast<Texture2D_D3D7*>(drawn->GetShader()->GetTexture(0, 0));
    drawn->Apply();
    ASSERT_GT(lazy->GetSurfaceBytes(), 0u);
    // The texture is applied in every frame, so it keeps its surface. After three updates without
    // Apply it still has the surface, and the fourth update drops it.
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        drawn->Apply();
    }
    EXPECT_GT(lazy->GetSurfaceBytes(), 0u);
    // Not drawn any more: the fourth update drops the surface.
    Frames(3);
    EXPECT_GT(lazy->GetSurfaceBytes(), 0u);
    Frames(1);
    EXPECT_EQ(lazy->GetSurfaceBytes(), 0u);
    // Clears stage 0, so the device holds no texture when the test ends.
    states->SetTexture(0, nullptr);
}

TEST_F(ShaderManagerTest, AtlasFrameSelectsItsCellByTheTextureTransform) {
    struct Case {
        std::uint32_t columns, rows, frames, frame;
        float scaleU, scaleV, offsetU, offsetV;
    };
    // Frames(frame * 16 + 4) reaches frame + 0.25 s at one frame per second. Each cell is scaled
    // by 0.999 and moved in by half of the remaining 0.001. In a 4 by 2 grid, frame 5 is column 1,
    // row 1: scale 0.25 * 0.999 = 0.24975, offsetU 0.25 + 0.000125 and offsetV 0 + 0.00025. Frame
    // 0 is row 0, at offsetV 0.5 + 0.00025. currentFrame stays 0, because an atlas selects its
    // cell through the transform.
    const Case cases[] = {
        {4, 2, 8, 5, 0.24975f, 0.4995f, 0.250125f, 0.00025f},
        {4, 2, 8, 0, 0.24975f, 0.4995f, 0.000125f, 0.50025f},
        {1, 1, 1, 0, 0.999f, 0.999f, 0.0005f, 0.0005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // One frame per second: 5.25 s stands within frame 5.
        ShaderUser* user =
            shaders->GetShaderUser(ShaderDescriptor(true, ShaderAnimationAtlas, c.columns, c.rows,
                                                    c.frames, 1.0f, "atlas.tga", "", false),
                                   false);
        Frames(static_cast<int>(c.frame) * 16 + 4);
        ASSERT_EQ(user->GetControl(0).GetFrameA(), c.frame);
        const ShaderStage& stage = user->GetStage(0);
        EXPECT_EQ(stage.currentFrame, 0u);
        EXPECT_NEAR(stage.scaleU, c.scaleU, 1e-6f);
        EXPECT_NEAR(stage.scaleV, c.scaleV, 1e-6f);
        EXPECT_NEAR(stage.offsetU, c.offsetU, 1e-6f);
        EXPECT_NEAR(stage.offsetV, c.offsetV, 1e-6f);
        user->Apply();
        ExpectMatrix(states->Matrix(0), c.scaleU, c.scaleV, c.offsetU, c.offsetV);
        // Each case removes its user, so the next case gets a fresh shader and animation.
        shaders->RemoveShaderUser(user);
    }
}

TEST_F(ShaderManagerTest, FramePerFileAnimationLoopsThroughItsTextures) {
    // The ten files fire0 to fire9 load as ten textures, one per frame. At 5 frames per second and
    // 1/16 s per update, the frame is update * 0.3125 mod 10: update 4 gives 1.25, frame 1, and
    // update 32 gives 10, frame 0.
    for (int i = 0; i < 10; ++i) {
        WriteTga("fire" + std::to_string(i) + ".tga", Solid(2, 2, {std::uint8_t(i), 0, 0}));
    }
    ShaderUser* user =
        shaders->GetShaderUser(ShaderDescriptor(true, ShaderAnimationDiffusePerFrame, 1, 1, 10,
                                                5.0f, "fire0.tga", "", true),
                               false);
    const Shader& shader = *user->GetShader();
    ASSERT_EQ(shader.GetFrameCount(0), 10u);
    EXPECT_EQ(Textures().GetTextureCount(), 10u);
    EXPECT_NE(shader.GetTexture(0, 0), shader.GetTexture(0, 9));

    // Each frame shows for 0.2 s (3.2 updates of 1/16 s); after frame 9 comes frame 0.
    for (int update = 1; update <= 40; ++update) {
        Frames(1);
        const auto expected = static_cast<std::uint32_t>(std::fmod(update * 0.3125, 10.0));
        ASSERT_EQ(user->GetStage(0).currentFrame, expected) << update;
        user->Apply();
        ASSERT_EQ(states->Bound(0), shader.GetTexture(0, expected)) << update;
    }
}

TEST_F(ShaderManagerTest, RandomStartDesynchronisesUsersOfOneShader) {
    // Seed 7 makes the random start positions repeatable. Each user of the random-start stage
    // begins somewhere from 0 to 9. The steady description shares their shader but begins at 0.
    // One update adds 0.3125 frames to each position.
    SetRandomSeed(7);
    ShaderDescriptor random;
    random.AddStage(StageMipMapping | StageRandomStart, ShaderAnimationDiffusePerFrame, 1, 1, 10,
                    5.0f, "fire0.tga", "", TextureAddressClamp);
    const ShaderDescriptor steady(true, ShaderAnimationDiffusePerFrame, 1, 1, 10, 5.0f, "fire0.tga",
                                  "", true);
    ShaderUser* first = shaders->GetShaderUser(random, true);
    ShaderUser* second = shaders->GetShaderUser(random, true);
    ShaderUser* third = shaders->GetShaderUser(steady, true);
    EXPECT_EQ(first->GetShader(), third->GetShader());

    const float a = first->GetControl(0).GetPosition();
    const float b = second->GetControl(0).GetPosition();
    EXPECT_NE(a, b);
    for (float position : {a, b}) {
        EXPECT_GE(position, 0.0f);
        EXPECT_LE(position, 9.0f);
    }
    EXPECT_EQ(third->GetControl(0).GetPosition(), 0.0f);
    EXPECT_TRUE(first->GetControl(0).IsPlaying());
    Frames(1);
    EXPECT_EQ(first->GetStage(0).currentFrame,
              static_cast<std::uint32_t>(std::fmod(a + 0.3125f, 10.0f)));
    EXPECT_EQ(third->GetStage(0).currentFrame, 0u);
}

}  // namespace
}  // namespace QuenzaEngine
