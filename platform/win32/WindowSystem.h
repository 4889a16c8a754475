#pragma once
// The window stand-in's shared state: window classes, windows, the message
// queue, focus, the keyboard and mouse state fed by SDL events, the cursor,
// the desktop values and the test failures. Internal to platform/.

#include <SDL.h>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Win32Window.h"

namespace Platform::Win32 {

enum class ShowState { Normal, Minimized, Maximized };

}  // namespace Platform::Win32

struct HINSTANCE__ {};

struct HBRUSH__ {
    int stockObject;
};

struct HCURSOR__ {
    SDL_Cursor* cursor;  // null where the video driver has no cursors
};

struct HICON__ {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // ARGB, empty for the system icon
};

struct HDC__ {
    HWND window;
};

struct HWND__ {
    std::string className;
    WNDPROC procedure = nullptr;
    HICON icon = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT outer{};               // outer rectangle on the screen, as the program placed it
    SDL_Window* sdl = nullptr;  // null only for the desktop
    Uint32 sdlId = 0;
    bool visible = false;
    bool fullScreen = false;  // shown as a borderless window over the desktop
    Platform::Win32::ShowState shown = Platform::Win32::ShowState::Normal;
    Platform::Win32::ShowState reported = Platform::Win32::ShowState::Normal;
    std::unique_ptr<HDC__> dc;  // taken by GetDC, null while released
};

namespace Platform::Win32 {

struct WindowClass {
    std::string name;
    WNDCLASSA data;
};

struct ResourceImage {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    int hotX;
    int hotY;
};

// The keyboard and mouse as the polled events left them.
struct InputState {
    std::array<bool, SDL_NUM_SCANCODES> keyDown{};
    std::array<BYTE, SDL_NUM_SCANCODES> keyVirtualKey{};  // the code a held key went down with
    std::array<bool, 8> buttonDown{};                     // device buttons 0 to 7
    HWND mouseWindow = nullptr;                           // window of the last mouse event
    int mouseX = 0;                                       // in that window's SDL pixels
    int mouseY = 0;
};

struct Failure {
    HRESULT result;
    int remaining;
};

struct State {
    std::vector<WindowClass> classes;
    std::vector<std::unique_ptr<HWND__>> windows;
    std::deque<MSG> queue;
    HWND focus = nullptr;
    HWND foreground = nullptr;
    int cursorCounter = 0;
    HCURSOR currentCursor = nullptr;
    bool currentCursorSet = false;
    InputState input;
    std::optional<DEVMODEA> desktopMode;
    std::optional<RECT> workArea;
    std::map<std::string, Failure> failures;
    std::map<std::pair<int, WORD>, ResourceImage> resources;
    std::map<WORD, std::unique_ptr<HCURSOR__>> cursors;  // loaded resource cursors
    std::map<WORD, std::unique_ptr<HICON__>> icons;      // loaded resource icons
    std::unique_ptr<HCURSOR__> arrowCursor;
};

// The one state of the process.
State& GetState();
// Starts SDL's video (and event) subsystem once; false when it cannot start.
bool EnsureVideo();
// Whether SDL's video subsystem is running.
bool VideoRunning();
// Shuts everything down and forgets all state (the test hooks' reset).
void ResetState();
// Whether something can be shown to the user: a display exists and SDL is
// not on one of its headless drivers.
bool HasDisplay();

// The program's module handle.
HINSTANCE ProgramModule();
// The desktop's pseudo-window.
HWND DesktopWindow();
// The live window behind a handle, or null (the desktop is not a live window).
HWND LiveWindow(HWND window);
// The live window of an SDL window id, or null.
HWND WindowOfSdlId(Uint32 id);
// The first live window, or null.
HWND MainWindow();

// Takes one pending failure of a named call, if the tests set one.
std::optional<HRESULT> TakeFailure(const std::string& name);

// Frame thickness around the client area for a style: left, top, right, bottom.
RECT FrameOf(DWORD style, DWORD exStyle);
// The client rectangle on the screen as the program placed it.
RECT ClientOnScreen(HWND window);
// The client size the program sees (the video mode's size in full screen).
std::pair<int, int> ClientSize(HWND window);

// Applies a placement to a window: its outer rectangle, z-order, full-screen
// state and visibility, and the SDL window to match.
void ApplyPlacement(HWND window, const WINDOWPOS& placement);
// Passes a placement to the window's procedure (WM_WINDOWPOSCHANGING), then
// applies what the procedure left.
void SendPlacement(HWND window, WINDOWPOS placement);
// Minimises, maximises or restores the SDL window and records the state.
void SetShowState(HWND window, ShowState state);

// The screen position of a window's SDL pixel (0, 0).
std::pair<int, int> WindowOrigin(HWND window);
// A point in a window's SDL pixels as client pixels, and back.
POINT WindowPixelsToClient(HWND window, int x, int y);
POINT ClientToWindowPixels(HWND window, int x, int y);
// The cursor's screen position.
POINT CursorScreenPosition();

// Shows or hides SDL's cursor from the display counter and the current cursor.
void ApplyCursorVisibility();

// Narrow text in the program's code page as UTF-8 for SDL.
std::string NarrowToUtf8(const char* text);

}  // namespace Platform::Win32
