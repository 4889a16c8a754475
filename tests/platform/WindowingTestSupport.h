#pragma once
// Shared set-up of the window and input tests: SDL's dummy video driver (no
// OpenGL, so no driver allocations outlive the test), a clean platform state
// before and after each test, and a recording window procedure.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/Win32TestHooks.h"
#include "platform/Win32Window.h"
#include "tests/ScopedSettings.h"

namespace WindowingTest {

struct Message {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages the recording procedure has seen, and how it answers.
struct Recorder {
    std::vector<Message> messages;
    bool refuseSystemCommands = false;  // answer 0 without default handling
    std::optional<RECT> keepSize;       // outer size WM_WINDOWPOSCHANGING keeps
};

inline Recorder& GetRecorder() {
    static Recorder recorder;
    return recorder;
}

inline LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Recorder& recorder = GetRecorder();
    recorder.messages.push_back(Message{window, message, wParam, lParam});
    if (message == WM_SYSCOMMAND && recorder.refuseSystemCommands) {
        return 0;
    }
    if (message == WM_WINDOWPOSCHANGING && recorder.keepSize) {
        auto* placement = reinterpret_cast<WINDOWPOS*>(lParam);
        const RECT& keep = *recorder.keepSize;
        if (placement->cx != keep.right - keep.left || placement->cy != keep.bottom - keep.top) {
            placement->x = keep.left;
            placement->y = keep.top;
            placement->cx = keep.right - keep.left;
            placement->cy = keep.bottom - keep.top;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Takes, translates and dispatches every waiting message.
inline void Pump() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::TestWindowing::Reset();
        GetRecorder() = Recorder{};
    }

    void TearDown() override { Platform::TestWindowing::Reset(); }

    // Registers the recording class and creates a window of it with the given
    // client rectangle (position and size) and styles, focused.
    HWND MakeWindow(int x, int y, int width, int height,
                    DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, DWORD exStyle = 0) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = RecordingProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "test window class";
        RegisterClassA(&windowClass);
        RECT rect{x, y, x + width, y + height};
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
        HWND window = CreateWindowExA(exStyle, "test window class", "test", style, rect.left,
                                      rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (window != nullptr) {
            SetFocus(window);
        }
        return window;
    }

private:
    QuenzaEngine::TestSupport::ScopedEnvironment driver_{"SDL_VIDEODRIVER", "dummy"};
};

}  // namespace WindowingTest
