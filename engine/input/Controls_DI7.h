#pragma once
// The controls on DirectInput 7: the system keyboard and mouse, read once per
// frame, buffered when the devices allow it and immediately otherwise.

#include <cstdint>
#include <map>
#include <string>

#include "engine/input/Controls.h"
#include "platform/DirectInput.h"

namespace QuenzaEngine {

class Controls_DI7 : public Controls {
public:
    // How many events the keyboard's and the mouse's buffers hold.
    static constexpr DWORD KeyboardBufferSize = 8;
    static constexpr DWORD MouseBufferSize = 16;
    // The most events one read takes from a device.
    static constexpr DWORD EventsPerRead = 8;

    // Opens and sets up both devices, buffered when asked; a failed step is a
    // fatal error, except the buffer, whose failure falls back to immediate reads.
    explicit Controls_DI7(bool buffered);
    // Releases the devices and the DirectInput object.
    ~Controls_DI7() override;

    Controls_DI7(const Controls_DI7&) = delete;
    Controls_DI7& operator=(const Controls_DI7&) = delete;

    // Reads the keyboard, then the mouse, then runs the base update.
    void Update() override;
    // Runs the base end of frame.
    void EndFrame() override;
    // Records one table name as held or released; other names are ignored.
    void SetKeyState(const std::string& name, bool down);

    // Whether the keyboard is read from its event buffer.
    bool IsKeyboardBuffered() const { return keyboardBuffered; }
    // Whether the mouse is read from its event buffer.
    bool IsMouseBuffered() const { return mouseBuffered; }

private:
    IDirectInputDevice7A* OpenDevice(REFGUID device, const DIDATAFORMAT& format,
                                     const char* deviceFailure);
    static bool SetBufferSize(IDirectInputDevice7A* device, DWORD size);
    void FillKeyMaps();
    void ReadKeyboard();
    bool ReadKeyboardBuffered();
    void ReadKeyboardImmediate();
    void ReadMouse();
    bool ReadMouseBuffered();
    void ReadMouseImmediate();
    static void Reacquire(IDirectInputDevice7A* device);

    IDirectInput7A* directInput = nullptr;
    IDirectInputDevice7A* keyboard = nullptr;
    IDirectInputDevice7A* mouse = nullptr;
    std::map<std::string, std::int32_t> keyCodesByName;
    std::map<std::int32_t, std::string> keyNamesByCode;
    bool keyboardBuffered;
    bool mouseBuffered;
};

}  // namespace QuenzaEngine
