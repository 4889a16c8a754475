// Window classes, windows, their placement, focus and device contexts.

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/SdlWindowSize.h"
#include "platform/WindowTrace.h"
#include "platform/d3d7/SdlWindowLink.h"
#include "platform/win32/WindowSystem.h"

using namespace Platform::Win32;

namespace {

// AdjustWindowRectEx adds this to the top when the caller says there is a menu.
constexpr LONG kMenuHeight = 19;
// RegisterClassA returns this plus the class's index at registration: the first class gets 0xC000
// and the second 0xC001.
constexpr ATOM kFirstAtom = 0xC000;

WindowClass* FindClass(LPCSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    for (WindowClass& windowClass : GetState().classes) {
        // Class names match case-insensitively, so "Main" and "MAIN" are the same class.
        if (strcasecmp(windowClass.name.c_str(), name) == 0) {
            return &windowClass;
        }
    }
    return nullptr;
}

bool DriverHasOpenGl() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Only the "dummy" driver is taken to lack OpenGL. When no driver is current, OpenGL is
    // assumed.
    return driver == nullptr || std::strcmp(driver, "dummy") != 0;
}

SDL_Surface* SurfaceOf(const HICON__& icon) {
    // The surface wraps the icon's pixels without copying them, with 4 bytes per ARGB pixel per
    // row. It must be freed before those pixels change.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()),
                                              icon.width, icon.height, 32, icon.width * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}

void SetSdlIcon(HWND window) {
    // The system icon has no pixels, so SDL keeps its default icon for it.
    if (window->icon == nullptr || window->icon->pixels.empty()) {
        return;
    }
    if (SDL_Surface* surface = SurfaceOf(*window->icon)) {
        // SDL keeps its own copy of the icon image, so the surface can be freed right away.
        SDL_SetWindowIcon(window->sdl, surface);
        SDL_FreeSurface(surface);
    }
}

// Brings the SDL window to the program's placement: a top-level popup is full
// screen over the desktop; any other window has its client area where the
// outer rectangle and the frame put it.
void SyncSdlWindow(HWND window) {
    // Full screen is decided by WS_POPUP alone, whatever the window's rectangle says.
    bool fullScreen = (window->style & WS_POPUP) != 0;
    if (fullScreen != window->fullScreen) {
        SDL_SetWindowFullscreen(window->sdl, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        window->fullScreen = fullScreen;
        Platform::WindowTrace::Line(fullScreen ? "switched to full screen"
                                               : "switched to a window");
    }
    if (fullScreen) {
        // A hidden full-screen window is left alone; Show covers the display once it becomes
        // visible.
        if (window->visible) {
            Platform::CoverDisplay(window->sdl);
        }
        return;
    }
    // Either caption bit is enough for a border, so WS_BORDER alone gives a bordered SDL window.
    SDL_SetWindowBordered(window->sdl, (window->style & WS_CAPTION) != 0 ? SDL_TRUE : SDL_FALSE);
    RECT client = ClientOnScreen(window);
    // Kept at least 1 by 1, so a zero or inverted client area still gives a valid SDL size.
    SDL_SetWindowSize(window->sdl, std::max<LONG>(1, client.right - client.left),
                      std::max<LONG>(1, client.bottom - client.top));
    // The SDL window is placed at the client area's top-left, so the window manager's decorations
    // lie outside the program's client rectangle.
    SDL_SetWindowPosition(window->sdl, client.left, client.top);
}

void Show(HWND window) {
    SDL_ShowWindow(window->sdl);
    window->visible = true;
    if (window->fullScreen) {
        Platform::CoverDisplay(window->sdl);
    }
}

SDL_Window* CreateSdlWindow(HWND window, LPCSTR title) {
    RECT client = ClientOnScreen(window);
    // Windows start hidden and appear only through WS_VISIBLE, ShowWindow(SW_SHOW) or
    // SWP_SHOWWINDOW.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (DriverHasOpenGl()) {
        flags |= SDL_WINDOW_OPENGL;
        // This runs before the SDL window exists, and only when an OpenGL window will be made.
        Platform::PrepareD3D7Window();
    }
    if (window->fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if ((window->style & WS_CAPTION) == 0) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    return SDL_CreateWindow(NarrowToUtf8(title).c_str(), client.left, client.top,
                            std::max<LONG>(1, client.right - client.left),
                            std::max<LONG>(1, client.bottom - client.top), flags);
}

HICON LoadResourceIcon(WORD id) {
    State& state = GetState();
    // Loaded icons are cached by id, so repeated loads return the same handle.
    if (auto loaded = state.icons.find(id); loaded != state.icons.end()) {
        return loaded->second.get();
    }
    auto found = state.resources.find({static_cast<int>(Platform::ResourceKind::Icon), id});
    if (found == state.resources.end()) {
        return nullptr;
    }
    auto icon = std::make_unique<HICON__>();
    icon->width = found->second.width;
    icon->height = found->second.height;
    // The pixels are copied, so the icon keeps them even if the resource entry is replaced.
    icon->pixels = found->second.pixels;
    return state.icons.emplace(id, std::move(icon)).first->second.get();
}

SDL_Cursor* CursorOfImage(const ResourceImage& image) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    // The hot spot comes from the resource image.
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
    SDL_FreeSurface(surface);
    return cursor;
}

HCURSOR LoadResourceCursor(WORD id) {
    State& state = GetState();
    if (auto loaded = state.cursors.find(id); loaded != state.cursors.end()) {
        return loaded->second.get();
    }
    auto found = state.resources.find({static_cast<int>(Platform::ResourceKind::Cursor), id});
    // A missing resource or failed video returns null and caches nothing, so a later call tries
    // again.
    if (found == state.resources.end() || !EnsureVideo()) {
        return nullptr;
    }
    // If SDL cannot make the cursor, a handle holding a null SDL cursor is still cached and
    // returned.
    auto cursor = std::make_unique<HCURSOR__>(HCURSOR__{CursorOfImage(found->second)});
    return state.cursors.emplace(id, std::move(cursor)).first->second.get();
}

WORD ResourceId(LPCSTR name) {
    // Integer resource names carry their id in the pointer's low 16 bits.
    return static_cast<WORD>(reinterpret_cast<UINT_PTR>(name));
}

}  // namespace

namespace Platform::Win32 {

void ApplyPlacement(HWND window, const WINDOWPOS& placement) {
    RECT& outer = window->outer;
    // A move keeps the size. For example, outer {10, 20, 110, 70} moved to (0, 0) becomes {0, 0,
    // 100, 50}.
    if ((placement.flags & SWP_NOMOVE) == 0) {
        LONG width = outer.right - outer.left;
        LONG height = outer.bottom - outer.top;
        outer = RECT{placement.x, placement.y, placement.x + width, placement.y + height};
    }
    if ((placement.flags & SWP_NOSIZE) == 0) {
        // A negative width or height becomes 0.
        outer.right = outer.left + std::max(0, placement.cx);
        outer.bottom = outer.top + std::max(0, placement.cy);
    }
    const bool zOrder = (placement.flags & SWP_NOZORDER) == 0;
    // Topmost is set before the sync, while "not topmost" is cleared after it.
    if (zOrder && placement.hwndInsertAfter == HWND_TOPMOST) {
        SDL_SetWindowAlwaysOnTop(window->sdl, SDL_TRUE);
    }
    SyncSdlWindow(window);
    // A window manager keeps "always on top" on a window that is asked to drop
    // it while still full screen: it is dropped once the window has left.
    if (zOrder && placement.hwndInsertAfter == HWND_NOTOPMOST) {
        SDL_SetWindowAlwaysOnTop(window->sdl, SDL_FALSE);
    }
    // Only showing is handled here, and an already visible window is not shown again.
    if ((placement.flags & SWP_SHOWWINDOW) != 0 && !window->visible) {
        Show(window);
    }
}

void SendPlacement(HWND window, WINDOWPOS placement) {
    if (window->procedure != nullptr) {
        // The placement is passed by value, so whatever the procedure writes through lParam lands
        // in this copy and is what gets applied.
        window->procedure(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&placement));
    }
    // The procedure may have destroyed the window, so the placement is applied only if it is still
    // live.
    if (LiveWindow(window) != nullptr) {
        ApplyPlacement(window, placement);
    }
}

void SetShowState(HWND window, ShowState state) {
    // Both the state asked for and the last reported state are set, so no change is seen as
    // pending.
    window->shown = state;
    window->reported = state;
    switch (state) {
        case ShowState::Minimized:
            SDL_MinimizeWindow(window->sdl);
            break;
        case ShowState::Maximized:
            SDL_MaximizeWindow(window->sdl);
            break;
        case ShowState::Normal:
            SDL_RestoreWindow(window->sdl);
            break;
    }
}

}  // namespace Platform::Win32

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    // A null name gives the program's module; any named module is unknown.
    return moduleName == nullptr ? ProgramModule() : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    // String names are refused, and only integer resource ids are served.
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    if (instance == ProgramModule()) {
        return LoadResourceCursor(ResourceId(name));
    }
    // From the system, only IDC_ARROW is provided, and it needs video for the SDL cursor.
    if (instance != nullptr || name != IDC_ARROW || !EnsureVideo()) {
        return nullptr;
    }
    State& state = GetState();
    // Created once and reused, and ResetState frees it.
    if (!state.arrowCursor) {
        state.arrowCursor =
            std::make_unique<HCURSOR__>(HCURSOR__{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)});
    }
    return state.arrowCursor.get();
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    if (instance == ProgramModule()) {
        return LoadResourceIcon(ResourceId(name));
    }
    // One shared icon with no pixels stands for IDI_APPLICATION, so SetSdlIcon leaves SDL's
    // default in place.
    static HICON__ applicationIcon;
    return instance == nullptr && name == IDI_APPLICATION ? &applicationIcon : nullptr;
}

HGDIOBJ GetStockObject(int object) {
    static HBRUSH__ blackBrush{BLACK_BRUSH};
    return object == BLACK_BRUSH ? &blackBrush : nullptr;
}

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    // TakeFailure runs first, so an armed failure is used up even when the arguments would fail
    // anyway. A name already registered, in any letter case, is refused.
    if (TakeFailure("RegisterClassA") || windowClass == nullptr ||
        windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
        *windowClass->lpszClassName == '\0' || FindClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    auto& classes = GetState().classes;
    // The class name is kept in the WindowClass string.
    classes.push_back(WindowClass{windowClass->lpszClassName, *windowClass});
    // The caller's string pointers are cleared from the copy so that no pointer outlives the
    // caller's strings.
    classes.back().data.lpszClassName = nullptr;
    classes.back().data.lpszMenuName = nullptr;
    // The atom is the class's position at registration, so the third class gets 0xC002.
    return static_cast<ATOM>(kFirstAtom + classes.size() - 1);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE /*instance*/) {
    WindowClass* windowClass = FindClass(className);
    if (windowClass == nullptr) {
        return FALSE;
    }
    State& state = GetState();
    // A class that still has a live window cannot be unregistered.
    for (auto& window : state.windows) {
        if (strcasecmp(window->className.c_str(), className) == 0) {
            return FALSE;
        }
    }
    // The entry's index is derived from its address within the vector's storage.
    auto position = state.classes.begin() + (windowClass - state.classes.data());
    state.classes.erase(position);
    return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU /*menu*/, HINSTANCE /*instance*/,
                     LPVOID /*param*/) {
    WindowClass* windowClass = FindClass(className);
    // TakeFailure is checked first. Child windows are refused, and a given parent must be a live
    // window.
    if (TakeFailure("CreateWindowExA") || windowClass == nullptr || (style & WS_CHILD) != 0 ||
        (parent != nullptr && LiveWindow(parent) == nullptr) || !EnsureVideo()) {
        return nullptr;
    }
    auto window = std::make_unique<HWND__>();
    window->className = windowClass->name;
    window->procedure = windowClass->data.lpfnWndProc;
    window->icon = windowClass->data.hIcon;
    window->style = style;
    window->exStyle = exStyle;
    // A negative width or height gives an empty outer rectangle.
    window->outer = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    // Set before the SDL window is made, so creation already asks for desktop full screen and the
    // first SyncSdlWindow sees no change.
    window->fullScreen = (style & WS_POPUP) != 0;
    window->sdl = CreateSdlWindow(window.get(), windowName);
    if (window->sdl == nullptr) {
        // On failure, the unique_ptr frees the HWND__ and nothing is added to the window list.
        return nullptr;
    }
    window->sdlId = SDL_GetWindowID(window->sdl);
    SetSdlIcon(window.get());
    if ((exStyle & WS_EX_TOPMOST) != 0) {
        SDL_SetWindowAlwaysOnTop(window->sdl, SDL_TRUE);
    }
    if ((style & WS_VISIBLE) != 0) {
        Show(window.get());
    }
    SDL_StartTextInput();
    // The handle is the heap address of the HWND__, which stays fixed when the vector grows.
    GetState().windows.push_back(std::move(window));
    return GetState().windows.back().get();
}

BOOL DestroyWindow(HWND window) {
    if (LiveWindow(window) == nullptr) {
        return FALSE;
    }
    State& state = GetState();
    SDL_DestroyWindow(window->sdl);
    // Queued messages for the window are dropped so that none is delivered to a freed handle.
    std::erase_if(state.queue, [window](const MSG& msg) { return msg.hwnd == window; });
    if (state.focus == window) {
        state.focus = nullptr;
    }
    if (state.foreground == window) {
        state.foreground = nullptr;
    }
    if (state.input.mouseWindow == window) {
        state.input.mouseWindow = nullptr;
    }
    // Erasing the entry frees the HWND__. LiveWindow then rejects the old handle.
    std::erase_if(state.windows, [window](const auto& live) { return live.get() == window; });
    return TRUE;
}

BOOL IsWindow(HWND window) {
    // The desktop counts as a window here, although LiveWindow rejects it.
    return window == DesktopWindow() || LiveWindow(window) != nullptr ? TRUE : FALSE;
}

HWND GetParent(HWND /*window*/) {
    // No parent relation is stored, so every window reports none.
    return nullptr;
}

HWND GetDesktopWindow() {
    return DesktopWindow();
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (rect == nullptr) {
        return FALSE;
    }
    RECT frame = FrameOf(style, exStyle);
    // For a captioned style, client {0, 0, 640, 480} becomes {-3, -22, 643, 483}, or top -41 with
    // a menu.
    rect->left -= frame.left;
    rect->top -= frame.top + (menu ? kMenuHeight : 0);
    rect->right += frame.right;
    rect->bottom += frame.bottom;
    return TRUE;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
    if (LiveWindow(window) == nullptr) {
        return 0;
    }
    // Only the style and extended style are stored, and any other index returns 0.
    DWORD* field = index == GWL_STYLE     ? &window->style
                   : index == GWL_EXSTYLE ? &window->exStyle
                                          : nullptr;
    if (field == nullptr) {
        return 0;
    }
    auto previous = static_cast<LONG>(*field);
    *field = static_cast<DWORD>(value);
    return previous;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (LiveWindow(window) == nullptr) {
        return FALSE;
    }
    // Goes through the window procedure's WM_WINDOWPOSCHANGING before anything is applied.
    SendPlacement(window, WINDOWPOS{window, insertAfter, x, y, cx, cy, flags});
    return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
    if (LiveWindow(window) == nullptr) {
        return FALSE;
    }
    BOOL wasVisible = window->visible ? TRUE : FALSE;
    // Only SW_SHOW and SW_HIDE act. Other commands change nothing but still return the earlier
    // visibility.
    if (command == SW_SHOW) {
        Show(window);
    } else if (command == SW_HIDE) {
        SDL_HideWindow(window->sdl);
        window->visible = false;
    }
    return wasVisible;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (LiveWindow(window) == nullptr) {
        return FALSE;
    }
    SDL_SetWindowTitle(window->sdl, NarrowToUtf8(text).c_str());
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (rect == nullptr || IsWindow(window) == FALSE) {
        return FALSE;
    }
    if (window == DesktopWindow()) {
        DEVMODEA mode{};
        // The desktop's rectangle is the registry display mode's size, with its origin at 0, 0.
        if (!EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &mode)) {
            return FALSE;
        }
        *rect =
            RECT{0, 0, static_cast<LONG>(mode.dmPelsWidth), static_cast<LONG>(mode.dmPelsHeight)};
        return TRUE;
    }
    *rect = window->outer;
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (rect == nullptr || IsWindow(window) == FALSE) {
        return FALSE;
    }
    if (window == DesktopWindow()) {
        // The desktop's client area is its whole rectangle.
        return GetWindowRect(window, rect);
    }
    // The size is the outer rectangle minus the style's frame.
    auto [width, height] = ClientSize(window);
    *rect = RECT{0, 0, width, height};
    return TRUE;
}

HDC GetDC(HWND window) {
    if (TakeFailure("GetDC") || LiveWindow(window) == nullptr) {
        return nullptr;
    }
    // Each window has at most one DC, so repeated GetDC calls return the same handle until
    // ReleaseDC.
    if (!window->dc) {
        window->dc = std::make_unique<HDC__>(HDC__{window});
    }
    return window->dc.get();
}

int ReleaseDC(HWND window, HDC dc) {
    // Only the window's own DC releases, and it returns 1 once; a second release returns 0.
    if (LiveWindow(window) == nullptr || dc == nullptr || window->dc.get() != dc) {
        return 0;
    }
    window->dc.reset();
    return 1;
}

HWND GetFocus() {
    // Filtered through LiveWindow, so a focus left on a destroyed window reads as null.
    return LiveWindow(GetState().focus);
}

HWND SetFocus(HWND window) {
    State& state = GetState();
    // Null clears the focus, while a dead handle is refused and changes nothing.
    if (window != nullptr && LiveWindow(window) == nullptr) {
        return nullptr;
    }
    HWND previous = LiveWindow(state.focus);
    state.focus = window;
    Platform::WindowTrace::Line(window != nullptr ? "the program set the focus here"
                                                  : "the program cleared the focus");
    return previous;
}

HWND GetForegroundWindow() {
    return LiveWindow(GetState().foreground);
}

BOOL SetForegroundWindow(HWND window) {
    if (LiveWindow(window) == nullptr) {
        return FALSE;
    }
    // The window is raised, and both foreground and focus move to it.
    SDL_RaiseWindow(window->sdl);
    GetState().foreground = window;
    GetState().focus = window;
    return TRUE;
}

namespace Platform {

SDL_Window* GetSdlWindow(HWND window) {
    HWND live = LiveWindow(window);
    return live != nullptr ? live->sdl : nullptr;
}

bool AddResourceImage(ResourceKind kind, WORD id, int width, int height,
                      const std::uint32_t* pixels, int hotX, int hotY) {
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        return false;
    }
    // Copies width * height pixels, multiplied in size_t so the count does not overflow int.
    ResourceImage image{width, height,
                        std::vector<std::uint32_t>(pixels, pixels + std::size_t(width) * height),
                        hotX, hotY};
    // Returns false when this kind and id already exist, and the first image is kept.
    return GetState()
        .resources.emplace(std::pair{static_cast<int>(kind), id}, std::move(image))
        .second;
}

}  // namespace Platform
