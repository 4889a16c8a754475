/*
 * Drives the engine's Window through the windowing fixture's test hooks. Each test opens a window
 * and injects keys, text, focus, window-state and system-command messages. These are pumped
 * through the message loop or sent straight to the window procedure. The tests then check the
 * window's own state, the configuration variables and commands it touches, and the log it writes.
 * Covered are creation and teardown, failure at each creation step, exit and mode-change requests,
 * typed-key queuing, desktop aspect classification, placement, mode changes, cursors and
 * single-byte code-page translation.
 */
#include "engine/core/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/core/Error.h"
#include "platform/CodePage.h"
#include "platform/DirectInput.h"
#include "tests/ScopedSettings.h"

namespace QuenzaEngine {
namespace {

namespace Hooks = Platform::TestWindowing;
using TestSupport::LogText;

// Keys are given as DirectInput codes and turned into scancodes before injection; the assertion
// ends the current test if the hook refuses the key.
void Key(BYTE keyCode, bool down) {
    ASSERT_TRUE(Hooks::PushKey(Hooks::ScancodeOfKeyCode(keyCode), down));
}

class WindowTest : public TestSupport::WindowingFixture {
protected:
    // A command that is not idle has been requested and waits to run, which is how these tests see
    // an exit or a mode change being asked for.
    bool ExitPending() const { return !config->IsCommandIdle("exit"); }
    bool ModeChangePending() const { return !config->IsCommandIdle("v_window_change_mode"); }
    bool IniExists() const { return std::filesystem::exists(temp.Native("Test.ini")); }

    // Calls the window procedure directly rather than posting, so the test gets the return value
    // and the message is handled before the next line runs.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam = 0) {
        return window->WindowProcedure(window->GetHandle(), message, wParam, lParam);
    }
};

TEST_F(WindowTest, OpensShownFocusedAndClosesCleanly) {
    TestSupport::FreshLog();
    Window& main = OpenWindow(640, 480);
    HWND handle = main.GetHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_TRUE(main.HasFocus());
    EXPECT_FALSE(main.IsFullScreen());
    EXPECT_FALSE(main.IsKeyTyped());
    RECT client{};
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);

    // Resetting the holder destroys the window. The handle must then be invalid, and the log must
    // show each creation and destruction step in order.
    window.Reset();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(LogText(),
              " \nWindow creation:\n...Registering the window class...\n"
              "...Creating a device context...\n"
              "\nWindow destroying:\n...Releasing device context...\n...Releasing window...\n"
              "...Unregistering class...\n");
    // The class went with the window, so a new window can be made of it.
    OpenWindow(320, 240);
    EXPECT_TRUE(IsWindow(window->GetHandle()));
}

TEST_F(WindowTest, EachFailedStepIsFatalAndLeavesNothingBehind) {
    const struct {
        const char* call;
        const char* text;
    } cases[] = {
        {"RegisterClassA", "Failed to register the window class"},
        {"CreateWindowExA", "Failed to create window"},
        {"GetDC", "Failed to create a device context"},
    };
    for (const auto& c : cases) {
        TestSupport::FreshLog();
        // Makes the named platform call fail, so the matching step of window creation fails.
        Hooks::FailCall(c.call, -1);
        try {
            OpenWindow(640, 480);
            ADD_FAILURE() << c.call << " did not fail";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.GetText(), c.text);
        }
        // Besides the thrown FatalError, the failure must reach the log as an abort line carrying
        // the same text.
        EXPECT_NE(LogText().find(std::string("PROGRAM ABORTING: ") + c.text), std::string::npos);
        // Nothing is left registered: the next window opens.
        OpenWindow(640, 480);
        window.Reset();
    }
}

TEST_F(WindowTest, CloseAndQuitRequestsMakeExitPendingWithoutDestroyingTheWindow) {
    Window& main = OpenWindow(640, 480);
    const struct {
        const char* what;
        bool (*push)(HWND);
    } requests[] = {
        {"close", [](HWND w) { return Hooks::PushCloseRequest(w); }},
        {"quit", [](HWND) { return Hooks::PushQuit(); }},
        {"system menu close",
         [](HWND w) { return PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0) != 0; }},
    };
    for (const auto& request : requests) {
        // The exit command is set idle before each request, so each request is judged on its own
        // and not by what the one before it left.
        config->SetCommandIdle("exit", true);
        ASSERT_TRUE(request.push(main.GetHandle())) << request.what;
        Pump();
        EXPECT_TRUE(ExitPending()) << request.what;
        // A request only marks exit as pending; the window stays until the engine acts on it.
        EXPECT_TRUE(IsWindow(main.GetHandle())) << request.what;
    }
}

TEST_F(WindowTest, FocusLossAndReturnAreSeen) {
    Window& main = OpenWindow(640, 480);
    ASSERT_TRUE(Hooks::PushFocus(main.GetHandle(), false));
    Pump();
    EXPECT_FALSE(main.HasFocus());
    ASSERT_TRUE(Hooks::PushFocus(main.GetHandle(), true));
    Pump();
    EXPECT_TRUE(main.HasFocus());
}

// A typed key: its code and whether it is a character.
using Typed = std::pair<std::uint16_t, bool>;

// Every key waiting in the window, taken one a frame.
std::vector<Typed> TakeTypedKeys(Window& main) {
    std::vector<Typed> keys;
    while (main.IsKeyTyped()) {
        // Marking the key taken and ending the frame moves on to the next waiting key, one per
        // loop turn.
        keys.emplace_back(main.GetTypedKey(), main.IsTypedKeyCharacter());
        main.MarkTypedKeyTaken();
        main.EndTypedKeyFrame();
    }
    return keys;
}

TEST_F(WindowTest, TypedKeysWaitInTheOrderTyped) {
    Window& main = OpenWindow(640, 480);
    struct Case {
        const char* what;
        void (*type)();
        std::vector<Typed> keys;
    };
    const Case cases[] = {
        // The control character typed with the key is not recorded; the key is.
        {"backspace", [] { Key(DIK_BACK, true); }, {{VK_BACK, false}}},
        {"enter", [] { Key(DIK_RETURN, true); }, {{VK_RETURN, false}}},
        {"two keys",
         [] {
             Key(DIK_A, true);
             Key(DIK_B, true);
         },
         {{'A', false}, {'B', false}}},
        {"a letter and its character",
         [] {
             Key(DIK_A, true);
             Hooks::PushText("a");
         },
         {{'a', true}}},
        {"letters typed between two frames",
         [] {
             // Each key is pressed, its text pushed, and the key released before the next.
             // Backspace has no text, so only its key is queued.
             for (auto [key, text] :
                  {std::pair{DIK_A, "a"}, {DIK_B, "b"}, {DIK_BACK, ""}, {DIK_C, "c"}}) {
                 Key(key, true);
                 if (*text != '\0') {
                     Hooks::PushText(text);
                 }
                 Key(key, false);
             }
         },
         {{'a', true}, {'b', true}, {VK_BACK, false}, {'c', true}}},
        // Whole UTF-16 units, whatever the code page.
        {"Latin-1 character", [] { Hooks::PushText("\xC3\xA9"); }, {{0xE9, true}}},
        {"Cyrillic character", [] { Hooks::PushText("\xD0\x96"); }, {{0x0416, true}}},
        {"euro sign", [] { Hooks::PushText("\xE2\x82\xAC"); }, {{0x20AC, true}}},
    };
    for (const Case& c : cases) {
        // Clearing first means each case checks only the keys its own input queued.
        main.ClearKeyTyped();
        c.type();
        Pump();
        EXPECT_EQ(TakeTypedKeys(main), c.keys) << c.what;
        // Releases every key any case may hold down, then pumps, so the next case starts with no
        // key held.
        for (BYTE key : {DIK_A, DIK_B, DIK_BACK, DIK_RETURN}) {
            Key(key, false);
        }
        Pump();
    }
    main.ClearKeyTyped();
    // Sent straight to the procedure: a character 27 on its own queues nothing, while a system
    // key-down of F10 is queued as a key.
    Send(WM_CHAR, 27);
    EXPECT_FALSE(main.IsKeyTyped());
    Send(WM_SYSKEYDOWN, VK_F1 + 9);
    ASSERT_TRUE(main.IsKeyTyped());
    EXPECT_EQ(main.GetTypedKey(), VK_F1 + 9);
}

TEST_F(WindowTest, KeysWaitingAreForgottenWhenTheFocusGoes) {
    Window& main = OpenWindow(640, 480);
    ASSERT_TRUE(Hooks::PushText("a"));
    ASSERT_TRUE(Hooks::PushText("b"));
    Pump();
    // Each pump is followed by Update, as in a frame of the main loop, before the waiting keys are
    // checked.
    main.Update();
    ASSERT_TRUE(main.IsKeyTyped());  // still focused: they wait
    ASSERT_TRUE(Hooks::PushFocus(main.GetHandle(), false));
    Pump();
    main.Update();
    EXPECT_FALSE(main.IsKeyTyped());
}

TEST_F(WindowTest, DesktopAspectIsClassifiedOnceAtCreation) {
    const struct {
        DWORD width, height;
        float aspect;
        bool wide, narrow;
    } desktops[] = {
        {1920, 1080, 1.7777778f, true, false}, {1366, 768, 1.7786459f, true, false},
        {1680, 1050, 1.6f, true, false},       {1280, 1024, 1.25f, false, true},
        {1024, 768, 1.3333334f, false, false}, {1280, 960, 1.3333334f, false, false},
        {1072, 800, 1.34f, false, false},  // exactly the upper threshold counts as 4:3
    };
    // The table shows ratios of 1.6 and above counted as wide, 1.25 as narrow, and 1.333 up to
    // 1.34 as neither.
    for (const auto& d : desktops) {
        Hooks::SetDesktopMode(d.width, d.height, 32);
        Window& main = OpenWindow(640, 480);
        const std::string desktop = std::to_string(d.width) + "x" + std::to_string(d.height);
        EXPECT_FLOAT_EQ(main.GetDesktopAspect(), d.aspect) << desktop;
        EXPECT_EQ(main.IsWideDesktop(), d.wide) << desktop;
        EXPECT_EQ(main.IsNarrowDesktop(), d.narrow) << desktop;
        // A later change of the desktop does not change the classification.
        Hooks::SetDesktopMode(1024, 768, 32);
        main.ChangeMode(640, 480, true);
        EXPECT_EQ(main.IsWideDesktop(), d.wide) << desktop;
        window.Reset();
    }
}

TEST_F(WindowTest, CentredWindowLargerThanTheWorkAreaStartsAboveIt) {
    // The work area is 738 high, 30 less than the 768-high client. Centring therefore puts the
    // client top at (738 − 768) / 2 = −15, and the frame added by AdjustWindowRectEx with the
    // window's styles starts higher still.
    Hooks::SetWorkArea(RECT{0, 0, 1024, 738});
    Window& main = OpenWindow(1024, 768);
    RECT expected{0, -15, 1024, 753};
    AdjustWindowRectEx(&expected, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE,
                       WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    const Window::Rectangle& outer = main.GetWindowRectangle();
    EXPECT_LT(outer.y, -15);
    EXPECT_EQ(outer.x, expected.left);
    EXPECT_EQ(outer.y, expected.top);
    EXPECT_EQ(outer.width, expected.right - expected.left);
    EXPECT_EQ(outer.height, expected.bottom - expected.top);
    POINT origin{0, 0};
    ClientToScreen(main.GetHandle(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, -15);
}

TEST_F(WindowTest, UncentredWindowUsesTheStoredPosition) {
    // With centring off, the stored position becomes the client area's screen origin.
    Window& main = OpenWindow(320, 240, false, false, EngineSettings::WindowPosition{40, 60});
    POINT origin{0, 0};
    ClientToScreen(main.GetHandle(), &origin);
    EXPECT_EQ(origin.x, 40);
    EXPECT_EQ(origin.y, 60);
}

TEST_F(WindowTest, MaximiseAsksForFullScreenOnce) {
    Window& main = OpenWindow(640, 480);
    ASSERT_TRUE(PostMessageA(main.GetHandle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0));
    // The maximise command does not resize the window. It sets v_fullscreen, requests the mode
    // change and saves the settings file, which must not be empty.
    Pump();
    EXPECT_TRUE(config->engineVariables.v_fullscreen);
    EXPECT_TRUE(ModeChangePending());
    ASSERT_TRUE(IniExists());
    EXPECT_NE(TestSupport::ReadNative(temp.Native("Test.ini")).size(), 0u);
    EXPECT_FALSE(main.IsFullScreen());  // the window itself waits for the mode change

    // With the request cleared and the file removed, a maximised state arriving by itself must
    // neither request the change again nor write the file.
    config->SetCommandIdle("v_window_change_mode", true);
    std::filesystem::remove(temp.Native("Test.ini"));
    ASSERT_TRUE(Hooks::PushWindowState(main.GetHandle(), Hooks::WindowState::Maximized));
    Pump();
    EXPECT_FALSE(ModeChangePending());
    EXPECT_FALSE(IniExists());
}

TEST_F(WindowTest, OutsideResizeIsTurnedBackButAMoveIsKept) {
    Window& main = OpenWindow(640, 480, false, false, EngineSettings::WindowPosition{100, 100});
    const Window::Rectangle before = main.GetWindowRectangle();
    // An outside resize to 800×600 is undone: the client goes back to 640×480 at the same outer
    // position.
    ASSERT_TRUE(Hooks::PushWindowResized(main.GetHandle(), 800, 600));
    Pump();
    RECT client{};
    GetClientRect(main.GetHandle(), &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    RECT outer{};
    GetWindowRect(main.GetHandle(), &outer);
    EXPECT_EQ(outer.left, before.x);
    EXPECT_EQ(outer.top, before.y);

    // A move of +50, +30 from the stored position is kept, and the outer width does not change.
    ASSERT_TRUE(Hooks::PushWindowMoved(main.GetHandle(), 150, 130));
    Pump();
    GetWindowRect(main.GetHandle(), &outer);
    EXPECT_EQ(outer.left - before.x, 50);
    EXPECT_EQ(outer.top - before.y, 30);
    EXPECT_EQ(outer.right - outer.left, before.width);
}

TEST_F(WindowTest, AltEnterSwitchesOncePerPress) {
    Window& main = OpenWindow(640, 480);
    // Each frame pumps the waiting messages and then updates the window, as the main loop does.
    auto frames = [&main](int count) {
        for (int i = 0; i < count; ++i) {
            Pump();
            main.Update();
        }
    };
    Key(DIK_LMENU, true);
    Key(DIK_RETURN, true);
    frames(4);  // an even count: switching on every frame would end where it began
    EXPECT_TRUE(config->engineVariables.v_fullscreen);
    EXPECT_TRUE(ModeChangePending());
    EXPECT_TRUE(IniExists());

    // Enter again while Alt stays held: a second press.
    config->SetCommandIdle("v_window_change_mode", true);
    Key(DIK_RETURN, false);
    frames(2);
    EXPECT_FALSE(ModeChangePending());
    Key(DIK_RETURN, true);
    frames(2);
    EXPECT_FALSE(config->engineVariables.v_fullscreen);
    EXPECT_TRUE(ModeChangePending());

    // Without the focus, or minimised, a press does nothing.
    config->SetCommandIdle("v_window_change_mode", true);
    Key(DIK_RETURN, false);
    Hooks::PushFocus(main.GetHandle(), false);
    Key(DIK_RETURN, true);
    frames(2);
    Key(DIK_RETURN, false);
    Hooks::PushFocus(main.GetHandle(), true);
    main.Minimize();
    frames(1);
    EXPECT_TRUE(main.IsMinimized());
    Key(DIK_RETURN, true);
    frames(2);
    EXPECT_FALSE(ModeChangePending());
    EXPECT_FALSE(config->engineVariables.v_fullscreen);
}

TEST_F(WindowTest, MinimiseAndRestoreFollowTheSystemCommands) {
    Window& main = OpenWindow(640, 480);
    main.Minimize();
    Pump();
    EXPECT_TRUE(main.IsMinimized());
    // A maximise while minimised restores.
    Send(WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_FALSE(main.IsMinimized());
    EXPECT_FALSE(ModeChangePending());
    Send(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(main.IsMinimized());
    Send(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_FALSE(main.IsMinimized());
}

TEST_F(WindowTest, ProcedureAnswersWhatItRefuses) {
    OpenWindow(640, 480);
    const struct {
        UINT message;
        WPARAM wParam;
        LRESULT result;
    } cases[] = {
        {WM_SIZE, 0, 0},
        {WM_SETCURSOR, 0, 1},
        {WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(HTCAPTION), 0},
        {WM_SYSKEYUP, VK_MENU, 0},
        {WM_SYSCOMMAND, SC_SIZE, 0},
        {WM_SYSCOMMAND, SC_TASKLIST, 0},
        {WM_SYSCOMMAND, SC_SCREENSAVE, 0},
        {WM_SYSCOMMAND, SC_HOTKEY, 0},
        {WM_SYSCOMMAND, SC_MONITORPOWER, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Send(c.message, c.wParam), c.result) << c.message << " " << c.wParam;
    }
    EXPECT_TRUE(IsWindow(window->GetHandle()));
    EXPECT_FALSE(window->IsMinimized());
}

TEST_F(WindowTest, ChangeModeRestylesAndPlacesTheWindow) {
    // These values are set before opening, and opening in a window must leave them untouched.
    config->engineVariables.v_brightness = 3.0f;
    config->engineVariables.v_contrast = -1.0f;
    config->engineVariables.v_gamma = 1.5f;
    Window& main = OpenWindow(640, 480);
    EXPECT_FLOAT_EQ(config->engineVariables.v_brightness, 3.0f);  // not applied in a window

    main.ChangeMode(800, 600, true);
    EXPECT_TRUE(main.IsFullScreen());
    EXPECT_EQ(main.GetWidth(), 800u);
    const Window::Rectangle& outer = main.GetWindowRectangle();
    // In full screen the outer rectangle is the client itself at the origin, with no frame.
    EXPECT_EQ(outer.x, 0);
    EXPECT_EQ(outer.y, 0);
    EXPECT_EQ(outer.width, 800);
    EXPECT_EQ(outer.height, 600);
    RECT client{};
    GetClientRect(main.GetHandle(), &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    EXPECT_TRUE(main.HasFocus());
    // After the switch to full screen, brightness reads 2 and contrast 0, while gamma keeps its
    // 1.5.
    EXPECT_FLOAT_EQ(config->engineVariables.v_brightness, 2.0f);
    EXPECT_FLOAT_EQ(config->engineVariables.v_contrast, 0.0f);
    EXPECT_FLOAT_EQ(config->engineVariables.v_gamma, 1.5f);

    main.ChangeMode(640, 480, false);
    EXPECT_FALSE(main.IsFullScreen());
    GetClientRect(main.GetHandle(), &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_GT(main.GetWindowRectangle().width, 640);  // the frame is back
}

TEST_F(WindowTest, ModeLargerThanTheDesktopIsShrunkToFit) {
    Hooks::SetDesktopMode(1280, 1024, 32);
    // Only the width exceeds the 1280×1024 desktop, so only it is cut: 4000×900 becomes 1280×900,
    // and the log says so.
    Window& main = OpenWindow(4000, 900);
    EXPECT_EQ(main.GetWidth(), 1280u);
    EXPECT_EQ(main.GetHeight(), 900u);
    EXPECT_NE(LogText().find("Warning: The video mode 4000x900 is larger than the 1280x1024 "
                             "desktop, using 1280x900!"),
              std::string::npos);
    // Full screen at 2048×1536 is cut on both sides to the desktop's 1280×1024.
    main.ChangeMode(2048, 1536, true);
    EXPECT_EQ(main.GetWidth(), 1280u);
    EXPECT_EQ(main.GetHeight(), 1024u);
    main.ChangeMode(1280, 1024, false);  // the desktop's own size is kept
    EXPECT_EQ(main.GetWidth(), 1280u);
    EXPECT_EQ(main.GetHeight(), 1024u);
}

TEST_F(WindowTest, CursorSetForTheWindowIsShownOverIt) {
    Window& main = OpenWindow(640, 480);
    // Cursor resource 7 does not exist yet, so loading returns null; once a 2×2 image is added
    // under that id, it loads.
    EXPECT_EQ(main.LoadMouseCursor(7), nullptr);  // no such resource
    const std::uint32_t pixels[4] = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
    ASSERT_TRUE(Platform::AddResourceImage(Platform::ResourceKind::Cursor, 7, 2, 2, pixels));
    HCURSOR custom = main.LoadMouseCursor(7);
    ASSERT_NE(custom, nullptr);
    main.SetMouseCursor(custom);
    // Clearing the cursor and then sending WM_SETCURSOR lets the next SetCursor return what the
    // window put up, which must be the custom cursor.
    SetCursor(nullptr);
    Send(WM_SETCURSOR, 0);
    EXPECT_EQ(SetCursor(nullptr), custom);
}

TEST(WindowCharacterTest, TranslateCharacterConvertsOneByteThroughTheCodePage) {
    // The scoped object puts back the previous code page when the test ends.
    const TestSupport::ScopedCodePage restore;
    ASSERT_TRUE(Platform::SetCodePage(1251));
    EXPECT_EQ(Window::TranslateCharacter('a'), u'a');
    // Under this code page the byte 0xC6 must become the UTF-16 unit 0x0416, while an ASCII 'a'
    // passes through unchanged.
    EXPECT_EQ(Window::TranslateCharacter(0xC6), 0x0416);
    EXPECT_EQ(Window::TranslateCharacter(0), u'A');  // nothing converts
}

}  // namespace
}  // namespace QuenzaEngine
