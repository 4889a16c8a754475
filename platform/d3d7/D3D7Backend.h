#pragma once
// Choice of the DirectDraw/Direct3D backend, the description of the machine
// that the headless recorder shows, and the hooks tests use: the call log,
// failure injection and device loss.
//
// The OpenGL backend (the default) draws with OpenGL on the window's SDL
// context and lists what this machine offers. The recorder backend draws
// nothing: surfaces are plain memory, and it lists the machine set with
// SetRecorderMachine. Both keep the same object rules and answer the same
// result codes, and both honour the hooks below.

#include <string>
#include <vector>

#include "platform/d3d7/D3D.h"

namespace Platform {

enum class D3D7Backend { OpenGL, Recorder };

// Chooses the backend of the DirectDraw objects created from now on.
void SetD3D7Backend(D3D7Backend backend);
// The backend that new DirectDraw objects get.
D3D7Backend GetD3D7Backend();

// A display mode: size and bits per pixel.
struct D3D7DisplayMode {
    DWORD width = 0;
    DWORD height = 0;
    DWORD bitsPerPixel = 0;
};

// A device of an adapter: what EnumDevices, GetCaps, EnumTextureFormats and
// EnumZBufferFormats report for it.
struct D3D7DeviceSetup {
    std::string description;
    std::string name;
    D3DDEVICEDESC7 caps{};
    std::vector<DDPIXELFORMAT> textureFormats;
    std::vector<DDPIXELFORMAT> zBufferFormats;
};

// A DirectDraw driver.
struct D3D7AdapterSetup {
    // The primary display driver has no GUID; others have `guid`.
    bool primary = true;
    GUID guid{};
    std::string description;
    std::string name;
    DWORD caps2 = DDCAPS2_CANRENDERWINDOWED;
    // False: QueryInterface(IID_IDirect3D7) fails with DDERR_NO3D.
    bool direct3D = true;
    std::vector<D3D7DisplayMode> modes;
    std::vector<D3D7DeviceSetup> devices;
};

// Everything the enumeration shows, and the desktop's mode.
struct D3D7MachineSetup {
    D3D7DisplayMode desktop;
    std::vector<D3D7AdapterSetup> adapters;
};

// Limits of the rasterizer behind the standard devices.
struct D3D7RasterizerLimits {
    DWORD maxTextureSize = 4096;
    WORD textureUnits = 8;
    DWORD maxAnisotropy = 16;
    DWORD maxLights = 8;
    bool compressedTextures = true;
};

// The standard machine: one primary adapter with the modes 640x480, 800x600,
// 1024x768, 1152x864, 1280x960, 1280x1024, 1600x1200 and the desktop's own at
// 16 and 32 bits; a hardware transform-and-lighting device and a software
// ("RGB") device, both rendering at 16 and 32 bits; the texture formats
// A8R8G8B8, X8R8G8B8, R5G6B5, A4R4G4B4 (and DXT1 to DXT5 when compressed
// textures are there); depth formats of 16 bits, 32 bits without stencil and
// 32 bits with 8 stencil bits.
D3D7MachineSetup MakeStandardD3D7Machine(const D3D7DisplayMode& desktop,
                                         const D3D7RasterizerLimits& limits);

// The recorder's view of the machine, its call log and failure injection.
namespace D3D7Recorder {

// One call made on the stand-in.
struct Call {
    std::string object;  // "ddraw#1", "surface#3", ... ("" for the free functions)
    std::string name;    // "IDirectDrawSurface7::Lock", "DirectDrawCreateEx", ...
    std::vector<std::string> args;
    HRESULT result = 0;  // for AddRef and Release: the count returned
    // "object->name(arg, arg) = 0x88760233".
    std::string ToString() const;
};

// Back to the start: empty log with logging on, no failures, no pending device
// loss, object numbers from 1, the standard machine with a 1024x768x32 desktop.
void Reset();
// Switches the recording of calls on or off (off by default with OpenGL).
void SetLogging(bool on);
// Every call recorded since the last Reset or ClearCalls.
const std::vector<Call>& GetCalls();
// The recorded calls with the given name, in order.
std::vector<Call> GetCalls(const std::string& name);
// Empties the log.
void ClearCalls();
// Makes calls named `name` return `result` without doing anything: the first
// `skip` calls run normally, then `times` calls fail (times < 0: all of them).
void FailCall(const std::string& name, HRESULT result, int times = 1, int skip = 0);
// Removes every pending failure.
void ClearFailures();
// Sets the machine that the recorder backend lists.
void SetMachine(const D3D7MachineSetup& machine);
// The machine that the recorder backend lists.
const D3D7MachineSetup& GetMachine();

}  // namespace D3D7Recorder

// Whether presents that wait for the display's refresh are paced to it. Auto
// paces them wherever a display shows them, and not on SDL's offscreen
// driver, where nothing is shown; On and Off are for tests and benchmarks.
enum class D3D7PresentPacing { Auto, On, Off };
void SetD3D7PresentPacing(D3D7PresentPacing pacing);

// Loses the device of every live DirectDraw object: their video-memory
// surfaces become lost now, and the next `tests` calls of TestCooperativeLevel
// (and restores before them) answer `reason`. Works with both backends.
void LoseD3D7Device(HRESULT reason = DDERR_NOEXCLUSIVEMODE, int tests = 1);

}  // namespace Platform
