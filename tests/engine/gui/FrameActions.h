#pragma once
// What the tests that run the whole program frame by frame do to its main
// window from outside: move the mouse to a GUI point, take the window's
// focus away or give it back, and shoot the frame as drawn.

#include <filesystem>
#include <memory>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/engine/gui/FrameDriver.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/Window.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "platform/Win32TestHooks.h"

namespace QuenzaEngine::TestSupport {

// The mouse moves to the GUI point (in one step of a pixel).
inline void MoveMouseTo(const Vector2& gui) {
    const WindowPixel pixel = FrameDriver::GuiPixel(gui);
    FrameDriver::MoveMouse(pixel.x, pixel.y, 1, 1);
}

// The main window gains or loses the focus.
inline void SetFocus(bool gained) {
    ASSERT_TRUE(::Platform::TestWindowing::PushFocus(Window::GetInstance()->GetHandle(), gained));
}

// The frame as it is drawn now, 24 bits a pixel; kept as a PNG file for
// people to look at where a file is named.
inline std::unique_ptr<Image> ShootFrame(const std::filesystem::path& file = {}) {
    Image captured;
    RenderSystem::GetInstance()->CaptureScreen(captured);
    auto frame = std::make_unique<Image>();
    captured.ConvertBits(24, frame.get());
    if (!file.empty()) {
        WriteBytes(file, EncodeFrame(*frame));
    }
    return frame;
}

}  // namespace QuenzaEngine::TestSupport
