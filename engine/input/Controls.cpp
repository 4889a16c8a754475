/*
 * Holds per-name key state, an input lock, the cursor's wanted visibility and the mouse button
 * order, and maps the cursor between client pixels and the centred 4:3 area of a full-screen
 * window. Update runs at the start of a frame and handles the button swap, the lock and the cursor
 * counter. The queries read the down and pressed maps, and EndFrame clears every pressed entry so
 * that a press is reported for one frame only. While the input is locked, every key query and
 * GetTypedCharacter return false.
 */
#include "engine/input/Controls.h"

#include "engine/core/MathTypes.h"
#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "platform/Win32Window.h"

namespace QuenzaEngine {

namespace {

constexpr float kStuckKeyTime = 2.0f;
constexpr int kCursorCounterLimit = 10;
constexpr int kVirtualKeyCount = 256;

// How the client pixels map into the centred 4:3 area: k and the window's
// size, for a full-screen window on a desktop wider or narrower than 4:3.
struct AspectMapping {
    bool wider = false;
    bool narrower = false;
    float aspect = kFourThirds;
    float k = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
};

AspectMapping CurrentMapping() {
    AspectMapping mapping;
    const Window* window = Window::GetInstance();
    if (window == nullptr || !window->IsFullScreen()) {
        return mapping;
    }
    mapping.wider = window->IsWideDesktop();
    mapping.narrower = !mapping.wider && window->IsNarrowDesktop();
    mapping.aspect = window->GetDesktopAspect();
    mapping.k = mapping.aspect / kFourThirds;
    mapping.width = static_cast<float>(window->GetWidth());
    mapping.height = static_cast<float>(window->GetHeight());
    return mapping;
}

HWND MainWindowHandle() {
    const Window* window = Window::GetInstance();
    return window != nullptr ? window->GetHandle() : nullptr;
}

bool WindowHasTypedKey() {
    const Window* window = Window::GetInstance();
    return window != nullptr && window->IsKeyTyped();
}

}  // namespace

Controls::Controls() {
    for (const char* name : KeyNameTable::GetNames()) {
        keyDown.emplace(name, false);
    }
    // Both maps get the same names, which IsKeyDown and IsAnyKeyDown rely on when they call
    // keyPressed.at with a name found in keyDown.
    keyPressed = keyDown;
    for (std::size_t i = 0; i < mouseButtonNames.size(); ++i) {
        // Until UpdateButtonSwap runs, the button names are the table's first names in order.
        mouseButtonNames[i] = KeyNameTable::GetNames()[i];
    }
}

Controls::~Controls() {
    // The cursor is left shown when the controls go away.
    SetCursorVisible(true);
}

void Controls::Update() {
    UpdateButtonSwap();
    UpdateInputLock();
    ApplyCursorVisibility();
}

// MOUSE1 always reports the primary button, whichever device button that is.
void Controls::UpdateButtonSwap() {
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    mouseButtonNames[0] = swapped ? KeyNameTable::MOUSE2 : KeyNameTable::MOUSE1;
    mouseButtonNames[1] = swapped ? KeyNameTable::MOUSE1 : KeyNameTable::MOUSE2;
}

void Controls::UpdateInputLock() {
    if (inputLocked) {
        inputLocked = false;
        // IsAnyKeyDown answers false while the input is locked, so the lock is cleared before
        // asking. The lock then stays on while a typed key is pending or any key is down or
        // pressed.
        inputLocked = WindowHasTypedKey() || IsAnyKeyDown();
    }
    if (!inputLocked) {
        lockTime = 0.0f;
        return;
    }
    if (const TimerManager* timers = TimerManager::GetInstance()) {
        // Locked time adds up frame by frame: at 0.5 s per frame, the stuck-key check first
        // applies on the fifth locked frame, at 2.5 s.
        lockTime += timers->GetFrameTime();
    }
    // A key the device still reports as held after a while may be stuck (its
    // release was lost); the operating system's view then decides.
    if (lockTime > kStuckKeyTime && !AnyVirtualKeyHeld()) {
        inputLocked = false;
        lockTime = 0.0f;
    }
}

bool Controls::AnyVirtualKeyHeld() {
    for (int key = 0; key < kVirtualKeyCount; ++key) {
        // The high bit of GetAsyncKeyState's result is set while the key is down at the moment of
        // the call.
        if ((static_cast<std::uint16_t>(GetAsyncKeyState(key)) & 0x8000u) != 0) {
            return true;
        }
    }
    return false;
}

void Controls::EndFrame() {
    for (auto& entry : keyPressed) {
        entry.second = false;
    }
    if (Window* window = Window::GetInstance()) {
        window->EndTypedKeyFrame();
    }
}

void Controls::LockInput() {
    inputLocked = true;
}

void Controls::SetCursorVisible(bool visible) {
    cursorVisible = visible;
    ApplyCursorVisibility();
}

// The display counter shows the cursor while it is 0 or above. A counter on
// the wrong side is brought to 0 or -1; repeated every frame it then drifts
// at most to 10 or -10.
void Controls::ApplyCursorVisibility() {
    if (cursorVisible) {
        int counter = ShowCursor(TRUE);
        while (counter < 0) {
            counter = ShowCursor(TRUE);
        }
        if (counter > kCursorCounterLimit) {
            ShowCursor(FALSE);
        }
    } else {
        int counter = ShowCursor(FALSE);
        while (counter >= 0) {
            counter = ShowCursor(FALSE);
        }
        if (counter < -kCursorCounterLimit) {
            ShowCursor(TRUE);
        }
    }
}

bool Controls::GetTypedCharacter(std::uint16_t& code, bool& isCharacter) const {
    Window* window = Window::GetInstance();
    if (inputLocked || window == nullptr || !window->IsKeyTyped()) {
        return false;
    }
    code = window->GetTypedKey();
    isCharacter = window->IsTypedKeyCharacter();
    // The key is marked as taken in the window once it has been reported.
    window->MarkTypedKeyTaken();
    return true;
}

Vector2 Controls::GetCursorPosition() const {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(MainWindowHandle(), &point);
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    const AspectMapping m = CurrentMapping();
    if (m.wider) {
        // Here m.aspect / kFourThirds equals k, so x is scaled by k about the window centre. On a
        // 16:9 desktop k = 4/3, and with a width of 1200, pixel 600 stays 600 while pixel 0 maps
        // to -200.
        return Vector2((m.aspect / kFourThirds) * x - (m.k - 1.0f) * m.width / 2.0f, y);
    }
    if (m.narrower) {
        return Vector2(x, (kFourThirds / m.aspect) * y - (1.0f - m.k) * m.height / 2.0f);
    }
    return Vector2(x, y);
}

void Controls::SetCursorPosition(const Vector2& position) const {
    float x = position.x;
    float y = position.y;
    const AspectMapping m = CurrentMapping();
    // The exact inverse of GetCursorPosition's mapping, so that a position
    // read and placed again leaves the cursor where it was.
    if (m.wider) {
        x = (position.x + m.width * (m.k - 1.0f) / 2.0f) / (m.aspect / kFourThirds);
    } else if (m.narrower) {
        y = (position.y + m.height * (1.0f - m.k) / 2.0f) / (kFourThirds / m.aspect);
    }
    // The conversion to LONG truncates toward zero, so a fractional position loses its fraction.
    POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
    ClientToScreen(MainWindowHandle(), &point);
    SetCursorPos(point.x, point.y);
}

bool Controls::IsKeyPressed(const std::string& name) const {
    if (inputLocked) {
        return false;
    }
    // Names are upper-cased, so lookups ignore case; a name not in the map reads as not pressed.
    const auto found = keyPressed.find(ToUpper(name));
    return found != keyPressed.end() && found->second;
}

bool Controls::IsKeyDown(const std::string& name) const {
    if (inputLocked) {
        return false;
    }
    const std::string upper = ToUpper(name);
    const auto found = keyDown.find(upper);
    if (found == keyDown.end()) {
        return false;
    }
    // A key whose pressed flag is set counts as down even when its down flag is clear.
    return found->second || keyPressed.at(upper);
}

bool Controls::IsAnyKeyPressed() const {
    if (inputLocked) {
        return false;
    }
    for (const auto& entry : keyPressed) {
        if (entry.second) {
            return true;
        }
    }
    return false;
}

bool Controls::IsAnyKeyDown() const {
    if (inputLocked) {
        return false;
    }
    for (const auto& entry : keyDown) {
        if (entry.second || keyPressed.at(entry.first)) {
            return true;
        }
    }
    return false;
}

const std::string& Controls::GetMouseButtonName(std::size_t button) const {
    // at throws std::out_of_range for a button index past the end of the array.
    return mouseButtonNames.at(button);
}

}  // namespace QuenzaEngine
