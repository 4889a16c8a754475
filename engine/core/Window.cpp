/*
 * Creates and drives one Win32 window for the engine: a top-level window, windowed or full-screen,
 * or a child that fills a host window given at construction. Creation registers the class and
 * works out the style, desktop size and position. It then creates the window and its device
 * context, and a failure undoes what was made before rethrowing. The static window procedure sends
 * every message to the object in s_window, where key messages feed typedKeys, outside resizing is
 * refused and close requests become the configuration's exit command. Update, run each frame,
 * watches the focus and Alt+Enter, whose switch is saved in the configuration and handed to its
 * v_window_change_mode command.
 */
#include "engine/core/Window.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/MathTypes.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Strings.h"

namespace QuenzaEngine {

namespace {

// Desktop aspect limits: 1920x1200 (1.6) is wide, 1280x1024 (1.25) is narrow, and 1024x768 (about
// 1.333) falls between them and is neither.
constexpr float kWideAspect = 1.34f;
constexpr float kNarrowAspect = 1.3266667f;
// Brightness, contrast and gamma are kept within 0 and this value.
constexpr float kMaxDisplaySetting = 2.0f;

// Without a configuration instance nothing happens, so a close request then leaves the window
// open.
void ExecuteExit() {
    if (Config* config = Config::GetInstance()) {
        config->Execute("exit");
    }
}

// A key counts as down when any of the four highest bits of its state is set.
bool IsKeyDown(int virtualKey) {
    return (static_cast<std::uint16_t>(GetAsyncKeyState(virtualKey)) & 0xF000u) != 0;
}

float Clamped(float value) {
    return std::clamp(value, 0.0f, kMaxDisplaySetting);
}

std::string SizeText(unsigned width, unsigned height) {
    return UnsignedToString(width) + "x" + UnsignedToString(height);
}

}  // namespace

// The window that StaticWindowProcedure hands messages to; while it is null, messages get the
// default handling.
Window* Window::s_window = nullptr;

Window::Window(const std::string& title, HWND host, int iconResourceId, unsigned width,
               unsigned height, bool fullScreen, bool centred,
               const EngineSettings::WindowPosition& position)
    : centred(centred), position(position), width(width), height(height), fullScreen(fullScreen) {
    // Messages sent while the window is being created reach this object already.
    s_window = this;
    Log::Message(" ");
    Log::Message("Window creation:");
    // The handle of the program file itself, under which the class is registered and the icon and
    // cursors are loaded.
    instance = GetModuleHandleA(nullptr);
    cursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterWindowClass(iconResourceId);
    try {
        // On any failure the partly made window is destroyed and the class is unregistered.
        // s_window is cleared before rethrowing, so later messages go to the default procedure and
        // not to a half-built object.
        CreateTheWindow(title, host);
    } catch (...) {
        if (window != nullptr) {
            DestroyWindow(window);
        }
        UnregisterClassA(ClassName, instance);
        s_window = nullptr;
        throw;
    }
}

Window::~Window() {
    Log::Message("\nWindow destroying:");
    Log::Message("...Releasing device context...");
    // The device context is released while its window still exists, and the class is unregistered
    // only after its window is gone.
    ReleaseDC(window, deviceContext);
    Log::Message("...Releasing window...");
    DestroyWindow(window);
    Log::Message("...Unregistering class...");
    UnregisterClassA(ClassName, instance);
    // Cleared only when it still points here, so another Window that has taken the pointer keeps
    // receiving messages.
    if (s_window == this) {
        s_window = nullptr;
    }
}

void Window::RegisterWindowClass(int iconResourceId) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW;
    windowClass.lpfnWndProc = &Window::StaticWindowProcedure;
    windowClass.hInstance = instance;
    // Resource id 0 selects the system's default application icon.
    windowClass.hIcon =
        iconResourceId != 0
            ? LoadIconA(instance, MAKEINTRESOURCEA(static_cast<WORD>(iconResourceId)))
            : LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = ClassName;
    Log::Message("...Registering the window class...");
    if (RegisterClassA(&windowClass) == 0) {
        // s_window is cleared before the fatal log, as in the constructor's failure path.
        s_window = nullptr;
        Log::Fatal("Failed to register the window class");
    }
}

void Window::CreateTheWindow(const std::string& title, HWND hostWindow) {
    host = hostWindow;
    if (host != nullptr) {
        // A hosted window is a child and is never full screen, whatever was asked.
        fullScreen = false;
    }
    // The style comes first because AdjustWindowRectEx grows the client rectangle by that style's
    // frame. The work area and desktop mode are read before FitToDesktop and PlaceClientRectangle
    // use them.
    const Styles styles = ChooseStyles();
    ReadWorkArea();
    ReadDesktopMode();
    if (host == nullptr) {
        FitToDesktop();
    }
    RECT outer = PlaceClientRectangle();
    AdjustWindowRectEx(&outer, styles.style, FALSE, styles.exStyle);
    StoreWindowRectangle(outer);
    window = CreateWindowExA(styles.exStyle, ClassName, title.c_str(),
                             styles.style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, windowRectangle.x,
                             windowRectangle.y, windowRectangle.width, windowRectangle.height, host,
                             nullptr, instance, nullptr);
    if (window == nullptr) {
        Log::Fatal("Failed to create window");
    }
    // Only a full-screen window stays above other windows; the order is changed without moving or
    // resizing the window.
    SetWindowPos(window, fullScreen ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
    Log::Message("...Creating a device context...");
    deviceContext = GetDC(window);
    if (deviceContext == nullptr) {
        Log::Fatal("Failed to create a device context");
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    if (host == nullptr) {
        // A hosted window does not take the keyboard focus from its host.
        SetFocus(window);
    }
    if (fullScreen && host == nullptr) {
        ApplyGamma();
    }
    typedKeys.Clear();
    if (host != nullptr) {
        // Collected once the window exists, since the walk starts from its parent; HasFocus checks
        // the focus against them.
        CollectHostAncestors();
    }
    // Runs after ReadDesktopMode, whose zero size marks a mode that could not be read.
    ClassifyDesktop();
}

Window::Styles Window::ChooseStyles() const {
    if (host != nullptr) {
        return Styles{WS_CHILD, WS_EX_TOOLWINDOW};
    }
    if (fullScreen) {
        return Styles{WS_POPUP | WS_SYSMENU, WS_EX_APPWINDOW};
    }
    return Styles{WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                  WS_EX_APPWINDOW | WS_EX_WINDOWEDGE};
}

// The client rectangle for the current size and style; with a host, the size
// becomes the host's.
RECT Window::PlaceClientRectangle() {
    // The configured position is used only by a windowed top-level window that is not centred.
    std::int32_t x = position.x;
    std::int32_t y = position.y;
    if (host != nullptr) {
        RECT hostRect{};
        GetWindowRect(host, &hostRect);
        // The host's outer size becomes this window's client size, placed at the origin of the
        // host's client area.
        width = static_cast<unsigned>(hostRect.right - hostRect.left);
        height = static_cast<unsigned>(hostRect.bottom - hostRect.top);
        x = 0;
        y = 0;
    } else if (fullScreen) {
        x = 0;
        y = 0;
    } else if (centred) {
        // Signed: a window larger than the work area starts left of or above it.
        x = workArea.x + (workArea.width - static_cast<std::int32_t>(width)) / 2;
        y = workArea.y + (workArea.height - static_cast<std::int32_t>(height)) / 2;
    }
    return RECT{x, y, x + static_cast<LONG>(width), y + static_cast<LONG>(height)};
}

void Window::StoreWindowRectangle(const RECT& outer) {
    windowRectangle =
        Rectangle{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

void Window::ReadWorkArea() {
    RECT area{};
    // The work area is the desktop without the taskbar and other docked bars.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    workArea = Rectangle{area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// The desktop's mode as stored for the display, so that a full-screen mode set
// later does not change it.
void Window::ReadDesktopMode() {
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    // A failed read or a zero size leaves the desktop size at 0, which ClassifyDesktop and
    // FitToDesktop take as unknown.
    if (EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &mode) == FALSE ||
        mode.dmPelsWidth == 0 || mode.dmPelsHeight == 0) {
        Log::Warning("Failed to read the desktop's display mode, assuming a 4:3 desktop");
        desktopWidth = 0;
        desktopHeight = 0;
        return;
    }
    desktopWidth = mode.dmPelsWidth;
    desktopHeight = mode.dmPelsHeight;
}

void Window::ClassifyDesktop() {
    if (desktopWidth == 0 || desktopHeight == 0) {
        desktopAspect = kFourThirds;
        wideDesktop = false;
        narrowDesktop = false;
        return;
    }
    desktopAspect = static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight);
    wideDesktop = desktopAspect > kWideAspect;
    // A desktop counts as narrow only when it is not wide, so the two never both hold.
    narrowDesktop = !wideDesktop && desktopAspect < kNarrowAspect;
}

// A mode larger than the desktop (a hand-edited configuration file) would give
// a window that cannot be made, every start again; it is shrunk to the desktop.
void Window::FitToDesktop() {
    // An unknown desktop size leaves the mode as it was asked.
    if (desktopWidth == 0 || (width <= desktopWidth && height <= desktopHeight)) {
        return;
    }
    // Each side is cut on its own and the aspect is not kept: 1600x1200 on a 1920x1080 desktop
    // becomes 1600x1080.
    const unsigned fittedWidth = std::min(width, desktopWidth);
    const unsigned fittedHeight = std::min(height, desktopHeight);
    Log::Warning("The video mode " + SizeText(width, height) + " is larger than the " +
                 SizeText(desktopWidth, desktopHeight) + " desktop, using " +
                 SizeText(fittedWidth, fittedHeight));
    width = fittedWidth;
    height = fittedHeight;
}

void Window::CollectHostAncestors() {
    hostAncestors.clear();
    // Walks from the host up to the top-level window, so focus anywhere in that chain counts as
    // focus for this window.
    for (HWND parent = GetParent(window); parent != nullptr; parent = GetParent(parent)) {
        hostAncestors.push_back(parent);
    }
}

void Window::ChangeMode(unsigned newWidth, unsigned newHeight, bool newFullScreen) {
    // A hosted window keeps the host's size and ignores mode changes.
    if (host != nullptr) {
        return;
    }
    width = newWidth;
    height = newHeight;
    fullScreen = newFullScreen;
    FitToDesktop();
    const Styles styles = ChooseStyles();
    RECT outer = PlaceClientRectangle();
    AdjustWindowRectEx(&outer, styles.style, FALSE, styles.exStyle);
    // The styles are set before SetWindowPos, whose SWP_FRAMECHANGED applies the new frame
    // together with the new rectangle.
    SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG>(styles.exStyle));
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(styles.style));
    StoreWindowRectangle(outer);
    SetWindowPos(window, fullScreen ? HWND_TOPMOST : HWND_NOTOPMOST, windowRectangle.x,
                 windowRectangle.y, windowRectangle.width, windowRectangle.height,
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    SetFocus(window);
    if (fullScreen) {
        ApplyGamma();
    } else {
        // Leaving full screen restores the display mode stored in the registry.
        ChangeDisplaySettingsA(nullptr, 0);
    }
}

bool Window::AltEnterDown() const {
    // Either Alt key, or the generic one, counts.
    const bool alt = IsKeyDown(VK_MENU) || IsKeyDown(VK_LMENU) || IsKeyDown(VK_RMENU);
    return alt && IsKeyDown(VK_RETURN);
}

void Window::Update() {
    if (host != nullptr) {
        // A hosted window exits with its host and skips the Alt+Enter switch.
        if (IsWindow(host) == FALSE) {
            ExecuteExit();
        }
        return;
    }
    const bool focused = HasFocus();
    // Keys typed before the focus went elsewhere are not handed on later,
    // into whatever the game shows when the player comes back.
    if (!focused) {
        typedKeys.Clear();
    }
    // One switch per press: the keys must be let go before they switch again.
    const bool keysDown = AltEnterDown();
    // The switch needs a new press while altEnterHeldBack is false, the window is not minimised
    // and it has the focus; keys held over three frames switch once.
    if (keysDown && !altEnterHeld && !altEnterHeldBack && !minimised && focused) {
        if (Config* config = Config::GetInstance()) {
            config->engineVariables.v_fullscreen = !config->engineVariables.v_fullscreen;
            config->Save();
            // The change is saved first and then handed to the v_window_change_mode command.
            config->SetCommandIdle("v_window_change_mode", false);
        }
    }
    altEnterHeld = keysDown;
}

bool Window::HasFocus() const {
    HWND focus = GetFocus();
    if (host == nullptr) {
        // A top-level window has the focus only when it holds the focus itself.
        return focus != nullptr && focus == window;
    }
    return focus != nullptr &&
           std::find(hostAncestors.begin(), hostAncestors.end(), focus) != hostAncestors.end();
}

void Window::SetTitle(const std::string& text) {
    SetWindowTextA(window, text.c_str());
}

void Window::Minimize() {
    // Posted, so the window minimises later through OnSystemCommand and not during this call.
    PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

HCURSOR Window::LoadMouseCursor(int resourceId) {
    return LoadCursorA(instance, MAKEINTRESOURCEA(static_cast<WORD>(resourceId)));
}

void Window::SetMouseCursor(HCURSOR newCursor) {
    cursor = newCursor;
    // Set at once; WM_SETCURSOR sets it again whenever the pointer needs a cursor.
    SetCursor(cursor);
}

void Window::ApplyGamma() {
    Config* config = Config::GetInstance();
    if (config == nullptr) {
        return;
    }
    EngineVariables& variables = config->engineVariables;
    // The clamped values are written back, so 3.5 is stored as 2.0 and -0.2 as 0.
    variables.v_brightness = Clamped(variables.v_brightness);
    variables.v_contrast = Clamped(variables.v_contrast);
    variables.v_gamma = Clamped(variables.v_gamma);
    SetGamma(variables.v_brightness, variables.v_contrast, variables.v_gamma);
}

void Window::SetGamma(float /*brightness*/, float /*contrast*/, float /*gamma*/) {
    // The display's gamma ramp is shared with every other program and is left
    // as the user set it; the settings are kept only for the options screen.
}

std::uint16_t Window::TranslateCharacter(unsigned char byte) {
    // The byte is read through the current code page; a byte that gives no character yields 'A'.
    const std::wstring wide = NarrowToWide(std::string(1, static_cast<char>(byte)));
    return wide.empty() ? std::uint16_t{'A'} : static_cast<std::uint16_t>(wide[0]);
}

void Window::RequestFullScreen() {
    Config* config = Config::GetInstance();
    // Nothing is done when the window is already full screen, so repeated requests do not save or
    // hand on the change again.
    if (config == nullptr || config->engineVariables.v_fullscreen) {
        return;
    }
    config->engineVariables.v_fullscreen = true;
    config->Save();
    config->SetCommandIdle("v_window_change_mode", false);
}

// The window can be moved but not resized from outside.
void Window::OnWindowPosChanging(WINDOWPOS* placement) const {
    if (placement == nullptr) {
        return;
    }
    // Only a size change is undone: a move to 100,50 at the same size passes, while any new size
    // puts back the stored rectangle, position included.
    if (placement->cx != windowRectangle.width || placement->cy != windowRectangle.height) {
        placement->x = windowRectangle.x;
        placement->y = windowRectangle.y;
        placement->cx = windowRectangle.width;
        placement->cy = windowRectangle.height;
    }
}

LRESULT Window::OnRestore(HWND handle, LPARAM lParam) {
    // While the window handle is still null during creation, only the default restore runs.
    if (window != nullptr) {
        minimised = false;
        const Config* config = Config::GetInstance();
        if (config != nullptr && config->engineVariables.v_fullscreen && host == nullptr) {
            ApplyGamma();
        }
    }
    return DefWindowProcA(handle, WM_SYSCOMMAND, SC_RESTORE, lParam);
}

LRESULT Window::OnMaximize(HWND handle, LPARAM lParam) {
    if (host != nullptr) {
        return 0;
    }
    // Maximising a minimised window restores it instead.
    if (minimised) {
        return OnRestore(handle, lParam);
    }
    // Maximising a window means asking for full screen; the window keeps its size.
    RequestFullScreen();
    return 0;
}

LRESULT Window::OnSystemCommand(HWND handle, WPARAM command, LPARAM lParam) {
    // Resizing, the task list, the screen saver, hot keys and monitor power commands are
    // swallowed.
    switch (command) {
        case SC_SIZE:
        case SC_TASKLIST:
        case SC_SCREENSAVE:
        case SC_HOTKEY:
        case SC_MONITORPOWER:
            return 0;
        case SC_MINIMIZE:
            if (host != nullptr) {
                return 0;
            }
            // A second minimise while minimised reaches OnMaximize, which restores the window.
            if (!minimised) {
                minimised = true;
                return DefWindowProcA(handle, WM_SYSCOMMAND, command, lParam);
            }
            return OnMaximize(handle, lParam);
        case SC_MAXIMIZE:
            return OnMaximize(handle, lParam);
        case SC_CLOSE:
            // Closing goes through the exit command; the window is not destroyed here.
            ExecuteExit();
            return 0;
        case SC_RESTORE:
            return OnRestore(handle, lParam);
        default:
            return DefWindowProcA(handle, WM_SYSCOMMAND, command, lParam);
    }
}

LRESULT Window::WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            return 0;
        case WM_CLOSE:
        case WM_QUIT:
            ExecuteExit();
            return 0;
        case WM_SETCURSOR:
            SetCursor(cursor);
            // Returning 1 stops further cursor handling, so the chosen cursor stays.
            return 1;
        case WM_WINDOWPOSCHANGING:
            OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
            // Once the rectangle is corrected, the message still goes to the default procedure.
            break;
        case WM_NCLBUTTONDBLCLK:
            if (wParam == static_cast<WPARAM>(HTCAPTION)) {
                return 0;  // a double-click on the caption never maximises
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Each key-down, repeats included, queues its virtual-key code.
            typedKeys.KeyDown(static_cast<std::uint16_t>(wParam));
            break;
        case WM_CHAR:
            // The message carries a whole UTF-16 unit: it is kept as it is, not
            // narrowed to one byte and converted through the code page.
            if (wParam >= 32) {
                typedKeys.Character(static_cast<std::uint16_t>(wParam));
            } else {
                // A control character below 32 is not queued; it ends the key-down so that a later
                // character stands alone.
                typedKeys.EndKeyDown();
            }
            break;
        case WM_KEYUP:
            typedKeys.EndKeyDown();
            break;
        case WM_SYSKEYUP:
            typedKeys.EndKeyDown();
            return 0;  // releasing Alt never opens the window menu
        case WM_SYSCOMMAND:
            return OnSystemCommand(handle, wParam, lParam);
        default:
            break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

LRESULT Window::StaticWindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // Before construction or after destruction, every message gets the default handling.
    if (s_window == nullptr) {
        return DefWindowProcA(handle, message, wParam, lParam);
    }
    return s_window->WindowProcedure(handle, message, wParam, lParam);
}

}  // namespace QuenzaEngine
