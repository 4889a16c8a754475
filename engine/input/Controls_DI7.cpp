/*
 * Reads the system keyboard and mouse through DirectInput 7 and turns what it reads into the base
 * class's held and pressed states through SetKeyState. The constructor creates the DirectInput
 * object and opens, sets up and acquires each device, asking for an event buffer when buffered
 * reads are wanted. It then builds two maps between the table's keyboard names and DirectInput key
 * codes. Each Update reads the keyboard, then the mouse, then runs the base update. A device's
 * read takes buffered events when it can and falls back to a full state read in the same frame
 * when that fails, after acquiring the device again.
 */
#include "engine/input/Controls_DI7.h"

#include <array>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Window.h"

namespace QuenzaEngine {

namespace {

using K = KeyNameTable;

// The DirectInput key code of every keyboard name, in table order.
const std::array<std::pair<const char*, BYTE>, K::Count - K::MouseButtonCount> kKeyCodes = {{
    {K::CAPS_LOCK, DIK_CAPITAL},
    {K::NUM_LOCK, DIK_NUMLOCK},
    {K::SCROLL_LOCK, DIK_SCROLL},
    {K::DIGIT_0, DIK_0},
    {K::DIGIT_1, DIK_1},
    {K::DIGIT_2, DIK_2},
    {K::DIGIT_3, DIK_3},
    {K::DIGIT_4, DIK_4},
    {K::DIGIT_5, DIK_5},
    {K::DIGIT_6, DIK_6},
    {K::DIGIT_7, DIK_7},
    {K::DIGIT_8, DIK_8},
    {K::DIGIT_9, DIK_9},
    {K::A, DIK_A},
    {K::B, DIK_B},
    {K::C, DIK_C},
    {K::D, DIK_D},
    {K::E, DIK_E},
    {K::F, DIK_F},
    {K::G, DIK_G},
    {K::H, DIK_H},
    {K::I, DIK_I},
    {K::J, DIK_J},
    {K::K, DIK_K},
    {K::L, DIK_L},
    {K::M, DIK_M},
    {K::N, DIK_N},
    {K::O, DIK_O},
    {K::P, DIK_P},
    {K::Q, DIK_Q},
    {K::R, DIK_R},
    {K::S, DIK_S},
    {K::T, DIK_T},
    {K::U, DIK_U},
    {K::V, DIK_V},
    {K::W, DIK_W},
    {K::X, DIK_X},
    {K::Y, DIK_Y},
    {K::Z, DIK_Z},
    {K::BACKSPACE, DIK_BACK},
    {K::TAB, DIK_TAB},
    {K::SPACE, DIK_SPACE},
    {K::ENTER, DIK_RETURN},
    {K::ESCAPE, DIK_ESCAPE},
    {K::RSHIFT, DIK_RSHIFT},
    {K::LSHIFT, DIK_LSHIFT},
    {K::RCTRL, DIK_RCONTROL},
    {K::LCTRL, DIK_LCONTROL},
    {K::RALT, DIK_RMENU},
    {K::LALT, DIK_LMENU},
    {K::PAGEUP, DIK_PRIOR},
    {K::PAGEDOWN, DIK_NEXT},
    {K::END, DIK_END},
    {K::HOME, DIK_HOME},
    {K::PRINTSCRN, DIK_SYSRQ},
    {K::INSERT, DIK_INSERT},
    {K::DELETE, DIK_DELETE},
    {K::PAUSE, DIK_PAUSE},
    {K::LEFTARROW, DIK_LEFT},
    {K::UPARROW, DIK_UP},
    {K::RIGHTARROW, DIK_RIGHT},
    {K::DOWNARROW, DIK_DOWN},
    {K::NUMPAD_0, DIK_NUMPAD0},
    {K::NUMPAD_1, DIK_NUMPAD1},
    {K::NUMPAD_2, DIK_NUMPAD2},
    {K::NUMPAD_3, DIK_NUMPAD3},
    {K::NUMPAD_4, DIK_NUMPAD4},
    {K::NUMPAD_5, DIK_NUMPAD5},
    {K::NUMPAD_6, DIK_NUMPAD6},
    {K::NUMPAD_7, DIK_NUMPAD7},
    {K::NUMPAD_8, DIK_NUMPAD8},
    {K::NUMPAD_9, DIK_NUMPAD9},
    {K::NUMPAD_MULTIPLY, DIK_MULTIPLY},
    {K::NUMPAD_PLUS, DIK_ADD},
    {K::NUMPAD_MINUS, DIK_SUBTRACT},
    {K::NUMPAD_DELETE, DIK_DECIMAL},
    {K::NUMPAD_DIVIDE, DIK_DIVIDE},
    {K::F1, DIK_F1},
    {K::F2, DIK_F2},
    {K::F3, DIK_F3},
    {K::F4, DIK_F4},
    {K::F5, DIK_F5},
    {K::F6, DIK_F6},
    {K::F7, DIK_F7},
    {K::F8, DIK_F8},
    {K::F9, DIK_F9},
    {K::F10, DIK_F10},
    {K::F11, DIK_F11},
    {K::F12, DIK_F12},
    {K::GRAVE, DIK_GRAVE},
    {K::SEMICOLON, DIK_SEMICOLON},
    {K::EQUALS, DIK_EQUALS},
    {K::COMMA, DIK_COMMA},
    {K::MINUS, DIK_MINUS},
    {K::PERIOD, DIK_PERIOD},
    {K::SLASH, DIK_SLASH},
    {K::LBRACKET, DIK_LBRACKET},
    {K::BACKSLASH, DIK_BACKSLASH},
    {K::RBRACKET, DIK_RBRACKET},
    {K::APOSTROPHE, DIK_APOSTROPHE},
}};

// One byte per DirectInput key code, so every BYTE code in kKeyCodes indexes the state array
// directly.
constexpr DWORD kKeyboardStateSize = 256;
// The high bit of a buffered event's data is set when the key or button went down.
constexpr DWORD kDownBit = 0x80;

// Any negative HRESULT is a failure; success codes such as S_FALSE pass.
void FailIf(HRESULT result, const char* text) {
    if (result < 0) {
        Log::Fatal(text);
    }
}

// Uses the module handle of the running program when no Window instance is registered.
HINSTANCE ProgramInstance() {
    const Window* window = Window::GetInstance();
    return window != nullptr ? window->GetInstanceHandle() : GetModuleHandleA(nullptr);
}

// Takes the pointer by reference and clears it, so a second call on the same member does nothing.
void ReleaseDevice(IDirectInputDevice7A*& device) {
    if (device != nullptr) {
        device->Unacquire();
        device->Release();
        device = nullptr;
    }
}

}  // namespace

Controls_DI7::Controls_DI7(bool buffered) : keyboardBuffered(buffered), mouseBuffered(buffered) {
    Log::Message("Initialization of DirectInput devices...");
    try {
        Log::Message("...Creating a DirectInput object...");
        FailIf(DirectInputCreateEx(ProgramInstance(), DIRECTINPUT_VERSION, IID_IDirectInput7A,
                                   reinterpret_cast<LPVOID*>(&directInput), nullptr),
               "Failed to create a DirectInput object");
        Log::Message("...Keyboard:");
        keyboard = OpenDevice(GUID_SysKeyboard, c_dfDIKeyboard,
                              "Failed to obtain an interface to the system keyboard device");
        if (keyboardBuffered) {
            // A refused buffer turns the flag off, so reads of this device go straight to the
            // state read.
            keyboardBuffered = SetBufferSize(keyboard, KeyboardBufferSize);
        }
        // If acquiring fails here, the first read fails and calls Reacquire.
        keyboard->Acquire();
        Log::Message("...Mouse:");
        mouse = OpenDevice(GUID_SysMouse, c_dfDIMouse2,
                           "Failed to obtain an interface to the system mouse device");
        if (mouseBuffered) {
            mouseBuffered = SetBufferSize(mouse, MouseBufferSize);
        }
        mouse->Acquire();
    } catch (...) {
        // The run ends; what was opened so far is given back first.
        ReleaseDevice(keyboard);
        ReleaseDevice(mouse);
        if (directInput != nullptr) {
            directInput->Release();
            directInput = nullptr;
        }
        // Rethrown so construction fails; the destructor never runs for an object whose
        // constructor threw, which is why the cleanup above is needed.
        throw;
    }
    FillKeyMaps();
}

Controls_DI7::~Controls_DI7() {
    Log::Message("\nDirectInput devices destroying:");
    Log::Message("...Keyboard...");
    ReleaseDevice(keyboard);
    Log::Message("...Mouse...");
    ReleaseDevice(mouse);
    Log::Message("...DirectInput object...");
    if (directInput != nullptr) {
        directInput->Release();
        directInput = nullptr;
    }
    SetCursorVisible(true);
}

// Creates a device, sets its data format and its cooperative level; the
// caller sets the buffer and acquires it.
IDirectInputDevice7A* Controls_DI7::OpenDevice(REFGUID guid, const DIDATAFORMAT& format,
                                               const char* deviceFailure) {
    const bool isKeyboard = guid == GUID_SysKeyboard;
    Log::Message(isKeyboard ? "......Obtaining an interface to the system keyboard device..."
                            : "......Obtaining an interface to the system mouse device...");
    IDirectInputDevice7A* device = nullptr;
    FailIf(directInput->CreateDeviceEx(guid, IID_IDirectInputDevice7A,
                                       reinterpret_cast<LPVOID*>(&device), nullptr),
           deviceFailure);
    // Held in the member at once, so that a later failure releases it.
    (isKeyboard ? keyboard : mouse) = device;
    Log::Message("......Setting the data format...");
    FailIf(device->SetDataFormat(&format), "Failed to set the data format");
    Log::Message("......Setting the cooperativity level...");
    // Non-exclusive background access on the desktop window keeps input flowing when the main
    // window is not in front and leaves the devices to other programs too.
    FailIf(device->SetCooperativeLevel(GetDesktopWindow(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND),
           "Failed to set the cooperativity level");
    return device;
}

// False, with the error logged, when the device cannot buffer events: it is
// then read immediately for the rest of the run.
bool Controls_DI7::SetBufferSize(IDirectInputDevice7A* device, DWORD size) {
    Log::Message("......Setting the buffered mode...");
    // Zero-filled first; dwObj 0 with DIPH_DEVICE makes the property apply to the whole device
    // rather than one key or axis.
    DIPROPDWORD property{};
    property.diph.dwSize = sizeof(DIPROPDWORD);
    property.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    property.diph.dwObj = 0;
    property.diph.dwHow = DIPH_DEVICE;
    // The count of events the device holds: 8 for the keyboard, 16 for the mouse, from the class
    // constants.
    property.dwData = size;
    if (device->SetProperty(DIPROP_BUFFERSIZE, &property.diph) < 0) {
        Log::Error("Failed to set the buffered mode, switching to the immediate mode");
        return false;
    }
    return true;
}

void Controls_DI7::FillKeyMaps() {
    for (const auto& [name, code] : kKeyCodes) {
        keyCodesByName.emplace(name, code);
    }
    // Built from the first map, which is in name order; emplace keeps the first name for a code,
    // so if two names shared a code the one sorting first would be reported.
    for (const auto& [name, code] : keyCodesByName) {
        keyNamesByCode.emplace(code, name);
    }
}

// The devices are read before the base update, so the lock and button-swap handling there see this
// frame's states.
void Controls_DI7::Update() {
    ReadKeyboard();
    ReadMouse();
    Controls::Update();
}

void Controls_DI7::EndFrame() {
    Controls::EndFrame();
}

void Controls_DI7::SetKeyState(const std::string& name, bool down) {
    // Only names already in keyDown are recorded; a name missing from it is ignored.
    const auto held = keyDown.find(name);
    if (held == keyDown.end()) {
        return;
    }
    if (!down) {
        // The pressed value stays until the frame ends, so a key that went
        // down and up within one read is still seen in this frame.
        held->second = false;
        return;
    }
    // Pressed is set only on an up-to-down change: a key held across frames is pressed in its
    // first frame alone, and repeated down events while held add nothing.
    if (!held->second) {
        held->second = true;
        keyPressed[name] = true;
    }
}

void Controls_DI7::Reacquire(IDirectInputDevice7A* device) {
    // Loops while Acquire reports lost input; success or any other error ends the loop.
    while (device->Acquire() == DIERR_INPUTLOST) {
    }
}

void Controls_DI7::ReadKeyboard() {
    // The buffered read runs only when buffering is on; its false return falls through to the
    // state read.
    if (keyboardBuffered && ReadKeyboardBuffered()) {
        return;
    }
    ReadKeyboardImmediate();
}

// False when the read did not answer DI_OK (lost device, overflow): the
// device is acquired again and this frame reads the state instead.
bool Controls_DI7::ReadKeyboardBuffered() {
    std::array<DIDEVICEOBJECTDATA, EventsPerRead> records{};
    // In: room in the array. Out: how many events were taken. Events beyond eight stay in the
    // device buffer for later frames.
    DWORD count = EventsPerRead;
    // Overflow comes back as a success code other than DI_OK, so it also falls back; the state
    // read then sets every key to its present state, covering the events lost.
    if (keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), records.data(), &count, 0) != DI_OK) {
        Reacquire(keyboard);
        return false;
    }
    for (DWORD i = 0; i < count && i < EventsPerRead; ++i) {
        // For the keyboard format the offset is the DIK code; codes not in the table are skipped.
        const auto name = keyNamesByCode.find(static_cast<std::int32_t>(records[i].dwOfs));
        if (name != keyNamesByCode.end()) {
            SetKeyState(name->second, (records[i].dwData & kDownBit) != 0);
        }
    }
    return true;
}

void Controls_DI7::ReadKeyboardImmediate() {
    std::array<BYTE, kKeyboardStateSize> state{};
    if (keyboard->GetDeviceState(kKeyboardStateSize, state.data()) < 0) {
        Reacquire(keyboard);
        state.fill(0);  // every key reads as up
    }
    for (const auto& [name, code] : keyCodesByName) {
        // Each table key gets a state from its code's byte; any nonzero byte counts as down.
        SetKeyState(name, state[static_cast<std::size_t>(code)] != 0);
    }
}

void Controls_DI7::ReadMouse() {
    if (mouseBuffered && ReadMouseBuffered()) {
        return;
    }
    ReadMouseImmediate();
}

bool Controls_DI7::ReadMouseBuffered() {
    std::array<DIDEVICEOBJECTDATA, EventsPerRead> records{};
    DWORD count = EventsPerRead;
    if (mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), records.data(), &count, 0) != DI_OK) {
        Reacquire(mouse);
        return false;
    }
    for (DWORD i = 0; i < count && i < EventsPerRead; ++i) {
        // Button offsets are consecutive, so offset minus DIMOFS_BUTTON0 gives 0 to 7: the third
        // button's offset yields 2.
        const DWORD offset = records[i].dwOfs;
        // Movements of the axes and the wheel carry no key state.
        if (offset >= DIMOFS_BUTTON0 && offset <= DIMOFS_BUTTON7) {
            SetKeyState(GetMouseButtonName(offset - DIMOFS_BUTTON0),
                        (records[i].dwData & kDownBit) != 0);
        }
    }
    return true;
}

void Controls_DI7::ReadMouseImmediate() {
    DIMOUSESTATE2 state{};
    if (mouse->GetDeviceState(sizeof(DIMOUSESTATE2), &state) < 0) {
        Reacquire(mouse);
        state = DIMOUSESTATE2{};  // every button reads as up
    }
    for (std::size_t button = 0; button < KeyNameTable::MouseButtonCount; ++button) {
        SetKeyState(GetMouseButtonName(button), state.rgbButtons[button] != 0);
    }
}

}  // namespace QuenzaEngine
