/*
 * Tests the Win32 windowing layer built on SDL: window classes and windows, placement and
 * full-screen sizing, the turning of SDL events into window messages, key and cursor state,
 * resources, desktop values and narrow text. Most tests make a window through the fixture and
 * clear the recorded messages. They then push made-up SDL events through the test hooks, pump
 * them, and compare the messages the recording window procedure saw. The fixture's recorder also
 * steers that procedure, keeping a size or refusing system commands. The last test runs on the
 * offscreen driver instead of the dummy one, with leak checking paused around it.
 */
#include "platform/Win32Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowingTestSupport.h"
#include "platform/CodePage.h"
#include "platform/Win32TestHooks.h"
#include "tests/ScopedSettings.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace WindowingTest;
namespace Hooks = Platform::TestWindowing;

// Adds message queries over the fixture's recorder, which gathers every message the recording
// procedure was called with.
class Win32WindowTest : public Fixture {
protected:
    // The messages of one kind the procedure saw, in order.
    static std::vector<Message> Seen(UINT message) {
        // Copies, not references, so a later Pump or ClearSeen cannot change a result already
        // taken.
        std::vector<Message> seen;
        for (const Message& m : GetRecorder().messages) {
            if (m.message == message) {
                seen.push_back(m);
            }
        }
        return seen;
    }

    // Only wParam is kept, the part that carries the virtual key, character or system command the
    // tests compare.
    static std::vector<WPARAM> SeenParameters(UINT message) {
        std::vector<WPARAM> parameters;
        for (const Message& m : Seen(message)) {
            parameters.push_back(m.wParam);
        }
        return parameters;
    }

    // Tests call this after making a window, so the messages sent during creation do not count.
    static void ClearSeen() { GetRecorder().messages.clear(); }
};

TEST_F(Win32WindowTest, ClassesAndWindowsFollowTheirLifetimes) {
    HWND window = MakeWindow(10, 20, 320, 240);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(Platform::GetSdlWindow(window), nullptr);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), nullptr);

    WNDCLASSA again{};
    again.lpfnWndProc = RecordingProcedure;
    again.lpszClassName = "TEST WINDOW CLASS";  // class names ignore case
    // MakeWindow has already registered this class, so a second registration under another case
    // must fail.
    EXPECT_EQ(RegisterClassA(&again), 0);
    EXPECT_EQ(CreateWindowExA(0, "no such class", "", WS_CAPTION, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    // A child window with a parent is refused, as is a class that was never registered.
    EXPECT_EQ(CreateWindowExA(0, "test window class", "", WS_CHILD, 0, 0, 10, 10, window, nullptr,
                              nullptr, nullptr),
              nullptr);
    // A class cannot be removed while a window of it exists; after DestroyWindow the same call
    // succeeds.
    EXPECT_FALSE(UnregisterClassA("test window class", GetModuleHandleA(nullptr)));

    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    // A device context is released only once; the second release of the same handle returns 0.
    EXPECT_EQ(ReleaseDC(window, dc), 0);

    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Platform::GetSdlWindow(window), nullptr);
    // Destroying the focused window leaves no focus behind.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(UnregisterClassA("test window class", GetModuleHandleA(nullptr)));
    EXPECT_TRUE(IsWindow(GetDesktopWindow()));
}

TEST_F(Win32WindowTest, NamedCallsFailWhenTold) {
    Hooks::FailCall("RegisterClassA", -1);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = "test window class";
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    Hooks::FailCall("CreateWindowExA", -1);
    // A FailCall with no count fails only the next call: MakeWindow's own RegisterClassA succeeds
    // here, and only the creation fails.
    EXPECT_EQ(MakeWindow(0, 0, 100, 100), nullptr);  // registers, then fails to create
    HWND window = MakeWindow(0, 0, 100, 100);
    ASSERT_NE(window, nullptr);
    // With a count of 2 the next two GetDC calls fail and the third works again.
    Hooks::FailCall("GetDC", -1, 2);
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_NE(GetDC(window), nullptr);
}

TEST_F(Win32WindowTest, CaptionedWindowsHaveAFrameAndPopupsNone) {
    RECT rect{100, 50, 900, 650};
    ASSERT_TRUE(AdjustWindowRectEx(&rect, WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_APPWINDOW));
    EXPECT_LT(rect.left, 100);
    EXPECT_LT(rect.top, rect.left);  // the caption sits above the client area
    EXPECT_GT(rect.right, 900);
    EXPECT_GT(rect.bottom, 650);
    RECT popup{0, 0, 800, 600};
    // A popup has no frame, so its outer rectangle is the client rectangle unchanged.
    ASSERT_TRUE(AdjustWindowRectEx(&popup, WS_POPUP | WS_SYSMENU, FALSE, WS_EX_APPWINDOW));
    EXPECT_EQ(popup.left, 0);
    EXPECT_EQ(popup.top, 0);
    EXPECT_EQ(popup.right, 800);
    EXPECT_EQ(popup.bottom, 600);
}

TEST_F(Win32WindowTest, WindowedClientAreaIsWhereTheProgramPutIt) {
    HWND window = MakeWindow(40, -15, 320, 240);
    ASSERT_NE(window, nullptr);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    RECT outer{};
    // MakeWindow's position is the client area's corner: the outer rectangle is the client
    // rectangle grown by the frame, and SDL's window sits at the same 40, -15.
    ASSERT_TRUE(GetWindowRect(window, &outer));
    RECT expected{40, -15, 360, 225};
    AdjustWindowRectEx(&expected, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, 0);
    EXPECT_EQ(outer.left, expected.left);
    EXPECT_EQ(outer.top, expected.top);
    EXPECT_EQ(outer.bottom, expected.bottom);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(Platform::GetSdlWindow(window), &x, &y);
    SDL_GetWindowSize(Platform::GetSdlWindow(window), &w, &h);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, -15);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
}

TEST_F(Win32WindowTest, PopupIsFullScreenOverTheDesktopWithTheModeAsClientSize) {
    // A popup with this style becomes full screen over the desktop, and its client size stays the
    // requested mode, not the desktop size.
    HWND window = MakeWindow(0, 0, 800, 600, WS_POPUP | WS_SYSMENU, WS_EX_APPWINDOW);
    ASSERT_NE(window, nullptr);
    SDL_Window* sdl = Platform::GetSdlWindow(window);
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              SDL_WINDOW_FULLSCREEN_DESKTOP);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);

    // Back to a window: the style changes, then the placement applies it.
    DWORD windowed = WS_CAPTION | WS_SYSMENU;
    RECT rect{100, 80, 740, 560};
    AdjustWindowRectEx(&rect, windowed, FALSE, 0);
    // The style alone does not leave full screen; SetWindowPos with SWP_FRAMECHANGED applies it.
    // The outer rectangle made from 100, 80, 740, 560 gives a 640 x 480 client area.
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(windowed));
    ASSERT_TRUE(SetWindowPos(window, HWND_NOTOPMOST, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, SWP_SHOWWINDOW | SWP_FRAMECHANGED));
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
}

TEST_F(Win32WindowTest, PlacementsPassThroughTheProcedureWhichMayKeepTheSize) {
    HWND window = MakeWindow(100, 100, 320, 240);
    ASSERT_NE(window, nullptr);
    // Checks on each call that the client rectangle and SDL's window size agree, and returns the
    // client size.
    auto clientSize = [window] {
        RECT client{};
        GetClientRect(window, &client);
        int w = 0, h = 0;
        SDL_GetWindowSize(Platform::GetSdlWindow(window), &w, &h);
        EXPECT_EQ(w, client.right);
        EXPECT_EQ(h, client.bottom);
        return std::pair{client.right, client.bottom};
    };

    // The window manager resizes the window and the procedure lets it.
    ASSERT_TRUE(Hooks::PushWindowResized(window, 500, 400));
    Pump();
    // A resize from the window manager is offered to the procedure once as WM_WINDOWPOSCHANGING
    // before it takes effect.
    ASSERT_EQ(Seen(WM_WINDOWPOSCHANGING).size(), 1u);
    EXPECT_EQ(clientSize(), std::pair(500, 400));

    // Now the procedure keeps the size: the window goes back to it.
    RECT outer{};
    GetWindowRect(window, &outer);
    // The recorder answers later placements with this outer rectangle, so the 640 x 480 request
    // ends back at 500 x 400.
    GetRecorder().keepSize = outer;
    ASSERT_TRUE(Hooks::PushWindowResized(window, 640, 480));
    Pump();
    std::vector<Message> changing = Seen(WM_WINDOWPOSCHANGING);
    ASSERT_EQ(changing.size(), 2u);
    EXPECT_EQ(clientSize(), std::pair(500, 400));

    // A pure move keeps the new position.
    ASSERT_TRUE(Hooks::PushWindowMoved(window, 150, 130));
    Pump();
    RECT moved{};
    GetWindowRect(window, &moved);
    // The window was at 100, 100; a move to 150, 130 shifts the outer rectangle by 50 and 30 and
    // keeps its width, even with keepSize still set.
    EXPECT_EQ(moved.left - outer.left, 50);
    EXPECT_EQ(moved.top - outer.top, 30);
    EXPECT_EQ(moved.right - moved.left, outer.right - outer.left);
    int x = 0, y = 0;
    SDL_GetWindowPosition(Platform::GetSdlWindow(window), &x, &y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 130);

    // The program's own SetWindowPos is offered to the procedure too.
    ClearSeen();
    // Even a placement that neither moves nor sizes goes through the procedure, and keepSize still
    // holds the size.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Seen(WM_WINDOWPOSCHANGING).size(), 1u);
    EXPECT_EQ(clientSize(), std::pair(500, 400));
}

TEST_F(Win32WindowTest, WindowRequestsBecomeMessagesInOrder) {
    HWND window = MakeWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    ClearSeen();
    // Four events are queued before any is taken, so the order check below shows they are
    // delivered as queued.
    ASSERT_TRUE(Hooks::PushFocus(window, false));
    ASSERT_TRUE(Hooks::PushFocus(window, true));
    ASSERT_TRUE(Hooks::PushQuit());
    ASSERT_TRUE(Hooks::PushCloseRequest(window));

    // Focus follows each event as its message is taken.
    MSG msg{};
    // The focus changes as each focus message is taken, not when the event was pushed: after the
    // first it is still none, after the second it is the window.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    DispatchMessageA(&msg);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(GetForegroundWindow(), window);
    DispatchMessageA(&msg);
    Pump();

    std::vector<UINT> order;
    for (const Message& m : GetRecorder().messages) {
        EXPECT_EQ(m.window, window);
        order.push_back(m.message);
    }
    // Each message, WM_QUIT included, carries the window, and the queue order is the push order.
    EXPECT_EQ(order, (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATE, WM_QUIT, WM_CLOSE}));
    EXPECT_EQ(SeenParameters(WM_ACTIVATE), (std::vector<WPARAM>{WA_INACTIVE, WA_ACTIVE}));
    // The default handling of WM_CLOSE destroys the window.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetFocus(), nullptr);
}

// Pairs an SDL scancode with the virtual key the layer must turn it into.
struct KeyCase {
    SDL_Scancode scancode;
    WPARAM virtualKey;
};

TEST_F(Win32WindowTest, KeysBecomeVirtualKeyCodes) {
    // Left and right Shift give the one generic Shift code, left and right Ctrl the generic Ctrl
    // code, and keypad Enter the same code as Return. Digits and letters use their uppercase
    // character, and F1 to F12 run up from 0x70.
    const KeyCase cases[] = {
        {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},       {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},   {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_PAGEUP, 33},   {SDL_SCANCODE_PAGEDOWN, 34}, {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_HOME, 36},     {SDL_SCANCODE_LEFT, 37},     {SDL_SCANCODE_UP, 38},
        {SDL_SCANCODE_RIGHT, 39},    {SDL_SCANCODE_DOWN, 40},     {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},   {SDL_SCANCODE_0, '0'},       {SDL_SCANCODE_7, '7'},
        {SDL_SCANCODE_A, 'A'},       {SDL_SCANCODE_Z, 'Z'},       {SDL_SCANCODE_F1, 0x70},
        {SDL_SCANCODE_F12, 0x7B},    {SDL_SCANCODE_LSHIFT, 0x10}, {SDL_SCANCODE_RSHIFT, 0x10},
        {SDL_SCANCODE_LCTRL, 0x11},  {SDL_SCANCODE_RCTRL, 0x11},
    };
    HWND window = MakeWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    for (const KeyCase& key : cases) {
        ClearSeen();
        ASSERT_TRUE(Hooks::PushKey(key.scancode, true));
        ASSERT_TRUE(Hooks::PushKey(key.scancode, false));
        Pump();
        // Each press and each release gives exactly one message with the expected key code; the
        // scancode's name marks a failing case.
        EXPECT_EQ(SeenParameters(WM_KEYDOWN), std::vector<WPARAM>{key.virtualKey})
            << SDL_GetScancodeName(key.scancode);
        EXPECT_EQ(SeenParameters(WM_KEYUP), std::vector<WPARAM>{key.virtualKey})
            << SDL_GetScancodeName(key.scancode);
    }
}

TEST_F(Win32WindowTest, KeyMessageBitsMarkRepeatsReleasesAndAlt) {
    HWND window = MakeWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    ClearSeen();
    // The third argument marks the second press as an auto-repeat.
    Hooks::PushKey(SDL_SCANCODE_B, true);
    Hooks::PushKey(SDL_SCANCODE_B, true, true);
    Hooks::PushKey(SDL_SCANCODE_B, false);
    Hooks::PushKey(SDL_SCANCODE_LALT, true);
    Hooks::PushKey(SDL_SCANCODE_RETURN, true);
    Hooks::PushKey(SDL_SCANCODE_RETURN, false);
    Hooks::PushKey(SDL_SCANCODE_LALT, false);
    // F10 is pushed after Alt is released and still becomes a system key.
    Hooks::PushKey(SDL_SCANCODE_F10, true);
    Pump();

    std::vector<Message> downs = Seen(WM_KEYDOWN);
    // Only the two presses of B are plain key-downs; everything after Alt is pressed goes out as a
    // system key.
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].lParam & (1 << 30), 0);        // first press
    EXPECT_NE(downs[1].lParam & (1 << 30), 0);        // auto-repeat: was down
    EXPECT_EQ((downs[0].lParam >> 16) & 0xFF, 0x30);  // the key's scan code
    ASSERT_EQ(Seen(WM_KEYUP).size(), 1u);
    // Bit 31 of lParam is set on a release.
    EXPECT_NE(static_cast<DWORD>(Seen(WM_KEYUP)[0].lParam) & 0x80000000u, 0u);

    // With Alt held, keys are system keys; releasing Alt is a system key too.
    EXPECT_EQ(SeenParameters(WM_SYSKEYDOWN),
              (std::vector<WPARAM>{VK_MENU, VK_RETURN, static_cast<WPARAM>(VK_F1 + 9)}));
    EXPECT_EQ(SeenParameters(WM_SYSKEYUP), (std::vector<WPARAM>{VK_RETURN, VK_MENU}));
    // The Return pressed while Alt is held has bit 29 set, the Alt context bit.
    EXPECT_NE(Seen(WM_SYSKEYDOWN)[1].lParam & (1 << 29), 0);
    // A system key types nothing.
    EXPECT_TRUE(Seen(WM_CHAR).empty());
}

TEST_F(Win32WindowTest, TypedTextBecomesUtf16Characters) {
    HWND window = MakeWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    ClearSeen();
    // The character above U+FFFF becomes two WM_CHAR messages, the UTF-16 pair 0xD83D and 0xDE00.
    ASSERT_TRUE(Hooks::PushText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));  // a é € U+1F600
    Hooks::PushKey(SDL_SCANCODE_RETURN, true);
    Hooks::PushKey(SDL_SCANCODE_BACKSPACE, true);
    Hooks::PushKey(SDL_SCANCODE_A, true);
    Pump();
    // Return and Backspace also give characters, 13 and 8; the A key gives none, as typed
    // characters come only from text events.
    EXPECT_EQ(SeenParameters(WM_CHAR),
              (std::vector<WPARAM>{'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 13, 8}));
    // Each control character follows its own key.
    std::vector<UINT> order;
    for (const Message& m : GetRecorder().messages) {
        order.push_back(m.message);
    }
    // The last five messages come from the three key presses: each control character comes right
    // after its key-down, and the A key-down has no character after it.
    std::vector<UINT> tail(order.end() - 5, order.end());
    EXPECT_EQ(tail, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYDOWN}));
}

TEST_F(Win32WindowTest, KeyboardMessagesNeedAFocusWindow) {
    HWND window = MakeWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    // With no focus window, neither the key nor the text reaches any procedure.
    SetFocus(nullptr);
    ClearSeen();
    Hooks::PushKey(SDL_SCANCODE_A, true);
    Hooks::PushText("a");
    Pump();
    EXPECT_TRUE(GetRecorder().messages.empty());
    // The key state still follows the keyboard.
    EXPECT_NE(GetAsyncKeyState('A') & 0x8000, 0);
}

TEST_F(Win32WindowTest, WindowManagerStateChangesBecomeSystemCommands) {
    HWND window = MakeWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    ClearSeen();
    // Accepted minimise, then the restore.
    Hooks::PushWindowState(window, Hooks::WindowState::Minimized);
    // A second Minimized for a window already minimised is treated as the window manager echoing
    // the state and makes no command.
    Hooks::PushWindowState(window, Hooks::WindowState::Minimized);  // echo: no new command
    Hooks::PushWindowState(window, Hooks::WindowState::Restored);
    Pump();
    EXPECT_EQ(SeenParameters(WM_SYSCOMMAND), (std::vector<WPARAM>{SC_MINIMIZE, SC_RESTORE}));

    // A refused maximise leaves the window as it was: the restore that follows
    // is no new command.
    ClearSeen();
    // The recording procedure now takes system commands without passing them to the default
    // handling, so the window never maximises.
    GetRecorder().refuseSystemCommands = true;
    Hooks::PushWindowState(window, Hooks::WindowState::Maximized);
    Pump();
    // The window is still restored, so this Restored matches the state it already has and makes no
    // command.
    Hooks::PushWindowState(window, Hooks::WindowState::Restored);
    Pump();
    EXPECT_EQ(SeenParameters(WM_SYSCOMMAND), (std::vector<WPARAM>{SC_MAXIMIZE}));

    // A posted minimise reaches the procedure like any command; the default
    // handling of SC_CLOSE asks the procedure to close.
    ClearSeen();
    GetRecorder().refuseSystemCommands = false;
    // A posted SC_MINIMIZE is the single command here; the Minimized state that follows matches it
    // and is taken as its echo.
    ASSERT_TRUE(PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0));
    Pump();
    Hooks::PushWindowState(window, Hooks::WindowState::Minimized);  // the window manager's echo
    Pump();
    EXPECT_EQ(SeenParameters(WM_SYSCOMMAND), (std::vector<WPARAM>{SC_MINIMIZE}));
    // DefWindowProcA sends WM_CLOSE to the procedure at once, so it is recorded without a Pump.
    DefWindowProcA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Seen(WM_CLOSE).size(), 1u);
}

TEST_F(Win32WindowTest, PeekCanLeaveTheMessageAndFilter) {
    HWND window = MakeWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
    MSG msg{};
    // The filter skips the earlier WM_SYSCOMMAND, and PM_NOREMOVE leaves WM_CLOSE in the queue.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    // Filtering by window without a message range takes the messages in posting order.
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_SYSCOMMAND);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // A pointer that is no window handle is rejected rather than queued.
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(&msg), WM_CLOSE, 0, 0));
}

TEST_F(Win32WindowTest, CursorDisplayCounterDrivesVisibility) {
    HWND window = MakeWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    // ShowCursor returns the display counter after the change, and the cursor is shown only while
    // the counter is 0 or more.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(Hooks::IsSdlCursorShown());
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_FALSE(Hooks::IsSdlCursorShown());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(Hooks::IsSdlCursorShown());
    Hooks::SetCursorDisplayCounter(10);
    // Setting the counter directly moves the start; one more show gives 11.
    EXPECT_EQ(ShowCursor(TRUE), 11);

    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    // Loading the same standard cursor twice gives the same handle.
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    // SetCursor returns the cursor set before, which is none here.
    EXPECT_EQ(SetCursor(nullptr), nullptr);  // no cursor hides it
    EXPECT_FALSE(Hooks::IsSdlCursorShown());
    EXPECT_EQ(SetCursor(arrow), nullptr);
    EXPECT_TRUE(Hooks::IsSdlCursorShown());
}

TEST_F(Win32WindowTest, ResourceImagesAreFoundByIdentifier) {
    HMODULE program = GetModuleHandleA(nullptr);
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
    // Until an image is added for identifier 101, neither a cursor nor an icon is found under it.
    EXPECT_EQ(LoadCursorA(program, MAKEINTRESOURCEA(101)), nullptr);
    EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(101)), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);

    const std::uint32_t pixels[4] = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
    // A width of 0 is refused; the 2 x 2 cursor with its hot spot at 1, 1 is accepted.
    EXPECT_FALSE(Platform::AddResourceImage(Platform::ResourceKind::Cursor, 101, 0, 2, pixels));
    ASSERT_TRUE(
        Platform::AddResourceImage(Platform::ResourceKind::Cursor, 101, 2, 2, pixels, 1, 1));
    // A second cursor under the same identifier is refused, yet an icon may use the same number,
    // as each kind keeps its own identifiers.
    EXPECT_FALSE(Platform::AddResourceImage(Platform::ResourceKind::Cursor, 101, 2, 2, pixels));
    ASSERT_TRUE(Platform::AddResourceImage(Platform::ResourceKind::Icon, 101, 2, 2, pixels));
    HCURSOR cursor = LoadCursorA(program, MAKEINTRESOURCEA(101));
    ASSERT_NE(cursor, nullptr);
    // Loading the same resource again gives the same handle, not a new cursor.
    EXPECT_EQ(LoadCursorA(program, MAKEINTRESOURCEA(101)), cursor);
    EXPECT_NE(LoadIconA(program, MAKEINTRESOURCEA(101)), nullptr);
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), GetStockObject(BLACK_BRUSH));
    EXPECT_NE(GetStockObject(BLACK_BRUSH), nullptr);
}

TEST_F(Win32WindowTest, WindowedCursorPositionsAreWindowPixels) {
    HWND window = MakeWindow(30, 40, 320, 240);
    ASSERT_NE(window, nullptr);
    // The motion event carries the position within the SDL window.
    Hooks::PushMouseMotion(window, 100, 50, 100, 50);
    Pump();
    POINT point{};
    ASSERT_TRUE(GetCursorPos(&point));
    // The screen position is the client corner 30, 40 plus the window position 100, 50.
    EXPECT_EQ(point.x, 130);
    EXPECT_EQ(point.y, 90);
    ASSERT_TRUE(ScreenToClient(window, &point));
    EXPECT_EQ(point.x, 100);
    EXPECT_EQ(point.y, 50);
    ASSERT_TRUE(ClientToScreen(window, &point));
    EXPECT_EQ(point.x, 130);
    // SetCursorPos takes screen coordinates, and GetCursorPos reads them back unchanged.
    ASSERT_TRUE(SetCursorPos(200, 100));
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, 200);
    EXPECT_EQ(point.y, 100);
}

TEST_F(Win32WindowTest, FullScreenCursorPositionsAreScaledToTheMode) {
    // An 800 x 600 mode over the dummy driver's 1024 x 768 desktop.
    HWND window = MakeWindow(0, 0, 800, 600, WS_POPUP | WS_SYSMENU, WS_EX_APPWINDOW);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(Platform::GetSdlWindow(window), &w, &h);
    // The SDL window covers the whole 1024 x 768 desktop while the client area stays 800 x 600.
    ASSERT_EQ(w, 1024);
    ASSERT_EQ(h, 768);

    struct Case {
        int windowX, windowY;
        LONG clientX, clientY;
    };
    // Window pixels are scaled by 800/1024 across and 600/768 down and rounded toward zero: 512,
    // 384 gives 400, 300, and 1023, 767 gives 799.2, 599.2, so 799, 599.
    for (Case c : {Case{0, 0, 0, 0}, Case{512, 384, 400, 300}, Case{1023, 767, 799, 599}}) {
        Hooks::PushMouseMotion(window, c.windowX, c.windowY, 1, 1);
        Pump();
        POINT point{};
        GetCursorPos(&point);
        ScreenToClient(window, &point);
        EXPECT_EQ(point.x, c.clientX);
        EXPECT_EQ(point.y, c.clientY);
    }
    // Any client pixel survives the trip to the screen and back.
    for (LONG x : {0, 1, 2, 3, 399, 400, 401, 798, 799}) {
        POINT point{x, 599 - x % 600};
        POINT screen = point;
        ClientToScreen(window, &screen);
        SetCursorPos(screen.x, screen.y);
        POINT back{};
        GetCursorPos(&back);
        ScreenToClient(window, &back);
        EXPECT_EQ(back.x, point.x);
        EXPECT_EQ(back.y, point.y);
    }
}

TEST_F(Win32WindowTest, AsyncKeyStateFollowsEventsNotSdl) {
    HWND window = MakeWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    Hooks::PushKey(SDL_SCANCODE_LALT, true);
    Hooks::PushKey(SDL_SCANCODE_KP_ENTER, true);
    Hooks::PushMouseButton(window, 1, true);
    Hooks::PushMouseButton(window, 3, true);
    Pump();
    // Bit 15 of GetAsyncKeyState's result is set while the key or button is held.
    auto held = [](int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; };
    EXPECT_TRUE(held(VK_MENU));
    // Left Alt sets both the generic and the left Alt code but not the right one, and keypad Enter
    // counts as Return.
    EXPECT_TRUE(held(VK_LMENU));
    EXPECT_FALSE(held(VK_RMENU));
    EXPECT_TRUE(held(VK_RETURN));
    // Mouse buttons 1 and 3 are the left and right buttons; button 2, the middle one, is never
    // pressed.
    EXPECT_TRUE(held(VK_LBUTTON));
    EXPECT_TRUE(held(VK_RBUTTON));
    EXPECT_FALSE(held(VK_MBUTTON));
    EXPECT_FALSE(held(VK_SHIFT));
    // The buttons are not swapped, so button 1 is always the left one.
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);

    Hooks::PushKey(SDL_SCANCODE_LALT, false);
    Hooks::PushKey(SDL_SCANCODE_KP_ENTER, false);
    Hooks::PushMouseButton(window, 1, false);
    Pump();
    EXPECT_FALSE(held(VK_MENU));
    EXPECT_FALSE(held(VK_RETURN));
    EXPECT_FALSE(held(VK_LBUTTON));
    // The right button was never released, so it is still held while the others are up.
    EXPECT_TRUE(held(VK_RBUTTON));
}

TEST_F(Win32WindowTest, DesktopValuesAreReadOnce) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    // Only the registry settings of the primary display exist: mode index 0 and a second display
    // are refused.
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 1024u);  // the dummy driver's desktop
    EXPECT_EQ(mode.dmPelsHeight, 768u);
    EXPECT_EQ(mode.dmSize, sizeof(mode));
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 0, &mode));
    EXPECT_FALSE(EnumDisplaySettingsA("\\\\.\\DISPLAY2", ENUM_REGISTRY_SETTINGS, &mode));

    // The hooks replace the values read from SDL, and later queries return these instead.
    Hooks::SetDesktopMode(1920, 1080, 32);
    Hooks::SetWorkArea(RECT{0, 30, 1024, 768});
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 1920u);
    EXPECT_EQ(mode.dmBitsPerPel, 32u);
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area.top, 30);
    EXPECT_EQ(area.bottom, 768);
    // Passing no mode succeeds, while any request to change the mode returns DISP_CHANGE_BADMODE.
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, 0), DISP_CHANGE_BADMODE);
}

TEST_F(Win32WindowTest, MessageBoxWritesToStandardError) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Failed to create window", "Fatal Error", MB_ICONERROR), IDOK);
    // The caption comes first, then a colon and the text, on one line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fatal Error: Failed to create window\n");
}

// Titles and message boxes read narrow text in the current code page: the
// window title bar and the error output show the characters the program means.
TEST_F(Win32WindowTest, NarrowTextIsReadInTheCurrentCodePage) {
    struct Case {
        unsigned codePage;
        const char* narrow;
        const char* utf8;
    };
    const Case cases[] = {
        {Platform::CODE_PAGE_C, "Caf\xE9", "Caf\xC3\xA9"},
        {1251, "\xCC\xE8\xF0\xE0\xE1\xEE\xED",
         "\xD0\x9C\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB1\xD0\xBE\xD0\xBD"},
        {1252, "\x80 5", "\xE2\x82\xAC 5"},
        {1250, "\x8A\xE8", "\xC5\xA0\xC4\x8D"},
        // Two bytes a character; a lead byte without its trail byte is no character.
        {932, "\x93\xFA\x96\x7B\x81", "\xE6\x97\xA5\xE6\x9C\xAC\xEF\xBF\xBD"},
    };
    // Puts back the code page that was current before, whatever this loop sets.
    QuenzaEngine::TestSupport::ScopedCodePage restore;
    HWND window = MakeWindow(10, 20, 320, 240);
    ASSERT_NE(window, nullptr);
    // Each code page is checked three ways: the title given at creation, a title set later, and a
    // message box's caption and text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        ASSERT_TRUE(Platform::SetCodePage(c.codePage));
        // A new window is made for each case so the creation title is converted under that case's
        // code page.
        HWND titled = CreateWindowExA(0, "test window class", c.narrow, WS_CAPTION, 0, 0, 100, 100,
                                      nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(titled, nullptr);
        EXPECT_EQ(Hooks::GetWindowTitleUtf8(titled), c.utf8);
        DestroyWindow(titled);
        ASSERT_TRUE(SetWindowTextA(window, c.narrow));
        EXPECT_EQ(Hooks::GetWindowTitleUtf8(window), c.utf8);
        testing::internal::CaptureStderr();
        MessageBoxA(nullptr, c.narrow, c.narrow, MB_ICONERROR);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string(c.utf8) + ": " + c.utf8 + "\n");
    }
}

// Runs a test on SDL's offscreen driver, which has OpenGL. Mesa keeps
// allocations past its unloading, which the leak checker must not count.
class OffscreenDriver {
public:
    // The constructor body runs after both members are made, so the reset happens with the
    // offscreen driver already in the environment.
    OffscreenDriver() { Hooks::Reset(); }
    // This body runs before the members are destroyed, so the reset comes while the offscreen
    // driver is still set.
    ~OffscreenDriver() { Hooks::Reset(); }

private:
    // The leak checker is off from before the driver is set until after it
    // is put back.
    class LeakCheckPause {
    public:
        LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
            __lsan_disable();
#endif
        }
        ~LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
            __lsan_enable();
#endif
        }
    };

    // Members are built in order and destroyed in reverse, so this one must be declared before
    // driver_ to pause the leak checker first and resume it last.
    LeakCheckPause leakCheckPause_;
    QuenzaEngine::TestSupport::ScopedEnvironment driver_{"SDL_VIDEODRIVER", "offscreen"};
};

// The render system makes its OpenGL context on the window.
TEST(Win32WindowOpenGlTest, WindowsAreOpenGlCapableWhereTheDriverHasOpenGl) {
    OffscreenDriver offscreen;
    WNDCLASSA windowClass{};
    // The default procedure is enough here, as no messages are checked.
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "gl window class";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(0, "gl window class", "gl", WS_CAPTION, 0, 0, 64, 48, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    Uint32 flags = SDL_GetWindowFlags(Platform::GetSdlWindow(window));
    // The window is made with OpenGL, and without WS_THICKFRAME in its style it cannot be resized.
    EXPECT_NE(flags & SDL_WINDOW_OPENGL, 0u);
    EXPECT_EQ(flags & SDL_WINDOW_RESIZABLE, 0u);
}

}  // namespace
