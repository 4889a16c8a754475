#pragma once
// The scene of the GUI golden-frame tests: a 640 x 480 OpenGL window on SDL's
// offscreen driver, the render system on it, the timers on the test clock and
// the camera, light, shader, model, input and GUI services, the GUI range as
// large as the window. Tests add the services their screens need and draw
// with GoldenFrameSupport.h's checks.

#include <cstdlib>

#include "engine/core/ServiceTestSupport.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "engine/render/CameraManager.h"
#include "engine/render/LightManager.h"
#include "platform/Clock.h"
#include "tests/engine/render/TextureTestSupport.h"

namespace QuenzaEngine::TestSupport {

// The window's size, which is also the GUI range.
constexpr unsigned kGoldenSceneWidth = 640;
constexpr unsigned kGoldenSceneHeight = 480;

class GoldenSceneFixture : public TextureFixture {
protected:
    void SetUp() override {
        TextureFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
        Settings().v_mode = "640x480x32";
        OpenWindow(kGoldenSceneWidth, kGoldenSceneHeight, false);
        Start();
        Platform::TestClock::Enable();
        Platform::TestClock::SetTimerCapsFail(true);
        timers.Emplace();
        cameras.Emplace();
        lights.Emplace();
        shaders.Emplace();
        models.Emplace();
        controls.Emplace();
        gui.Emplace();
        gui->SetResolution(static_cast<float>(kGoldenSceneWidth),
                           static_cast<float>(kGoldenSceneHeight));
    }
    void TearDown() override {
        TextureFixture::TearDown();
        timers.Reset();
        Platform::TestClock::Disable();
    }
    // Tests that add services end theirs first, then call this.
    void DestroyServices() override {
        gui.Reset();
        controls.Reset();
        models.Reset();
        shaders.Reset();
        lights.Reset();
        cameras.Reset();
        TextureFixture::DestroyServices();
    }

    ScopedService<TimerManager> timers;
    ScopedService<CameraManager> cameras;
    ScopedService<LightManager> lights;
    ScopedService<ShaderManager> shaders;
    ScopedService<ModelManager> models;
    ScopedService<Controls> controls;
    ScopedService<GUIManager> gui;
};

}  // namespace QuenzaEngine::TestSupport
