/*
 * Holds the one process-wide State that the window functions share, along with helpers built on
 * it: SDL video start-up and teardown, finding live windows by handle or SDL id, handing out armed
 * test failures, frame and client rectangle arithmetic, cursor visibility, and narrow-to-UTF-8
 * text. A window handle is a plain pointer to an HWND__ owned by State.windows, so it is usable
 * only while LiveWindow still finds it there. ResetState frees every SDL window and cursor before
 * replacing State.
 */
#include "platform/win32/WindowSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/dinput/DeviceFeed.h"

namespace Platform::Win32 {

namespace {

// Nominal frame metrics of a captioned window: the outer rectangle is this much
// larger than the client area whatever the window manager draws.
constexpr LONG kDialogFrame = 3;
constexpr LONG kThinBorder = 1;
// With WS_CAPTION set, the top frame is the side frame plus this caption height.
constexpr LONG kCaptionHeight = 19;

// Only their addresses are used, as distinct handles for the module and the desktop.
HINSTANCE__ programModule;
HWND__ desktopWindow;

}  // namespace

State& GetState() {
    static State state;
    return state;
}

bool VideoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool EnsureVideo() {
    if (VideoRunning()) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // Text input is turned on so that SDL_TEXTINPUT events arrive. The cursor visibility the
    // program set before video started is applied now.
    SDL_StartTextInput();
    ApplyCursorVisibility();
    return true;
}

void ResetState() {
    State& state = GetState();
    for (auto& window : state.windows) {
        if (window->sdl != nullptr) {
            SDL_DestroyWindow(window->sdl);
        }
    }
    for (auto& [id, cursor] : state.cursors) {
        if (cursor->cursor != nullptr) {
            SDL_FreeCursor(cursor->cursor);
        }
    }
    if (state.arrowCursor && state.arrowCursor->cursor != nullptr) {
        SDL_FreeCursor(state.arrowCursor->cursor);
    }
    if (VideoRunning()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Assigning a fresh State destroys every HWND__, so any handle given out earlier is unknown to
    // LiveWindow afterwards.
    state = State{};
    DirectInputFeed::ResetDevices();
}

HINSTANCE ProgramModule() {
    return &programModule;
}

HWND DesktopWindow() {
    return &desktopWindow;
}

// A linear scan compares pointers and never dereferences the argument, so a stale handle is
// rejected safely. The desktop handle is not in the list, so it gives null.
HWND LiveWindow(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    for (auto& live : GetState().windows) {
        if (live.get() == window) {
            return window;
        }
    }
    return nullptr;
}

HWND WindowOfSdlId(Uint32 id) {
    for (auto& live : GetState().windows) {
        if (live->sdlId == id) {
            return live.get();
        }
    }
    return nullptr;
}

HWND MainWindow() {
    State& state = GetState();
    // The earliest created window still alive.
    return state.windows.empty() ? nullptr : state.windows.front().get();
}

std::optional<HRESULT> TakeFailure(const std::string& name) {
    auto& failures = GetState().failures;
    auto found = failures.find(name);
    if (found == failures.end()) {
        return std::nullopt;
    }
    HRESULT result = found->second.result;
    // Counts down per call. Armed with 2, the first two calls get the result and then the entry is
    // removed.
    if (--found->second.remaining <= 0) {
        failures.erase(found);
    }
    return result;
}

RECT FrameOf(DWORD style, DWORD /*exStyle*/) {
    LONG side = 0;
    // WS_CAPTION is WS_BORDER | WS_DLGFRAME, so a captioned window gets the 3-pixel dialog frame.
    // Its frame is {3, 22, 3, 3}: 3 on each side plus 19 for the caption on top.
    if ((style & WS_DLGFRAME) != 0) {
        side = kDialogFrame;
    } else if ((style & WS_BORDER) != 0) {
        side = kThinBorder;
    }
    LONG caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    return RECT{side, side + caption, side, side};
}

RECT ClientOnScreen(HWND window) {
    RECT frame = FrameOf(window->style, window->exStyle);
    const RECT& outer = window->outer;
    RECT client{outer.left + frame.left, outer.top + frame.top, outer.right - frame.right,
                outer.bottom - frame.bottom};
    // A frame larger than the outer rectangle gives an empty client area, not a negative size.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

std::pair<int, int> ClientSize(HWND window) {
    RECT client = ClientOnScreen(window);
    return {client.right - client.left, client.bottom - client.top};
}

void ApplyCursorVisibility() {
    if (!VideoRunning()) {
        return;
    }
    State& state = GetState();
    // SetCursor with null hides the cursor even when the counter is non-negative. A negative
    // counter also hides it.
    bool hiddenByNull = state.currentCursorSet && state.currentCursor == nullptr;
    bool show = state.cursorCounter >= 0 && !hiddenByNull;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

std::string NarrowToUtf8(const char* text) {
    // Each character of the current code page becomes its UTF-8 form; a byte
    // that starts no character there shows as U+FFFD.
    std::string utf8;
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    std::size_t position = 0;
    while (position < length) {
        wchar_t ch = 0;
        int used = Platform::MultiByteToChar(&ch, text + position, length - position);
        // A byte that starts no character becomes U+FFFD, and the scan moves on by one byte.
        if (used <= 0) {
            ch = 0xFFFD;
            used = 1;
        }
        position += static_cast<std::size_t>(used);
        const auto value = static_cast<std::uint32_t>(ch);
        // Encodes as UTF-8. For example, U+00E9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        if (value < 0x80) {
            utf8 += static_cast<char>(value);
        } else if (value < 0x800) {
            utf8 += static_cast<char>(0xC0 | (value >> 6));
            utf8 += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (value >> 12));
            utf8 += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
    return utf8;
}

}  // namespace Platform::Win32
