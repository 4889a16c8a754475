#pragma once
// Shared set-up of the input tests: the main window on SDL's dummy driver, a
// TimerManager on the test clock, and the DirectInput controls, driven frame
// by frame as the engine drives them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ServiceTestSupport.h"
#include "engine/core/TimerManager.h"
#include "engine/core/WindowTestSupport.h"
#include "engine/input/Controls_DI7.h"
#include "engine/input/KeyNameTable.h"
#include "platform/Clock.h"
#include "platform/DirectInput.h"
#include "platform/Win32TestHooks.h"

namespace QuenzaEngine::TestSupport {

namespace Hooks = Platform::TestWindowing;

// SDL's mouse button numbers (1 left, 2 middle, 3 right, then the side buttons).
constexpr int kLeftButton = 1;
constexpr int kMiddleButton = 2;
constexpr int kRightButton = 3;

class ControlsFixture : public WindowingFixture {
protected:
    void SetUp() override {
        WindowingFixture::SetUp();
        Platform::TestClock::Enable();
        timers.Emplace();
    }

    void DestroyServices() override {
        controls.reset();
        timers.Reset();
        Platform::TestClock::Disable();
    }

    // Opens the window (windowed 1024 x 768 unless told) and then the controls.
    Controls_DI7& Start(bool buffered = true, bool fullScreen = false, unsigned width = 1024,
                        unsigned height = 768) {
        OpenWindow(width, height, fullScreen);
        controls = std::make_unique<Controls_DI7>(buffered);
        return *controls;
    }

    // The engine's per-frame pass as far as input goes: messages, timers, the
    // device read. Queries follow; EndFrame closes the frame.
    void Frame(double seconds = 0.1) {
        Pump();
        Platform::TestClock::Advance(seconds);
        timers->Update();
        window->Update();
        controls->Update();
    }

    void EndFrame() { controls->EndFrame(); }

    // A whole frame with nothing asked in it.
    void FullFrame(double seconds = 0.1) {
        Frame(seconds);
        EndFrame();
    }

    static void Key(BYTE keyCode, bool down) {
        ASSERT_TRUE(Hooks::PushKey(Hooks::ScancodeOfKeyCode(keyCode), down));
    }

    void Button(int sdlButton, bool down) {
        ASSERT_TRUE(Hooks::PushMouseButton(window->GetHandle(), sdlButton, down));
    }

    // The table names that went down in this frame.
    std::vector<std::string> PressedNames() const {
        std::vector<std::string> pressed;
        for (const char* name : KeyNameTable::GetNames()) {
            if (controls->IsKeyPressed(name)) {
                pressed.push_back(name);
            }
        }
        return pressed;
    }

    ScopedService<TimerManager> timers;
    std::unique_ptr<Controls_DI7> controls;
};

}  // namespace QuenzaEngine::TestSupport
