#pragma once
// Shared set-up of the tests that open the engine's main window: SDL's dummy
// video driver (no OpenGL, so no driver allocations outlive a test), a clean
// window stand-in, an in-memory log, and a configuration whose ".ini" lives in
// a temporary folder. Services a test creates are published for it, and
// afterwards their holders hold again what they held before, so no later
// test meets a deleted one.

#include <gtest/gtest.h>

#include <memory>

#include "FileTestSupport.h"
#include "ServiceTestSupport.h"
#include "engine/core/Config.h"
#include "engine/core/FileManager.h"
#include "engine/core/Window.h"
#include "platform/Win32TestHooks.h"
#include "platform/Win32Window.h"
#include "tests/ScopedSettings.h"

namespace QuenzaEngine::TestSupport {

class WindowingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::TestWindowing::Reset();
        FreshLog();
        files.Emplace(temp.Path(), false, "data", 0);
        config.Emplace(temp.Path(), "Test", false, "1024x768x32", false, false);
    }

    void TearDown() override {
        DestroyServices();
        window.Reset();
        Platform::TestWindowing::Reset();
        config.Reset();
        files.Reset();
    }

    // Destroys what a test fixture adds on top of the window, before it goes.
    virtual void DestroyServices() {}

    // Opens the main window (titled "Test 1.01") and publishes it.
    Window& OpenWindow(unsigned width, unsigned height, bool fullScreen = false,
                       bool centred = true, EngineSettings::WindowPosition position = {}) {
        return window.Emplace("Test 1.01", nullptr, 0, width, height, fullScreen, centred,
                              position);
    }

    // Takes, translates and dispatches every waiting message, as the main loop does.
    static void Pump() {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    TempFolder temp;
    ScopedService<FileManager> files;
    ScopedService<Config> config;
    ScopedService<Window> window;

private:
    ScopedEnvironment driver{"SDL_VIDEODRIVER", "dummy"};
};

}  // namespace QuenzaEngine::TestSupport
