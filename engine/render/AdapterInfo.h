#pragma once
// What the render system lists before any device exists: display adapters,
// the devices each offers and the display modes each device renders into.
// An adapter owns its devices and a device its modes; the platform's records
// derive from these and add the platform's own data.

#include <memory>
#include <vector>

namespace QuenzaEngine {

// A display mode a device can render into.
struct ModeInfo {
    virtual ~ModeInfo() = default;

    unsigned width = 0;
    unsigned height = 0;
    // 16 for a 16-bit mode, 32 for a 24- or 32-bit mode.
    unsigned bitsPerPixel = 0;
};

// A rendering device of an adapter with the modes it can use.
struct DeviceInfo {
    virtual ~DeviceInfo() = default;

    std::vector<std::unique_ptr<ModeInfo>> modes;
    // The selected mode (one of `modes`), or null until a mode is chosen.
    ModeInfo* currentMode = nullptr;
    // Whether the selected mode is used in full screen.
    bool fullScreen = false;
};

// A display adapter with its devices.
struct AdapterInfo {
    virtual ~AdapterInfo() = default;

    std::vector<std::unique_ptr<DeviceInfo>> devices;
    // The selected device (one of `devices`), or null until a device is chosen.
    DeviceInfo* currentDevice = nullptr;
};

}  // namespace QuenzaEngine
