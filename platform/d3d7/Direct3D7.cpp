/*
 * Implements the Direct3D interface that a DirectDraw7 object hands out. It lists the adapter's
 * device kinds and their depth-buffer formats to application callbacks, and creates devices on a
 * render-target surface. Each public call other than AddRef and Release goes through Logged, with
 * one lambda that describes the arguments and one that runs the Do-prefixed worker. Reference
 * counting is forwarded to the owner, so this object has no count of its own.
 */
#include "platform/d3d7/Direct3D7.h"

#include <vector>

#include "platform/d3d7/CallLog.h"
#include "platform/d3d7/Device7.h"
#include "platform/d3d7/DirectDraw7.h"
#include "platform/d3d7/Machine.h"
#include "platform/d3d7/Surface7.h"

namespace Platform::D3D7Impl {

namespace {

// A callback may write into the texts it is given, so it gets copies.
std::vector<char> Writable(const std::string& text) {
    // The copy ends with a NUL so the callback receives a C string.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    return copy;
}

bool RendersAt(const D3DDEVICEDESC7& caps, DWORD bits) {
    // Maps a bit count to its DDBD flag; any other count maps to 0 and never matches, so an 8-bit
    // target is refused.
    DWORD wanted = bits == 16 ? DDBD_16 : bits == 24 ? DDBD_24 : bits == 32 ? DDBD_32 : 0;
    return (caps.dwDeviceRenderBitDepth & wanted) != 0;
}

bool IsHardware(const GUID& guid) {
    // Only these two GUIDs count as hardware; any other device kind asks the renderer for a
    // software device.
    return guid == IID_IDirect3DTnLHalDevice || guid == IID_IDirect3DHALDevice;
}

}  // namespace

Direct3D7::Direct3D7(DirectDraw7& owner)
    : owner(owner), label(CallLog::Instance().NewLabel("d3d")) {}

ULONG Direct3D7::AddRef() {
    owner.Hold();
    LogCount(label, "IDirect3D7::AddRef", owner.RefCount());
    return owner.RefCount();
}

ULONG Direct3D7::Release() {
    // The count is worked out before Unhold, because Unhold may delete the owner, and this object
    // is a member of it. For example, an owner count of 1 returns 0, and a count of 0 stays 0.
    ULONG count = owner.RefCount() > 0 ? owner.RefCount() - 1 : 0;
    LogCount(label, "IDirect3D7::Release", count);
    owner.Unhold();
    return count;
}

HRESULT Direct3D7::EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) {
    return Logged(
        label, "IDirect3D7::EnumDevices", [&] { return Args{}; },
        [&] { return DoEnumDevices(callback, context); });
}

HRESULT Direct3D7::DoEnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) {
    if (callback == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    for (const D3D7DeviceSetup& device : owner.Adapter().devices) {
        std::vector<char> description = Writable(device.description);
        std::vector<char> name = Writable(device.name);
        // The callback gets copies of the texts and caps, so it cannot alter the adapter's stored
        // setup.
        D3DDEVICEDESC7 caps = device.caps;
        // A cancel stops the listing early, but the call still succeeds.
        if (callback(description.data(), name.data(), &caps, context) == D3DENUMRET_CANCEL) {
            break;
        }
    }
    return D3D_OK;
}

HRESULT Direct3D7::CreateDevice(const GUID& deviceGuid, IDirectDrawSurface7* renderTarget,
                                IDirect3DDevice7** device) {
    // The out-parameter is cleared first, so a failed call leaves null and the log lambda reads
    // null rather than a stale value.
    if (device != nullptr) {
        *device = nullptr;
    }
    return Logged(
        label, "IDirect3D7::CreateDevice",
        [&] {
            Device7* made = device ? static_cast<Device7*>(*device) : nullptr;
            return Args{Guid(&deviceGuid), renderTarget ? ToSurface(renderTarget)->Label() : "null",
                        "-> " + (made ? made->Label() : std::string("null"))};
        },
        [&] { return DoCreateDevice(deviceGuid, renderTarget, device); });
}

HRESULT Direct3D7::DoCreateDevice(const GUID& deviceGuid, IDirectDrawSurface7* renderTarget,
                                  IDirect3DDevice7** device) {
    const D3D7DeviceSetup* setup = FindDevice(owner.Adapter(), deviceGuid);
    Surface7* target = ToSurface(renderTarget);
    // Rejects an unknown GUID, a missing target or out-pointer, and a surface that belongs to a
    // different DirectDraw object.
    if (setup == nullptr || target == nullptr || device == nullptr || &target->Owner() != &owner) {
        return DDERR_INVALIDPARAMS;
    }
    if (!(target->Caps() & DDSCAPS_3DDEVICE)) {
        return DDERR_INVALIDCAPS;
    }
    // For example, a 16-bit target on a device whose caps lack DDBD_16 gives
    // DDERR_INVALIDPIXELFORMAT.
    if (!RendersAt(setup->caps, target->Format().dwRGBBitCount)) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    // A lost target fails before any renderer work is started.
    if (target->Lost()) {
        return DDERR_SURFACELOST;
    }
    // The renderer is optional: with none, the device is created without opening one. If
    // OpenDevice fails, its error is returned and no device is made.
    if (Renderer* renderer = owner.GetRenderer()) {
        HRESULT result = renderer->OpenDevice(owner.Window(), !IsHardware(deviceGuid));
        if (FAILED(result)) {
            return result;
        }
    }
    *device = new Device7(owner, *setup, *target);
    return D3D_OK;
}

HRESULT Direct3D7::EnumZBufferFormats(const GUID& deviceGuid,
                                      LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) {
    return Logged(
        label, "IDirect3D7::EnumZBufferFormats", [&] { return Args{Guid(&deviceGuid)}; },
        [&] { return DoEnumZBufferFormats(deviceGuid, callback, context); });
}

HRESULT Direct3D7::DoEnumZBufferFormats(const GUID& deviceGuid,
                                        LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) {
    const D3D7DeviceSetup* setup = FindDevice(owner.Adapter(), deviceGuid);
    if (setup == nullptr || callback == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    for (const DDPIXELFORMAT& format : setup->zBufferFormats) {
        DDPIXELFORMAT copy = format;
        // Each format is passed as a copy, and a cancel ends the listing with D3D_OK.
        if (callback(&copy, context) == D3DENUMRET_CANCEL) {
            break;
        }
    }
    return D3D_OK;
}

}  // namespace Platform::D3D7Impl
