/*
 * Drives the platform's DirectInput 7 keyboard and mouse through injected SDL events: hooks push
 * keys, buttons, motion and wheel steps, each test calls Pump before reading, and the devices are
 * read buffered with GetDeviceData or immediately with GetDeviceState. The fixture makes a window,
 * creates the interface and opens a keyboard and a mouse, each given a data format, a
 * non-exclusive background cooperative level and a buffer size, then acquired. Further hooks make
 * named calls fail and devices lose input, so the tests cover argument checks, failures, overflow
 * and recovery as well as key and button codes.
 */
#include "platform/DirectInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "WindowingTestSupport.h"
#include "platform/Win32TestHooks.h"
#include "platform/Win32Window.h"
#include "tests/platform/KeyNameTestCodes.h"

namespace {

using namespace WindowingTest;
namespace Hooks = Platform::TestWindowing;

// Casts the address of a typed interface pointer to the LPVOID* that the creation calls fill in.
template <typename T>
LPVOID* Out(T** pointer) {
    return reinterpret_cast<LPVOID*>(pointer);
}

// The header's dwSize must be that of the whole DIPROPDWORD; a header sized as DIPROPHEADER alone
// is refused. An acquired device answers DIERR_ACQUIRED instead.
HRESULT SetBufferSize(IDirectInputDevice7A* device, DWORD size) {
    DIPROPDWORD property{};
    property.diph.dwSize = sizeof(DIPROPDWORD);
    property.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    property.diph.dwObj = 0;
    property.diph.dwHow = DIPH_DEVICE;
    property.dwData = size;
    return device->SetProperty(DIPROP_BUFFERSIZE, &property.diph);
}

// One buffered record cut down to offset and data; the defaulted == lets whole vectors be compared
// in one expectation.
struct Record {
    DWORD offset;
    DWORD data;
    bool operator==(const Record&) const = default;
};

class DirectInputTest : public Fixture {
protected:
    // The keyboard buffers 8 records and the mouse 16, the sizes the overflow test counts on.
    void SetUp() override {
        Fixture::SetUp();
        window_ = MakeWindow(0, 0, 320, 240);
        ASSERT_NE(window_, nullptr);
        ASSERT_EQ(DirectInputCreateEx(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION,
                                      IID_IDirectInput7A, Out(&input_), nullptr),
                  DI_OK);
        keyboard_ = Open(GUID_SysKeyboard, c_dfDIKeyboard, 8);
        mouse_ = Open(GUID_SysMouse, c_dfDIMouse2, 16);
    }

    // Devices are unacquired and released before the interface that made them; the null checks
    // cover a SetUp that stopped partway.
    void TearDown() override {
        for (IDirectInputDevice7A* device : {keyboard_, mouse_}) {
            if (device != nullptr) {
                device->Unacquire();
                device->Release();
            }
        }
        if (input_ != nullptr) {
            input_->Release();
        }
        Fixture::TearDown();
    }

    // The order matters: a device refuses Acquire until it has a data format and refuses a new
    // format or buffer size once acquired. A bufferSize of 0 leaves the device unbuffered, so
    // GetDeviceData would answer DIERR_NOTBUFFERED.
    IDirectInputDevice7A* Open(REFGUID guid, const DIDATAFORMAT& format, DWORD bufferSize) {
        IDirectInputDevice7A* device = nullptr;
        EXPECT_EQ(input_->CreateDeviceEx(guid, IID_IDirectInputDevice7A, Out(&device), nullptr),
                  DI_OK);
        if (device == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(device->SetDataFormat(&format), DI_OK);
        EXPECT_EQ(
            device->SetCooperativeLevel(GetDesktopWindow(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND),
            DI_OK);
        if (bufferSize > 0) {
            EXPECT_EQ(SetBufferSize(device, bufferSize), DI_OK);
        }
        EXPECT_EQ(device->Acquire(), DI_OK);
        return device;
    }

    // ASSERT_TRUE in a helper only returns from the helper, so the calling test goes on after a
    // failed push.
    static void Key(SDL_Scancode scancode, bool down, bool repeat = false) {
        ASSERT_TRUE(Hooks::PushKey(scancode, down, repeat));
    }

    // Reads up to `room` buffered records; the result code goes to *result.
    static std::vector<Record> Read(IDirectInputDevice7A* device, DWORD room, HRESULT* result) {
        std::array<DIDEVICEOBJECTDATA, 32> data{};
        // count carries the room in and the records read out, so room must not exceed the 32
        // entries of the array.
        DWORD count = room;
        *result = device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data.data(), &count, 0);
        std::vector<Record> records;
        for (DWORD i = 0; i < count; ++i) {
            records.push_back(Record{data[i].dwOfs, data[i].dwData});
        }
        return records;
    }

    std::array<BYTE, 256> KeyboardState() {
        std::array<BYTE, 256> state{};
        EXPECT_EQ(keyboard_->GetDeviceState(256, state.data()), DI_OK);
        return state;
    }

    DIMOUSESTATE2 MouseState() {
        DIMOUSESTATE2 state{};
        EXPECT_EQ(mouse_->GetDeviceState(sizeof(state), &state), DI_OK);
        return state;
    }

    HWND window_ = nullptr;
    IDirectInput7A* input_ = nullptr;
    IDirectInputDevice7A* keyboard_ = nullptr;
    IDirectInputDevice7A* mouse_ = nullptr;
};

// Version 0x0500 and a null instance are refused, an interface id that is not the input interface
// gets DIERR_NOINTERFACE, and the out pointer stays null throughout.
TEST_F(DirectInputTest, CreationChecksItsArguments) {
    IDirectInput7A* other = nullptr;
    HINSTANCE program = GetModuleHandleA(nullptr);
    EXPECT_EQ(DirectInputCreateEx(program, 0x0500, IID_IDirectInput7A, Out(&other), nullptr),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(
        DirectInputCreateEx(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput7A, Out(&other), nullptr),
        DIERR_INVALIDPARAM);
    EXPECT_EQ(
        DirectInputCreateEx(program, DIRECTINPUT_VERSION, GUID_SysMouse, Out(&other), nullptr),
        DIERR_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    IDirectInputDevice7A* device = nullptr;
    EXPECT_EQ(
        input_->CreateDeviceEx(IID_IDirectInput7A, IID_IDirectInputDevice7A, Out(&device), nullptr),
        DIERR_DEVICENOTREG);
    // This device is made outside the fixture, so it starts with no data format and the test takes
    // it through its states by hand.
    ASSERT_EQ(
        input_->CreateDeviceEx(GUID_SysMouse, IID_IDirectInputDevice7A, Out(&device), nullptr),
        DI_OK);
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM);  // no data format yet
    EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIMouse2), DI_OK);
    // Only the non-exclusive background level passes: dropping DISCL_BACKGROUND or giving no
    // window is invalid, and exclusive foreground use is unsupported.
    EXPECT_EQ(device->SetCooperativeLevel(GetDesktopWindow(), DISCL_NONEXCLUSIVE),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetCooperativeLevel(GetDesktopWindow(), DISCL_EXCLUSIVE | DISCL_FOREGROUND),
              DIERR_UNSUPPORTED);
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND),
              DIERR_INVALIDPARAM);
    DIPROPDWORD wrongHeader{{sizeof(DIPROPHEADER), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 8};
    EXPECT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &wrongHeader.diph), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->Acquire(), DI_OK);
    // A second Acquire, like a second Unacquire, is no error but answers DI_NOEFFECT.
    EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
    EXPECT_EQ(SetBufferSize(device, 8), DIERR_ACQUIRED);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIMouse2), DIERR_ACQUIRED);
    DIDEVICEOBJECTDATA data[1];
    DWORD count = 1;
    EXPECT_EQ(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0),
              DIERR_NOTBUFFERED);
    DIMOUSESTATE2 state{};
    EXPECT_EQ(device->GetDeviceState(sizeof(state) - 1, &state), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->Unacquire(), DI_OK);
    EXPECT_EQ(device->Unacquire(), DI_NOEFFECT);
    EXPECT_EQ(device->GetDeviceState(sizeof(state), &state), DIERR_NOTACQUIRED);
    // Release answering 0 shows this test held the only reference.
    EXPECT_EQ(device->Release(), 0u);
}

// FailCall names the creation function or Device.Method; that call fails with the given result as
// often as the optional count says, once without it, and then works again, as the keyboard's
// SetProperty shows.
TEST_F(DirectInputTest, NamedCallsFailWithTheGivenResult) {
    Hooks::FailCall("DirectInputCreateEx", DIERR_OUTOFMEMORY);
    IDirectInput7A* other = nullptr;
    EXPECT_EQ(DirectInputCreateEx(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION,
                                  IID_IDirectInput7A, Out(&other), nullptr),
              DIERR_OUTOFMEMORY);
    EXPECT_EQ(other, nullptr);

    Hooks::FailCall("Keyboard.CreateDeviceEx", DIERR_DEVICENOTREG);
    IDirectInputDevice7A* device = nullptr;
    EXPECT_EQ(
        input_->CreateDeviceEx(GUID_SysKeyboard, IID_IDirectInputDevice7A, Out(&device), nullptr),
        DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);

    // Only the named device's call fails.
    keyboard_->Unacquire();
    // Both devices are unacquired first because an acquired device refuses a buffer size or data
    // format with DIERR_ACQUIRED.
    mouse_->Unacquire();
    Hooks::FailCall("Keyboard.SetProperty", DIERR_UNSUPPORTED);
    EXPECT_EQ(SetBufferSize(mouse_, 16), DI_OK);
    EXPECT_EQ(SetBufferSize(keyboard_, 8), DIERR_UNSUPPORTED);
    EXPECT_EQ(SetBufferSize(keyboard_, 8), DI_OK);
    for (const char* call : {"SetDataFormat", "SetCooperativeLevel"}) {
        Hooks::FailCall(std::string("Mouse.") + call, DIERR_GENERIC);
    }
    EXPECT_EQ(mouse_->SetDataFormat(&c_dfDIMouse2), DIERR_GENERIC);
    EXPECT_EQ(mouse_->SetCooperativeLevel(window_, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND),
              DIERR_GENERIC);
}

// Auto-repeats are dropped and each press or release becomes one record, 0x80 down and 0 up;
// reading removes the records, so the second read is empty.
TEST_F(DirectInputTest, BufferedReadsSeeEveryChangeButNoRepeats) {
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_A, true, true);
    Key(SDL_SCANCODE_A, true, true);
    Key(SDL_SCANCODE_A, false);
    Key(SDL_SCANCODE_LGUI, true);  // a key the controls have no name for still reports
    Pump();
    HRESULT result = 0;
    std::vector<Record> records = Read(keyboard_, 8, &result);
    EXPECT_EQ(result, DI_OK);
    EXPECT_EQ(records, (std::vector<Record>{{DIK_A, 0x80}, {DIK_A, 0}, {DIK_LWIN, 0x80}}));
    EXPECT_TRUE(Read(keyboard_, 8, &result).empty());

    // Sequence numbers order events across devices.
    Key(SDL_SCANCODE_B, true);
    Hooks::PushMouseButton(window_, 1, true);
    Key(SDL_SCANCODE_B, false);
    Pump();
    // The press of B, the button press and the release of B alternate between the two devices, and
    // dwSequence keeps that order.
    std::array<DIDEVICEOBJECTDATA, 4> keys{}, buttons{};
    DWORD keyCount = 4, buttonCount = 4;
    keyboard_->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), keys.data(), &keyCount, 0);
    mouse_->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), buttons.data(), &buttonCount, 0);
    ASSERT_EQ(keyCount, 2u);
    ASSERT_EQ(buttonCount, 1u);
    EXPECT_LT(keys[0].dwSequence, buttons[0].dwSequence);
    EXPECT_LT(buttons[0].dwSequence, keys[1].dwSequence);
}

TEST_F(DirectInputTest, ReadsTakeAtMostTheRoomGivenAndAFullBufferOverflows) {
    // The mouse holds 16: ten events come out eight and two.
    for (int i = 0; i < 5; ++i) {
        Hooks::PushMouseButton(window_, 1, true);
        Hooks::PushMouseButton(window_, 1, false);
    }
    // The keyboard holds 8: ten events overflow it.
    for (int i = 0; i < 5; ++i) {
        Key(SDL_SCANCODE_SPACE, true);
        Key(SDL_SCANCODE_SPACE, false);
    }
    Pump();
    HRESULT result = 0;
    // A read takes at most the room offered: the first read of 8 leaves the last two mouse
    // records, one press and one release.
    EXPECT_EQ(Read(mouse_, 8, &result).size(), 8u);
    EXPECT_EQ(result, DI_OK);
    EXPECT_EQ(Read(mouse_, 8, &result),
              (std::vector<Record>{{DIMOFS_BUTTON0, 0x80}, {DIMOFS_BUTTON0, 0}}));
    EXPECT_EQ(result, DI_OK);

    // Ten keyboard events overflow its 8 slots: the read reports DI_BUFFEROVERFLOW and the newest
    // events are lost, and the next read is empty with DI_OK, so the overflow is reported once.
    std::vector<Record> kept = Read(keyboard_, 8, &result);
    EXPECT_EQ(result, DI_BUFFEROVERFLOW);
    ASSERT_EQ(kept.size(), 8u);
    EXPECT_EQ(kept.front(), (Record{DIK_SPACE, 0x80}));  // the oldest events stay
    EXPECT_TRUE(Read(keyboard_, 8, &result).empty());
    EXPECT_EQ(result, DI_OK);
}

TEST_F(DirectInputTest, ImmediateStateShowsHeldKeysOnly) {
    Key(SDL_SCANCODE_LSHIFT, true);
    Key(SDL_SCANCODE_F1, true);
    Key(SDL_SCANCODE_F1, false);  // a press within one read is not seen
    Pump();
    std::array<BYTE, 256> state = KeyboardState();
    EXPECT_EQ(state[DIK_LSHIFT], 0x80);
    EXPECT_EQ(state[DIK_F1], 0);
    int held = 0;
    for (BYTE value : state) {
        held += value != 0;
    }
    // Exactly one byte set means no other code lights up along with left Shift.
    EXPECT_EQ(held, 1);
}

TEST_F(DirectInputTest, EveryNamedKeyHasItsCode) {
    const auto& codes = KeyNameTestCodes::kNamedKeyCodes;
    ASSERT_EQ(std::size(codes), 100u);
    // Each key is pressed, checked and released with a Pump between, so only one key is down when
    // its state byte is read.
    for (BYTE code : codes) {
        int scancode = Hooks::ScancodeOfKeyCode(code);
        ASSERT_NE(scancode, 0) << int(code);
        Key(static_cast<SDL_Scancode>(scancode), true);
        Pump();
        std::array<BYTE, 256> state = KeyboardState();
        EXPECT_EQ(state[code], 0x80) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
        Key(static_cast<SDL_Scancode>(scancode), false);
        Pump();
    }
    // The main Enter and the keypad's are different keys.
    EXPECT_EQ(Hooks::ScancodeOfKeyCode(DIK_RETURN), SDL_SCANCODE_RETURN);
    EXPECT_EQ(Hooks::ScancodeOfKeyCode(DIK_NUMPADENTER), SDL_SCANCODE_KP_ENTER);
}

// Physical keys by SDL scancode (the USB usage number) against the key codes
// of the keyboard's set 1 layout, both written out as numbers, so that a
// wrong entry of the key table cannot hide behind its own inverse.
TEST_F(DirectInputTest, PhysicalKeysGiveTheirKeyCodes) {
    const struct {
        int scancode;
        BYTE code;
    } keys[] = {
        {53, 0x29},  {52, 0x28},  {51, 0x27},  {49, 0x2B},  {50, 0x2B},  {100, 0x56}, {45, 0x0C},
        {46, 0x0D},  {47, 0x1A},  {48, 0x1B},  {54, 0x33},  {55, 0x34},  {56, 0x35},  {4, 0x1E},
        {16, 0x32},  {29, 0x2C},  {30, 0x02},  {38, 0x0A},  {39, 0x0B},  {40, 0x1C},  {41, 0x01},
        {42, 0x0E},  {43, 0x0F},  {44, 0x39},  {57, 0x3A},  {58, 0x3B},  {67, 0x44},  {68, 0x57},
        {69, 0x58},  {70, 0xB7},  {71, 0x46},  {72, 0xC5},  {73, 0xD2},  {74, 0xC7},  {75, 0xC9},
        {76, 0xD3},  {77, 0xCF},  {78, 0xD1},  {79, 0xCD},  {80, 0xCB},  {81, 0xD0},  {82, 0xC8},
        {83, 0x45},  {84, 0xB5},  {85, 0x37},  {86, 0x4A},  {87, 0x4E},  {88, 0x9C},  {89, 0x4F},
        {93, 0x4C},  {97, 0x49},  {98, 0x52},  {99, 0x53},  {101, 0xDD}, {224, 0x1D}, {225, 0x2A},
        {226, 0x38}, {227, 0xDB}, {228, 0x9D}, {229, 0x36}, {230, 0xB8}, {231, 0xDC},
    };
    // Counting the 0x80 bytes catches a scancode that lights another code besides, or instead of,
    // the one listed.
    for (const auto& key : keys) {
        SCOPED_TRACE(key.scancode);
        Key(static_cast<SDL_Scancode>(key.scancode), true);
        Pump();
        std::array<BYTE, 256> state = KeyboardState();
        EXPECT_EQ(state[key.code], 0x80);
        EXPECT_EQ(std::count(state.begin(), state.end(), 0x80), 1);
        Key(static_cast<SDL_Scancode>(key.scancode), false);
        Pump();
    }
}

// Two motions of 5 and -3 each sum to lX 10 and lY -6, and one wheel step down reads as -120 on
// lZ.
TEST_F(DirectInputTest, MouseReportsRelativeAxesAndEightButtons) {
    Hooks::PushMouseMotion(window_, 10, 10, 5, -3);
    Hooks::PushMouseMotion(window_, 15, 7, 5, -3);
    Hooks::PushMouseWheel(window_, -1);
    // SDL buttons 1, 3 and 2 are pushed in that order, so records 5 to 7 show them as device
    // buttons 0, 1 and 2.
    for (int button : {1, 3, 2, 4, 5, 6, 7, 8}) {
        Hooks::PushMouseButton(window_, button, true);
    }
    Pump();
    DIMOUSESTATE2 state = MouseState();
    EXPECT_EQ(state.lX, 10);
    EXPECT_EQ(state.lY, -6);
    EXPECT_EQ(state.lZ, -120);
    for (int button = 0; button < 8; ++button) {
        EXPECT_EQ(state.rgbButtons[button], 0x80) << button;
    }
    // Movement is counted from the previous immediate read.
    state = MouseState();
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lZ, 0);

    HRESULT result = 0;
    // Buffered records keep each motion apart: X 5 and Y -3 twice at indexes 0 to 3, the wheel at
    // 4, then the eight buttons ending with button 7.
    std::vector<Record> records = Read(mouse_, 16, &result);
    ASSERT_GE(records.size(), 5u);
    EXPECT_EQ(records[0], (Record{DIMOFS_X, 5}));
    EXPECT_EQ(records[1], (Record{DIMOFS_Y, static_cast<DWORD>(-3)}));
    EXPECT_EQ(records[4], (Record{DIMOFS_Z, static_cast<DWORD>(-120)}));
    EXPECT_EQ(records.back(), (Record{DIMOFS_BUTTON7, 0x80}));
    // Left, right and middle are device buttons 0, 1 and 2.
    EXPECT_EQ(records[5], (Record{DIMOFS_BUTTON0, 0x80}));
    EXPECT_EQ(records[6], (Record{DIMOFS_BUTTON1, 0x80}));
    EXPECT_EQ(records[7], (Record{DIMOFS_BUTTON2, 0x80}));

    // Moving the cursor from the program is no movement of the device.
    ASSERT_TRUE(SetCursorPos(100, 100));
    Pump();
    EXPECT_EQ(MouseState().lX, 0);
}

// After LoseInputDevices every read and state call on either device answers DIERR_INPUTLOST, with
// no records, until that device is acquired again.
TEST_F(DirectInputTest, LostDevicesAnswerInputLostUntilAcquiredAgain) {
    Key(SDL_SCANCODE_Q, true);
    Pump();
    Hooks::LoseInputDevices();
    Key(SDL_SCANCODE_W, true);
    Pump();
    HRESULT result = 0;
    EXPECT_TRUE(Read(keyboard_, 8, &result).empty());
    EXPECT_EQ(result, DIERR_INPUTLOST);
    std::array<BYTE, 256> state{};
    EXPECT_EQ(keyboard_->GetDeviceState(256, state.data()), DIERR_INPUTLOST);
    DIMOUSESTATE2 mouse{};
    EXPECT_EQ(mouse_->GetDeviceState(sizeof(mouse), &mouse), DIERR_INPUTLOST);

    // The count 2 makes the next two Acquire calls fail, so recovery must retry until DI_OK.
    Hooks::FailCall("Keyboard.Acquire", DIERR_INPUTLOST, 2);
    EXPECT_EQ(keyboard_->Acquire(), DIERR_INPUTLOST);
    EXPECT_EQ(keyboard_->Acquire(), DIERR_INPUTLOST);
    EXPECT_EQ(keyboard_->Acquire(), DI_OK);
    // Events while lost are gone; keys held meanwhile show in the state.
    EXPECT_TRUE(Read(keyboard_, 8, &result).empty());
    EXPECT_EQ(result, DI_OK);
    // Q, pressed before the loss, and W, pressed during it, both show as held.
    state = KeyboardState();
    EXPECT_EQ(state[DIK_Q], 0x80);
    EXPECT_EQ(state[DIK_W], 0x80);
}

}  // namespace
