#pragma once
// Look-ups in a machine description.

#include "platform/d3d7/D3D7Backend.h"

namespace Platform::D3D7Impl {

// The recorder's machine after a reset: the standard machine, 1024x768x32 desktop.
D3D7MachineSetup DefaultRecorderMachine();
// The adapter with that GUID (null: the primary display driver), or null.
const D3D7AdapterSetup* FindAdapter(const D3D7MachineSetup& machine, const GUID* guid);
// The device of that kind on the adapter, or null.
const D3D7DeviceSetup* FindDevice(const D3D7AdapterSetup& adapter, const GUID& guid);

}  // namespace Platform::D3D7Impl
