#pragma once
// Shared set-up of the widget tests: the main window on SDL's dummy driver,
// the render system on the recorder, the camera, shader and model managers,
// a timer manager on the test clock, the DirectInput controls and the GUI
// manager, driven frame by frame as the engine drives them. Mouse and keys
// reach the widgets as injected events through the real input path.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FontTestSupport.h"
#include "GuiPixels.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/input/Controls_DI7.h"
#include "engine/render/CameraManager.h"
#include "engine/render/RenderTestSupport.h"
#include "platform/Clock.h"
#include "platform/DirectInput.h"
#include "platform/Win32TestHooks.h"

namespace QuenzaEngine::TestSupport {

class WidgetFixture : public RenderFixture {
protected:
    // The font of the edit-box tests: every printable ASCII character but
    // the blank at half the size wide, the caret '|' at a quarter.
    static constexpr int kFontIndex = 3;
    static constexpr float kFontSize = 20.0f;

    void SetUp() override {
        RenderFixture::SetUp();
        Platform::TestClock::Enable();
        Platform::TestClock::SetTimerCapsFail(true);
        timers.Emplace();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        timers.Reset();
        Platform::TestClock::Disable();
    }
    void DestroyServices() override {
        gui.reset();
        controls.Reset();
        models.Reset();
        shaders.Reset();
        cameras.Reset();
        RenderFixture::DestroyServices();
    }

    // Opens a client of the size on a desktop of the size, then the render
    // system, the managers, the controls and the GUI manager at range 800 x 600.
    GUIManager& Start(unsigned width = 800, unsigned height = 600, bool fullScreen = false,
                      DWORD desktopWidth = 1600, DWORD desktopHeight = 1200) {
        SetDesktop(desktopWidth, desktopHeight, 32);
        config->engineVariables.v_mode =
            std::to_string(width) + "x" + std::to_string(height) + "x32";
        config->engineVariables.v_fullscreen = fullScreen;
        OpenWindow(width, height, fullScreen);
        RenderFixture::Start();
        cameras.Emplace();
        shaders.Emplace();
        models.Emplace();
        controls.Emplace(true);
        gui = std::make_unique<GUIManager>();
        gui->SetResolution(800.0f, 600.0f);
        // The devices are acquired at their first read: a frame before the test's own.
        Frame();
        return *gui;
    }

    // Registers the fixture font under kFontIndex at kFontSize.
    GUIFont& AddFont() {
        std::vector<FontRecord> glyphs;
        for (std::uint16_t c = 33; c < 127; ++c) {
            glyphs.push_back({c, 0.0f, 0.0f, 0.1f, 0.1f, c == '|' ? 0.25f : 0.5f});
        }
        WriteNative(temp.Native("data/fixture.fnt"), FontFileBytes(glyphs));
        fontShader = shaders->GetShaderUser(ShaderDescriptor(), false);
        GUIFont* font = gui->GetFontManager()->CreateFont(kFontIndex, fontShader, "fixture.fnt");
        font->size = kFontSize;
        return *font;
    }

    // The engine's input pass: messages, the clock, the device read and the
    // GUI's input dispatch.
    void InputPass(double seconds = 0.05) {
        Pump();
        Platform::TestClock::Advance(seconds);
        timers->Update();
        window->Update();
        controls->Update();
        gui->UpdateInput();
    }
    // The engine's drawing pass as far as the GUI goes, and the frame's end.
    void DrawPass() {
        gui->Render();
        controls->EndFrame();
    }
    // One whole frame.
    void Frame(double seconds = 0.05) {
        InputPass(seconds);
        DrawPass();
    }

    // Moves the mouse to a point in GUI units (integral on an 800 x 600 client).
    // A button event carries the position the mouse had when it was pushed,
    // so a move is given a frame of its own before a button changes.
    void MoveTo(float x, float y) {
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(599.0f - y);
        ASSERT_TRUE(Platform::TestWindowing::PushMouseMotion(window->GetHandle(), px, py, 1, 1));
    }
    // Moves the mouse to a pixel of the client area (see GuiPixels.h for GUI units).
    void MoveToPixel(WindowPixel pixel) {
        ASSERT_TRUE(
            Platform::TestWindowing::PushMouseMotion(window->GetHandle(), pixel.x, pixel.y, 1, 1));
    }
    // Presses or releases the left mouse button.
    void LeftButton(bool down) {
        ASSERT_TRUE(Platform::TestWindowing::PushMouseButton(window->GetHandle(), 1, down));
    }
    // Presses and releases a key (a DIK_* code).
    static void TapKey(BYTE keyCode) {
        const int scancode = Platform::TestWindowing::ScancodeOfKeyCode(keyCode);
        ASSERT_TRUE(Platform::TestWindowing::PushKey(scancode, true));
        ASSERT_TRUE(Platform::TestWindowing::PushKey(scancode, false));
    }
    // Types text (UTF-8).
    static void Type(const std::string& utf8) {
        ASSERT_TRUE(Platform::TestWindowing::PushText(utf8));
    }

    ScopedService<TimerManager> timers;
    ScopedService<CameraManager> cameras;
    ScopedService<ShaderManager> shaders;
    ScopedService<ModelManager> models;
    ScopedService<Controls_DI7, Controls> controls;
    std::unique_ptr<GUIManager> gui;
    ShaderUser* fontShader = nullptr;
};

}  // namespace QuenzaEngine::TestSupport
