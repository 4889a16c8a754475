// A small scene drawn with OpenGL on SDL's offscreen driver and read back
// through the screen capture: a lit and an unlit quad, both wearing a shader
// read from a file whose single stage flips between two textures on the test
// clock, seen through the default perspective camera and through an
// orthographic camera.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/ServiceTestSupport.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Image.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/LightManager.h"
#include "engine/render/VertexBuffer.h"
#include "platform/Clock.h"
#include "tests/engine/render/TextureTestSupport.h"
#include "tools/common/ShaderWriter.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

struct Rgb {
    int red, green, blue;
};

// The two frames of the animated texture, and what a light of half
// brightness makes of them.
constexpr Rgb kFirstFrame{200, 160, 40};
constexpr Rgb kSecondFrame{40, 120, 220};
constexpr Rgb kBlack{0, 0, 0};

Rgb Halved(const Rgb& c) {
    return {c.red / 2, c.green / 2, c.blue / 2};
}

// A rectangle facing +z at depth z, in world units.
struct Quad {
    float left, bottom, right, top, z;
    bool lit;
};

// A point of the capture as fractions of its width and height from the
// bottom-left corner, and the colour expected there.
struct Probe {
    const char* where;
    double fx, fy;
    Rgb expected;
};

class SceneTest : public TextureFixture {
protected:
    void SetUp() override {
        TextureFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
        OpenWindow(640, 480, false);
        Start();
        Platform::TestClock::Enable();
        Platform::TestClock::SetTimerCapsFail(true);
        timers.Emplace();
        cameras = std::make_unique<CameraManager>();
        lights = std::make_unique<LightManager>();
        shaders.Emplace();

        Light& light = *lights->CreateLight(0);
        light.kind = LightDirectional;
        light.diffuse = Color(0.5f, 0.5f, 0.5f, 1.0f);
        light.ambient = Color(0.0f, 0.0f, 0.0f, 1.0f);
        light.specular = Color(0.0f, 0.0f, 0.0f, 1.0f);

        // Two frames a second: the second frame shows from 0.5 s to 1 s.
        WriteTga("glow0.tga", Solid(4, 4, {200, 160, 40}));
        WriteTga("glow1.tga", Solid(4, 4, {40, 120, 220}));
        Tools::ShaderFileStage stage;
        stage.kind = ShaderAnimationDiffusePerFrame;
        stage.frameCount = 2;
        stage.speed = 2.0f;
        stage.diffuseName = "glow0.tga";
        Tools::ShaderFile file;
        file.stages = {stage};
        WriteData("glow.srf", Tools::EncodeShaderFile(file));
        user = shaders->GetShaderUser("glow.srf", false);
    }
    void TearDown() override {
        TextureFixture::TearDown();
        timers.Reset();
        Platform::TestClock::Disable();
    }
    void DestroyServices() override {
        shaders.Reset();
        lights.reset();
        cameras.reset();
        TextureFixture::DestroyServices();
    }

    // Engine frames of 1/16 s on the test clock: the timers, then the shaders.
    void Advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            Platform::TestClock::Advance(1.0 / 16);
            timers->Update();
            shaders->Update();
        }
    }

    // Draws the quads through the camera with the shader user and captures the
    // frame. Two passes, since the device projection follows the lens an update late.
    void Draw(Camera* camera, const std::vector<Quad>& quads, Image& frame) {
        std::vector<std::unique_ptr<VertexBuffer>> buffers;
        for (const Quad& q : quads) {
            buffers.push_back(renderSystem->CreateVertexBuffer(0, false, 4));
            Vertex* v = buffers.back()->LockVertices(0, 4);
            const float corners[4][4] = {{q.left, q.bottom, 0, 0},
                                         {q.left, q.top, 0, 1},
                                         {q.right, q.bottom, 1, 0},
                                         {q.right, q.top, 1, 1}};
            for (int i = 0; i < 4; ++i) {
                v[i].position = Vector3(corners[i][0], corners[i][1], q.z);
                v[i].normal = Vector3(0.0f, 0.0f, 1.0f);
                v[i].u = corners[i][2];
                v[i].v = corners[i][3];
            }
            buffers.back()->Unlock();
        }
        std::unique_ptr<IndexBuffer> indices = renderSystem->CreateIndexBuffer(0, 6);
        const std::uint32_t order[6] = {0, 1, 2, 2, 1, 3};
        indices->SetIndices(0, 6, order);

        for (int pass = 0; pass < 2; ++pass) {
            renderSystem->Refresh();
            cameras->Reset();
            lights->Apply();
            cameras->SetActiveCamera(camera, false);
            renderSystem->BeginScene();
            for (std::size_t i = 0; i < quads.size(); ++i) {
                lights->EnableLighting(quads[i].lit);
                user->Apply();
                renderSystem->DrawIndexedPrimitive(false, *indices, *buffers[i], 2);
            }
            renderSystem->EndScene();
        }
        renderSystem->CaptureScreen(frame);
    }

    static void ExpectPixels(const Image& frame, const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            const auto x = static_cast<std::uint32_t>(p.fx * frame.GetWidth());
            const auto y = static_cast<std::uint32_t>(p.fy * frame.GetHeight());
            const std::uint8_t* pixel = frame.GetPixel(x, y);
            EXPECT_NEAR(pixel[0], p.expected.red, 3) << p.where;
            EXPECT_NEAR(pixel[1], p.expected.green, 3) << p.where;
            EXPECT_NEAR(pixel[2], p.expected.blue, 3) << p.where;
        }
    }

    void ExpectModeSize(const Image& frame) const {
        EXPECT_EQ(frame.GetWidth(), renderSystem->GetModeWidth());
        EXPECT_EQ(frame.GetHeight(), renderSystem->GetModeHeight());
        ASSERT_GE(frame.GetBits(), 24u);
    }

    ScopedService<TimerManager> timers;
    std::unique_ptr<CameraManager> cameras;
    std::unique_ptr<LightManager> lights;
    ScopedService<ShaderManager> shaders;
    ShaderUser* user = nullptr;
};

// Ten units ahead, the default camera sees 7.698 to either side and 5.7735 up
// and down: the lit quad covers x 0.11 to 0.44 of the view, the unlit one 0.56
// to 0.89, both y 0.33 to 0.67.
TEST_F(SceneTest, PerspectiveViewShowsTheAnimatedTextureLitAndUnlit) {
    const std::vector<Quad> quads = {{-6, -2, -1, 2, -10, true}, {1, -2, 6, 2, -10, false}};
    Camera* camera = cameras->GetDefaultCamera();
    const auto probesFor = [](const Rgb& shown) {
        return std::vector<Probe>{
            {"lit centre", 0.27, 0.5, Halved(shown)},
            {"lit near its corner", 0.13, 0.35, Halved(shown)},
            {"unlit centre", 0.73, 0.5, shown},
            {"unlit near its corner", 0.87, 0.65, shown},
            {"between the quads", 0.5, 0.5, kBlack},
            {"above the lit quad", 0.27, 0.71, kBlack},
            {"below the unlit quad", 0.73, 0.29, kBlack},
            {"left of the lit quad", 0.08, 0.5, kBlack},
        };
    };

    Image frame;
    Draw(camera, quads, frame);
    ExpectModeSize(frame);
    {
        SCOPED_TRACE("frame 0");
        ExpectPixels(frame, probesFor(kFirstFrame));
    }
    // 0.625 s: the second frame is bound.
    Advance(10);
    ASSERT_EQ(user->GetStage(0).currentFrame, 1u);
    {
        SCOPED_TRACE("frame 1");
        Draw(camera, quads, frame);
        ExpectPixels(frame, probesFor(kSecondFrame));
    }
    // 1.25 s: the loop has come back to the first frame.
    Advance(10);
    {
        SCOPED_TRACE("frame 0 again");
        Draw(camera, quads, frame);
        ExpectPixels(frame, probesFor(kFirstFrame));
    }
}

// An orthographic camera of 4 x 3 units maps x 0..4 and y 0..3 onto the view,
// up on the screen, and sees what lies between near and far in front of its
// device view (positive world z). The quads sit in opposite corners so that a
// mirrored view shows up.
TEST_F(SceneTest, OrthographicViewPlacesTheQuadsByWorldUnits) {
    Camera* camera = cameras->CreateCamera(ProjectionOrthographic);
    camera->orthoWidth = 4.0f;
    camera->orthoHeight = 3.0f;
    const std::vector<Quad> quads = {{0.5f, 0.5f, 1.5f, 1.5f, 5, true},
                                     {2.5f, 1.5f, 3.5f, 2.5f, 5, false}};
    Advance(10);

    Image frame;
    Draw(camera, quads, frame);
    ExpectModeSize(frame);
    ExpectPixels(frame, {
                            {"lit centre", 0.25, 1.0 / 3, Halved(kSecondFrame)},
                            {"lit near its corner", 0.14, 0.19, Halved(kSecondFrame)},
                            {"unlit centre", 0.75, 2.0 / 3, kSecondFrame},
                            {"unlit near its corner", 0.86, 0.81, kSecondFrame},
                            {"above the lit quad", 0.25, 2.0 / 3, kBlack},
                            {"below the unlit quad", 0.75, 1.0 / 3, kBlack},
                            {"left of the lit quad", 0.1, 1.0 / 3, kBlack},
                            {"centre of the view", 0.5, 0.5, kBlack},
                        });
}

}  // namespace
}  // namespace QuenzaEngine
