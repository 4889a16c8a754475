#pragma once
// What the DirectSound stand-in asks of the test controls (DirectSoundTest.h).

#include "platform/Win32Types.h"

namespace Platform::DSTestHooks {

// The result a test asked the named call to fail with, or DS_OK.
HRESULT InjectedFailure(const char* call);
// The rate of the loopback device to open, or 0 for the default device.
int LoopbackRate();

}  // namespace Platform::DSTestHooks
