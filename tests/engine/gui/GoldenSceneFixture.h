#pragma once
// The scene of the golden-frame tests: an OpenGL window on SDL's offscreen
// driver (640 x 480 unless a test starts another size), the render system on
// it, the timers on the test clock and the camera, light, shader, model,
// sprite, particle, input and GUI services, the GUI range as large as the
// window unless given. Tests add the services their screens need and draw
// with GoldenFrameSupport.h's checks.

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/ServiceTestSupport.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/SpriteGroupManager.h"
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
    void SetUp() override { StartScene(kGoldenSceneWidth, kGoldenSceneHeight); }
    // Opens a window of the size, starts the services and sets the GUI range
    // (the window's size when zero); afterStart runs once the render system
    // exists, before the other services.
    void StartScene(unsigned width, unsigned height, float guiWidth = 0, float guiHeight = 0,
                    const std::function<void()>& afterStart = {}) {
        TextureFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
        Settings().v_mode = std::to_string(width) + "x" + std::to_string(height) + "x32";
        OpenWindow(width, height, false);
        Start();
        if (afterStart) {
            afterStart();
        }
        Platform::TestClock::Enable();
        Platform::TestClock::SetTimerCapsFail(true);
        timers.Emplace();
        cameras.Emplace();
        lights.Emplace();
        shaders.Emplace();
        models.Emplace();
        sprites.Emplace();
        particles.Emplace();
        controls.Emplace();
        gui.Emplace();
        gui->SetResolution(guiWidth > 0 ? guiWidth : static_cast<float>(width),
                           guiHeight > 0 ? guiHeight : static_cast<float>(height));
    }
    void TearDown() override {
        TextureFixture::TearDown();
        timers.Reset();
        Platform::TestClock::Disable();
    }
    // The engine's drawing pass once the frame's windows are updated: the
    // GUI's texts and widgets, then the models.
    void DrawFrame() {
        renderSystem->Refresh();
        cameras->Reset();
        lights->Apply();
        gui->Render();
        shaders->Update();
        models->Render();
    }
    // Tests that add services end theirs first, then call this.
    void DestroyServices() override {
        gui.Reset();
        controls.Reset();
        particles.Reset();
        sprites.Reset();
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
    ScopedService<SpriteGroupManager> sprites;
    ScopedService<ParticleSystemManager> particles;
    ScopedService<Controls> controls;
    ScopedService<GUIManager> gui;
};

}  // namespace QuenzaEngine::TestSupport
