// Pixel tests of the OpenGL backend on SDL's offscreen driver: each checks one
// place where Direct3D 7 and OpenGL differ. The back buffer is read through
// the capture path (a blit into a system-memory surface, then a lock), so rows
// come top first as a Direct3D surface has them.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/d3d7/DrawObserver.h"
#include "platform/d3d7/GlHeaders.h"
#include "platform/d3d7/GlTrace.h"
#include "platform/d3d7/SdlWindowLink.h"
#include "platform/d3d7/Surface7.h"
#include "tests/platform/d3d7/D3D7TestSupport.h"

namespace {

using namespace D3D7Test;

// The side of the window and back buffer in pixels; (32, 32) is the middle.
constexpr DWORD kSize = 64;
// kColored matches ColoredVertex, with the diffuse word between the normal and the texture
// coordinates; kPlain matches PlainVertex.
constexpr DWORD kColored = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kPlain = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

struct ColoredVertex {
    float x, y, z;
    float nx, ny, nz;
    DWORD color;
    float u, v;
};

struct PlainVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

// Corners bottom-left, top-left, bottom-right, top-right; v = 0 at the bottom.
struct Quad {
    ColoredVertex vertices[4];
    // Both triangles, (BL, TL, BR) and (BR, TL, TR), run clockwise on screen, which the cull tests
    // rely on.
    WORD indices[6] = {0, 1, 2, 2, 1, 3};
};

// u1 and v1 above 1 repeat the texture; 32, for example, gives 32 repeats across the quad.
Quad MakeQuad(float x0, float y0, float x1, float y1, float z, DWORD color, float u1 = 1.0f,
              float v1 = 1.0f) {
    Quad q;
    q.vertices[0] = {x0, y0, z, 0, 0, -1, color, 0, 0};
    q.vertices[1] = {x0, y1, z, 0, 0, -1, color, 0, v1};
    q.vertices[2] = {x1, y0, z, 0, 0, -1, color, u1, 0};
    q.vertices[3] = {x1, y1, z, 0, 0, -1, color, u1, v1};
    return q;
}

Quad FullQuad(DWORD color, float z = 0.5f) {
    return MakeQuad(-1, -1, 1, 1, z, color);
}

::testing::AssertionResult Near(DWORD actual, DWORD expected, int tolerance = 3) {
    // Compares the blue, green and red bytes, each within the tolerance; the top byte, alpha, is
    // never looked at.
    for (int shift : {0, 8, 16}) {
        int a = static_cast<int>((actual >> shift) & 0xFF);
        int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure()
                   << std::hex << "pixel 0x" << (actual & 0xFFFFFF) << ", expected 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

D3DMATRIX Identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// Left-handed perspective for row vectors, clip z in [0, w].
D3DMATRIX Perspective(float nearZ, float farZ) {
    // There is no x or y scale, and w takes view z, so a quad from -z to z at depth z fills the
    // viewport. With near 1 and far 100, z = 1 maps to clip z 0 and z = 100 maps to 100, which is
    // w: Direct3D's [0, w] range.
    D3DMATRIX m{};
    m._11 = 1.0f;
    m._22 = 1.0f;
    m._33 = farZ / (farZ - nearZ);
    m._34 = 1.0f;
    m._43 = nearZ * farZ / (nearZ - farZ);
    return m;
}

class D3D7OpenGLTest : public ::testing::Test {
protected:
    // Every case starts windowed at 64 by 64 with the software device, unless a subclass changes
    // deviceGuid or windowWithDepth first.
    void SetUp() override { StartWith(StartOptions{}); }

    void StartWith(StartOptions options) {
        // The last argument 0 keeps an SDL_VIDEODRIVER that is already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The backend is chosen before the video subsystem starts and before any window exists.
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (windowWithDepth) {
            // PrepareD3D7Window runs before SDL_CreateWindow, since it is what gives the window
            // its depth bits; without it the frame is drawn elsewhere and copied, as the
            // plain-window case checks.
            Platform::PrepareD3D7Window();
        }
        window = SDL_CreateWindow("test", 0, 0, static_cast<int>(kSize), static_cast<int>(kSize),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // The SDL window is registered, and the handle that comes back is what Start receives as
        // the window.
        options.window = Platform::RegisterD3D7Window(window);
        options.deviceGuid = deviceGuid;
        // A windowed start takes the window's size; a full-screen one keeps the options' own size,
        // such as 640 by 480.
        if (!options.fullScreen) {
            options.width = options.height = kSize;
        }
        s = Start(options);
        ASSERT_NE(s.device, nullptr);
        width = options.width;
        height = options.height;
        // Lighting, culling and depth are turned off and the frame cleared to black, so a draw
        // shows its vertex colour wherever it covers.
        Set(D3DRENDERSTATE_LIGHTING, FALSE);
        Set(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
        Set(D3DRENDERSTATE_ZENABLE, FALSE);
        ClearTo(0xFF000000);
    }

    void TearDown() override {
        // A failed SetUp assertion leaves no device, so only a started device is released. The
        // video subsystem is quit each time so that the next SetUp starts it fresh.
        if (s.device != nullptr) {
            Started::Counts counts = s.Release();
            EXPECT_EQ(counts.directDraw, 0u);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Set(D3DRENDERSTATETYPE state, DWORD value) {
        // An ASSERT inside a void helper only leaves the helper; the test goes on after the
        // failure.
        ASSERT_EQ(s.device->SetRenderState(state, value), D3D_OK);
    }
    void SetStage(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
        ASSERT_EQ(s.device->SetTextureStageState(stage, state, value), D3D_OK);
    }
    void SetMatrix(D3DTRANSFORMSTATETYPE type, D3DMATRIX matrix) {
        ASSERT_EQ(s.device->SetTransform(type, &matrix), D3D_OK);
    }
    void ClearTo(D3DCOLOR color, DWORD flags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER) {
        ASSERT_EQ(s.device->Clear(0, nullptr, flags, color, 1.0f, 0), D3D_OK);
    }

    template <class Vertex, class Index>
    void Draw(Vertex* vertices, DWORD vertexCount, Index* indices, DWORD indexCount,
              DWORD format = kColored, D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST) {
        // Each call is a scene of its own; the batch fixture's DrawQuad puts several draws in one
        // scene instead.
        ASSERT_EQ(s.device->BeginScene(), D3D_OK);
        EXPECT_EQ(s.device->DrawIndexedPrimitive(type, format, vertices, vertexCount, indices,
                                                 indexCount, 0),
                  D3D_OK);
        ASSERT_EQ(s.device->EndScene(), D3D_OK);
    }
    // The quad is taken by value, and its copy's vertices are what gets drawn.
    void Draw(Quad quad) { Draw(quad.vertices, 4, quad.indices, 6); }
    void DrawPlain(Quad quad) {
        // The diffuse word is dropped and the draw uses kPlain, so the vertices carry no colour.
        PlainVertex plain[4];
        for (int i = 0; i < 4; ++i) {
            const ColoredVertex& c = quad.vertices[i];
            plain[i] = {c.x, c.y, c.z, c.nx, c.ny, c.nz, c.u, c.v};
        }
        Draw(plain, 4, quad.indices, 6, kPlain);
    }

    // The back buffer as 0xRRGGBB words, top row first.
    std::vector<DWORD> Capture() {
        // The copy's description is the back buffer's own, so size and pixel format match; only
        // the caps change, to system memory.
        auto d = Sized<DDSURFACEDESC2>();
        EXPECT_EQ(s.backBuffer->GetSurfaceDesc(&d), DD_OK);
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        IDirectDrawSurface7* copy = nullptr;
        std::vector<DWORD> pixels;
        if (s.directDraw->CreateSurface(&d, &copy) != DD_OK) {
            // The empty vector that comes back makes Pixel's at() throw, which also fails the
            // test.
            ADD_FAILURE() << "no temporary surface";
            return pixels;
        }
        EXPECT_EQ(copy->Blt(nullptr, s.backBuffer, nullptr, DDBLT_WAIT), DD_OK);
        auto locked = Sized<DDSURFACEDESC2>();
        EXPECT_EQ(copy->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY), DD_OK);
        // Bytes per pixel come from the format: 2 for a 16-bit back buffer, 4 for 32.
        DWORD bytes = locked.ddpfPixelFormat.dwRGBBitCount / 8;
        for (DWORD y = 0; y < locked.dwHeight; ++y) {
            auto* row = static_cast<std::uint8_t*>(locked.lpSurface) + y * locked.lPitch;
            for (DWORD x = 0; x < locked.dwWidth; ++x) {
                DWORD word = 0;
                // Copies that many bytes into the low end of a zeroed word on a little-endian
                // host, so a 16-bit pixel leaves the high half 0.
                std::memcpy(&word, row + x * bytes, bytes);
                pixels.push_back(word);
            }
        }
        copy->Unlock(nullptr);
        copy->Release();
        return pixels;
    }
    // The pixel at column x, row y (counted from the top).
    DWORD Pixel(DWORD x, DWORD y) { return Capture().at(y * width + x) & 0xFFFFFF; }

    IDirectDrawSurface7* Texture(DWORD w, DWORD h, const std::vector<DWORD>& texels,
                                 DWORD levels = 1) {
        // Texels repeat over the level as Fill lays them, so a one-word list fills it with one
        // colour.
        IDirectDrawSurface7* texture = MakeTexture(s.directDraw, w, h, ArgbFormat(), levels);
        if (texture != nullptr) {
            Fill(texture, texels);
        }
        return texture;
    }
    // A side x side texture of two levels, each of one colour.
    IDirectDrawSurface7* TwoLevels(DWORD side, DWORD first, DWORD second) {
        IDirectDrawSurface7* texture = Texture(side, side, {first}, 2);
        // The second level is found through the first, and the reference GetAttachedSurface added
        // is released once the level is filled.
        DDSCAPS2 caps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX, 0};
        IDirectDrawSurface7* level = nullptr;
        if (texture == nullptr || texture->GetAttachedSurface(&caps, &level) != DD_OK) {
            ADD_FAILURE() << "no second level";
            return texture;
        }
        Fill(level, {second});
        level->Release();
        return texture;
    }
    static void Fill(IDirectDrawSurface7* level, const std::vector<DWORD>& texels) {
        auto d = Sized<DDSURFACEDESC2>();
        ASSERT_EQ(level->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_WRITEONLY), DD_OK);
        for (DWORD y = 0; y < d.dwHeight; ++y) {
            for (DWORD x = 0; x < d.dwWidth; ++x) {
                // Texel i of the level takes entry i modulo the list's length, so a list of 4 on a
                // 2 by 2 level gives each texel its own entry, row 0 first in memory.
                DWORD texel = texels[(y * d.dwWidth + x) % texels.size()];
                std::memcpy(static_cast<std::uint8_t*>(d.lpSurface) + y * d.lPitch + x * 4, &texel,
                            4);
            }
        }
        ASSERT_EQ(level->Unlock(nullptr), DD_OK);
    }
    void PointSampling(DWORD stage) {
        // Nearest texel and no mip filtering, so a sampled colour is exactly one texel's.
        SetStage(stage, D3DTSS_MAGFILTER, D3DTFG_POINT);
        SetStage(stage, D3DTSS_MINFILTER, D3DTFN_POINT);
        SetStage(stage, D3DTSS_MIPFILTER, D3DTFP_NONE);
    }

    void Restart(StartOptions options) {
        // The old device is released and s emptied before the window is destroyed; StartWith then
        // builds everything again with the new options.
        s.Release();
        // An empty Started keeps TearDown, which checks s.device, from releasing the old objects
        // twice if the restart fails.
        s = Started{};
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        StartWith(options);
    }

    // The software RGB device by default; the hardware fixture swaps it before calling SetUp.
    GUID deviceGuid = IID_IDirect3DRGBDevice;
    // Whether the window gets the depth bits that let the back buffer live in it.
    bool windowWithDepth = true;
    SDL_Window* window = nullptr;
    Started s;
    DWORD width = kSize;
    DWORD height = kSize;
};

TEST_F(D3D7OpenGLTest, DepthKeepsDirect3DsClipRangeAndOrder) {
    SetMatrix(D3DTRANSFORMSTATE_PROJECTION, Perspective(1.0f, 100.0f));
    Set(D3DRENDERSTATE_ZENABLE, TRUE);
    Set(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    // After division by w = z the quad spans the viewport whatever its depth, so only depth
    // decides what shows.
    auto at = [](float z, DWORD color) { return MakeQuad(-z, -z, z, z, z, color); };
    // In front of the near plane: clipped, though inside OpenGL's own depth range.
    Draw(at(0.8f, 0xFFFF0000));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x000000));
    Draw(at(50.0f, 0xFF00FF00));
    // Green at 50 stays in front of red at 60; blue at 40 then wins over both under LESSEQUAL.
    Draw(at(60.0f, 0xFFFF0000));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x00FF00));
    Draw(at(40.0f, 0xFF0000FF));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x0000FF));
}

TEST_F(D3D7OpenGLTest, ModelViewIsWorldThenViewAfterEitherChanges) {
    D3DMATRIX world = Identity();
    world._11 = 0.5f;
    D3DMATRIX view = Identity();
    view._41 = 0.5f;
    SetMatrix(D3DTRANSFORMSTATE_WORLD, world);
    SetMatrix(D3DTRANSFORMSTATE_VIEW, view);
    Draw(MakeQuad(-1, -1, 0, 1, 0.5f, 0xFFFFFFFF));
    // x * 0.5 + 0.5 puts the quad on columns 32 to 47; view then world would give 24 to 39.
    std::vector<DWORD> pixels = Capture();
    EXPECT_TRUE(Near(pixels[32 * kSize + 44] & 0xFFFFFF, 0xFFFFFF));
    EXPECT_TRUE(Near(pixels[32 * kSize + 28] & 0xFFFFFF, 0x000000));

    ClearTo(0xFF000000);
    // Only the world matrix changes here, and the draw must pair it with the view already set:
    // -1..0 becomes -0.5..0.5, columns 16 to 47.
    SetMatrix(D3DTRANSFORMSTATE_WORLD, Identity());
    Draw(MakeQuad(-1, -1, 0, 1, 0.5f, 0xFFFFFFFF));
    EXPECT_TRUE(Near(Pixel(20, 32), 0xFFFFFF));
}

TEST_F(D3D7OpenGLTest, TextureTransformOffsetComesFromRowTwo) {
    // The left texel is red, the right one green.
    IDirectDrawSurface7* texture = Texture(2, 1, {0xFFFF0000, 0xFF00FF00});
    ASSERT_EQ(s.device->SetTexture(0, texture), D3D_OK);
    PointSampling(0);
    D3DMATRIX shift = Identity();
    shift._11 = 0.5f;
    // For two coordinates the vector is (u, v, 1), so the third row multiplies the 1 and acts as
    // an offset: u becomes 0.5u + 0.5, always in the green half.
    shift._31 = 0.5f;
    SetMatrix(D3DTRANSFORMSTATE_TEXTURE0, shift);
    Draw(FullQuad(0xFFFFFFFF));
    // Without the flags the matrix is not applied: near the left edge u is about 0.07, so the red
    // texel is sampled.
    EXPECT_TRUE(Near(Pixel(4, 32), 0xFF0000));
    SetStage(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    Draw(FullQuad(0xFFFFFFFF));
    EXPECT_TRUE(Near(Pixel(4, 32), 0x00FF00));
    EXPECT_TRUE(Near(Pixel(60, 32), 0x00FF00));
    s.device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(D3D7OpenGLTest, FiltersAndAddressingBelongToTheStage) {
    // Yellow then cyan: clamped at u = 1.25 gives cyan, wrapped gives yellow.
    IDirectDrawSurface7* texture = Texture(2, 1, {0xFFFFFF00, 0xFF00FFFF});
    // Both stages sample one texture and modulate, so stage 1 multiplies stage 0's result.
    for (DWORD stage : {0u, 1u}) {
        ASSERT_EQ(s.device->SetTexture(stage, texture), D3D_OK);
        PointSampling(stage);
        SetStage(stage, D3DTSS_COLOROP, D3DTOP_MODULATE);
    }
    SetStage(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    SetStage(1, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    Quad quad = FullQuad(0xFFFFFFFF);
    for (ColoredVertex& v : quad.vertices) {
        v.u = 1.25f;
    }
    Draw(quad);
    // Cyan from the clamped stage 0 times yellow from the wrapped stage 1 gives green; one mode
    // for both stages would give cyan or yellow.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x00FF00));
    for (DWORD stage : {0u, 1u}) {
        s.device->SetTexture(stage, nullptr);
    }
    texture->Release();
}

TEST_F(D3D7OpenGLTest, ShortMipChainsStayComplete) {
    IDirectDrawSurface7* texture = TwoLevels(4, 0xFFFF0000, 0xFF00FF00);
    ASSERT_NE(texture, nullptr);
    IDirectDrawSurface7* single = Texture(4, 4, {0xFF0000FF});

    // 128 texels over 64 pixels: level 1 of a chain that stops at 2x2.
    Quad quad = MakeQuad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF, 32.0f, 32.0f);
    SetStage(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    SetStage(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    SetStage(0, D3DTSS_MIPFILTER, D3DTFP_LINEAR);
    ASSERT_EQ(s.device->SetTexture(0, texture), D3D_OK);
    Draw(quad);
    // Green shows that level 1 of the two-level chain was sampled.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x00FF00));
    ASSERT_EQ(s.device->SetTexture(0, single), D3D_OK);
    Draw(quad);
    // A one-level texture under the mip filter shows its only level.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x0000FF));
    SetStage(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
    ASSERT_EQ(s.device->SetTexture(0, texture), D3D_OK);
    Draw(quad);
    // With no mip filter, level 0 is used however far the texture is shrunk.
    EXPECT_TRUE(Near(Pixel(32, 32), 0xFF0000));
    s.device->SetTexture(0, nullptr);
    texture->Release();
    single->Release();
}

TEST_F(D3D7OpenGLTest, DrawsThatOnlyMagnifySampleWithoutTheMipFilterAndApartFromTheRest) {
    IDirectDrawSurface7* texture = TwoLevels(8, 0xFFFF0000, 0xFF00FF00);
    ASSERT_NE(texture, nullptr);
    SetStage(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    SetStage(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    SetStage(0, D3DTSS_MIPFILTER, D3DTFP_LINEAR);
    ASSERT_EQ(s.device->SetTexture(0, texture), D3D_OK);
    auto minFilter = [] {
        GLint sampler = 0;
        // Reads the min filter of the sampler bound to the active texture unit, the GL state the
        // last draw left behind.
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        GLint filter = 0;
        glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_MIN_FILTER, &filter);
        return filter;
    };

    // Left: 8 texels over 32 pixels, the first level alone. Right: 64 texels
    // over 32 pixels, the second level. One state, one scene.
    Quad magnified = MakeQuad(-1, -1, 0, 1, 0.5f, 0xFFFFFFFF, 1.0f, 1.0f);
    Quad shrunk = MakeQuad(0, -1, 1, 1, 0.5f, 0xFFFFFFFF, 8.0f, 8.0f);
    ASSERT_EQ(s.device->BeginScene(), D3D_OK);
    for (Quad* quad : {&magnified, &shrunk}) {
        EXPECT_EQ(s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kColored, quad->vertices, 4,
                                                 quad->indices, 6, 0),
                  D3D_OK);
    }
    ASSERT_EQ(s.device->EndScene(), D3D_OK);
    // The left quad shows level 0 and the right one level 1, both drawn with one shared state.
    EXPECT_TRUE(Near(Pixel(16, 32), 0xFF0000));
    EXPECT_TRUE(Near(Pixel(48, 32), 0x00FF00));
    // The last draw of the scene, the shrunk quad, leaves the mip filter on.
    EXPECT_EQ(minFilter(), GL_LINEAR_MIPMAP_LINEAR);

    Draw(magnified);
    // A draw that only magnifies goes without the mip filter: linear or nearest, following the
    // stage's min filter.
    EXPECT_EQ(minFilter(), GL_LINEAR);
    SetStage(0, D3DTSS_MINFILTER, D3DTFN_POINT);
    Draw(magnified);
    EXPECT_EQ(minFilter(), GL_NEAREST);
    s.device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(D3D7OpenGLTest, ClearWritesDepthWhateverTheWriteState) {
    Set(D3DRENDERSTATE_ZENABLE, TRUE);
    Set(D3DRENDERSTATE_ZFUNC, D3DCMP_LESS);
    // Red at 0.2 writes its depth; with writes off, the quad at 0.1 writes none.
    Draw(FullQuad(0xFFFF0000, 0.2f));
    Set(D3DRENDERSTATE_ZWRITEENABLE, FALSE);
    Draw(FullQuad(0xFFFF0000, 0.1f));
    ClearTo(0xFF000000);
    // Green at 0.5 passes LESS only if the clear reset depth to 1 even though depth writes were
    // off.
    Draw(FullQuad(0xFF00FF00, 0.5f));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x00FF00));
}

TEST_F(D3D7OpenGLTest, AClearKeepsTheDepthWriteStateForTheNextDraw) {
    Set(D3DRENDERSTATE_ZENABLE, TRUE);
    Set(D3DRENDERSTATE_ZFUNC, D3DCMP_LESS);
    Set(D3DRENDERSTATE_ZWRITEENABLE, FALSE);
    // OpenGL's clear obeys the depth mask, so clearing depth needs writes on, while the draws
    // after the clear must find them off again.
    Draw(FullQuad(0xFFFF0000, 0.5f));
    ClearTo(0xFF000000);
    // Without depth writes the nearer quad does not hide the farther one.
    Draw(FullQuad(0xFFFF0000, 0.2f));
    Draw(FullQuad(0xFF00FF00, 0.5f));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x00FF00));
}

TEST_F(D3D7OpenGLTest, VertexColoursAreBgraWordsAndPlainVerticesAreWhite) {
    Draw(FullQuad(0xFF3366CC));
    // A D3DCOLOR word 0xAARRGGBB lies in memory as B, G, R, A bytes, so the vertex colour must be
    // read as BGRA to give 0x3366CC.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x3366CC));
    DrawPlain(FullQuad(0));
    // The colour 0 is dropped along with the diffuse word, and plain vertices count as white.
    EXPECT_TRUE(Near(Pixel(32, 32), 0xFFFFFF));
}

TEST_F(D3D7OpenGLTest, AmbientStartsBlackAndColourMaterialFollowsTheVertexFormat) {
    Set(D3DRENDERSTATE_LIGHTING, TRUE);
    D3DMATERIAL7 material{};
    material.ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    material.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(s.device->SetMaterial(&material), D3D_OK);
    DrawPlain(FullQuad(0));
    // With lighting on, no light and the ambient state still at its starting black, the white
    // material shows black.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x000000));

    Set(D3DRENDERSTATE_AMBIENT, 0xFF808080);
    Set(D3DRENDERSTATE_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
    Draw(FullQuad(0xFF00FF00));
    // Ambient 0x80 on each channel times the vertex colour, now standing for the ambient material,
    // gives half green.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x008000));
    DrawPlain(FullQuad(0));
    // A plain vertex has no colour to take, so the material's white ambient is used, giving
    // 0x808080.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x808080));
}

TEST_F(D3D7OpenGLTest, LightsAreInWorldSpaceAndShineAlongTheirDirection) {
    // The camera looks along world +x at a wall facing it.
    D3DMATRIX view{};
    // Row by row: world x becomes view z, y stays, and world z becomes minus view x, so the camera
    // looks along world +x.
    view._13 = 1.0f;
    view._22 = 1.0f;
    view._31 = -1.0f;
    view._44 = 1.0f;
    SetMatrix(D3DTRANSFORMSTATE_VIEW, view);
    SetMatrix(D3DTRANSFORMSTATE_PROJECTION, Perspective(1.0f, 100.0f));
    Set(D3DRENDERSTATE_LIGHTING, TRUE);
    D3DMATERIAL7 material{};
    material.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(s.device->SetMaterial(&material), D3D_OK);
    // A 10 by 10 wall at x = 5 with its normal along -x, toward the camera, filling the view at
    // depth 5.
    PlainVertex wall[4] = {{5, -5, -5, -1, 0, 0, 0, 0},
                           {5, 5, -5, -1, 0, 0, 0, 0},
                           {5, -5, 5, -1, 0, 0, 0, 0},
                           {5, 5, 5, -1, 0, 0, 0, 0}};
    WORD indices[6] = {0, 1, 2, 2, 1, 3};
    D3DLIGHT7 light{};
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.dvRange = std::sqrt(3.4e38f);
    struct Case {
        D3DVECTOR direction;
        DWORD expected;
    };
    // A light travelling along +x meets the wall's -x normal head on and lights it white; one
    // travelling along -x lights its back, leaving black.
    for (Case c : {Case{{1, 0, 0}, 0xFFFFFF}, Case{{-1, 0, 0}, 0x000000}}) {
        light.dvDirection = c.direction;
        ASSERT_EQ(s.device->SetLight(0, &light), D3D_OK);
        ASSERT_EQ(s.device->LightEnable(0, TRUE), D3D_OK);
        ClearTo(0xFF000000);
        Draw(wall, 4, indices, 6, kPlain);
        EXPECT_TRUE(Near(Pixel(32, 32), c.expected)) << c.direction.x;
    }
}

TEST_F(D3D7OpenGLTest, DisabledStageAlphaKeepsThePreviousAndUntexturedStagesPassColourOn) {
    IDirectDrawSurface7* half = Texture(1, 1, {0x80FFFFFF});
    IDirectDrawSurface7* opaque = Texture(1, 1, {0xFFFFFFFF});
    IDirectDrawSurface7* green = Texture(1, 1, {0xFF00FF00});
    ASSERT_EQ(s.device->SetTexture(0, green), D3D_OK);
    // Stage 0 has a texture for this draw; once it is removed, the red vertex colour must come
    // through, not the old texel.
    Draw(FullQuad(0xFFFFFFFF));
    ASSERT_EQ(s.device->SetTexture(0, nullptr), D3D_OK);
    Draw(FullQuad(0xFFFF0000));
    EXPECT_TRUE(Near(Pixel(32, 32), 0xFF0000));
    green->Release();

    ASSERT_EQ(s.device->SetTexture(0, half), D3D_OK);
    ASSERT_EQ(s.device->SetTexture(1, opaque), D3D_OK);
    // Stage 0's alpha is the texel's 0x80 times the diffuse's full alpha, about half.
    SetStage(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    SetStage(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    SetStage(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    // Stage 1's alpha is disabled, so stage 0's half alpha goes on rather than the opaque
    // texture's full alpha.
    SetStage(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    Set(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    Set(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    ClearTo(0xFF0000FF);
    Draw(FullQuad(0xFFFFFFFF));
    // Half of white over blue: red and green come out about 0x80, and blue stays 0xFF.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x8080FF));
    s.device->SetTexture(0, nullptr);
    s.device->SetTexture(1, nullptr);
    half->Release();
    opaque->Release();
}

TEST_F(D3D7OpenGLTest, BlendingByAnAlphaFullOnEveryPixelIsLeftOutWithTheSamePicture) {
    IDirectDrawSurface7* opaque = Texture(2, 2, {0xFF00FF00});
    // The first texel (drawn bottom left) is transparent.
    IDirectDrawSurface7* holed = Texture(2, 2, {0x0000FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00});
    ASSERT_NE(opaque, nullptr);
    ASSERT_NE(holed, nullptr);
    PointSampling(0);
    // Blending is set up for every row; whether GL_BLEND is actually on is what each row checks.
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    Set(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    Set(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetStage(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    SetStage(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    struct Row {
        const char* what;
        IDirectDrawSurface7* texture;
        DWORD vertexColor;
        DWORD alphaOp;
        bool blended;
        DWORD firstTexel;  // over blue
    };
    // Blending stays off wherever every pixel's alpha is full: opaque texels modulated with full
    // vertex alpha, the diffuse alone, or the texture alone from an opaque texture. Half vertex
    // alpha over blue gives 0x00807F, and a transparent texel shows the blue.
    const Row rows[] = {
        {"opaque texture, full vertex alpha", opaque, 0xFFFFFFFF, D3DTOP_MODULATE, false, 0x00FF00},
        {"half vertex alpha", opaque, 0x80FFFFFF, D3DTOP_MODULATE, true, 0x00807F},
        {"a transparent texel", holed, 0xFFFFFFFF, D3DTOP_MODULATE, true, 0x0000FF},
        {"the vertices' alpha alone", holed, 0xFFFFFFFF, D3DTOP_SELECTARG2, false, 0x00FF00},
        {"the texture's alpha alone", opaque, 0x00FFFFFF, D3DTOP_SELECTARG1, false, 0x00FF00},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetStage(0, D3DTSS_ALPHAOP, row.alphaOp);
        ASSERT_EQ(s.device->SetTexture(0, row.texture), D3D_OK);
        ClearTo(0xFF0000FF);
        Draw(FullQuad(row.vertexColor));
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, row.blended);
        // Pixel (0, 63) is the bottom-left corner, the first texel; (63, 0) is the top right, an
        // opaque texel, where vertex alpha alone decides.
        EXPECT_TRUE(Near(Pixel(0, 63), row.firstTexel));
        EXPECT_TRUE(Near(Pixel(63, 0), row.vertexColor >> 24 == 0x80 ? 0x00807F : 0x00FF00));
    }
    // A texel written transparent later is seen.
    SetStage(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    ASSERT_EQ(s.device->SetTexture(0, opaque), D3D_OK);
    // The texels are rewritten while the texture is bound, and the next draw must see the
    // transparent texel and blend again.
    Fill(opaque, {0x0000FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00});
    ClearTo(0xFF0000FF);
    Draw(FullQuad(0xFFFFFFFF));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(Near(Pixel(0, 63), 0x0000FF));
    s.device->SetTexture(0, nullptr);
    opaque->Release();
    holed->Release();
}

TEST_F(D3D7OpenGLTest, WideIndicesReachBeyondSixtyFiveThousandVertices) {
    // There are 70001 vertices with the quad on the last four, so its indices, 69997 to 70000, are
    // past what a 16-bit index holds and are kept as DWORDs.
    std::vector<ColoredVertex> vertices(70001);
    Quad quad = FullQuad(0xFF00FF00);
    std::copy(quad.vertices, quad.vertices + 4, vertices.end() - 4);
    DWORD indices[6];
    for (int i = 0; i < 6; ++i) {
        indices[i] = 69997u + quad.indices[i];
    }
    Draw(vertices.data(), 70001, indices, 6);
    EXPECT_TRUE(Near(Pixel(32, 32), 0x00FF00));
}

TEST_F(D3D7OpenGLTest, CullModesJudgeWindingAsSeenOnScreen) {
    // Top-left, top-right, bottom-left: clockwise on screen.
    ColoredVertex triangle[3] = {{-1, 1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 0, 0},
                                 {1, 1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 0, 0},
                                 {-1, -1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 0, 0}};
    WORD clockwise[3] = {0, 1, 2};
    WORD counterClockwise[3] = {0, 2, 1};
    struct Case {
        DWORD mode;
        WORD* indices;
        bool drawn;
    };
    // D3DCULL_CW drops clockwise triangles and D3DCULL_CCW drops counter-clockwise ones; (8, 8)
    // lies in the triangle's top-left half of the screen.
    const Case cases[] = {{D3DCULL_CW, clockwise, false},
                          {D3DCULL_CW, counterClockwise, true},
                          {D3DCULL_CCW, clockwise, true},
                          {D3DCULL_CCW, counterClockwise, false},
                          {D3DCULL_NONE, counterClockwise, true}};
    for (const Case& c : cases) {
        Set(D3DRENDERSTATE_CULLMODE, c.mode);
        ClearTo(0xFF000000);
        Draw(triangle, 3, c.indices, 3);
        EXPECT_TRUE(Near(Pixel(8, 8), c.drawn ? 0xFFFFFF : 0x000000))
            << c.mode << " " << (c.indices == clockwise ? "clockwise" : "counter-clockwise");
    }
}

TEST_F(D3D7OpenGLTest, ReadBackRowsComeTopFirstAndTexturesNeedNoFlip) {
    // Red fills the top half and green the bottom.
    Draw(MakeQuad(-1, 0, 1, 1, 0.5f, 0xFFFF0000));
    Draw(MakeQuad(-1, -1, 1, 0, 0.5f, 0xFF00FF00));
    std::vector<DWORD> pixels = Capture();
    // The capture's first word is the top-left pixel, and its last is the bottom-right.
    EXPECT_TRUE(Near(pixels.front() & 0xFFFFFF, 0xFF0000));
    EXPECT_TRUE(Near(pixels.back() & 0xFFFFFF, 0x00FF00));

    // Texture row 0 is the bottom of the picture: v = 0.
    IDirectDrawSurface7* texture = Texture(1, 2, {0xFF0000FF, 0xFFFFFF00});
    ASSERT_EQ(s.device->SetTexture(0, texture), D3D_OK);
    PointSampling(0);
    Draw(FullQuad(0xFFFFFFFF));
    // Texture row 0 (blue) sits at v = 0, the bottom, so it shows at row y = 60; row 1 (yellow)
    // shows at the top.
    EXPECT_TRUE(Near(Pixel(32, 60), 0x0000FF));
    EXPECT_TRUE(Near(Pixel(32, 4), 0xFFFF00));
    s.device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(D3D7OpenGLTest, SixteenBitBackBufferReadsBackAsR5G6B5) {
    StartOptions options;
    options.fullScreen = true;
    options.width = 640;
    options.height = 480;
    options.bits = 16;
    options.depthBits = 16;
    Restart(options);
    // 0xFF8000 in R5G6B5: red becomes 31 << 11, which is 0xF800; green 0x80 in six bits is 32 <<
    // 5, which is 0x400; blue is 0. Together they make 0xFC00.
    ClearTo(0xFFFF8000);
    auto words = Capture();
    ASSERT_EQ(words.size(), 640u * 480u);
    EXPECT_EQ(words[0] & 0xFFFF, 0xFC00u);
    // The full-screen primary flips.
    EXPECT_EQ(s.primary->Flip(nullptr, DDFLIP_WAIT | DDFLIP_NOVSYNC), DD_OK);
}

TEST_F(D3D7OpenGLTest, StencilIncrementWrapsAndEqualZeroDrawsOnce) {
    StartOptions options;
    options.stencilBits = 8;
    Restart(options);
    Set(D3DRENDERSTATE_STENCILENABLE, TRUE);
    Set(D3DRENDERSTATE_STENCILFUNC, D3DCMP_EQUAL);
    Set(D3DRENDERSTATE_STENCILREF, 0);
    Set(D3DRENDERSTATE_STENCILMASK, 0xFFFFFFFF);
    Set(D3DRENDERSTATE_STENCILPASS, D3DSTENCILOP_INCR);
    ASSERT_EQ(s.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0),
              D3D_OK);
    // The stencil starts at 0: red passes EQUAL 0 and raises it to 1, so green, compared with 0
    // again, fails and red stays.
    Draw(FullQuad(0xFFFF0000));
    Draw(FullQuad(0xFF00FF00));
    EXPECT_TRUE(Near(Pixel(32, 32), 0xFF0000));

    ASSERT_EQ(
        s.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 255),
        D3D_OK);
    Set(D3DRENDERSTATE_STENCILFUNC, D3DCMP_ALWAYS);
    // From 255, INCR wraps to 0 rather than stopping at 255, so the green draw, which needs 0,
    // passes.
    Draw(FullQuad(0xFF0000FF));
    Set(D3DRENDERSTATE_STENCILFUNC, D3DCMP_EQUAL);
    Draw(FullQuad(0xFF00FF00));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x00FF00));
}

TEST_F(D3D7OpenGLTest, TextureFormatsUploadTheirTexels) {
    auto format = [](DWORD flags, DWORD bits, DWORD r, DWORD g, DWORD b, DWORD a) {
        DDPIXELFORMAT f{};
        f.dwSize = sizeof f;
        f.dwFlags = flags;
        f.dwRGBBitCount = bits;
        f.dwRBitMask = r;
        f.dwGBitMask = g;
        f.dwBBitMask = b;
        f.dwRGBAlphaBitMask = a;
        return f;
    };
    DDPIXELFORMAT dxt1{};
    dxt1.dwSize = sizeof dxt1;
    dxt1.dwFlags = DDPF_FOURCC;
    dxt1.dwFourCC = MAKEFOURCC('D', 'X', 'T', '1');
    struct Case {
        const char* name;
        DDPIXELFORMAT format;
        std::vector<std::uint8_t> bytes;  // one 4x4 level
        DWORD expected;
    };
    std::vector<std::uint8_t> dxtBlock = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};  // all red
    // The bytes are little-endian. 30 60 90 FF in A8R8G8B8 are blue 0x30, green 0x60 and red 0x90.
    // E0 07 is the word 0x07E0, the full green mask. 0F F0 is 0xF00F, full alpha and full blue.
    const Case cases[] = {
        {"A8R8G8B8", ArgbFormat(), {0x30, 0x60, 0x90, 0xFF}, 0x906030},
        {"X8R8G8B8",
         format(DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF, 0),
         {0x30, 0x60, 0x90, 0},
         0x906030},
        {"R5G6B5", format(DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0), {0xE0, 0x07}, 0x00FF00},
        {"A4R4G4B4",
         format(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x0F00, 0xF0, 0xF, 0xF000),
         {0x0F, 0xF0},
         0x0000FF},
        {"DXT1", dxt1, dxtBlock, 0xFF0000},
    };
    for (const Case& c : cases) {
        IDirectDrawSurface7* texture = MakeTexture(s.directDraw, 4, 4, c.format, 1);
        ASSERT_NE(texture, nullptr) << c.name;
        auto d = Sized<DDSURFACEDESC2>();
        ASSERT_EQ(texture->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_WRITEONLY), DD_OK);
        auto* memory = static_cast<std::uint8_t*>(d.lpSurface);
        // Compressed formats give a linear size, others the pitch times the 4 rows, and the case's
        // bytes repeat over it.
        std::size_t size = (d.dwFlags & DDSD_LINEARSIZE) ? d.dwLinearSize : d.lPitch * 4;
        for (std::size_t i = 0; i < size; ++i) {
            memory[i] = c.bytes[i % c.bytes.size()];
        }
        texture->Unlock(nullptr);
        ASSERT_EQ(s.device->SetTexture(0, texture), D3D_OK);
        Draw(FullQuad(0xFFFFFFFF));
        EXPECT_TRUE(Near(Pixel(32, 32), c.expected)) << c.name;
        s.device->SetTexture(0, nullptr);
        texture->Release();
    }
}

TEST_F(D3D7OpenGLTest, OnlyTheSoftwareDeviceAsksForTheSoftwareRasterizer) {
    // SetUp made the software device; the hardware device is checked in a
    // process of its own, as the setting outlives the context.
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    ASSERT_NE(software, nullptr);
    // The RGB device leaves LIBGL_ALWAYS_SOFTWARE set to 1.
    EXPECT_STREQ(software, "1");
    ClearTo(0xFF204060);
    EXPECT_TRUE(Near(Pixel(1, 1), 0x204060));
}

class D3D7OpenGLHardwareTest : public D3D7OpenGLTest {
protected:
    void SetUp() override {
        // Cleared before the parent's SetUp, so that only the hardware device's own start could
        // set it.
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
        deviceGuid = IID_IDirect3DTnLHalDevice;
        D3D7OpenGLTest::SetUp();
    }
};

TEST_F(D3D7OpenGLHardwareTest, TransformAndLightingDeviceDrawsWithoutTheSoftwareSetting) {
    EXPECT_EQ(std::getenv("LIBGL_ALWAYS_SOFTWARE"), nullptr);
    Draw(FullQuad(0xFF406080));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x406080));
}

TEST_F(D3D7OpenGLTest, PresentingKeepsTheFrameForReadBack) {
    Draw(FullQuad(0xFF123456));
    // A vertical-blank wait, then a blit of the whole client area to the primary: this is the
    // present.
    EXPECT_EQ(s.directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN), DD_OK);
    int clientArea[4] = {0, 0, static_cast<int>(kSize), static_cast<int>(kSize)};
    EXPECT_EQ(
        s.primary->Blt(reinterpret_cast<RECT*>(clientArea), s.backBuffer, nullptr, DDBLT_WAIT),
        DD_OK);
    EXPECT_TRUE(Near(Pixel(32, 32), 0x123456));
    auto read = Sized<DDSURFACEDESC2>();
    // After presenting, the back buffer can be locked for reading but not for writing.
    EXPECT_EQ(s.backBuffer->Lock(nullptr, &read, DDLOCK_WAIT), DDERR_CANTLOCKSURFACE);
    ASSERT_EQ(s.backBuffer->Lock(nullptr, &read, DDLOCK_WAIT | DDLOCK_READONLY), DD_OK);
    DWORD first = 0;
    std::memcpy(&first, read.lpSurface, 4);
    EXPECT_TRUE(Near(first & 0xFFFFFF, 0x123456));
    // The top byte reads 0 even though the quad's alpha was FF.
    EXPECT_EQ(first >> 24, 0u);
    s.backBuffer->Unlock(nullptr);
}

// The OpenGL calls of one scene with one draw, noted by the backend's trace.
class D3D7OpenGLCallTest : public D3D7OpenGLTest {
protected:
    // Draws from the quad's own memory, so that the vertices stay where they are.
    std::vector<std::string> TraceDraw(Quad& quad) {
        // Collects the names of the GL calls made between start and stop, in order.
        Platform::D3D7Impl::StartGlTrace();
        Draw(quad.vertices, 4, quad.indices, 6);
        return Platform::D3D7Impl::StopGlTrace();
    }
    std::vector<std::string> TracePresent() {
        Platform::D3D7Impl::StartGlTrace();
        int clientArea[4] = {0, 0, static_cast<int>(kSize), static_cast<int>(kSize)};
        EXPECT_EQ(
            s.primary->Blt(reinterpret_cast<RECT*>(clientArea), s.backBuffer, nullptr, DDBLT_WAIT),
            DD_OK);
        return Platform::D3D7Impl::StopGlTrace();
    }
    static bool Has(const std::vector<std::string>& calls, const std::string& name) {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
};

TEST_F(D3D7OpenGLCallTest, ADrawWithUnchangedStateSendsNoState) {
    IDirectDrawSurface7* red = Texture(1, 1, {0xFFFF0000});
    IDirectDrawSurface7* green = Texture(1, 1, {0xFF00FF00});
    Quad quad = FullQuad(0xFFFFFFFF);
    Quad other = FullQuad(0xFFFFFFFF);
    ASSERT_EQ(s.device->SetTexture(0, green), D3D_OK);
    // Each texture is drawn with once before the traced comparisons, so those compare switches
    // between textures already used.
    TraceDraw(quad);
    ASSERT_EQ(s.device->SetTexture(0, red), D3D_OK);
    TraceDraw(quad);
    // An unchanged draw costs only the draw call and the error check after it.
    const std::vector<std::string> drawOnly = {"glDrawRangeElements", "glGetError"};
    EXPECT_EQ(TraceDraw(quad), drawOnly);

    // Setting a state to the value it has, or a texture that is set, sends nothing.
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    SetStage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    ASSERT_EQ(s.device->SetTexture(0, red), D3D_OK);
    EXPECT_EQ(TraceDraw(quad), drawOnly);

    // A change sends that change alone.
    ASSERT_EQ(s.device->SetTexture(0, green), D3D_OK);
    // Switching textures sends one bind and nothing else.
    EXPECT_EQ(TraceDraw(quad),
              (std::vector<std::string>{"glBindTexture", "glDrawRangeElements", "glGetError"}));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x00FF00));
    ASSERT_EQ(s.device->SetTexture(0, red), D3D_OK);
    EXPECT_EQ(TraceDraw(quad),
              (std::vector<std::string>{"glBindTexture", "glDrawRangeElements", "glGetError"}));
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    // Turning alpha blending on adds one glEnable.
    EXPECT_EQ(TraceDraw(quad),
              (std::vector<std::string>{"glEnable", "glDrawRangeElements", "glGetError"}));
    // Other vertices of the same layout are copied into the backend's own
    // array, which stays where it is.
    EXPECT_EQ(TraceDraw(other), drawOnly);
    // A clear between scenes leaves the draw state as it was.
    ClearTo(0xFF000000);
    EXPECT_EQ(TraceDraw(other), drawOnly);
    // Red, the last texture set.
    EXPECT_TRUE(Near(Pixel(32, 32), 0xFF0000));
    s.device->SetTexture(0, nullptr);
    red->Release();
    green->Release();
}

TEST_F(D3D7OpenGLCallTest, ABackBufferOfTheWindowsSizeIsDrawnInTheWindow) {
    Quad quad = FullQuad(0xFF336699);
    std::vector<std::string> draw = TraceDraw(quad);
    // A back buffer of the window's size is drawn in the window's own framebuffer: there is no
    // framebuffer bind, no status check, and no blit when presenting.
    EXPECT_FALSE(Has(draw, "glBindFramebuffer"));
    EXPECT_FALSE(Has(draw, "glCheckFramebufferStatus"));
    std::vector<std::string> present = TracePresent();
    EXPECT_FALSE(Has(present, "glBlitFramebuffer"));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x336699));
}

// Notes what the backend tells a draw observer.
struct NotedDraws final : Platform::D3D7Impl::DrawObserver {
    // Holds stage 0's texture, the alpha-blend render state, and the call's vertex and index
    // counts.
    struct Draw {
        IDirectDrawSurface7* texture;
        DWORD blend;
        DWORD vertices;
        DWORD indices;
    };
    std::vector<Draw> draws;
    int presents = 0;
    void Drawn(const Platform::D3D7Impl::DeviceState& state,
               const Platform::D3D7Impl::DrawCall& call) override {
        draws.push_back({state.textures[0], state.Render(D3DRENDERSTATE_ALPHABLENDENABLE),
                         call.vertexCount, call.indexCount});
    }
    void Presented() override { ++presents; }
};

TEST_F(D3D7OpenGLCallTest, ADrawObserverSeesEachDrawWithItsStateAndEachPresent) {
    IDirectDrawSurface7* red = Texture(1, 1, {0xFFFF0000});
    Quad quad = FullQuad(0xFFFFFFFF);
    NotedDraws noted;
    // A global hook: it must be cleared before noted goes out of scope, and draws made after
    // clearing are not seen.
    Platform::D3D7Impl::drawObserver = &noted;
    ASSERT_EQ(s.device->SetTexture(0, red), D3D_OK);
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    TraceDraw(quad);
    ASSERT_EQ(s.device->SetTexture(0, nullptr), D3D_OK);
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    TraceDraw(quad);
    TracePresent();
    Platform::D3D7Impl::drawObserver = nullptr;
    TraceDraw(quad);
    // Two draws were made while the observer was set; the third came after it was cleared.
    ASSERT_EQ(noted.draws.size(), 2u);
    EXPECT_EQ(noted.draws[0].texture, red);
    EXPECT_EQ(noted.draws[0].blend, static_cast<DWORD>(TRUE));
    EXPECT_EQ(noted.draws[1].texture, nullptr);
    EXPECT_EQ(noted.draws[1].blend, static_cast<DWORD>(FALSE));
    EXPECT_EQ(noted.draws[1].vertices, 4u);
    EXPECT_EQ(noted.draws[1].indices, 6u);
    // The blit to the primary counts as the one present.
    EXPECT_EQ(noted.presents, 1);
    red->Release();
}

class D3D7OpenGLPlainWindowTest : public D3D7OpenGLCallTest {
protected:
    void SetUp() override {
        // SDL's default window has too few depth bits for the depth surface.
        windowWithDepth = false;
        D3D7OpenGLCallTest::SetUp();
    }
};

TEST_F(D3D7OpenGLPlainWindowTest, AWindowWithoutTheDepthBitsGetsTheFrameCopied) {
    Set(D3DRENDERSTATE_ZENABLE, TRUE);
    // Green at 0.3 is nearer than red at 0.6, so green stays, showing that depth works in the
    // copied frame.
    Draw(FullQuad(0xFF00FF00, 0.3f));
    Draw(FullQuad(0xFFFF0000, 0.6f));
    // The frame lives in a framebuffer of its own and reaches the window through
    // glBlitFramebuffer.
    EXPECT_TRUE(Has(TracePresent(), "glBlitFramebuffer"));
    EXPECT_TRUE(Near(Pixel(32, 32), 0x00FF00));
}

// Draws of one scene that share every state go to OpenGL as one draw call.
class D3D7OpenGLBatchTest : public D3D7OpenGLCallTest {
protected:
    void DrawQuad(Quad& quad, D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST) {
        // A strip takes the corners in the order the list's two triangles do.
        static WORD strip[4] = {0, 1, 2, 3};
        // Draws inside the current scene; callers wrap it with DrawCalls or with BeginScene and
        // EndScene.
        WORD* indices = type == D3DPT_TRIANGLESTRIP ? strip : quad.indices;
        EXPECT_EQ(s.device->DrawIndexedPrimitive(type, kColored, quad.vertices, 4, indices,
                                                 type == D3DPT_TRIANGLESTRIP ? 4 : 6, 0),
                  D3D_OK);
    }
    // Runs `scene` between BeginScene and EndScene; the draw calls OpenGL got.
    int DrawCalls(const std::function<void()>& scene) {
        // Counts glDrawRangeElements over the whole scene, EndScene included, so draws held until
        // the scene ends are counted too.
        Platform::D3D7Impl::StartGlTrace();
        EXPECT_EQ(s.device->BeginScene(), D3D_OK);
        scene();
        EXPECT_EQ(s.device->EndScene(), D3D_OK);
        std::vector<std::string> calls = Platform::D3D7Impl::StopGlTrace();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "glDrawRangeElements"));
    }
    void SetWorld(float dx, float dy) {
        D3DMATRIX world = Identity();
        // Row 4 of a row-vector matrix holds the translation.
        world._41 = dx;
        world._42 = dy;
        SetMatrix(D3DTRANSFORMSTATE_WORLD, world);
    }
};

TEST_F(D3D7OpenGLBatchTest, DrawsWithOneStateAreOneCallAndDrawTheSamePicture) {
    // Overlapping half-transparent quads of one texture, moved by their world
    // matrices, lists and a strip, culled by their winding: the picture shows
    // any change of order, place or winding.
    IDirectDrawSurface7* texture = Texture(2, 2, {0xFFFF8040, 0xFF40FF80, 0xFF8040FF, 0xFFFFFFFF});
    ASSERT_EQ(s.device->SetTexture(0, texture), D3D_OK);
    PointSampling(0);
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    Set(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    Set(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // The quads are clockwise on screen: counter-clockwise culling keeps them.
    Set(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
    struct Piece {
        float dx, dy;
        DWORD color;
        D3DPRIMITIVETYPE type;
    };
    const Piece pieces[] = {{-0.25f, -0.25f, 0x80FFFFFF, D3DPT_TRIANGLELIST},
                            {0.0f, 0.0f, 0xA0FF4040, D3DPT_TRIANGLESTRIP},
                            {0.25f, 0.125f, 0x6040FF40, D3DPT_TRIANGLELIST},
                            {0.125f, -0.5f, 0xC04040FF, D3DPT_TRIANGLESTRIP}};
    // Apart: each piece in a scene of its own, every one a list.
    auto drawPieces = [&](bool apart) {
        int calls = 0;
        auto draw = [&](const Piece& p) {
            SetWorld(p.dx, p.dy);
            Quad quad = MakeQuad(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, p.color);
            // Apart, every piece is a list; together, two of them are strips, so joining the draws
            // must also merge strips with lists.
            DrawQuad(quad, apart ? D3DPT_TRIANGLELIST : p.type);
        };
        if (apart) {
            for (const Piece& p : pieces) {
                calls += DrawCalls([&] { draw(p); });
            }
        } else {
            calls = DrawCalls([&] {
                for (const Piece& p : pieces) {
                    draw(p);
                }
            });
        }
        return calls;
    };
    ClearTo(0xFF202020);
    // Four scenes give four calls, the same pieces in one scene give one call, and the two
    // pictures must match word for word.
    EXPECT_EQ(drawPieces(true), 4);
    const std::vector<DWORD> apart = Capture();
    ClearTo(0xFF202020);
    EXPECT_EQ(drawPieces(false), 1);
    EXPECT_EQ(Capture(), apart);
    // The pieces did draw: the top-right corner of the last one.
    EXPECT_NE(apart[34 * kSize + 50] & 0xFFFFFF, 0x202020u);
    s.device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(D3D7OpenGLBatchTest, AnyOtherStateBetweenTwoDrawsSplitsThem) {
    IDirectDrawSurface7* red = Texture(1, 1, {0xFFFF0000});
    IDirectDrawSurface7* green = Texture(1, 1, {0xFF00FF00});
    struct Case {
        const char* name;
        std::function<void()> before;  // run once before the scene
        std::function<void()> between;
        int calls;
    };
    D3DVIEWPORT7 half{0, 0, kSize / 2, kSize, 0.0f, 1.0f};
    D3DMATERIAL7 material{};
    material.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    // A world change splits the draws only when lighting is on; every other change between the two
    // draws, down to a clear or a rewrite of the bound texture's texels, gives two calls.
    const Case cases[] = {
        {"nothing", [] {}, [] {}, 1},
        {"the world matrix, unlit", [] {}, [&] { SetWorld(0.25f, 0.0f); }, 1},
        {"the world matrix, lit", [&] { Set(D3DRENDERSTATE_LIGHTING, TRUE); },
         [&] { SetWorld(0.25f, 0.0f); }, 2},
        {"the view matrix", [] {}, [&] { SetMatrix(D3DTRANSFORMSTATE_VIEW, Identity()); }, 2},
        {"the projection", [] {}, [&] { SetMatrix(D3DTRANSFORMSTATE_PROJECTION, Identity()); }, 2},
        {"the texture", [] {}, [&] { s.device->SetTexture(0, green); }, 2},
        {"a render state", [] {}, [&] { Set(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE); }, 2},
        {"a stage state", [] {}, [&] { SetStage(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1); }, 2},
        {"the texture transform", [] {}, [&] { SetMatrix(D3DTRANSFORMSTATE_TEXTURE0, Identity()); },
         2},
        {"the viewport", [] {}, [&] { s.device->SetViewport(&half); }, 2},
        {"the material", [] {}, [&] { s.device->SetMaterial(&material); }, 2},
        {"a light", [] {}, [&] { s.device->LightEnable(0, TRUE); }, 2},
        {"a clear", [] {}, [&] { ClearTo(0xFF000000); }, 2},
        {"the texture's texels", [] {}, [&] { Fill(red, {0xFFFF0000}); }, 2},
    };
    for (const Case& c : cases) {
        // Set again for each case, since the texture case leaves green bound.
        ASSERT_EQ(s.device->SetTexture(0, red), D3D_OK);
        c.before();
        Quad first = FullQuad(0xFFFFFFFF);
        Quad second = FullQuad(0xFFFFFFFF);
        EXPECT_EQ(DrawCalls([&] {
                      DrawQuad(first);
                      c.between();
                      DrawQuad(second);
                  }),
                  c.calls)
            << c.name;
        // Back to the state every case starts from.
        Set(D3DRENDERSTATE_LIGHTING, FALSE);
        Set(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
        SetStage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        SetWorld(0.0f, 0.0f);
        D3DVIEWPORT7 whole{0, 0, kSize, kSize, 0.0f, 1.0f};
        ASSERT_EQ(s.device->SetViewport(&whole), D3D_OK);
        s.device->LightEnable(0, FALSE);
    }
    // Another vertex layout splits too.
    Quad colored = FullQuad(0xFFFFFFFF);
    PlainVertex plain[4];
    for (int i = 0; i < 4; ++i) {
        const ColoredVertex& c = colored.vertices[i];
        plain[i] = {c.x, c.y, c.z, c.nx, c.ny, c.nz, c.u, c.v};
    }
    // The same quad with and without the diffuse word: two vertex layouts, two calls.
    EXPECT_EQ(DrawCalls([&] {
                  DrawQuad(colored);
                  EXPECT_EQ(s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kPlain, plain, 4,
                                                           colored.indices, 6, 0),
                            D3D_OK);
              }),
              2);
    s.device->SetTexture(0, nullptr);
    red->Release();
    green->Release();
}

TEST_F(D3D7OpenGLBatchTest, HeldDrawsKeepWhatTheyWereDrawnWith) {
    IDirectDrawSurface7* texture = Texture(1, 1, {0xFFFF0000});
    ASSERT_EQ(s.device->SetTexture(0, texture), D3D_OK);
    Quad quad = MakeQuad(-1, -1, 0, 1, 0.5f, 0xFFFFFFFF);
    DrawCalls([&] {
        DrawQuad(quad);
        // The caller writes over its vertices, as a locked vertex buffer is,
        // and over the texture's texels, before the scene ends.
        quad = MakeQuad(0, -1, 1, 1, 0.5f, 0xFFFFFFFF);
        Fill(texture, {0xFF00FF00});
        DrawQuad(quad);
    });
    // Left red and right green: the first draw kept the vertices and texels it was given, not the
    // ones written after it.
    std::vector<DWORD> pixels = Capture();
    EXPECT_TRUE(Near(pixels[32 * kSize + 16] & 0xFFFFFF, 0xFF0000));
    EXPECT_TRUE(Near(pixels[32 * kSize + 48] & 0xFFFFFF, 0x00FF00));
    s.device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(D3D7OpenGLBatchTest, ReadingBackOrPresentingInsideASceneDrawsWhatIsHeld) {
    Quad left = MakeQuad(-1, -1, 0, 1, 0.5f, 0xFF336699);
    Quad right = MakeQuad(0, -1, 1, 1, 0.5f, 0xFF996633);
    ASSERT_EQ(s.device->BeginScene(), D3D_OK);
    DrawQuad(left);
    // The capture blits the back buffer into memory.
    EXPECT_TRUE(Near(Pixel(16, 32), 0x336699));
    auto read = Sized<DDSURFACEDESC2>();
    DrawQuad(right);
    // The right quad, drawn after the capture, must be in the back buffer when it is locked, while
    // the scene is still open.
    ASSERT_EQ(s.backBuffer->Lock(nullptr, &read, DDLOCK_WAIT | DDLOCK_READONLY), DD_OK);
    DWORD word = 0;
    std::memcpy(&word, static_cast<std::uint8_t*>(read.lpSurface) + 32 * read.lPitch + 48 * 4, 4);
    EXPECT_TRUE(Near(word & 0xFFFFFF, 0x996633));
    ASSERT_EQ(s.backBuffer->Unlock(nullptr), DD_OK);
    ClearTo(0xFF000000);
    DrawQuad(left);
    // Presenting inside the scene sends the held draw first.
    EXPECT_TRUE(Has(TracePresent(), "glDrawRangeElements"));
    ASSERT_EQ(s.device->EndScene(), D3D_OK);
}

}  // namespace
