// Lights: the records the recorded device receives for each kind, switching
// off, refusals, and the manager's ambient colour, lighting switch and slots.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Error.h"
#include "engine/render/LightManager.h"
#include "engine/render/Light_D3D7.h"

namespace QuenzaEngine {
namespace {

using TestSupport::CallArgs;
using TestSupport::LogLines;
namespace Recorder = Platform::D3D7Recorder;

// The recorder's text of a SetLight call.
std::string Record(int index, int type, const std::string& colors, const std::string& position,
                   const std::string& direction, const std::string& range,
                   const std::string& falloff, const std::string& attenuation,
                   const std::string& theta, const std::string& phi) {
    // Builds the recorder's text of one SetLight call field by field, so whole records can be
    // compared as strings.
    return std::to_string(index) + ", type=" + std::to_string(type) + ", " + colors +
           ", position=" + position + ", direction=" + direction + ", range=" + range +
           ", falloff=" + falloff + ", attenuation=" + attenuation + ", theta=" + theta +
           ", phi=" + phi;
}

// All three colours white, as a new light sends them.
const std::string kWhite = "diffuse=(1 1 1 1), specular=(1 1 1 1), ambient=(1 1 1 1)";

class LightTest : public TestSupport::RenderFixture {
protected:
    // The light manager goes first: resetting it switches its lights off through the device, so
    // those calls must still reach the render system.
    void DestroyServices() override {
        lights.Reset();
        RenderFixture::DestroyServices();
    }
    // Calls and log are cleared after the manager starts, so each test sees only what it triggers.
    void StartLights() {
        Start();
        lights.Emplace();
        Recorder::ClearCalls();
        TestSupport::FreshLog();
    }
    // A light placed and shaped so that every field differs from its default.
    Light& Shaped(int index, int kind) {
        Light& light = *lights->CreateLight(index);
        light.kind = kind;
        light.position = Vector3(1, 2, 3);
        light.direction = Vector3(0, -1, 0);
        light.range = 50;
        light.diffuse = Color(1, 0.5f, 0.25f, 1);
        light.attenuation0 = 0.5f;
        light.attenuation1 = 0.25f;
        light.attenuation2 = 0.125f;
        light.theta = 0.5f;
        light.phi = 1.0f;
        return light;
    }

    TestSupport::ScopedService<LightManager> lights;
};

TEST_F(LightTest, ANewLightIsAWhitePointLightWithoutRange) {
    StartLights();
    // Refresh sends the full record for slot 3 and switches it on; nothing is logged.
    lights->CreateLight(3)->Refresh();
    EXPECT_EQ(CallArgs("IDirect3DDevice7::SetLight"),
              std::vector<std::string>{Record(3, D3DLIGHT_POINT, kWhite, "(0 0 0)", "(0 0 0)",
                                              "1.84467e+19", "0", "1 0 0", "0", "0")});
    EXPECT_EQ(CallArgs("IDirect3DDevice7::LightEnable"), std::vector<std::string>{"3, 1"});
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LightTest, EachKindSendsOnlyItsOwnFields) {
    StartLights();
    const std::string colors = "diffuse=(1 0.5 0.25 1), specular=(1 1 1 1), ambient=(1 1 1 1)";
    struct Case {
        int kind;
        std::string record;
    } cases[] = {
        {LightDirectional, Record(0, D3DLIGHT_DIRECTIONAL, colors, "(0 0 0)", "(0 -1 0)", "50", "0",
                                  "0 0 0", "0", "0")},
        {LightSpot, Record(0, D3DLIGHT_SPOT, colors, "(1 2 3)", "(0 -1 0)", "50", "1",
                           "0.5 0.25 0.125", "0.5", "1")},
        {LightPoint, Record(0, D3DLIGHT_POINT, colors, "(1 2 3)", "(0 0 0)", "50", "0",
                            "0.5 0.25 0.125", "0", "0")},
    };
    // Directional drops position and attenuation, point drops direction, theta and phi, only spot
    // sends a falloff of 1, and every kind keeps range 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Light& light = Shaped(0, c.kind);
        Recorder::ClearCalls();
        light.Refresh();
        EXPECT_EQ(CallArgs("IDirect3DDevice7::SetLight"), std::vector<std::string>{c.record});
        EXPECT_EQ(CallArgs("IDirect3DDevice7::LightEnable"), std::vector<std::string>{"0, 1"});
        // Removing the light frees index 0 for the next case.
        lights->RemoveLight(&light);
    }
}

TEST_F(LightTest, ADisabledLightIsOnlySwitchedOff) {
    StartLights();
    Light& light = *lights->CreateLight(2);
    light.enabled = false;
    // A disabled light sends no record at all, only LightEnable with 0.
    light.Refresh();
    EXPECT_TRUE(CallArgs("IDirect3DDevice7::SetLight").empty());
    EXPECT_EQ(CallArgs("IDirect3DDevice7::LightEnable"), std::vector<std::string>{"2, 0"});
}

TEST_F(LightTest, RefusalsAreLoggedAndTheLightIsSwitchedOnAllTheSame) {
    StartLights();
    const std::string refused = "\nError: Direct3D Subsystem (Light_D3D7::Refresh): " +
                                RenderSystem_D3D7::GetResultText(DDERR_INVALIDPARAMS) + "!\n\n";
    // A kind of none of the three leaves the type 0, which the device refuses.
    Light& odd = Shaped(1, 7);
    // The refusal is logged with the device's result text, yet LightEnable still switches slot 1
    // on.
    odd.Refresh();
    EXPECT_EQ(Recorder::GetCalls("IDirect3DDevice7::SetLight").at(0).result, DDERR_INVALIDPARAMS);
    EXPECT_EQ(LogLines(), std::vector<std::string>{refused});
    EXPECT_EQ(CallArgs("IDirect3DDevice7::LightEnable"), std::vector<std::string>{"1, 1"});

    TestSupport::FreshLog();
    Recorder::ClearCalls();
    // A refused LightEnable logs the same text as a refused SetLight.
    Recorder::FailCall("IDirect3DDevice7::LightEnable", DDERR_INVALIDPARAMS);
    Shaped(2, LightPoint).Refresh();
    EXPECT_EQ(LogLines(), std::vector<std::string>{refused});
}

TEST_F(LightTest, ApplySendsTheAmbientColourThenEveryLightInCreationOrder) {
    StartLights();
    lights->Apply();  // black ambient, as the device already has: nothing changes
    EXPECT_TRUE(Recorder::GetCalls().empty());

    lights->SetAmbientColor(Color(1, 0.5f, 0, 1));
    lights->Apply();
    // 0xFFFF7F00 is alpha FF, red FF, green 7F from 0.5 x 255 = 127.5 truncated, and blue 00; with
    // no lights yet, no SetLight follows.
    EXPECT_EQ(CallArgs("IDirect3DDevice7::SetRenderState"),
              std::vector<std::string>{std::to_string(D3DRENDERSTATE_AMBIENT) + ", " +
                                       std::to_string(0xFFFF7F00u)});
    EXPECT_TRUE(CallArgs("IDirect3DDevice7::SetLight").empty());

    Light* a = lights->CreateLight(5);
    Light* b = lights->CreateLight(1);
    lights->CreateLight(4);
    lights->RemoveLight(a);  // switched off as it goes
    EXPECT_EQ(CallArgs("IDirect3DDevice7::LightEnable").back(), "5, 0");
    Light* d = lights->CreateLight(0);  // takes a's slot, but runs last
    EXPECT_EQ(lights->GetLights().GetTable()[0], d);
    b->enabled = false;
    Recorder::ClearCalls();
    lights->Apply();
    // Apply walks the lights in creation order, 1, 4 then 0, and the disabled light 1 is only
    // switched off.
    EXPECT_EQ(CallArgs("IDirect3DDevice7::LightEnable"),
              (std::vector<std::string>{"1, 0", "4, 1", "0, 1"}));
}

TEST_F(LightTest, LightingIsSwitchedPerModelAndLightsGoOffWithTheManager) {
    StartLights();
    lights->EnableLighting(true);
    // A repeated request for the state already set sends nothing, so only two SetRenderState calls
    // appear.
    lights->EnableLighting(true);
    lights->EnableLighting(false);
    EXPECT_EQ(CallArgs("IDirect3DDevice7::SetRenderState"),
              (std::vector<std::string>{std::to_string(D3DRENDERSTATE_LIGHTING) + ", 1",
                                        std::to_string(D3DRENDERSTATE_LIGHTING) + ", 0"}));

    lights->CreateLight(0);
    lights->CreateLight(1);
    Light_D3D7 stranger(2, *renderSystem);
    // A light built outside the manager cannot be removed and throws; a null pointer is ignored.
    EXPECT_THROW(lights->RemoveLight(&stranger), Error);
    lights->RemoveLight(nullptr);
    Recorder::ClearCalls();
    // Destroying the manager switches off each remaining light in order.
    lights.Reset();
    EXPECT_EQ(CallArgs("IDirect3DDevice7::LightEnable"),
              (std::vector<std::string>{"0, 0", "1, 0"}));
}

}  // namespace
}  // namespace QuenzaEngine
