// One frame of textured, alpha-blended quads drawn through the render system
// with OpenGL on SDL's offscreen driver, read back with the screen capture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WindowTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/Texture2D_D3D7.h"
#include "engine/render/VertexBuffer.h"
#include "platform/d3d7/D3D7Backend.h"

namespace QuenzaEngine {
namespace {

// A 2 x 2 A8R8G8B8 texture; texels are listed bottom row first (v = 0 is the bottom).
class PixelTexture : public Texture2D_D3D7 {
public:
    // Registers with the render system before building the surface; the destructor undoes both in
    // reverse order.
    PixelTexture(RenderSystem_D3D7& renderSystem, const std::string& key,
                 std::vector<std::uint32_t> texels)
        : Texture2D_D3D7(key, false), renderSystem(renderSystem), texels(std::move(texels)) {
        renderSystem.RegisterTexture(this);
        CreateSurface();
    }
    ~PixelTexture() override {
        ReleaseSurface();
        renderSystem.UnregisterTexture(this);
    }

    // The null check makes a second call harmless, and resetting to null lets CreateSurface build
    // the surface again later.
    void ReleaseSurface() override {
        if (surface != nullptr) {
            surface->Release();
            surface = nullptr;
        }
    }
    // Returns at once when a surface exists, so GetSurface can call it on every use without
    // rebuilding.
    void CreateSurface() override {
        if (surface != nullptr) {
            return;
        }
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof d;
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.dwWidth = 2;
        d.dwHeight = 2;
        // Masks put alpha in the top byte, then red, green and blue, so a texel 0x8000FF00 is pure
        // green with alpha 0x80.
        d.ddpfPixelFormat = {sizeof(DDPIXELFORMAT),
                             DDPF_RGB | DDPF_ALPHAPIXELS,
                             0,
                             {32},
                             {0x00FF0000},
                             {0x0000FF00},
                             {0x000000FF},
                             0xFF000000};
        d.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
        d.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
        IDirectDraw7* directDraw = *renderSystem.GetDirectDrawLink();
        // ASSERT_EQ in a void method returns from it on failure, so no texels are written then.
        ASSERT_EQ(directDraw->CreateSurface(&d, &surface), DD_OK);
        DDSURFACEDESC2 locked{};
        locked.dwSize = sizeof locked;
        ASSERT_EQ(surface->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY), DD_OK);
        // Each row takes 8 bytes, two 32-bit texels, and rows step by lPitch, which may be wider
        // than 8; texels 0 and 1 go to the first row in memory, the one at v = 0.
        for (DWORD row = 0; row < 2; ++row) {
            std::memcpy(static_cast<std::uint8_t*>(locked.lpSurface) + row * locked.lPitch,
                        &texels[2 * row], 8);
        }
        surface->Unlock(nullptr);
    }
    // Builds the surface on demand, so a surface dropped by ReleaseSurface comes back at the next
    // use.
    IDirectDrawSurface7* GetSurface() override {
        CreateSurface();
        return surface;
    }

private:
    RenderSystem_D3D7& renderSystem;
    std::vector<std::uint32_t> texels;
    IDirectDrawSurface7* surface = nullptr;
};

// Fixture that fakes a 1600 x 1200 desktop whose work area is 1170 high, starts a fresh log and
// opens a 1024 x 768 window on OpenGL over SDL's offscreen driver.
class RenderFrameTest : public TestSupport::WindowingFixture {
protected:
    void SetUp() override {
        WindowingFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Platform::TestWindowing::Reset();
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
        Platform::TestWindowing::SetDesktopMode(1600, 1200, 32);
        Platform::TestWindowing::SetWorkArea(RECT{0, 0, 1600, 1170});
        TestSupport::FreshLog();
        OpenWindow(1024, 768);
        renderSystem.Emplace(false, false);
    }
    // Textures go first because each PixelTexture's destructor unregisters itself from the render
    // system.
    void DestroyServices() override {
        textures.clear();
        renderSystem.Reset();
    }

    // Keys are texture0, texture1 and so on from the current count, so none repeat; the returned
    // reference survives later calls because the vector holds pointers, not the textures
    // themselves.
    PixelTexture& AddTexture(std::vector<std::uint32_t> texels) {
        textures.push_back(std::make_unique<PixelTexture>(
            *renderSystem, "texture" + std::to_string(textures.size()), std::move(texels)));
        return *textures.back();
    }

    // A quad over clip coordinates (x0, y0) to (x1, y1), v = 0 along its bottom edge.
    void DrawQuad(Texture2D* texture, float x0, float y0, float x1, float y1, std::uint32_t color) {
        std::unique_ptr<VertexBuffer> vertices = renderSystem->CreateVertexBuffer(0, true, 4);
        ColoredVertex* v = vertices->LockColoredVertices(0, 4);
        // (x0, y0) gets v = 0, so the texture's first row lies along the quad's bottom edge.
        const float corners[4][4] = {
            {x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y0, 1, 0}, {x1, y1, 1, 1}};
        for (int i = 0; i < 4; ++i) {
            v[i].position = Vector3(corners[i][0], corners[i][1], -0.5f);
            v[i].normal = Vector3(0, 0, -1);
            // The vertex colour multiplies the texel: white keeps the texture as it is, and blue
            // over the white texture gives 0x0000FF, as a check below expects.
            v[i].color = color;
            v[i].u = corners[i][2];
            v[i].v = corners[i][3];
        }
        vertices->Unlock();
        std::unique_ptr<IndexBuffer> indices = renderSystem->CreateIndexBuffer(0, 6);
        const std::uint32_t order[] = {0, 1, 2, 2, 1, 3};
        indices->SetIndices(0, 6, order);
        renderSystem->SetTexture(0, texture);
        renderSystem->DrawIndexedPrimitive(false, *indices, *vertices, 2);
    }

    // The captured pixel at (x, y) counted from the top left, as 0xRRGGBB.
    static std::uint32_t PixelAt(const Image& image, std::uint32_t x, std::uint32_t y) {
        // Image row 0 is the bottom, so y is flipped: on 768 rows, y = 100 reads row 667.
        const std::uint8_t* p = image.GetPixel(x, image.GetHeight() - 1 - y);
        // Bytes p[0], p[1], p[2] are taken as red, green and blue.
        return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 |
               p[2];
    }

    TestSupport::ScopedService<RenderSystem_D3D7, RenderSystem> renderSystem;
    std::vector<std::unique_ptr<PixelTexture>> textures;
};

::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected) {
    // Checks the blue, green and red bytes in turn; any of them more than 3 away fails.
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > 3) {
            return ::testing::AssertionFailure()
                   << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(RenderFrameTest, TexturedBlendedQuadsComeOutInWindowAndFullScreen) {
    // Red along the bottom of the picture, yellow along its top; half-transparent green; white.
    PixelTexture& ramp = AddTexture({0xFFFF0000, 0xFFFF0000, 0xFFFFFF00, 0xFFFFFF00});
    PixelTexture& glass = AddTexture({0x8000FF00, 0x8000FF00, 0x8000FF00, 0x8000FF00});
    PixelTexture& white = AddTexture({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    // The same frame is drawn and checked twice: first in a window, then after the device is reset
    // for full screen.
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "window");
        if (fullScreen) {
            // The new setting alone changes nothing: UpdateVideoMode must report that a reset is
            // needed, and Reset(ResetDevice) must leave the window in full screen.
            config->engineVariables.v_fullscreen = true;
            renderSystem->UpdateVideoMode();
            ASSERT_TRUE(renderSystem->IsResetNeeded());
            renderSystem->Reset(ResetDevice);
            ASSERT_TRUE(window->IsFullScreen());
        }
        RenderSystem_D3D7& rs = *renderSystem;
        rs.Refresh();
        rs.BeginScene();
        // Point sampling keeps the 2 x 2 texels apart, so the upper half shows pure yellow and the
        // lower half pure red, with nothing blended between them.
        rs.SetTextureFilter(0, TextureFilterPoint);
        rs.SetAlphaBlend(true);
        rs.SetBlend(BlendSrcAlpha, BlendInvSrcAlpha);
        // Clip x from -1 to 0 covers pixels 0 to 511 at full height.
        DrawQuad(&ramp, -1.0f, -1.0f, 0.0f, 1.0f, 0xFFFFFFFF);
        // Clip -0.5 to 0.5 covers pixels 256 to 767 across and rows 192 to 575 down.
        DrawQuad(&glass, -0.5f, -0.5f, 0.5f, 0.5f, 0xFFFFFFFF);
        DrawQuad(&white, 0.6f, 0.6f, 1.0f, 1.0f, 0xFF0000FF);
        rs.EndScene();
        Image image;
        rs.CaptureScreen(image);
        rs.SwapBuffers();
        ASSERT_EQ(image.GetWidth(), 1024u);
        ASSERT_EQ(image.GetHeight(), 768u);
        EXPECT_TRUE(Near(PixelAt(image, 100, 700), 0xFF0000));  // bottom of the picture
        EXPECT_TRUE(Near(PixelAt(image, 100, 100), 0xFFFF00));  // top of the picture
        // Alpha 0x80 is 128 / 255, about 0.502: red 255 * 0.498 gives 0x7F and green 255 * 0.502
        // gives 0x80.
        EXPECT_TRUE(Near(PixelAt(image, 384, 500), 0x7F8000));  // glass over red
        // Over yellow the green is 255 * 0.498 + 128, which comes to 0xFF.
        EXPECT_TRUE(Near(PixelAt(image, 384, 250), 0x7FFF00));  // glass over yellow
        // Column 640 lies right of the ramp, which ends at 511, so only the glass adds to the
        // black.
        EXPECT_TRUE(Near(PixelAt(image, 640, 500), 0x008000));  // glass over the black clear
        // The white quad covers columns 819 to 1023 and rows 0 to 153 from the top.
        EXPECT_TRUE(Near(PixelAt(image, 950, 50), 0x0000FF));   // white texture times blue
        EXPECT_TRUE(Near(PixelAt(image, 950, 700), 0x000000));
        // The whole log is printed if the check fails.
        EXPECT_EQ(TestSupport::LogText().find("Error"), std::string::npos)
            << TestSupport::LogText();
    }
}

}  // namespace
}  // namespace QuenzaEngine
