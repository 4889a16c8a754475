// Presenting on SDL's offscreen driver: a back buffer stretched over a larger
// window shows every frame (not only the first), the last frame is shown
// again when the window asks to be repainted, and presents that wait for the
// refresh are paced on the clock where pacing is on (and only there, so that
// headless runs never wait).

#include <SDL.h>

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Clock.h"
#include "platform/d3d7/D3D7Backend.h"
#include "platform/d3d7/SdlWindowLink.h"
#include "tests/platform/d3d7/D3D7TestSupport.h"

namespace PresentChecks {

using namespace D3D7Test;

constexpr int kWindowSize = 64;
constexpr DWORD kBackSize = 32;

struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    DWORD color;
    float u, v;
};

class PresentTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Platform::PrepareD3D7Window();
        window = SDL_CreateWindow("present", 0, 0, kWindowSize, kWindowSize,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        handle = Platform::RegisterD3D7Window(window);
        StartOptions options;
        options.window = handle;
        options.width = options.height = kBackSize;
        options.deviceGuid = IID_IDirect3DRGBDevice;
        s = Start(options);
        ASSERT_NE(s.device, nullptr);
        s.device->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
        s.device->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
        s.device->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
    }
    void TearDown() override {
        Platform::SetD3D7PresentPacing(Platform::D3D7PresentPacing::Auto);
        Platform::TestClock::Disable();
        if (s.device != nullptr) {
            s.Release();
        }
        Platform::UnregisterD3D7Window(handle);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // One frame: a clear and a quad of the colour over the whole back buffer.
    void DrawFrame(DWORD color) {
        ASSERT_EQ(s.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
        Vertex v[4] = {{-1, -1, 0.5f, 0, 0, -1, color, 0, 0},
                       {-1, 1, 0.5f, 0, 0, -1, color, 0, 1},
                       {1, -1, 0.5f, 0, 0, -1, color, 1, 0},
                       {1, 1, 0.5f, 0, 0, -1, color, 1, 1}};
        WORD indices[6] = {0, 1, 2, 2, 1, 3};
        ASSERT_EQ(s.device->BeginScene(), D3D_OK);
        ASSERT_EQ(s.device->DrawIndexedPrimitive(
                      D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                      v, 4, indices, 6, 0),
                  D3D_OK);
        ASSERT_EQ(s.device->EndScene(), D3D_OK);
    }
    void Present(bool waitForVerticalBlank = false) {
        if (waitForVerticalBlank) {
            ASSERT_EQ(s.directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN), DD_OK);
        }
        int client[4] = {0, 0, kWindowSize, kWindowSize};
        ASSERT_EQ(
            s.primary->Blt(reinterpret_cast<RECT*>(client), s.backBuffer, nullptr, DDBLT_WAIT),
            DD_OK);
    }
    // What the window shows in its middle, as 0xRRGGBB. The window's pixels
    // are read straight from its framebuffer, which is put back as it was.
    DWORD WindowMiddle() {
        GLint read = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        unsigned char rgba[4] = {};
        glReadPixels(kWindowSize / 2, kWindowSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
        return static_cast<DWORD>(rgba[0]) << 16 | static_cast<DWORD>(rgba[1]) << 8 | rgba[2];
    }
    void PaintWindowBlack() {
        GLint draw = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        GLfloat colour[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    }

    SDL_Window* window = nullptr;
    HWND handle = nullptr;
    Started s;
};

TEST_F(PresentTest, AStretchedBackBufferShowsEveryFrameAndComesBackOnARepaint) {
    DrawFrame(0xFFFF0000);
    Present();
    EXPECT_EQ(WindowMiddle(), 0xFF0000u);
    DrawFrame(0xFF00FF00);
    Present();
    EXPECT_EQ(WindowMiddle(), 0x00FF00u) << "the second frame must reach the window";
    DrawFrame(0xFF0000FF);
    Present();
    EXPECT_EQ(WindowMiddle(), 0x0000FFu);

    // The window was covered: its pixels are gone, and no new frame comes.
    PaintWindowBlack();
    ASSERT_EQ(WindowMiddle(), 0u);
    Platform::RepaintD3D7Window(handle);
    EXPECT_EQ(WindowMiddle(), 0x0000FFu);
    // A repaint leaves the next frame drawn where it belongs.
    DrawFrame(0xFFFFFF00);
    Present();
    EXPECT_EQ(WindowMiddle(), 0xFFFF00u);
}

TEST_F(PresentTest, PresentsThatWaitForTheRefreshArePacedOnlyWherePacingIsOn) {
    struct Row {
        Platform::D3D7PresentPacing pacing;
        bool wait;
        bool paced;
    };
    const Row rows[] = {
        {Platform::D3D7PresentPacing::On, true, true},
        {Platform::D3D7PresentPacing::On, false, false},
        {Platform::D3D7PresentPacing::Auto, true, false},  // nothing shows them
        {Platform::D3D7PresentPacing::Off, true, false},
    };
    for (const Row& row : rows) {
        Platform::SetD3D7PresentPacing(row.pacing);
        Platform::TestClock::Enable();
        // The first presents find out that this driver's swap does not wait.
        for (int i = 0; i < 20; ++i) {
            Present(row.wait);
        }
        const std::uint64_t start = Platform::MonotonicNanoseconds();
        constexpr int kPresents = 120;
        for (int i = 0; i < kPresents; ++i) {
            DrawFrame(0xFF808080);
            Present(row.wait);
        }
        const double seconds = static_cast<double>(Platform::MonotonicNanoseconds() - start) / 1e9;
        if (row.paced) {
            // At most 61 presents a second of the clock.
            EXPECT_GE(seconds, (kPresents - 1) / 61.0) << static_cast<int>(row.pacing);
            EXPECT_LE(seconds, (kPresents + 1) / 60.0) << static_cast<int>(row.pacing);
        } else {
            EXPECT_EQ(seconds, 0.0) << static_cast<int>(row.pacing) << " " << row.wait;
        }
        Platform::TestClock::Disable();
    }
}

}  // namespace PresentChecks
