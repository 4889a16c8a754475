#pragma once
// The program's single window: its class, creation and styles, the window
// procedure, focus, the keys typed for the controls, and the desktop's
// aspect, read once at creation.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineSettings.h"
#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/TypedKeys.h"
#include "platform/Win32Window.h"

namespace QuenzaEngine {

class Window : public GlobalPointerHolder<Window> {
public:
    // A rectangle by its corner and size, in screen pixels.
    struct Rectangle {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    // The name of the window class the window is made of.
    static constexpr const char* ClassName = "Quenza Engine window class";

    // Registers the class and creates, shows and focuses the window: top-level,
    // or a child filling the host when one is given. A mode larger than the
    // desktop is shrunk to it. Fatal errors when a step fails.
    Window(const std::string& title, HWND host, int iconResourceId, unsigned width, unsigned height,
           bool fullScreen, bool centred, const EngineSettings::WindowPosition& position);
    // Releases the device context, destroys the window and unregisters the class.
    virtual ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Restyles and places the window for a video mode; nothing with a host.
    void ChangeMode(unsigned width, unsigned height, bool fullScreen);
    // The per-frame check: a host that is gone ends the run; Alt+Enter asks
    // for the other of window and full screen, once per press.
    void Update();
    // While held back, Alt+Enter switches nothing: the keys belong to what a
    // key ends (a tutorial tip). A press still held when the hold ends does
    // not switch either; the keys must be let go first.
    void HoldBackAltEnter(bool hold) { altEnterHeldBack = hold; }
    // Whether the keyboard focus is on this window (on the host's chain when embedded).
    bool HasFocus() const;
    // Sets the title bar text.
    void SetTitle(const std::string& text);
    // Asks the window to minimise itself.
    void Minimize();
    // Loads a cursor from the program's own resources; null when there is none.
    HCURSOR LoadMouseCursor(int resourceId);
    // Stores the cursor shown over the window and makes it current.
    void SetMouseCursor(HCURSOR cursor);
    // Clamps the brightness, contrast and gamma variables into [0, 2] and passes them on.
    void ApplyGamma();
    // Accepts the display settings; the display's gamma ramp is never changed.
    void SetGamma(float brightness, float contrast, float gamma);
    // The first character of a one-byte narrow text, or 'A' when it converts to none.
    static std::uint16_t TranslateCharacter(unsigned char byte);
    // Handles one message of the window.
    LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The procedure registered with the class; forwards to the current window.
    static LRESULT StaticWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The window handle.
    HWND GetHandle() const { return window; }
    // The program's module handle.
    HINSTANCE GetInstanceHandle() const { return instance; }
    // The client width in pixels.
    unsigned GetWidth() const { return width; }
    // The client height in pixels.
    unsigned GetHeight() const { return height; }
    // Whether the window has the full-screen style.
    bool IsFullScreen() const { return fullScreen; }
    // Whether the window procedure has seen a minimise without a restore since.
    bool IsMinimized() const { return minimised; }
    // The outer rectangle last placed (x, y, width, height), frame included.
    const Rectangle& GetWindowRectangle() const { return windowRectangle; }
    // The desktop's work area as read at creation.
    const Rectangle& GetWorkArea() const { return workArea; }

    // Whether a typed key or character waits to be handed on in this frame.
    bool IsKeyTyped() const { return typedKeys.IsPending(); }
    // Whether this frame's typed key is a character rather than a virtual-key code.
    bool IsTypedKeyCharacter() const { return typedKeys.Current().isCharacter; }
    // This frame's typed virtual-key code or UTF-16 character unit.
    std::uint16_t GetTypedKey() const { return typedKeys.Current().code; }
    // Notes that a reader took this frame's typed key.
    void MarkTypedKeyTaken() { typedKeys.MarkTaken(); }
    // Ends the frame's typed key: the next key typed waits for the next frame;
    // when no reader took this one, every key still waiting is forgotten too.
    void EndTypedKeyFrame() { typedKeys.EndFrame(); }
    // Forgets every key waiting to be handed on.
    void ClearKeyTyped() { typedKeys.Clear(); }

    // Whether the desktop is wider than 4:3 (aspect above 1.34).
    bool IsWideDesktop() const { return wideDesktop; }
    // Whether the desktop is narrower than 4:3 (aspect below 1.3266667).
    bool IsNarrowDesktop() const { return narrowDesktop; }
    // The desktop's width divided by its height.
    float GetDesktopAspect() const { return desktopAspect; }

private:
    struct Styles {
        DWORD style;
        DWORD exStyle;
    };

    void RegisterWindowClass(int iconResourceId);
    void CreateTheWindow(const std::string& title, HWND hostWindow);
    Styles ChooseStyles() const;
    RECT PlaceClientRectangle();
    void StoreWindowRectangle(const RECT& outer);
    void ReadWorkArea();
    void ReadDesktopMode();
    void ClassifyDesktop();
    void FitToDesktop();
    void CollectHostAncestors();
    LRESULT OnSystemCommand(HWND handle, WPARAM command, LPARAM lParam);
    LRESULT OnMaximize(HWND handle, LPARAM lParam);
    LRESULT OnRestore(HWND handle, LPARAM lParam);
    void OnWindowPosChanging(WINDOWPOS* placement) const;
    void RequestFullScreen();
    bool AltEnterDown() const;

    static Window* s_window;

    bool minimised = false;
    bool centred = false;
    EngineSettings::WindowPosition position;
    unsigned width = 0;
    unsigned height = 0;
    bool fullScreen = false;
    std::vector<HWND> hostAncestors;
    HWND host = nullptr;
    HWND window = nullptr;
    HINSTANCE instance = nullptr;
    HDC deviceContext = nullptr;
    HCURSOR cursor = nullptr;
    TypedKeys typedKeys;
    Rectangle workArea;
    Rectangle windowRectangle;
    bool wideDesktop = false;
    bool narrowDesktop = false;
    float desktopAspect = 0.0f;
    unsigned desktopWidth = 0;
    unsigned desktopHeight = 0;
    bool altEnterHeld = false;
    bool altEnterHeldBack = false;
};

}  // namespace QuenzaEngine
