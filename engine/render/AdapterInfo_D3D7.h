#pragma once
// The DirectDraw 7 / Direct3D 7 data of the listed adapters, devices and modes.

#include <vector>

#include "engine/render/AdapterInfo.h"
#include "platform/Win32Window.h"
#include "platform/d3d7/D3D.h"

namespace QuenzaEngine {

// Longest description or name kept, in characters (a terminator follows).
constexpr unsigned kInfoTextLength = 62;

struct ModeInfo_D3D7 : ModeInfo {
    // The adapter's stored description of the mode (real bit count, refresh rate).
    const DDSURFACEDESC2* description = nullptr;
};

struct DeviceInfo_D3D7 : DeviceInfo {
    GUID guid{};
    // What device creation is given: points to `guid`.
    const GUID* guidPointer = nullptr;
    char name[kInfoTextLength + 1] = {};
    char description[kInfoTextLength + 1] = {};
    // The device description as enumerated.
    D3DDEVICEDESC7 deviceDescription{};
    // Whether the device transforms and lights in hardware.
    bool hardwareTnL = false;
};

struct AdapterInfo_D3D7 : AdapterInfo {
    GUID guid{};
    // Null for the primary display driver, else points to `guid`.
    const GUID* guidPointer = nullptr;
    char description[kInfoTextLength + 1] = {};
    DDCAPS driverCaps{};
    DDCAPS emulationCaps{};
    // The primary display driver, able to render into a window: only these
    // adapters take part in the device choice.
    bool primaryWindowed = false;
    // The primary display's current settings.
    DEVMODEA desktopMode{};
    // Every display mode of at least 640 x 400, sorted largest first.
    std::vector<DDSURFACEDESC2> displayModes;
};

}  // namespace QuenzaEngine
