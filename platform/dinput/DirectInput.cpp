// The DirectInput object and the keyboard and mouse devices, fed by the
// window stand-in's message pump.

#include "platform/DirectInput.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Win32Window.h"
#include "platform/dinput/DeviceFeed.h"
#include "platform/win32/InputSource.h"

const GUID IID_IDirectInput7A = {0x5D1A7C01, 0x0007, 0x4E11, {0x9A, 0x11, 0, 0, 0, 0, 0, 0x01}};
const GUID IID_IDirectInputDevice7A = {
    0x5D1A7C02, 0x0007, 0x4E11, {0x9A, 0x11, 0, 0, 0, 0, 0, 0x02}};
const GUID GUID_SysKeyboard = {0x5D1A7C03, 0x0007, 0x4E11, {0x9A, 0x11, 0, 0, 0, 0, 0, 0x03}};
const GUID GUID_SysMouse = {0x5D1A7C04, 0x0007, 0x4E11, {0x9A, 0x11, 0, 0, 0, 0, 0, 0x04}};
const GUID DIPROP_BUFFERSIZE = {0x5D1A7C05, 0x0007, 0x4E11, {0x9A, 0x11, 0, 0, 0, 0, 0, 0x05}};

const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 0, 256};
const DIDATAFORMAT c_dfDIMouse2 = {sizeof(DIDATAFORMAT), DIDF_RELAXIS, sizeof(DIMOUSESTATE2)};

namespace {

using Platform::Win32Input::TakeFailure;

enum class DeviceKind { Keyboard, Mouse };

constexpr DWORD kSupportedCooperation = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
constexpr DWORD kAllCooperation =
    DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND;
constexpr BYTE kDown = 0x80;

// One counter is shared by every device, so sequence numbers across keyboard and mouse events
// follow the order in which they were recorded, starting at 1.
DWORD NextSequence() {
    static DWORD sequence = 0;
    return ++sequence;
}

// Whether exactly one of two flags is set.
bool OneOf(DWORD flags, DWORD first, DWORD second) {
    return ((flags & first) != 0) != ((flags & second) != 0);
}

class Device;
// Every live device registers itself here on construction and removes itself in its destructor, so
// the feed functions reach all of them.
std::vector<Device*>& Devices() {
    static std::vector<Device*> devices;
    return devices;
}

class Device final : public IDirectInputDevice7A {
public:
    explicit Device(DeviceKind kind) : kind_(kind) { Devices().push_back(this); }

    HRESULT SetDataFormat(const DIDATAFORMAT* format) override {
        if (auto failure = Fail("SetDataFormat")) {
            return *failure;
        }
        if (acquired_) {
            return DIERR_ACQUIRED;
        }
        // Only the library's own format object for this kind is accepted, compared by address; a
        // copy with equal contents is refused.
        if (format != &FormatOfKind()) {
            return DIERR_INVALIDPARAM;
        }
        format_ = format;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
        if (auto failure = Fail("SetCooperativeLevel")) {
            return *failure;
        }
        // The window must exist, no unknown flag may be set, and exactly one flag of each pair
        // must be set. Of the valid combinations only non-exclusive background succeeds; for
        // example, exclusive foreground passes these checks but gets DIERR_UNSUPPORTED.
        if (IsWindow(window) == FALSE || (flags & ~kAllCooperation) != 0 ||
            !OneOf(flags, DISCL_EXCLUSIVE, DISCL_NONEXCLUSIVE) ||
            !OneOf(flags, DISCL_FOREGROUND, DISCL_BACKGROUND)) {
            return DIERR_INVALIDPARAM;
        }
        return flags == kSupportedCooperation ? DI_OK : DIERR_UNSUPPORTED;
    }

    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override {
        if (auto failure = Fail("SetProperty")) {
            return *failure;
        }
        if (!(property == DIPROP_BUFFERSIZE)) {
            return DIERR_UNSUPPORTED;
        }
        // Only a whole-device DIPROPDWORD header is accepted. The size can change only while the
        // device is not acquired, and a size of 0 leaves the device unbuffered.
        if (header == nullptr || header->dwSize != sizeof(DIPROPDWORD) ||
            header->dwHeaderSize != sizeof(DIPROPHEADER) || header->dwHow != DIPH_DEVICE ||
            header->dwObj != 0) {
            return DIERR_INVALIDPARAM;
        }
        if (acquired_) {
            return DIERR_ACQUIRED;
        }
        bufferSize_ = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
        return DI_OK;
    }

    HRESULT Acquire() override {
        if (auto failure = Fail("Acquire")) {
            return *failure;
        }
        // A device must have its data format before it can be acquired.
        if (format_ == nullptr) {
            return DIERR_INVALIDPARAM;
        }
        if (acquired_) {
            return DI_NOEFFECT;
        }
        acquired_ = true;
        lost_ = false;
        // Acquiring clears the lost state and discards any events and movement from before.
        Flush();
        return DI_OK;
    }

    HRESULT Unacquire() override {
        // Unacquire clears the lost state even on a device that is not acquired, so later reads
        // report DIERR_NOTACQUIRED instead of DIERR_INPUTLOST.
        lost_ = false;
        if (!acquired_) {
            return DI_NOEFFECT;
        }
        acquired_ = false;
        Flush();
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, LPVOID data) override {
        if (auto failure = Fail("GetDeviceState")) {
            return *failure;
        }
        // The size must equal the format's data size: 256 bytes for the keyboard and one
        // DIMOUSESTATE2 for the mouse.
        if (data == nullptr || size != FormatOfKind().dwDataSize) {
            return DIERR_INVALIDPARAM;
        }
        if (!acquired_) {
            return lost_ ? DIERR_INPUTLOST : DIERR_NOTACQUIRED;
        }
        if (kind_ == DeviceKind::Keyboard) {
            FillKeyboardState(static_cast<BYTE*>(data));
        } else {
            FillMouseState(static_cast<DIMOUSESTATE2*>(data));
        }
        return DI_OK;
    }

    HRESULT GetDeviceData(DWORD recordSize, DIDEVICEOBJECTDATA* records, DWORD* count,
                          DWORD flags) override {
        if (count == nullptr) {
            return DIERR_INVALIDPARAM;
        }
        // The count is zeroed before any other check, so the caller sees 0 records on every
        // failure past the null check.
        DWORD room = *count;
        *count = 0;
        if (auto failure = Fail("GetDeviceData")) {
            return *failure;
        }
        if (recordSize != sizeof(DIDEVICEOBJECTDATA) || flags != 0 ||
            (records == nullptr && room > 0)) {
            return DIERR_INVALIDPARAM;
        }
        if (bufferSize_ == 0) {
            return DIERR_NOTBUFFERED;
        }
        if (!acquired_) {
            return lost_ ? DIERR_INPUTLOST : DIERR_NOTACQUIRED;
        }
        // Records leave the front of the queue oldest first. With 5 queued and room for 3, three
        // are copied and two stay for the next call.
        DWORD taken = std::min<DWORD>(room, static_cast<DWORD>(buffer_.size()));
        std::copy_n(buffer_.begin(), taken, records);
        buffer_.erase(buffer_.begin(), buffer_.begin() + taken);
        *count = taken;
        // The overflow is reported once, on the first read after events were dropped.
        HRESULT result = overflow_ ? DI_BUFFEROVERFLOW : DI_OK;
        overflow_ = false;
        return result;
    }

    // The caller holds the single reference it gets from CreateDeviceEx; the last Release deletes
    // the device, which takes it out of Devices().
    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    bool IsKeyboard() const { return kind_ == DeviceKind::Keyboard; }

    // Events are kept only while the device is acquired.
    void OnKey(BYTE keyCode, bool down) {
        if (acquired_) {
            Record(keyCode, down ? kDown : 0);
        }
    }

    void OnButton(int button, bool down) {
        if (acquired_) {
            Record(DIMOFS_BUTTON0 + button, down ? kDown : 0);
        }
    }

    // The movement adds to the totals that GetDeviceState returns, and each axis that changed is
    // also queued as its own record.
    void OnMove(int dx, int dy, int dz) {
        if (!acquired_) {
            return;
        }
        moveX_ += dx;
        moveY_ += dy;
        moveZ_ += dz;
        RecordAxis(DIMOFS_X, dx);
        RecordAxis(DIMOFS_Y, dy);
        RecordAxis(DIMOFS_Z, dz);
    }

    // A lost device keeps returning DIERR_INPUTLOST until Acquire or Unacquire is called.
    void Lose() {
        if (acquired_) {
            acquired_ = false;
            lost_ = true;
            Flush();
        }
    }

    void Flush() {
        buffer_.clear();
        overflow_ = false;
        moveX_ = moveY_ = moveZ_ = 0;
    }

private:
    // The destructor is private, so only Release can end a device.
    ~Device() override { std::erase(Devices(), this); }

    const DIDATAFORMAT& FormatOfKind() const {
        return kind_ == DeviceKind::Keyboard ? c_dfDIKeyboard : c_dfDIMouse2;
    }

    std::optional<HRESULT> Fail(const char* call) const {
        // The failure key joins the device kind and the call, such as "Keyboard.Acquire".
        return TakeFailure(std::string(IsKeyboard() ? "Keyboard." : "Mouse.") + call);
    }

    void Record(DWORD offset, DWORD data) {
        if (bufferSize_ == 0) {
            return;
        }
        // Once the queue holds bufferSize_ records, newer events are dropped rather than older
        // ones, and overflow_ marks the loss.
        if (buffer_.size() >= bufferSize_) {
            overflow_ = true;
            return;
        }
        buffer_.push_back(DIDEVICEOBJECTDATA{offset, data, timeGetTime(), NextSequence()});
    }

    void RecordAxis(DWORD offset, int delta) {
        if (delta != 0) {
            // A negative delta keeps its two's-complement bit pattern in the DWORD data field.
            Record(offset, static_cast<DWORD>(delta));
        }
    }

    static void FillKeyboardState(BYTE* state) { Platform::Win32Input::FillHeldKeys(state); }

    // The axes are the movement summed since the device was acquired or last read; reading resets
    // them, so every motion is reported once. The buttons come from what is held at the moment of
    // the call.
    void FillMouseState(DIMOUSESTATE2* state) {
        *state = DIMOUSESTATE2{moveX_, moveY_, moveZ_, {}};
        for (int button = 0; button < 8; ++button) {
            state->rgbButtons[button] = Platform::Win32Input::IsButtonHeld(button) ? kDown : 0;
        }
        moveX_ = moveY_ = moveZ_ = 0;
    }

    DeviceKind kind_;
    ULONG references_ = 1;
    const DIDATAFORMAT* format_ = nullptr;
    bool acquired_ = false;
    bool lost_ = false;
    DWORD bufferSize_ = 0;
    std::deque<DIDEVICEOBJECTDATA> buffer_;
    bool overflow_ = false;
    LONG moveX_ = 0;
    LONG moveY_ = 0;
    LONG moveZ_ = 0;
};

class DirectInput final : public IDirectInput7A {
public:
    HRESULT CreateDeviceEx(REFGUID device, REFIID interfaceId, LPVOID* out, LPVOID outer) override {
        if (out == nullptr) {
            return DIERR_INVALIDPARAM;
        }
        *out = nullptr;
        // An unknown device GUID is refused before a failure is taken for either device kind.
        bool keyboard = device == GUID_SysKeyboard;
        if (!keyboard && !(device == GUID_SysMouse)) {
            return DIERR_DEVICENOTREG;
        }
        if (auto failure =
                TakeFailure(keyboard ? "Keyboard.CreateDeviceEx" : "Mouse.CreateDeviceEx")) {
            return *failure;
        }
        if (!(interfaceId == IID_IDirectInputDevice7A)) {
            return DIERR_NOINTERFACE;
        }
        if (outer != nullptr) {
            return DIERR_NOAGGREGATION;
        }
        // The new device starts with one reference, handed to the caller.
        IDirectInputDevice7A* created =
            new Device(keyboard ? DeviceKind::Keyboard : DeviceKind::Mouse);
        *out = created;
        return DI_OK;
    }

    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    ~DirectInput() override = default;

    ULONG references_ = 1;
};

template <typename Action>
void ForEachDevice(bool keyboards, Action action) {
    // A copy: an action never adds or removes devices, but stay safe if it did.
    std::vector<Device*> devices = Devices();
    for (Device* device : devices) {
        if (device->IsKeyboard() == keyboards) {
            action(*device);
        }
    }
}

}  // namespace

HRESULT DirectInputCreateEx(HINSTANCE instance, DWORD version, REFIID interfaceId, LPVOID* out,
                            LPVOID outer) {
    if (out == nullptr) {
        return DIERR_INVALIDPARAM;
    }
    *out = nullptr;
    if (auto failure = TakeFailure("DirectInputCreateEx")) {
        return *failure;
    }
    // The instance must be the program's own module, and the version must equal
    // DIRECTINPUT_VERSION.
    if (instance != Platform::Win32Input::ProgramModule() || version != DIRECTINPUT_VERSION) {
        return DIERR_INVALIDPARAM;
    }
    if (!(interfaceId == IID_IDirectInput7A)) {
        return DIERR_NOINTERFACE;
    }
    if (outer != nullptr) {
        return DIERR_NOAGGREGATION;
    }
    // The devices hear of input through SDL's event queue.
    if (!Platform::Win32Input::StartEvents()) {
        return DIERR_GENERIC;
    }
    IDirectInput7A* created = new DirectInput();
    *out = created;
    return DI_OK;
}

namespace Platform::DirectInputFeed {

void KeyChanged(BYTE keyCode, bool down) {
    // Only keyboards hear keys; buttons, movement and the wheel go only to mice.
    ForEachDevice(true, [&](Device& device) { device.OnKey(keyCode, down); });
}

void ButtonChanged(int button, bool down) {
    ForEachDevice(false, [&](Device& device) { device.OnButton(button, down); });
}

void MouseMoved(int dx, int dy) {
    ForEachDevice(false, [&](Device& device) { device.OnMove(dx, dy, 0); });
}

void WheelMoved(int dz) {
    ForEachDevice(false, [&](Device& device) { device.OnMove(0, 0, dz); });
}

void LoseDevices() {
    // Unlike ForEachDevice, this walks the registry itself and reaches both kinds.
    for (Device* device : Devices()) {
        device->Lose();
    }
}

void ResetDevices() {
    for (Device* device : Devices()) {
        device->Flush();
    }
}

}  // namespace Platform::DirectInputFeed
