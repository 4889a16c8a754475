// Device rules: scenes, clears, accepted states, draw checks, lights, viewports.

#include "tests/platform/d3d7/D3D7TestSupport.h"

namespace {

using namespace D3D7Test;

// Each test gets the default start: windowed 640 x 480, TnL HAL device, 32-bit depth and no
// stencil. Teardown requires that DirectDraw's last release ends at count 0.
class D3D7DeviceTest : public RecorderTest {
protected:
    void SetUp() override {
        RecorderTest::SetUp();
        s = Start({});
    }
    void TearDown() override {
        EXPECT_EQ(s.Release().directDraw, 0u);
        RecorderTest::TearDown();
    }
    Started s;
};

// Laid out in the order of the FVF bits used with it (position, normal, diffuse, one texture
// coordinate pair): 36 bytes per vertex.
struct ColoredVertex {
    float position[3];
    float normal[3];
    DWORD color;
    float uv[2];
};

TEST_F(D3D7DeviceTest, DrawingHappensOnlyInsideOneScene) {
    ColoredVertex vertices[3]{};
    WORD indices[3] = {0, 1, 2};
    const DWORD format = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    EXPECT_EQ(
        s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, format, vertices, 3, indices, 3, 0),
        D3DERR_SCENE_NOT_IN_SCENE);
    EXPECT_EQ(s.device->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
    ASSERT_EQ(s.device->BeginScene(), D3D_OK);
    EXPECT_EQ(s.device->BeginScene(), D3DERR_SCENE_IN_SCENE);
    EXPECT_EQ(
        s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, format, vertices, 3, indices, 3, 0),
        D3D_OK);
    EXPECT_EQ(s.device->EndScene(), D3D_OK);
}

TEST_F(D3D7DeviceTest, DrawRefusesIndicesOutsideTheVerticesAndUnknownLayouts) {
    ColoredVertex vertices[4]{};
    // Index 4 needs at least five vertices. So the draw with a vertex count of 4 is expected to be
    // refused and the one with 5 accepted; the check goes by the count passed, not by the array.
    WORD shortIndices[6] = {0, 1, 2, 2, 1, 4};
    DWORD wideIndices[4] = {0, 1, 2, 3};
    DWORD wideOutside[3] = {0, 1, 70000};
    const DWORD colored = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    ASSERT_EQ(s.device->BeginScene(), D3D_OK);
    EXPECT_EQ(s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, colored, vertices, 4, shortIndices,
                                             6, 0),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, colored, vertices, 5, shortIndices,
                                             6, 0),
              D3D_OK);
    // The DWORD arrays take the 32-bit index path, which the record shows as indices32. Four
    // indices do not make whole triangles of a list, but they do make a strip.
    EXPECT_EQ(
        s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, colored, vertices, 4, wideIndices, 4, 0),
        DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, colored, vertices, 4, wideIndices,
                                             4, 0),
              D3D_OK);
    // 70000 is far past the four vertices and also past the 16-bit index range.
    EXPECT_EQ(
        s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, colored, vertices, 4, wideOutside, 3, 0),
        DDERR_INVALIDPARAMS);
    // Position plus one texture coordinate does not describe the vertices given, and the test
    // expects that layout to be refused as a vertex format.
    EXPECT_EQ(s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_TEX1, vertices,
                                             4, wideIndices, 3, 0),
              D3DERR_INVALIDVERTEXFORMAT);
    s.device->EndScene();

    // Refused draws are recorded too, which gives six. Entry 3 is the strip: primitive 5 and FVF
    // 0x152, made of position 0x2, normal 0x10, diffuse 0x40 and one texture 0x100.
    auto draws = Platform::D3D7Recorder::GetCalls("IDirect3DDevice7::DrawIndexedPrimitive");
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_EQ(draws[3].ToString(),
              "device#1->IDirect3DDevice7::DrawIndexedPrimitive(5, fvf=0x00000152, vertices=4, "
              "indices32, indexcount=4, flags=0x00000000) = 0x00000000");
}

TEST_F(D3D7DeviceTest, ClearNeedsTheBuffersItNames) {
    EXPECT_EQ(s.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0),
              D3D_OK);
    // The default start has no stencil bits, so a stencil clear has nothing to clear.
    EXPECT_EQ(s.device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0),
              D3DERR_STENCILBUFFER_NOTPRESENT);
    D3DRECT rect{0, 0, 1, 1};
    EXPECT_EQ(s.device->Clear(1, &rect, D3DCLEAR_TARGET, 0, 1.0f, 0), DDERR_INVALIDPARAMS);
    // A depth value of 2.0 lies outside the 0 to 1 range.
    EXPECT_EQ(s.device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 2.0f, 0), DDERR_INVALIDPARAMS);
}

TEST_F(D3D7DeviceTest, OnlyTheUsedStatesAndValuesAreTaken) {
    struct RenderCase {
        D3DRENDERSTATETYPE state;
        DWORD value;
        HRESULT expected;
    };
    const RenderCase renderCases[] = {
        {D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHASAT, D3D_OK},
        {D3DRENDERSTATE_DESTBLEND, 12, DDERR_INVALIDPARAMS},
        {D3DRENDERSTATE_CULLMODE, D3DCULL_CW, D3D_OK},
        {D3DRENDERSTATE_CULLMODE, 0, DDERR_INVALIDPARAMS},
        {D3DRENDERSTATE_ZENABLE, 2, DDERR_INVALIDPARAMS},
        {D3DRENDERSTATE_STENCILPASS, D3DSTENCILOP_INCR, D3D_OK},
        {D3DRENDERSTATE_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1, D3D_OK},
        {static_cast<D3DRENDERSTATETYPE>(8), 1, DDERR_INVALIDPARAMS},
    };
    for (const RenderCase& c : renderCases) {
        // Streaming the state number makes a failing case identifiable.
        EXPECT_EQ(s.device->SetRenderState(c.state, c.value), c.expected) << c.state;
    }
    struct StageCase {
        DWORD stage;
        D3DTEXTURESTAGESTATETYPE state;
        DWORD value;
        HRESULT expected;
    };
    // Stages run from 0 to 7, matching the eight simultaneous textures that enumeration reports,
    // so stage 8 is refused even for a valid operation.
    const StageCase stageCases[] = {
        {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE, D3D_OK},
        {0, D3DTSS_COLOROP, 7, DDERR_INVALIDPARAMS},
        {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE, D3D_OK},
        {0, D3DTSS_ALPHAARG2, 3, DDERR_INVALIDPARAMS},
        {0, D3DTSS_ADDRESSU, 2, DDERR_INVALIDPARAMS},
        {0, D3DTSS_MAGFILTER, D3DTFG_ANISOTROPIC, D3D_OK},
        {0, D3DTSS_TEXTURETRANSFORMFLAGS, 3, DDERR_INVALIDPARAMS},
        {0, D3DTSS_MAXANISOTROPY, 0, DDERR_INVALIDPARAMS},
        {8, D3DTSS_COLOROP, D3DTOP_MODULATE, DDERR_INVALIDPARAMS},
    };
    for (const StageCase& c : stageCases) {
        EXPECT_EQ(s.device->SetTextureStageState(c.stage, c.state, c.value), c.expected)
            << c.stage << " " << c.state;
    }
    D3DMATRIX matrix{};
    EXPECT_EQ(s.device->SetTransform(D3DTRANSFORMSTATE_TEXTURE7, &matrix), D3D_OK);
    EXPECT_EQ(s.device->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(4), &matrix),
              DDERR_INVALIDPARAMS);
    // The back buffer was not created as a texture, so it cannot be bound as one.
    EXPECT_EQ(s.device->SetTexture(0, s.backBuffer), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.device->SetTexture(8, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(D3D7DeviceTest, LightsFollowTheDeviceRules) {
    D3DLIGHT7 light{};
    // A zeroed light has type 0, which is not a light type.
    EXPECT_EQ(s.device->SetLight(3, &light), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.device->LightEnable(3, TRUE), D3D_OK);
    EXPECT_EQ(s.device->LightEnable(40, FALSE), D3D_OK);
    light.dltType = D3DLIGHT_SPOT;
    // Light 3 plus lights 10 to 16 makes eight enabled lights, while light 40 stays off. A ninth
    // (17) is refused, re-enabling 10 is accepted as it is already on, and turning 3 off frees a
    // place for 17.
    for (DWORD index = 10; index < 17; ++index) {
        EXPECT_EQ(s.device->SetLight(index, &light), D3D_OK);
        EXPECT_EQ(s.device->LightEnable(index, TRUE), D3D_OK) << index;
    }
    EXPECT_EQ(s.device->LightEnable(17, TRUE), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.device->LightEnable(10, TRUE), D3D_OK);
    EXPECT_EQ(s.device->LightEnable(3, FALSE), D3D_OK);
    EXPECT_EQ(s.device->LightEnable(17, TRUE), D3D_OK);
}

TEST_F(D3D7DeviceTest, ViewportMustLieInsideTheTarget) {
    struct Case {
        D3DVIEWPORT7 viewport;
        HRESULT expected;
    };
    // Against the 640 x 480 target: 100 + 540 and 80 + 400 end exactly at the edges. x = 1 with
    // width 640 ends at 641. A zero width is refused, and so is minZ 0.6 above maxZ 0.5. In the
    // last case 0xFFFFFFF0 + 0x20 wraps in 32 bits to 0x10, yet it is still expected to be
    // refused.
    const Case cases[] = {
        {{0, 0, 640, 480, 0.0f, 1.0f}, D3D_OK},
        {{100, 80, 540, 400, 0.25f, 0.5f}, D3D_OK},
        {{1, 0, 640, 480, 0.0f, 1.0f}, DDERR_INVALIDPARAMS},
        {{0, 0, 0, 480, 0.0f, 1.0f}, DDERR_INVALIDPARAMS},
        {{0, 0, 640, 480, 0.6f, 0.5f}, DDERR_INVALIDPARAMS},
        {{0xFFFFFFF0u, 0, 0x20, 480, 0.0f, 1.0f}, DDERR_INVALIDPARAMS},
    };
    // Each case is copied because SetViewport takes a non-const pointer.
    for (Case c : cases) {
        EXPECT_EQ(s.device->SetViewport(&c.viewport), c.expected) << c.viewport.dwX;
    }
}

}  // namespace
