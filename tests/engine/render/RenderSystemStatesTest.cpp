// The state cache and what each state sends to the device; the result texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/render/RenderTestSupport.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// The recorded device calls as "name(args)", object labels and results left out.
std::vector<std::string> DeviceCalls() {
    std::vector<std::string> calls;
    for (const Recorder::Call& call : Recorder::GetCalls()) {
        // Keeps the method name after the first "::"; the arguments follow, joined by ", " in
        // their recorded order.
        std::string text = call.name.substr(call.name.find("::") + 2) + "(";
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            text += (i == 0 ? "" : ", ") + call.args[i];
        }
        calls.push_back(text + ")");
    }
    return calls;
}

// The recorder's text for an identity matrix, with rows separated by semicolons.
const char* kIdentity = "[1 0 0 0; 0 1 0 0; 0 0 1 0; 0 0 0 1]";

// The default calls for one texture stage. They end with that stage's texture transform, whose
// number is 16 plus the stage.
std::vector<std::string> StageDefaults(int stage) {
    const std::string s = std::to_string(stage);
    return {"SetTexture(" + s + ", null)",
            "SetTextureStageState(" + s + ", 21, 1)",
            "SetTextureStageState(" + s + ", 16, 2)",
            "SetTextureStageState(" + s + ", 17, 2)",
            "SetTextureStageState(" + s + ", 18, 1)",
            "SetTextureStageState(" + s + ", 13, 1)",
            "SetTextureStageState(" + s + ", 14, 1)",
            "SetTransform(" + std::to_string(16 + stage) + ", " + kIdentity + ")"};
}

// The per-stage defaults sent later in construction. Only the last value depends on the stage: 4
// for stage 0 and 1 for any other stage.
std::vector<std::string> DeviceStageDefaults(int stage) {
    const std::string s = std::to_string(stage);
    return {"SetTextureStageState(" + s + ", 24, 2)",
            "SetTextureStageState(" + s + ", 11, 0)",
            "SetTextureStageState(" + s + ", 1, 4)",
            "SetTextureStageState(" + s + ", 5, 2)",
            "SetTextureStageState(" + s + ", 6, 0)",
            "SetTextureStageState(" + s + ", 4, " + (stage == 0 ? "4" : "1") + ")"};
}

class RenderSystemStatesTest : public RenderFixture {
protected:
    // Two texture units and an anisotropy limit of 4. The defaults therefore cover stages 0 and 1,
    // and Refresh clamps anisotropy to 4.
    void SetUp() override {
        RenderFixture::SetUp();
        Platform::D3D7RasterizerLimits limits;
        limits.textureUnits = 2;
        limits.maxAnisotropy = 4;
        SetDesktop(1600, 1200, 32, limits);
    }

    // The calls that follow the device's creation (the last one lists the texture formats).
    static std::vector<std::string> CallsAfterCreation() {
        std::vector<std::string> calls = DeviceCalls();
        // The search from the back finds the last EnumTextureFormats. The base() of that reverse
        // iterator points just past it, so the result starts with the first call after it. If the
        // call is absent, base() is begin() and every call is returned.
        auto last = std::find(calls.rbegin(), calls.rend(), "EnumTextureFormats()");
        return std::vector<std::string>(last.base(), calls.end());
    }

    // Clears the recorder first, so only the calls made by change are returned.
    std::vector<std::string> Changes(const std::function<void(RenderSystem_D3D7&)>& change) {
        Recorder::ClearCalls();
        change(*renderSystem);
        return DeviceCalls();
    }
};

// Construction sends, in exactly this order: the material, two transforms, render states, both
// stages' defaults, more render states, both stages' device defaults and a final group. The log
// ends with the same " \n" a start writes.
TEST_F(RenderSystemStatesTest, ConstructionForcesEveryDefaultStateOnce) {
    Start();
    std::vector<std::string> expected = {
        "SetMaterial(diffuse=(1 1 1 1), ambient=(0.6 0.6 0.6 1), specular=(0 0 0 0), "
        "emissive=(0 0 0 1), power=0)",
        "SetTransform(2, [1 0 -0 0; 0 1 -0 0; 0 0 -1 0; 0 0 -0 1])",
        std::string("SetTransform(1, ") + kIdentity + ")",
        "SetRenderState(139, 4278190080)",
        "SetRenderState(27, 0)",
        "SetRenderState(19, 1)",
        "SetRenderState(20, 1)"};
    for (int stage : {0, 1}) {
        for (const std::string& call : StageDefaults(stage)) {
            expected.push_back(call);
        }
    }
    for (const char* call :
         {"SetRenderState(22, 1)", "SetRenderState(137, 0)", "SetRenderState(143, 0)",
          "SetRenderState(7, 0)", "SetRenderState(14, 1)", "SetRenderState(52, 0)"}) {
        expected.push_back(call);
    }
    for (int stage : {0, 1}) {
        for (const std::string& call : DeviceStageDefaults(stage)) {
            expected.push_back(call);
        }
    }
    for (const char* call : {"SetRenderState(141, 1)", "SetRenderState(145, 1)",
                             "SetRenderState(147, 1)", "SetRenderState(23, 2)"}) {
        expected.push_back(call);
    }
    EXPECT_EQ(CallsAfterCreation(), expected);
    EXPECT_TRUE(LogLines().size() > 0 && LogLines().back() == " \n");
}

// With a stencil buffer, construction ends with these six further render states, in this order.
TEST_F(RenderSystemStatesTest, WithAStencilBufferTheDefaultsSetUpDrawingEachPixelOnce) {
    Start(true);
    std::vector<std::string> calls = CallsAfterCreation();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 6, calls.end()),
              (std::vector<std::string>{"SetRenderState(56, 3)", "SetRenderState(57, 0)",
                                        "SetRenderState(58, 4294967295)", "SetRenderState(53, 1)",
                                        "SetRenderState(54, 1)", "SetRenderState(55, 7)"}));
}

// Every setter given the value it already holds sends nothing, because each setter compares the
// value against its cached state.
TEST_F(RenderSystemStatesTest, AStateReachesTheDeviceOnlyWhenItChanges) {
    Start();
    Matrix4 identity;
    identity.Identity();
    EXPECT_TRUE(Changes([&](RenderSystem_D3D7& rs) {
                    rs.SetViewMatrix(identity);
                    rs.SetWorldMatrix(identity);
                    rs.SetAmbientColor(Color(0, 0, 0, 1));
                    rs.SetAlphaBlend(false);
                    rs.SetBlend(BlendZero, BlendZero);
                    rs.SetTexture(1, nullptr);
                    rs.SetTextureFilter(1, TextureFilterLinear);
                    rs.SetTextureAddressU(1, TextureAddressWrap);
                    rs.SetTextureAddressV(1, TextureAddressWrap);
                    rs.SetTextureMatrix(1, 1, 1, 0, 0);
                    rs.SetCullMode(CullNone);
                    rs.SetLighting(false);
                    rs.SetNormalizeNormals(false);
                    rs.SetZEnable(false);
                    rs.SetZWrite(true);
                    rs.SetStencil(false);
                }).empty());

    // Each change sends one call. Address 7 is no known mode, yet it differs from the cached wrap
    // and reaches the device as 1, the value wrap sends. Repeating the same changes sends nothing.
    auto changeAll = [&](RenderSystem_D3D7& rs) {
        rs.SetAlphaBlend(true);
        rs.SetTextureAddressU(1, TextureAddressClamp);
        rs.SetTextureAddressV(0, static_cast<TextureAddress>(7));
        rs.SetCullMode(CullClockwise);
        rs.SetLighting(true);
        rs.SetNormalizeNormals(true);
        rs.SetZEnable(true);
        rs.SetZWrite(false);
        rs.SetStencil(true);
    };
    EXPECT_EQ(Changes(changeAll),
              (std::vector<std::string>{"SetRenderState(27, 1)", "SetTextureStageState(1, 13, 3)",
                                        "SetTextureStageState(0, 14, 1)", "SetRenderState(22, 2)",
                                        "SetRenderState(137, 1)", "SetRenderState(143, 1)",
                                        "SetRenderState(7, 1)", "SetRenderState(14, 0)",
                                        "SetRenderState(52, 1)"}));
    EXPECT_TRUE(Changes(changeAll).empty());

    // Matrices count as unchanged within 0.0001 per element.
    Matrix4 nudged = identity;
    // An offset of 0.00005 stays inside the tolerance. Adding 0.0002 puts the element 0.00025
    // away, so one SetTransform goes out.
    nudged.m[5] += 0.00005f;
    EXPECT_TRUE(Changes([&](RenderSystem_D3D7& rs) { rs.SetViewMatrix(nudged); }).empty());
    nudged.m[5] += 0.0002f;
    EXPECT_EQ(Changes([&](RenderSystem_D3D7& rs) { rs.SetViewMatrix(nudged); }).size(), 1u);
    EXPECT_EQ(Changes([&](RenderSystem_D3D7& rs) { rs.SetTextureMatrix(0, 1, 1, 0.00005f, 0); }),
              std::vector<std::string>{});

    // The defaults are forced whatever the cache holds.
    const std::size_t defaults =
        Changes([](RenderSystem_D3D7& rs) { rs.SetDefaultStates(); }).size();
    // The second call finds every value already cached and still sends as many calls as the first.
    EXPECT_EQ(Changes([](RenderSystem_D3D7& rs) { rs.SetDefaultStates(); }).size(), defaults);
}

// Each case starts from the state the previous cases left. "One factor changed sends both" starts
// from SrcAlpha/InvSrcAlpha, so changing only the destination factor resends both blend states.
// Blend factor 11 goes out as 1, the value BlendZero sends, and cull 5 goes out as CullNone's 1.
// Filter 3 sends nothing.
TEST_F(RenderSystemStatesTest, EachStateIsTranslatedForTheDevice) {
    Start();
    struct Case {
        const char* what;
        std::function<void(RenderSystem_D3D7&)> change;
        std::vector<std::string> calls;
    };
    Matrix4 world;
    world.Identity();
    world.m[3] = 5.0f;
    world.m[4] = 2.0f;
    // Ambient (0.5, 0.25, 0, 1) becomes 4286529280 = 0xFF7F3F00: alpha 255 in the top byte, and
    // 0.5 and 0.25 times 255 truncated to 127 and 63. For the world matrix, m[3] = 5 and m[4] = 2
    // land at row 3 column 0 and row 0 column 1, so the matrix goes out transposed.
    const std::vector<Case> cases = {
        {"blend zero one",
         [](auto& rs) { rs.SetBlend(BlendZero, BlendOne); },
         {"SetRenderState(19, 1)", "SetRenderState(20, 2)"}},
        {"blend alpha",
         [](auto& rs) { rs.SetBlend(BlendSrcAlpha, BlendInvSrcAlpha); },
         {"SetRenderState(19, 5)", "SetRenderState(20, 6)"}},
        {"one factor changed sends both",
         [](auto& rs) { rs.SetBlend(BlendSrcAlpha, BlendDestAlpha); },
         {"SetRenderState(19, 5)", "SetRenderState(20, 7)"}},
        {"unknown factor is zero",
         [](auto& rs) { rs.SetBlend(static_cast<BlendFactor>(11), BlendInvSrcColor); },
         {"SetRenderState(19, 1)", "SetRenderState(20, 4)"}},
        {"counter-clockwise",
         [](auto& rs) { rs.SetCullMode(CullCounterClockwise); },
         {"SetRenderState(22, 3)"}},
        {"unknown cull is none",
         [](auto& rs) { rs.SetCullMode(static_cast<CullMode>(5)); },
         {"SetRenderState(22, 1)"}},
        {"ambient",
         [](auto& rs) { rs.SetAmbientColor(Color(0.5f, 0.25f, 0.0f, 1.0f)); },
         {"SetRenderState(139, 4286529280)"}},
        {"point filter",
         [](auto& rs) { rs.SetTextureFilter(1, TextureFilterPoint); },
         {"SetTextureStageState(1, 16, 1)", "SetTextureStageState(1, 17, 1)",
          "SetTextureStageState(1, 18, 1)"}},
        {"mip filter",
         [](auto& rs) { rs.SetTextureFilter(1, TextureFilterMipmap); },
         {"SetTextureStageState(1, 16, 2)", "SetTextureStageState(1, 17, 2)",
          "SetTextureStageState(1, 18, 3)"}},
        {"unknown filter",
         [](auto& rs) { rs.SetTextureFilter(1, static_cast<TextureFilter>(3)); },
         {}},
        {"texture matrix",
         [](auto& rs) { rs.SetTextureMatrix(1, 2, 2, 0.5f, 0); },
         {"SetTransform(17, [2 0 0 0; 0 2 0 0; 0.5 0 1 0; 0 0 0 1])"}},
        {"world is transposed",
         [&](auto& rs) { rs.SetWorldMatrix(world); },
         {"SetTransform(1, [1 2 0 0; 0 1 0 0; 0 0 1 0; 5 0 0 1])"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Changes(c.change), c.calls) << c.what;
    }

    // With anisotropy above 1 the mip filter is anisotropic.
    config->engineVariables.r_texture_anisotropy = 2;
    // An anisotropy of 2 is within the device's 4. With it, the mipmap filter sends 5, 3, 3
    // instead of 2, 2, 3.
    EXPECT_EQ(Changes([](auto& rs) { rs.SetTextureFilter(0, TextureFilterMipmap); }),
              (std::vector<std::string>{"SetTextureStageState(0, 16, 5)",
                                        "SetTextureStageState(0, 17, 3)",
                                        "SetTextureStageState(0, 18, 3)"}));
}

// Refresh clamps r_texture_anisotropy to between 1 and 4 here and writes the clamped value back:
// 16 becomes 4 and 0 becomes 1. Each new value goes to both stages as state 21 before
// TestCooperativeLevel. A second Refresh with 4 unchanged sends only TestCooperativeLevel.
TEST_F(RenderSystemStatesTest, RefreshKeepsAnisotropyWithinTheDevice) {
    Start();
    auto refresh = [](RenderSystem_D3D7& rs) { rs.Refresh(); };
    config->engineVariables.r_texture_anisotropy = 16;
    EXPECT_EQ(Changes(refresh), (std::vector<std::string>{"SetTextureStageState(0, 21, 4)",
                                                          "SetTextureStageState(1, 21, 4)",
                                                          "TestCooperativeLevel()"}));
    EXPECT_EQ(config->engineVariables.r_texture_anisotropy, 4);
    EXPECT_EQ(Changes(refresh), std::vector<std::string>{"TestCooperativeLevel()"});
    config->engineVariables.r_texture_anisotropy = 0;
    EXPECT_EQ(Changes(refresh), (std::vector<std::string>{"SetTextureStageState(0, 21, 1)",
                                                          "SetTextureStageState(1, 21, 1)",
                                                          "TestCooperativeLevel()"}));
    EXPECT_EQ(config->engineVariables.r_texture_anisotropy, 1);
}

// CheckResult logs nothing for D3D_OK or a positive result. A failure is logged with the calling
// function's name and the result's text. A code with no text appears as its signed decimal, so
// 0x80000000 shows as -2147483648. Cases without a text are only passed through.
TEST_F(RenderSystemStatesTest, FailedResultsAreLoggedWithTheirTexts) {
    Start();
    FreshLog();
    struct Case {
        HRESULT result;
        const char* text;
    };
    const Case cases[] = {
        {D3D_OK, nullptr},
        {1, nullptr},
        {DDERR_WRONGMODE,
         "This surface cannot be restored because it was created in a different mode."},
        {DDERR_GENERIC, "There is an undefined error condition."},
        {DDERR_INVALIDPARAMS, "One or more of the parameters passed to the method are incorrect."},
        {DDERR_OUTOFVIDEOMEMORY,
         "DirectDraw does not have enough display memory to perform the operation."},
        {DDERR_UNSUPPORTED, "The operation is not supported."},
        {DDERR_NOVSYNCHW,
         "There is no hardware support for vertical blank\x96synchronized operations."},
        {DDERR_NEWMODE, nullptr},
        {D3DERR_INVALIDVERTEXFORMAT, "Unknown error (Code: -2005530624)"},
        {static_cast<HRESULT>(0x80000000u), "Unknown error (Code: -2147483648)"},
    };
    for (const Case& c : cases) {
        FreshLog();
        RenderSystem_D3D7::CheckResult("RenderSystem_D3D7::Refresh", c.result);
        if (c.result >= 0) {
            EXPECT_TRUE(LogLines().empty()) << c.result;
        } else if (c.text != nullptr) {
            EXPECT_EQ(LogLines(),
                      std::vector<std::string>{std::string("\nError: Direct3D Subsystem "
                                                           "(RenderSystem_D3D7::Refresh): ") +
                                               c.text + "!\n\n"});
        }
    }
    // rfind from position 0 can only match at the start, so this checks that the text for
    // DDERR_NEWMODE begins with that phrase.
    EXPECT_EQ(RenderSystem_D3D7::GetResultText(DDERR_NEWMODE).rfind("New for DirectX 7.0. ", 0),
              0u);
}

}  // namespace
}  // namespace QuenzaEngine
