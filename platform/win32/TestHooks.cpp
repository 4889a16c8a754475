/*
 * Test hooks that feed synthetic SDL events (keys, text, mouse motion, buttons, wheel, focus,
 * window state, moves, resizes, close and quit) into SDL's queue as if a user had produced them.
 * They also script call failures and cursor state in the shared window State. Every push goes
 * through Push, which starts SDL video if needed, stamps the event with SDL_GetTicks and reports
 * whether SDL queued it. Events name their window by SDL id, and a handle that is not live gives
 * id 0. Reset discards all windowing state through ResetState.
 */
#include <cstring>

#include "platform/Win32TestHooks.h"
#include "platform/dinput/DeviceFeed.h"
#include "platform/win32/KeyMap.h"
#include "platform/win32/WindowSystem.h"

using namespace Platform::Win32;

namespace {

// Gives 0 for a dead or null handle, so the event then belongs to no window.
Uint32 SdlIdOf(HWND window) {
    HWND live = LiveWindow(window);
    return live != nullptr ? live->sdlId : 0;
}

bool Push(SDL_Event& event) {
    if (!EnsureVideo()) {
        return false;
    }
    event.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent returns 1 when queued, 0 when an event filter dropped it and a negative value
    // on error. Only 1 counts as success.
    return SDL_PushEvent(&event) == 1;
}

bool PushWindowEvent(HWND window, SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    // Window events for dead handles are refused outright, whereas the other pushes fall back to
    // window id 0.
    if (LiveWindow(window) == nullptr) {
        return false;
    }
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window->sdlId;
    event.window.event = static_cast<Uint8>(id);
    event.window.data1 = data1;
    event.window.data2 = data2;
    return Push(event);
}

// Builds SDL's motion button mask from the recorded buttons. Index 0 is left, 1 right, 2 middle, 3
// and 4 the X buttons, and 5 to 7 map to SDL buttons 6 to 8. For example, left and right held give
// SDL_BUTTON(1) | SDL_BUTTON(3) = 1 | 4 = 5.
Uint32 ButtonMask() {
    Uint32 mask = 0;
    const auto& buttons = GetState().input.buttonDown;
    constexpr Uint8 kSdlButtons[8] = {SDL_BUTTON_LEFT,
                                      SDL_BUTTON_RIGHT,
                                      SDL_BUTTON_MIDDLE,
                                      SDL_BUTTON_X1,
                                      SDL_BUTTON_X2,
                                      6,
                                      7,
                                      8};
    for (int i = 0; i < 8; ++i) {
        if (buttons[i]) {
            mask |= SDL_BUTTON(kSdlButtons[i]);
        }
    }
    return mask;
}

}  // namespace

namespace Platform::TestWindowing {

bool PushKey(int scancode, bool down, bool repeat) {
    // Scancode 0 and anything past SDL's table are refused. The key goes to the focus window's id.
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES || !EnsureVideo()) {
        return false;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SdlIdOf(GetState().focus);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    // The key symbol comes from SDL's current layout for that scancode.
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    return Push(event);
}

int ScancodeOfKeyCode(BYTE keyCode) {
    return Win32::ScancodeOfKeyCode(keyCode);
}

bool PushText(const std::string& utf8) {
    SDL_Event event{};
    // SDL's text field holds 32 bytes including the terminator, so at most 31 UTF-8 bytes fit.
    // Longer text is refused, not split.
    if (utf8.size() >= sizeof(event.text.text)) {
        return false;
    }
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SdlIdOf(GetState().focus);
    // The size + 1 bytes copied include the terminator.
    std::memcpy(event.text.text, utf8.c_str(), utf8.size() + 1);
    return Push(event);
}

bool PushMouseMotion(HWND window, int x, int y, int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SdlIdOf(window);
    event.motion.state = ButtonMask();
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return Push(event);
}

bool PushMouseButton(HWND window, int button, bool down) {
    // Buttons 1 to 8 match the eight entries of InputState::buttonDown.
    if (button < 1 || button > 8) {
        return false;
    }
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SdlIdOf(window);
    event.button.button = static_cast<Uint8>(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // The click position is the last recorded mouse position, not a parameter of this call.
    event.button.x = GetState().input.mouseX;
    event.button.y = GetState().input.mouseY;
    return Push(event);
}

bool PushMouseWheel(HWND window, int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = SdlIdOf(window);
    // Notches go unchanged into the vertical wheel amount. The horizontal amount stays 0.
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Push(event);
}

bool PushFocus(HWND window, bool gained) {
    return PushWindowEvent(window,
                           gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

bool PushCloseRequest(HWND window) {
    return PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}

bool PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return Push(event);
}

std::string GetWindowTitleUtf8(HWND window) {
    HWND live = Platform::Win32::LiveWindow(window);
    if (live == nullptr || live->sdl == nullptr) {
        return std::string();
    }
    return SDL_GetWindowTitle(live->sdl);
}

bool PushWindowState(HWND window, WindowState state) {
    // Any state other than Minimized or Maximized pushes a restore.
    SDL_WindowEventID id = state == WindowState::Minimized   ? SDL_WINDOWEVENT_MINIMIZED
                           : state == WindowState::Maximized ? SDL_WINDOWEVENT_MAXIMIZED
                                                             : SDL_WINDOWEVENT_RESTORED;
    return PushWindowEvent(window, id);
}

bool PushWindowMoved(HWND window, int x, int y) {
    return PushWindowEvent(window, SDL_WINDOWEVENT_MOVED, x, y);
}

bool PushWindowResized(HWND window, int width, int height) {
    return PushWindowEvent(window, SDL_WINDOWEVENT_SIZE_CHANGED, width, height);
}

// Arms the next `times` calls of the named function to fail with `result`, and TakeFailure counts
// these down. Zero or a negative count disarms the function, and a new call replaces any count
// left.
void FailCall(const std::string& name, HRESULT result, int times) {
    auto& failures = GetState().failures;
    if (times <= 0) {
        failures.erase(name);
    } else {
        failures[name] = Failure{result, times};
    }
}

void LoseInputDevices() {
    DirectInputFeed::LoseDevices();
}

void SetCursorDisplayCounter(int counter) {
    GetState().cursorCounter = counter;
    // Applied at once, so a test sees SDL's cursor follow the new counter without another call.
    ApplyCursorVisibility();
}

int GetCursorDisplayCounter() {
    return GetState().cursorCounter;
}

bool IsSdlCursorShown() {
    // False while video is down, and this check does not start video.
    return VideoRunning() && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void Reset() {
    ResetState();
}

}  // namespace Platform::TestWindowing
