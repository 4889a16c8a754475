// The cursor (display counter, shape, position) and the keyboard and mouse
// state as the polled events left it.

#include <cmath>

#include "platform/SdlWindowSize.h"
#include "platform/win32/WindowSystem.h"

using namespace Platform::Win32;

namespace {

// Maps a pixel to the pixel of another grid whose span contains its centre, so
// that mapping there and back returns the same pixel whenever the second grid
// is no finer than the first.
LONG ScalePixel(int value, int from, int to) {
    if (from <= 0 || to <= 0 || from == to) {
        return value;
    }
    return static_cast<LONG>(std::floor((value + 0.5) * to / from));
}

// The window's size as its mouse events count, which is also what the
// picture is stretched over.
std::pair<int, int> SdlSize(HWND window) {
    return Platform::RealWindowSize(window->sdl);
}

bool VirtualKeyHeld(BYTE virtualKey) {
    const InputState& input = GetState().input;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        if (!input.keyDown[scancode]) {
            continue;
        }
        BYTE held = input.keyVirtualKey[scancode];
        bool matches = held == virtualKey ||
                       (virtualKey == VK_SHIFT && (held == VK_LSHIFT || held == VK_RSHIFT)) ||
                       (virtualKey == VK_CONTROL && (held == VK_LCONTROL || held == VK_RCONTROL)) ||
                       (virtualKey == VK_MENU && (held == VK_LMENU || held == VK_RMENU));
        if (matches) {
            return true;
        }
    }
    return false;
}

int ButtonOfVirtualKey(int virtualKey) {
    switch (virtualKey) {
        case VK_LBUTTON:
            return 0;
        case VK_RBUTTON:
            return 1;
        case VK_MBUTTON:
            return 2;
        case VK_XBUTTON1:
            return 3;
        case VK_XBUTTON2:
            return 4;
        default:
            return -1;
    }
}

HWND CursorWindow() {
    State& state = GetState();
    if (HWND window = LiveWindow(state.input.mouseWindow)) {
        return window;
    }
    if (HWND window = LiveWindow(state.focus)) {
        return window;
    }
    return MainWindow();
}

}  // namespace

namespace Platform::Win32 {

std::pair<int, int> WindowOrigin(HWND window) {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    return {x, y};
}

POINT WindowPixelsToClient(HWND window, int x, int y) {
    auto [sdlWidth, sdlHeight] = SdlSize(window);
    auto [clientWidth, clientHeight] = ClientSize(window);
    return POINT{ScalePixel(x, sdlWidth, clientWidth), ScalePixel(y, sdlHeight, clientHeight)};
}

POINT ClientToWindowPixels(HWND window, int x, int y) {
    auto [sdlWidth, sdlHeight] = SdlSize(window);
    auto [clientWidth, clientHeight] = ClientSize(window);
    return POINT{ScalePixel(x, clientWidth, sdlWidth), ScalePixel(y, clientHeight, sdlHeight)};
}

POINT CursorScreenPosition() {
    const InputState& input = GetState().input;
    POINT point{input.mouseX, input.mouseY};
    if (HWND window = LiveWindow(input.mouseWindow)) {
        auto [originX, originY] = WindowOrigin(window);
        point.x += originX;
        point.y += originY;
    }
    return point;
}

}  // namespace Platform::Win32

int ShowCursor(BOOL show) {
    State& state = GetState();
    state.cursorCounter += show ? 1 : -1;
    ApplyCursorVisibility();
    return state.cursorCounter;
}

HCURSOR SetCursor(HCURSOR cursor) {
    State& state = GetState();
    HCURSOR previous = state.currentCursor;
    state.currentCursor = cursor;
    state.currentCursorSet = true;
    if (cursor != nullptr && cursor->cursor != nullptr && VideoRunning()) {
        SDL_SetCursor(cursor->cursor);
    }
    ApplyCursorVisibility();
    return previous;
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = CursorScreenPosition();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    HWND window = CursorWindow();
    if (window == nullptr) {
        return FALSE;
    }
    auto [originX, originY] = WindowOrigin(window);
    InputState& input = GetState().input;
    input.mouseWindow = window;
    input.mouseX = x - originX;
    input.mouseY = y - originY;
    // SDL reports the warp as a movement of no distance, so the devices see none.
    SDL_WarpMouseInWindow(window->sdl, input.mouseX, input.mouseY);
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (point == nullptr || IsWindow(window) == FALSE) {
        return FALSE;
    }
    if (window == GetDesktopWindow()) {
        return TRUE;
    }
    auto [originX, originY] = WindowOrigin(window);
    *point = WindowPixelsToClient(window, point->x - originX, point->y - originY);
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (point == nullptr || IsWindow(window) == FALSE) {
        return FALSE;
    }
    if (window == GetDesktopWindow()) {
        return TRUE;
    }
    auto [originX, originY] = WindowOrigin(window);
    POINT pixels = ClientToWindowPixels(window, point->x, point->y);
    *point = POINT{pixels.x + originX, pixels.y + originY};
    return TRUE;
}

SHORT GetAsyncKeyState(int virtualKey) {
    constexpr auto kHeld = static_cast<SHORT>(0x8000);
    if (virtualKey <= 0 || virtualKey > 0xFF) {
        return 0;
    }
    int button = ButtonOfVirtualKey(virtualKey);
    if (button >= 0) {
        return GetState().input.buttonDown[button] ? kHeld : 0;
    }
    return VirtualKeyHeld(static_cast<BYTE>(virtualKey)) ? kHeld : 0;
}

int GetSystemMetrics(int /*index*/) {
    // SM_SWAPBUTTON: the window system already swaps the buttons when the user
    // asked for it, so the primary button always arrives as the left one.
    return 0;
}
