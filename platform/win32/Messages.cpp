// The message queue: SDL events become window messages and feed the keyboard,
// mouse and DirectInput state; posted messages wait in the same queue.

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Clock.h"
#include "platform/WindowTrace.h"
#include "platform/d3d7/SdlWindowLink.h"
#include "platform/dinput/DeviceFeed.h"
#include "platform/win32/KeyMap.h"
#include "platform/win32/WindowSystem.h"

using namespace Platform::Win32;

namespace {

// One wheel notch in the delta units that wheel movements are reported in, so two notches feed
// 240.
constexpr int kWheelNotch = 120;
// F10 makes system key messages even without Alt.
constexpr int kF10 = VK_F1 + 9;

// Each message is stamped with the time and cursor position at posting, not at the SDL event, and
// goes to the back, so messages keep their posting order.
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{window, message, wParam, lParam, timeGetTime(), CursorScreenPosition()};
    GetState().queue.push_back(msg);
}

// Keyboard messages go to the focus window, else to the event's window.
HWND KeyTarget(Uint32 windowId) {
    // An event whose window id matches no window yields null, and no message is posted.
    if (HWND focus = LiveWindow(GetState().focus)) {
        return focus;
    }
    return WindowOfSdlId(windowId);
}

bool ScancodeHeld(SDL_Scancode left, SDL_Scancode right) {
    const InputState& input = GetState().input;
    return input.keyDown[left] || input.keyDown[right];
}

// Letters follow the keyboard layout, as virtual-key codes do; every other key
// keeps the code of its position.
BYTE LayoutVirtualKey(const SDL_Keysym& keysym, BYTE positional) {
    // SDL's sym follows the layout, so a key that types 'a' on the user's layout reports 'A'
    // wherever it lies; the DirectInput key code still follows the position.
    if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
        return static_cast<BYTE>('A' + (keysym.sym - SDLK_a));
    }
    return positional;
}

LPARAM KeyMessageBits(BYTE keyCode, bool altHeld, bool wasDown, bool up) {
    // Each message reports a repeat count of 1; SDL repeats arrive as separate messages.
    DWORD bits = 1;  // repeat count
    // Bits 16 to 22 carry the key code's low seven bits and bit 24 its high bit, as the
    // extended-key flag; bits 29, 30 and 31 are the Alt context, previous state and transition.
    bits |= DWORD(keyCode & 0x7F) << 16;
    bits |= (keyCode & 0x80) != 0 ? 1u << 24 : 0;
    bits |= altHeld ? 1u << 29 : 0;
    bits |= wasDown ? 1u << 30 : 0;
    bits |= up ? 1u << 31 : 0;
    return static_cast<LPARAM>(bits);
}

void OnKey(const SDL_KeyboardEvent& event) {
    int scancode = event.keysym.scancode;
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    InputState& input = GetState().input;
    KeyCodes codes = CodesOfScancode(scancode);
    bool down = event.type == SDL_KEYDOWN;
    // A held key keeps the virtual key chosen at its press, so the release reports the same code
    // even if the layout changed in between.
    bool wasDown = input.keyDown[scancode];
    BYTE virtualKey =
        wasDown ? input.keyVirtualKey[scancode] : LayoutVirtualKey(event.keysym, codes.virtualKey);
    // Only the first press records the key and feeds DirectInput; auto-repeats skip this but still
    // post a key-down with bit 30 set.
    if (down && !wasDown && event.repeat == 0) {
        input.keyDown[scancode] = true;
        input.keyVirtualKey[scancode] = virtualKey;
        if (codes.keyCode != 0) {
            Platform::DirectInputFeed::KeyChanged(codes.keyCode, true);
        }
    }
    // Alt counts for a release as it was before the release.
    bool altHeld = ScancodeHeld(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT);
    bool ctrlHeld = ScancodeHeld(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL);
    // A release of a key never seen down changes no state but still posts a key-up.
    if (!down && wasDown) {
        input.keyDown[scancode] = false;
        input.keyVirtualKey[scancode] = 0;
        if (codes.keyCode != 0) {
            Platform::DirectInputFeed::KeyChanged(codes.keyCode, false);
        }
    }
    HWND target = KeyTarget(event.windowID);
    // Keys without a virtual key still reach DirectInput above but post no message.
    if (virtualKey == 0 || target == nullptr) {
        return;
    }
    // Alt with Ctrl held gives ordinary key messages; F10 is a system key either way.
    bool system = (altHeld && !ctrlHeld) || virtualKey == kF10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // A release always reports a previous state of down.
    Post(target, message, MessageVirtualKey(virtualKey),
         KeyMessageBits(codes.keyCode, altHeld, down ? wasDown : true, !down));
}

// Decodes one UTF-8 character at text[i], advancing i; U+FFFD for a bad sequence.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    auto lead = static_cast<unsigned char>(text[i++]);
    // The lead byte's top bits give the count of continuation bytes: 0xxxxxxx none, 110xxxxx one,
    // 1110xxxx two, 11110xxx three; a stray continuation byte or a longer form is rejected.
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) {
        return U'\uFFFD';
    }
    // The mask keeps the lead's payload bits; for "é" (C3 A9), C3 has one extra byte, keeps 3, and
    // (3 << 6) | 0x29 gives U+00E9.
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // On a bad continuation byte, i stays on that byte so that it is read next as a new lead.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Surrogate values and values past U+10FFFF are also replaced.
    return value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) ? U'\uFFFD' : value;
}

// Posts one WM_CHAR per UTF-16 unit with a repeat count of 1 in lParam; printable text reaches the
// program only by this path.
void OnText(const SDL_TextInputEvent& event) {
    HWND target = KeyTarget(event.windowID);
    if (target == nullptr) {
        return;
    }
    std::string text = event.text;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = NextCodePoint(text, i);
        if (code < 0x10000) {
            Post(target, WM_CHAR, code, 1);
        } else {
            // U+1F600 becomes 0xF600, giving the pair 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
            // 0xDE00.
            code -= 0x10000;
            Post(target, WM_CHAR, 0xD800 + (code >> 10), 1);
            Post(target, WM_CHAR, 0xDC00 + (code & 0x3FF), 1);
        }
    }
}

// Coordinates stay relative to the window; an event with no known window is charged to the focus
// window, else to the main window.
void TrackMouse(Uint32 windowId, int x, int y) {
    InputState& input = GetState().input;
    HWND window = WindowOfSdlId(windowId);
    if (window == nullptr) {
        window = LiveWindow(GetState().focus) != nullptr ? GetState().focus : MainWindow();
    }
    input.mouseWindow = window;
    input.mouseX = x;
    input.mouseY = y;
}

void OnMouseMotion(const SDL_MouseMotionEvent& event) {
    TrackMouse(event.windowID, event.x, event.y);
    if (Platform::WindowTrace::Enabled()) {
        Platform::WindowTrace::Line(
            "mouse at " + std::to_string(event.x) + "," + std::to_string(event.y) + " by " +
            std::to_string(event.xrel) + "," + std::to_string(event.yrel) +
            (WindowOfSdlId(event.windowID) != nullptr ? "" : ", no window"));
    }
    // Only movement of some distance feeds DirectInput.
    if (event.xrel != 0 || event.yrel != 0) {
        Platform::DirectInputFeed::MouseMoved(event.xrel, event.yrel);
    }
}

// SDL's X1 and X2 (4 and 5) become buttons 3 and 4, and SDL buttons up to 8 become 7, matching the
// 0 to 7 range that IsButtonHeld reads.
int DeviceButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton >= SDL_BUTTON_X1 && sdlButton <= 8 ? sdlButton - 1 : -1;
    }
}

void OnMouseButton(const SDL_MouseButtonEvent& event) {
    TrackMouse(event.windowID, event.x, event.y);
    int button = DeviceButton(event.button);
    if (button < 0) {
        return;
    }
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Only a change of state feeds DirectInput, so a repeated down event for a held button sends
    // nothing.
    bool& held = GetState().input.buttonDown[button];
    if (held != down) {
        held = down;
        Platform::DirectInputFeed::ButtonChanged(button, down);
    }
}

void OnMouseWheel(const SDL_MouseWheelEvent& event) {
    // A flipped wheel is negated so that notches always count in the unflipped direction.
    int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    if (notches != 0) {
        Platform::DirectInputFeed::WheelMoved(notches * kWheelNotch);
    }
}

// The window manager's state is always recorded; a state that differs from the one the program
// accepted is only proposed, as a system command the procedure may pass to DefWindowProcA or
// refuse.
void OnShowState(HWND window, ShowState state) {
    window->reported = state;
    if (state == window->shown) {
        return;
    }
    WPARAM command = state == ShowState::Minimized   ? SC_MINIMIZE
                     : state == ShowState::Maximized ? SC_MAXIMIZE
                                                     : SC_RESTORE;
    Post(window, WM_SYSCOMMAND, command, 0);
}

// The window manager moved or resized the window: the procedure sees the new
// placement and may change it back.
void OnPlacement(HWND window, const RECT& client) {
    // Full-screen windows are left where they are.
    if (window->fullScreen) {
        return;
    }
    RECT current = ClientOnScreen(window);
    // A report that matches the current placement posts nothing, so reaching a placement the
    // program set raises no further placement call.
    if (client.left == current.left && client.top == current.top && client.right == current.right &&
        client.bottom == current.bottom) {
        return;
    }
    RECT frame = FrameOf(window->style, window->exStyle);
    // The client rectangle is widened by the frame: with a frame of 3 on each side, client left
    // 100 and width 640 give window x 97 and width 646.
    WINDOWPOS placement{window,
                        nullptr,
                        client.left - frame.left,
                        client.top - frame.top,
                        client.right - client.left + frame.left + frame.right,
                        client.bottom - client.top + frame.top + frame.bottom,
                        SWP_NOZORDER};
    SendPlacement(window, placement);
}

const char* WindowEventName(Uint8 id) {
    switch (id) {
        case SDL_WINDOWEVENT_SHOWN:
            return "shown";
        case SDL_WINDOWEVENT_HIDDEN:
            return "hidden";
        case SDL_WINDOWEVENT_EXPOSED:
            return "exposed";
        case SDL_WINDOWEVENT_MOVED:
            return "moved";
        case SDL_WINDOWEVENT_RESIZED:
            return "resized";
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return "size changed";
        case SDL_WINDOWEVENT_MINIMIZED:
            return "minimised";
        case SDL_WINDOWEVENT_MAXIMIZED:
            return "maximised";
        case SDL_WINDOWEVENT_RESTORED:
            return "restored";
        case SDL_WINDOWEVENT_ENTER:
            return "mouse entered";
        case SDL_WINDOWEVENT_LEAVE:
            return "mouse left";
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return "focus gained";
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return "focus lost";
        case SDL_WINDOWEVENT_CLOSE:
            return "close";
        case SDL_WINDOWEVENT_TAKE_FOCUS:
            return "take focus";
        default:
            return "other";
    }
}

// Logs the event with SDL's flags for the window as they stand after the event was handled.
void TraceWindowEvent(HWND window, const SDL_WindowEvent& event) {
    if (!Platform::WindowTrace::Enabled()) {
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window->sdl);
    char text[256];
    std::snprintf(text, sizeof text,
                  "event: %s %d %d; focus %s; SDL: input focus %d, shown %d, hidden %d, "
                  "minimised %d, full screen %d",
                  WindowEventName(event.event), event.data1, event.data2,
                  LiveWindow(GetState().focus) == window ? "here" : "none",
                  (flags & SDL_WINDOW_INPUT_FOCUS) != 0, (flags & SDL_WINDOW_SHOWN) != 0,
                  (flags & SDL_WINDOW_HIDDEN) != 0, (flags & SDL_WINDOW_MINIMIZED) != 0,
                  (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
    Platform::WindowTrace::Line(text);
}

void OnWindowEvent(const SDL_WindowEvent& event) {
    HWND window = WindowOfSdlId(event.windowID);
    if (window == nullptr) {
        return;
    }
    State& state = GetState();
    // The placement before this event, used for the half that a move or resize leaves unchanged.
    RECT client = ClientOnScreen(window);
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Post(window, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            state.focus = window;
            state.foreground = window;
            Post(window, WM_ACTIVATE, WA_ACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Focus and foreground are cleared only if they still point here, so a late loss
            // cannot undo another window's gain.
            if (state.focus == window) {
                state.focus = nullptr;
            }
            if (state.foreground == window) {
                state.foreground = nullptr;
            }
            Post(window, WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            OnShowState(window, ShowState::Minimized);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            OnShowState(window, ShowState::Maximized);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            OnShowState(window, ShowState::Normal);
            break;
        case SDL_WINDOWEVENT_MOVED:
            // A move keeps the current client size at the new position.
            OnPlacement(window,
                        RECT{event.data1, event.data2, event.data1 + client.right - client.left,
                             event.data2 + client.bottom - client.top});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A resize keeps the current position with the new size.
            OnPlacement(window, RECT{client.left, client.top, client.left + event.data1,
                                     client.top + event.data2});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Uncovered: the last frame is shown again at once, whether or
            // not the program draws another (it draws none while unfocused).
            Platform::RepaintD3D7Window(window);
            break;
        default:
            break;
    }
    TraceWindowEvent(window, event);
}

// Event types not listed are dropped.
void Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key);
            break;
        case SDL_TEXTINPUT:
            OnText(event.text);
            break;
        case SDL_MOUSEMOTION:
            OnMouseMotion(event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnMouseButton(event.button);
            break;
        case SDL_MOUSEWHEEL:
            OnMouseWheel(event.wheel);
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(event.window);
            break;
        case SDL_QUIT:
            // Addressed to the main window so that its procedure sees it.
            Post(MainWindow(), WM_QUIT, 0, 0);
            break;
        default:
            break;
    }
}

// A null window matches every message, thread messages with no window included; a filter of 0 to 0
// matches every message number.
bool Matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
    if (window != nullptr && msg.hwnd != window) {
        return false;
    }
    return (filterMin == 0 && filterMax == 0) ||
           (msg.message >= filterMin && msg.message <= filterMax);
}

// Takes the first match in queue order; without PM_REMOVE it stays queued, so the next peek
// returns it again.
bool TakeQueued(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    auto& queue = GetState().queue;
    auto found = std::find_if(queue.begin(), queue.end(), [&](const MSG& queued) {
        return Matches(queued, window, filterMin, filterMax);
    });
    if (found == queue.end()) {
        return false;
    }
    *msg = *found;
    if ((removeFlags & PM_REMOVE) != 0) {
        queue.erase(found);
    }
    return true;
}

// After a system command, a window the window manager left in another state
// than the one the program accepted is put back.
void Reconcile(HWND window) {
    if (LiveWindow(window) != nullptr && window->reported != window->shown) {
        SetShowState(window, window->shown);
    }
}

}  // namespace

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (msg == nullptr) {
        return FALSE;
    }
    // SDL events are translated one at a time only until a matching message appears; the rest stay
    // in SDL's queue, and translated messages that do not match stay queued for later calls.
    while (!TakeQueued(msg, window, filterMin, filterMax, removeFlags)) {
        SDL_Event event;
        if (!VideoRunning() || SDL_PollEvent(&event) == 0) {
            return FALSE;
        }
        Translate(event);
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr) {
        return FALSE;
    }
    switch (msg->message) {
        case WM_KEYDOWN: {
            // Only these four keys produce a character here; other characters come from SDL text
            // events.
            WPARAM character = msg->wParam == VK_BACK     ? 8
                               : msg->wParam == VK_TAB    ? 9
                               : msg->wParam == VK_RETURN ? 13
                               : msg->wParam == VK_ESCAPE ? 27
                                                          : 0;
            if (character != 0) {
                MSG typed{msg->hwnd, WM_CHAR, character, msg->lParam, msg->time, msg->pt};
                // Put at the front so the character is taken next, ahead of any message already
                // queued.
                GetState().queue.push_front(typed);
            }
            return TRUE;
        }
        // Accepted without posting anything.
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT DispatchMessageA(const MSG* msg) {
    // Thread messages with no window and messages for destroyed windows reach no procedure.
    if (msg == nullptr || LiveWindow(msg->hwnd) == nullptr) {
        return 0;
    }
    HWND window = msg->hwnd;
    LRESULT result = window->procedure(window, msg->message, msg->wParam, msg->lParam);
    // Runs after the procedure, so a system command it did not pass on leaves the window back in
    // its accepted state.
    if (msg->message == WM_SYSCOMMAND) {
        Reconcile(window);
    }
    return result;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window posts a thread message; only a destroyed window is refused.
    if (window != nullptr && LiveWindow(window) == nullptr) {
        return FALSE;
    }
    Post(window, message, wParam, lParam);
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (LiveWindow(window) == nullptr) {
        return 0;
    }
    if (message == WM_CLOSE) {
        // DestroyWindow is reached only through DefWindowProcA, so a procedure that handles
        // WM_CLOSE itself keeps the window.
        DestroyWindow(window);
        return 0;
    }
    if (message != WM_SYSCOMMAND) {
        return 0;
    }
    // The low four bits of a system command are masked off before matching.
    switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            SetShowState(window, ShowState::Minimized);
            return 0;
        case SC_MAXIMIZE:
            SetShowState(window, ShowState::Maximized);
            return 0;
        case SC_RESTORE:
            SetShowState(window, ShowState::Normal);
            return 0;
        case SC_CLOSE:
            // A close command goes back through the procedure as WM_CLOSE, which reaches
            // DestroyWindow above only if the procedure passes it here.
            return window->procedure(window, WM_CLOSE, 0, 0);
        default:
            return 0;
    }
}
