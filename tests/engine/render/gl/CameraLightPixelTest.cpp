// One frame drawn with OpenGL through a camera and a light: a quad 10 units
// in front of the default camera, sized to fill the middle half of a 4:3
// view, lit head-on by a directional light.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/WindowTestSupport.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Image.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/LightManager.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/VertexBuffer.h"
#include "platform/d3d7/D3D7Backend.h"

namespace QuenzaEngine {
namespace {

// Fixture that opens a 640 x 480 window with the OpenGL backend on SDL's offscreen driver, then
// builds the render system, the camera manager and the light manager, in that order.
class CameraLightPixelTest : public TestSupport::WindowingFixture {
protected:
    void SetUp() override {
        WindowingFixture::SetUp();
        // The driver is chosen before OpenWindow below, so the window that call opens sees it.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
        config->engineVariables.v_fullscreen = false;
        OpenWindow(640, 480, false);
        renderSystem.Emplace(false, false);
        cameras = std::make_unique<CameraManager>();
        lights = std::make_unique<LightManager>();
    }
    // Tears down in the reverse of the order SetUp built things: lights, then cameras, then the
    // render system.
    void DestroyServices() override {
        lights.reset();
        cameras.reset();
        renderSystem.Reset();
    }

    TestSupport::ScopedService<RenderSystem_D3D7, RenderSystem> renderSystem;
    std::unique_ptr<CameraManager> cameras;
    std::unique_ptr<LightManager> lights;
};

::testing::AssertionResult PixelIs(const Image& image, double fx, double fy, int r, int g, int b) {
    // fx and fy are fractions of the frame, truncated to a pixel; on 640 x 480, 0.27 gives column
    // 172 (from 172.8) and row 129 (from 129.6).
    const auto x = static_cast<std::uint32_t>(fx * image.GetWidth());
    const auto y = static_cast<std::uint32_t>(fy * image.GetHeight());
    const std::uint8_t* p = image.GetPixel(x, y);
    // Each of the first three channels may be off by at most 3, so 127.5 rounded either way still
    // passes.
    if (std::abs(p[0] - r) > 3 || std::abs(p[1] - g) > 3 || std::abs(p[2] - b) > 3) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << +p[0]
                                             << ", " << +p[1] << ", " << +p[2] << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(CameraLightPixelTest, ALitQuadFillsTheMiddleOfThePerspectiveView) {
    // At distance 10 the default camera sees 5.7735 up and 7.6980 to the side.
    const float halfWidth = 7.6980036f / 2;
    const float halfHeight = 5.7735026f / 2;
    std::unique_ptr<VertexBuffer> vertices = renderSystem->CreateVertexBuffer(0, false, 4);
    Vertex* v = vertices->LockVertices(0, 4);
    // Corners bottom-left, top-left, bottom-right, top-right, joined by the index order below into
    // the triangles 0-1-2 and 2-1-3.
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = Vector3(corners[i][0] * halfWidth, corners[i][1] * halfHeight, -10.0f);
        // The normal points along +z, back toward the camera, which looks at the quad from 10
        // units away.
        v[i].normal = Vector3(0, 0, 1);
    }
    vertices->Unlock();
    std::unique_ptr<IndexBuffer> indices = renderSystem->CreateIndexBuffer(0, 6);
    const std::uint32_t order[6] = {0, 1, 2, 2, 1, 3};
    indices->SetIndices(0, 6, order);

    Light& light = *lights->CreateLight(0);
    light.kind = LightDirectional;
    // With ambient and specular black, only the diffuse colour shows: 1.0, 0.5, 0.0 gives about
    // 255, 128, 0, as the checks below expect.
    light.diffuse = Color(1.0f, 0.5f, 0.0f, 1.0f);
    light.ambient = Color(0.0f, 0.0f, 0.0f, 1.0f);
    light.specular = Color(0.0f, 0.0f, 0.0f, 1.0f);

    Image frame;
    for (int i = 0; i < 2; ++i) {  // the device projection follows the lens a frame later
        renderSystem->Refresh();
        cameras->Reset();
        lights->Apply();
        lights->EnableLighting(true);
        cameras->SetActiveCamera(cameras->GetDefaultCamera(), false);
        renderSystem->BeginScene();
        renderSystem->DrawIndexedPrimitive(false, *indices, *vertices, 2);
        renderSystem->EndScene();
    }
    // Only the frame left by the second pass of the loop is captured.
    renderSystem->CaptureScreen(frame);

    // At least 24 bits per pixel means the three bytes p[0] to p[2] read by PixelIs exist.
    ASSERT_GE(frame.GetBits(), 24u);
    EXPECT_TRUE(PixelIs(frame, 0.5, 0.5, 255, 128, 0));
    EXPECT_TRUE(PixelIs(frame, 0.27, 0.27, 255, 128, 0));
    EXPECT_TRUE(PixelIs(frame, 0.73, 0.73, 255, 128, 0));
    // 0.23 and 0.77 lie just outside the 0.25 to 0.75 band the quad covers, so these points must
    // still show the black background.
    EXPECT_TRUE(PixelIs(frame, 0.23, 0.5, 0, 0, 0));
    EXPECT_TRUE(PixelIs(frame, 0.77, 0.5, 0, 0, 0));
    EXPECT_TRUE(PixelIs(frame, 0.5, 0.23, 0, 0, 0));
    EXPECT_TRUE(PixelIs(frame, 0.5, 0.77, 0, 0, 0));
}

}  // namespace
}  // namespace QuenzaEngine
