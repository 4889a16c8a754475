// One engine frame drawn with OpenGL on SDL's offscreen driver and read back
// through the screen capture: a skinned model bent by its skeleton, a morph
// model halfway between its two frames and a particle system rising from its
// emitter, all loaded from files the data tools write. The picture is kept as
// a golden image and compared with a small tolerance; QUENZA_REWRITE_GOLDEN=1
// rewrites the golden file instead. Probes at known places back the golden
// comparison up, so that a wrong golden file cannot hide a broken frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "engine/core/ServiceTestSupport.h"
#include "tests/engine/render/TextureTestSupport.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/Random.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/SpriteGroupManager.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Image.h"
#include "engine/render/LightManager.h"
#include "platform/Clock.h"
#include "tools/common/ModelWriter.h"
#include "tools/common/ParticleWriter.h"
#include "tools/common/ShaderWriter.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

struct Rgb {
    int red, green, blue;
};

constexpr Rgb kSkinColour{220, 40, 40};
constexpr Rgb kMorphColour{40, 200, 60};
constexpr Rgb kSparkColour{250, 220, 40};
constexpr Rgb kBlack{0, 0, 0};

// Frames of 1/16 s run before the capture: half a second.
constexpr int kFrames = 8;
constexpr unsigned kSeed = 20261214;

constexpr const char* kGoldenName = "models_and_particles.png";

// The camera sits at the origin looking down -z; every object stands ten
// units ahead, where the view spans 7.698 units to either side and 5.7735 up
// and down.
constexpr float kDepth = -10.0f;
constexpr float kHalfWidth = 7.6980f;
constexpr float kHalfHeight = 5.7735f;

Tools::ModelFileInfluence Influence(std::uint16_t bone, float weight, float x, float y) {
    Tools::ModelFileInfluence influence;
    influence.bone = bone;
    influence.weight = weight;
    influence.position = {x, y, 0.0f};
    return influence;
}

// A key: position, rotation (x, y, z, w), scale.
Tools::ModelFileKey Key(float x, float y) {
    return {x, y, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
}

// A strip of three rows, two vertices each: the bottom row hangs on bone 0,
// the top row on bone 1 and the middle row a quarter on bone 0 and three
// quarters on bone 1. At rest (frame 0) both bones sit at the origin and the
// strip covers -1..1 by -1..1; at frame 1 bone 0 stands at (-5, -2) and bone 1
// at (-3, 2), which bends the strip into x -6..-4 at y -3, x -4.5..-2.5 at
// y 0.5 and x -4..-2 at y 3, a kink that a straight strip would not show. The
// animation runs at 4 frames a second and does not repeat, so it holds frame 1.
Tools::ModelFile SkinnedFile() {
    Tools::ModelFile file;
    file.flags = Tools::kModelSkeletal | ModelTriangleList | ModelDepthTest | ModelVisible |
                 ModelSortDescending;
    file.frameCount = 2;
    file.speed = 4.0f;
    for (const char* name : {"hip", "chest"}) {
        Tools::ModelFileBone bone;
        bone.name = name;
        bone.box = {{-1.0f, -1.0f, -0.1f}, {1.0f, 1.0f, 0.1f}};
        file.bones.push_back(bone);
    }
    file.keys = {Key(0, 0), Key(0, 0), Key(-5, -2), Key(-3, 2)};
    for (float x : {-1.0f, 1.0f}) {
        Tools::ModelFileSkinVertex v;
        v.influences = {Influence(0, 1.0f, x, -1.0f)};
        file.skinVertices.push_back(v);
    }
    for (float x : {-1.0f, 1.0f}) {
        Tools::ModelFileSkinVertex v;
        v.influences = {Influence(0, 0.25f, x, 1.0f), Influence(1, 0.75f, x, -1.0f)};
        file.skinVertices.push_back(v);
    }
    for (float x : {-1.0f, 1.0f}) {
        Tools::ModelFileSkinVertex v;
        v.influences = {Influence(1, 1.0f, x, 1.0f)};
        file.skinVertices.push_back(v);
    }
    file.indices = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
    // Replaced by the skeleton's box when the model is posed.
    file.boxes = {{{-1, -1, 0}, {1, 1, 0}}};
    return file;
}

// A quad from (x0, y0) to (x1, y1) as four vertices of a triangle list.
void AddQuad(std::vector<Tools::ModelFileVertex>& vertices, float x0, float y0, float x1,
             float y1) {
    const float corners[4][4] = {{x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y0, 1, 0}, {x1, y1, 1, 1}};
    for (const auto& c : corners) {
        Tools::ModelFileVertex v;
        v.position = {c[0], c[1], 0.0f};
        v.u = c[2];
        v.v = c[3];
        vertices.push_back(v);
    }
}

// A quad at x 1..3, y -4..-2 in frame 0 and x 3..7, y 0..4 in frame 1; at one
// frame a second it is halfway, x 2..5 and y -2..1, after half a second.
Tools::ModelFile MorphFile() {
    Tools::ModelFile file;
    file.flags = Tools::kModelMorph | ModelTriangleList | ModelDepthTest | ModelVisible |
                 ModelSortDescending;
    file.frameCount = 2;
    file.speed = 1.0f;
    AddQuad(file.vertices, 1, -4, 3, -2);
    AddQuad(file.vertices, 3, 0, 7, 4);
    file.indices = {0, 1, 2, 2, 1, 3};
    file.boxes = {{{1, -4, 0}, {3, -2, 0}}, {{3, 0, 0}, {7, 4, 0}}};
    return file;
}

// Where the particles start, ten units ahead.
constexpr float kEmitterX = 0.0f;
constexpr float kEmitterY = -3.5f;

// A looping emitter of 16 yellow sprites a second (one a frame), each living
// 2 s and rising at 6 units a second, drifting a little sideways by a random
// spread, without gravity or floor: after half a second the oldest sprite
// stands 3 units above the emitter.
Tools::ParticleFile SparkFile() {
    Tools::ParticleFile file;
    file.capacity = 32;
    file.gravityOn = 0;
    file.floorOn = 0;
    file.stopKills = 0;
    file.rateKeys.fill(16.0f);
    file.lifeKeys.fill(2.0f);
    file.directionKeys.fill({0.0f, 1.0f, 0.0f});
    file.directionSpreadKeys.fill({0.15f, 0.0f, 0.0f});
    file.colorKeys.fill(
        {kSparkColour.red / 255.0f, kSparkColour.green / 255.0f, kSparkColour.blue / 255.0f, 1.0f});
    file.sizeKeys.fill(0.25f);
    file.speedKeys.fill(0.06f);
    return file;
}

// A surface of one texture, drawn unlit.
Tools::ShaderFile TexturedShader(const std::string& texture) {
    Tools::ShaderFileStage stage;
    stage.diffuseName = texture;
    Tools::ShaderFile file;
    file.stages = {stage};
    return file;
}

class GoldenFrameTest : public TextureFixture {
protected:
    void SetUp() override {
        TextureFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
        // The smallest mode the render system chooses.
        Settings().v_mode = "640x480x32";
        OpenWindow(640, 480, false);
        Start();
        Platform::TestClock::Enable();
        Platform::TestClock::SetTimerCapsFail(true);
        SetRandomSeed(kSeed);
        timers.Emplace();
        cameras.Emplace();
        lights.Emplace();
        shaders.Emplace();
        models.Emplace();
        sprites.Emplace();
        particles.Emplace();
    }
    void TearDown() override {
        TextureFixture::TearDown();
        timers.Reset();
        Platform::TestClock::Disable();
    }
    void DestroyServices() override {
        particles.Reset();
        sparkTemplate.reset();
        sprites.Reset();
        models.Reset();
        shaders.Reset();
        lights.Reset();
        cameras.Reset();
        TextureFixture::DestroyServices();
    }

    // Writes a model, its surface and its texture of one colour into the data
    // folder, loads it and registers a copy placed ten units ahead, its
    // animation playing.
    Model* AddModel(const std::string& stem, const Tools::ModelFile& file, const Rgb& colour) {
        WriteTga(stem + ".tga", Solid(4, 4,
                                      {static_cast<std::uint8_t>(colour.red),
                                       static_cast<std::uint8_t>(colour.green),
                                       static_cast<std::uint8_t>(colour.blue)}));
        WriteData(stem + ".srf", Tools::EncodeShaderFile(TexturedShader(stem + ".tga")));
        WriteData(stem + ".mdl", Tools::EncodeModelFile(file));
        std::unique_ptr<Model> loaded(models->LoadModel(stem + ".mdl", nullptr, 0, false));
        EXPECT_EQ(loaded->GetName(), stem + ".mdl");
        EXPECT_EQ(loaded->GetFlags() & (ModelMorph | ModelSkeletal), file.flags & 0x6u)
            << stem << " loaded as the stand-in box";
        Model* model = models->CloneModel(*loaded, nullptr, 0);
        Matrix4 placement;
        placement.Translation(Vector3(0.0f, 0.0f, kDepth));
        model->SetWorldMatrix(placement);
        model->GetAnimationControl().Play();
        return model;
    }

    // Writes the particle file and a surface without textures beside it,
    // loads the system as a template and registers an emitting, looping
    // copy of it at the emitter.
    ParticleSystem* AddSparks() {
        WriteData("sparks.srf", Tools::EncodeShaderFile(Tools::ShaderFile{}));
        WriteData("sparks.psf", Tools::EncodeParticleFile(SparkFile()));
        sparkTemplate.reset(particles->LoadParticleSystem("sparks.psf", nullptr, false));
        EXPECT_EQ(sparkTemplate->GetName(), "sparks.psf") << "the file did not load";
        ParticleSystem* system = particles->CloneParticleSystem(*sparkTemplate);
        system->SetPosition(Vector3(kEmitterX, kEmitterY, kDepth));
        system->looping = true;
        system->emitting = true;
        return system;
    }

    // One engine frame of 1/16 s on the test clock: the timers, the cameras
    // and the shaders, then the particle systems, the sprite groups and the
    // model pass.
    void RunFrame() {
        Platform::TestClock::Advance(1.0 / 16);
        timers->Update();
        renderSystem->Refresh();
        cameras->Reset();
        shaders->Update();
        particles->Update();
        sprites->Update();
        models->Render();
    }

    ScopedService<TimerManager> timers;
    ScopedService<CameraManager> cameras;
    ScopedService<LightManager> lights;
    ScopedService<ShaderManager> shaders;
    ScopedService<ModelManager> models;
    ScopedService<SpriteGroupManager> sprites;
    ScopedService<ParticleSystemManager> particles;
    std::unique_ptr<ParticleSystem> sparkTemplate;
};

// A point in the world plane ten units ahead and the colour expected there.
struct Probe {
    const char* where;
    float x, y;
    Rgb expected;
};

const std::uint8_t* PixelAt(const Image& frame, float x, float y) {
    const double fx = (x + kHalfWidth) / (2.0 * kHalfWidth);
    const double fy = (y + kHalfHeight) / (2.0 * kHalfHeight);
    return frame.GetPixel(static_cast<std::uint32_t>(fx * frame.GetWidth()),
                          static_cast<std::uint32_t>(fy * frame.GetHeight()));
}

void ExpectProbes(const Image& frame, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        const std::uint8_t* pixel = PixelAt(frame, p.x, p.y);
        EXPECT_NEAR(pixel[0], p.expected.red, 3) << p.where;
        EXPECT_NEAR(pixel[1], p.expected.green, 3) << p.where;
        EXPECT_NEAR(pixel[2], p.expected.blue, 3) << p.where;
    }
}

// A rectangle of the world plane ten units ahead: left, bottom, right, top.
struct Region {
    float left, bottom, right, top;
};

// How many pixels of the region show the colour, within 3 levels a channel.
std::size_t CountColour(const Image& frame, const Region& region, const Rgb& colour) {
    const auto column = [&](float x) {
        return static_cast<std::uint32_t>((x + kHalfWidth) / (2.0f * kHalfWidth) *
                                          frame.GetWidth());
    };
    const auto row = [&](float y) {
        return static_cast<std::uint32_t>((y + kHalfHeight) / (2.0f * kHalfHeight) *
                                          frame.GetHeight());
    };
    std::size_t count = 0;
    for (std::uint32_t y = row(region.bottom); y < row(region.top); ++y) {
        for (std::uint32_t x = column(region.left); x < column(region.right); ++x) {
            const std::uint8_t* p = frame.GetPixel(x, y);
            if (std::abs(p[0] - colour.red) <= 3 && std::abs(p[1] - colour.green) <= 3 &&
                std::abs(p[2] - colour.blue) <= 3) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(GoldenFrameTest, ModelsAndParticlesMatchTheGoldenImage) {
    Model* skinned = AddModel("skinned", SkinnedFile(), kSkinColour);
    Model* morph = AddModel("morph", MorphFile(), kMorphColour);
    ParticleSystem* sparks = AddSparks();

    for (int i = 0; i < kFrames; ++i) {
        RunFrame();
    }
    Image captured;
    renderSystem->CaptureScreen(captured);
    ASSERT_EQ(captured.GetWidth(), 640u);
    ASSERT_EQ(captured.GetHeight(), 480u);
    Image frame;
    captured.ConvertBits(24, &frame);

    // The skeleton holds frame 1 and the morph stands halfway.
    EXPECT_EQ(skinned->GetLastFrameA(), 1u);
    EXPECT_EQ(skinned->GetLastFrameB(), 1u);
    EXPECT_EQ(morph->GetLastFrameA(), 0u);
    EXPECT_EQ(morph->GetLastFrameB(), 1u);
    EXPECT_NEAR(morph->GetLastBlend(), 0.5f, 1e-4f);
    // One sprite a frame, none dead yet.
    EXPECT_EQ(sparks->GetFreeParticles().size(), sparks->GetCapacity() - kFrames);
    {
        SCOPED_TRACE("probes");
        ExpectProbes(frame, {
                                {"skinned bottom row", -5.0f, -2.6f, kSkinColour},
                                {"skinned middle", -3.5f, 0.5f, kSkinColour},
                                {"skinned kink", -2.65f, 0.5f, kSkinColour},
                                {"left of the kink", -4.7f, 0.5f, kBlack},
                                {"skinned rest place", -0.7f, 0.7f, kBlack},
                                {"skinned top row", -3.0f, 2.6f, kSkinColour},
                                {"left of the bent top", -5.6f, 2.6f, kBlack},
                                {"right of the bent bottom", -3.3f, -2.6f, kBlack},
                                {"morph halfway", 3.5f, -0.5f, kMorphColour},
                                {"morph near its corner", 4.8f, 0.8f, kMorphColour},
                                {"morph frame 0 place", 1.3f, -3.7f, kBlack},
                                {"morph frame 1 place", 6.5f, 3.5f, kBlack},
                                {"top left corner", -7.0f, 5.0f, kBlack},
                            });
        // The sprites drift sideways at random, so their column is sought
        // in bands: the upper half of the rise holds the older sprites,
        // nothing lies below the emitter or far beside the column.
        const Region risen{kEmitterX - 1.0f, kEmitterY + 1.5f, kEmitterX + 1.0f, kEmitterY + 3.0f};
        EXPECT_GE(CountColour(frame, risen, kSparkColour), 200u) << "sparks above the emitter";
        const Region below{kEmitterX - 1.0f, kEmitterY - 1.5f, kEmitterX + 1.0f, kEmitterY - 0.4f};
        EXPECT_EQ(CountColour(frame, below, kSparkColour), 0u) << "sparks below the emitter";
        const Region above{kEmitterX - 1.0f, kEmitterY + 3.4f, kEmitterX + 1.0f, kHalfHeight};
        EXPECT_EQ(CountColour(frame, above, kSparkColour), 0u) << "sparks beyond half a second";
    }
    if (HasFailure()) {
        return;
    }

    ExpectFrameMatchesGolden(
        frame, std::filesystem::path(QUENZA_TEST_DIR) / "engine/graphics/gl/golden" / kGoldenName,
        [&](const std::vector<std::uint8_t>& bytes) { return WriteData("golden.png", bytes); });
}

}  // namespace
}  // namespace QuenzaEngine
