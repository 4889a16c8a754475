/*
 * Implements the DirectDraw object: reference counting, capability and display-mode queries,
 * cooperative levels, surface and clipper creation, and simulated surface loss. A process-wide
 * list of live objects lets SetCooperativeLevel refuse a second exclusive owner. The current mode
 * starts as the machine's desktop and is changed by SetDisplayMode only under exclusive level;
 * RestoreDisplayMode or a non-exclusive level puts it back. Lose marks registered surfaces lost
 * and arms TestCooperativeLevel to report the reason for a set number of calls, and
 * RestoreAllSurfaces clears the loss once PendingLoss reports no failure.
 */
#include "platform/d3d7/DirectDraw7.h"

#include <algorithm>

#include "platform/d3d7/CallLog.h"
#include "platform/d3d7/Clipper7.h"
#include "platform/d3d7/PixelFormat.h"
#include "platform/d3d7/StructSize.h"
#include "platform/d3d7/Surface7.h"
#include "platform/d3d7/SurfacePlan.h"

namespace Platform::D3D7Impl {

namespace {

std::vector<DirectDraw7*>& LiveObjects() {
    // A function-local static, so the list exists on first use from any constructor.
    static std::vector<DirectDraw7*> objects;
    return objects;
}

}  // namespace

const std::vector<DirectDraw7*>& DirectDraw7::All() {
    return LiveObjects();
}

DirectDraw7::DirectDraw7(const D3D7MachineSetup& machine, const D3D7AdapterSetup& adapter,
                         std::unique_ptr<Renderer> renderer)
    : label(CallLog::Instance().NewLabel("ddraw")),
      machine(machine),
      adapter(adapter),
      renderer(std::move(renderer)),
      direct3D(*this),
      mode(machine.desktop) {
    // Registration lasts until the destructor removes it, so All and the exclusivity check see
    // only living objects.
    LiveObjects().push_back(this);
}

DirectDraw7::~DirectDraw7() {
    std::erase(LiveObjects(), this);
}

HRESULT DirectDraw7::QueryInterface(const GUID& iid, void** object) {
    // Cleared first so that a failed query leaves null and the log shows "null".
    if (object != nullptr) {
        *object = nullptr;
    }
    return Logged(
        label, "IDirectDraw7::QueryInterface",
        [&] {
            // The log compares the result with the embedded Direct3D7's address to tell which
            // label to print.
            bool isDirect3D = object != nullptr && *object == static_cast<IDirect3D7*>(&direct3D);
            return Args{Guid(&iid), "-> " + std::string(isDirect3D          ? direct3D.Label()
                                                        : object && *object ? label
                                                                            : "null")};
        },
        [&] { return DoQueryInterface(iid, object); });
}

HRESULT DirectDraw7::DoQueryInterface(const GUID& iid, void** object) {
    if (object == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (iid == IID_IDirect3D7) {
        // An adapter set up without Direct3D refuses the interface with DDERR_NO3D.
        if (!adapter.direct3D) {
            return DDERR_NO3D;
        }
        *object = static_cast<IDirect3D7*>(&direct3D);
    } else if (iid == IID_IDirectDraw7) {
        *object = static_cast<IDirectDraw7*>(this);
    } else {
        return E_NOINTERFACE;
    }
    // A successful query raises this object's count for either interface, since the Direct3D7
    // interface shares it.
    ++refs;
    return DD_OK;
}

ULONG DirectDraw7::AddRef() {
    ++refs;
    LogCount(label, "IDirectDraw7::AddRef", refs);
    return refs;
}

ULONG DirectDraw7::Release() {
    // The count is computed before Unhold, which may delete this object. A count of 1 returns 0
    // and frees the object.
    ULONG count = refs > 0 ? refs - 1 : 0;
    LogCount(label, "IDirectDraw7::Release", count);
    Unhold();
    return count;
}

void DirectDraw7::Unhold() {
    // At zero this does nothing, so an extra Release cannot wrap the count or delete twice.
    if (refs > 0 && --refs == 0) {
        delete this;
    }
}

HRESULT DirectDraw7::GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) {
    return Logged(
        label, "IDirectDraw7::GetCaps",
        [&] {
            return Args{Pointer(driverCaps), Pointer(emulationCaps)};
        },
        [&] { return DoGetCaps(driverCaps, emulationCaps); });
}

HRESULT DirectDraw7::DoGetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) {
    // At least one structure must be given, and each one given must carry a valid size.
    if ((driverCaps == nullptr && emulationCaps == nullptr) ||
        (driverCaps != nullptr && !HasValidSize(*driverCaps)) ||
        (emulationCaps != nullptr && !HasValidSize(*emulationCaps))) {
        return DDERR_INVALIDPARAMS;
    }
    for (DDCAPS* caps : {driverCaps, emulationCaps}) {
        if (caps != nullptr) {
            // Only dwCaps2 is written; the other fields keep whatever the caller passed in.
            caps->dwCaps2 = adapter.caps2;
        }
    }
    return DD_OK;
}

DDSURFACEDESC2 DirectDraw7::ModeDescription(const D3D7DisplayMode& displayMode) const {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(DDSURFACEDESC2);
    // The pitch comes from the pixel layout for that width, and the refresh rate is always
    // reported as 0.
    d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    d.dwWidth = displayMode.width;
    d.dwHeight = displayMode.height;
    d.ddpfPixelFormat = DisplayFormat(displayMode.bitsPerPixel);
    d.lPitch = LayoutOf(d.ddpfPixelFormat, d.dwWidth, d.dwHeight).pitch;
    d.dwRefreshRate = 0;
    return d;
}

HRESULT DirectDraw7::EnumDisplayModes(DWORD flags, DDSURFACEDESC2* filter, void* context,
                                      LPDDENUMMODESCALLBACK2 callback) {
    return Logged(
        label, "IDirectDraw7::EnumDisplayModes",
        [&] {
            return Args{Flag("flags", flags), filter ? "filter" : "null"};
        },
        [&] { return DoEnumDisplayModes(flags, filter, context, callback); });
}

HRESULT DirectDraw7::DoEnumDisplayModes(DWORD flags, DDSURFACEDESC2* filter, void* context,
                                        LPDDENUMMODESCALLBACK2 callback) {
    // No flags are allowed, and a filter must set no dwFlags, so every adapter mode is listed.
    if (callback == nullptr || flags != 0 ||
        (filter != nullptr && (!HasValidSize(*filter) || filter->dwFlags != 0))) {
        return DDERR_INVALIDPARAMS;
    }
    for (const D3D7DisplayMode& listed : adapter.modes) {
        DDSURFACEDESC2 description = ModeDescription(listed);
        if (callback(&description, context) == DDENUMRET_CANCEL) {
            break;
        }
    }
    return DD_OK;
}

HRESULT DirectDraw7::SetCooperativeLevel(HWND newWindow, DWORD flags) {
    return Logged(
        label, "IDirectDraw7::SetCooperativeLevel",
        [&] {
            return Args{Pointer(newWindow), Flag("flags", flags)};
        },
        [&] { return DoSetCooperativeLevel(newWindow, flags); });
}

HRESULT DirectDraw7::DoSetCooperativeLevel(HWND newWindow, DWORD flags) {
    const DWORD known =
        DDSCL_NORMAL | DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_FPUSETUP;
    bool normal = (flags & DDSCL_NORMAL) != 0;
    bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    bool fullScreen = (flags & DDSCL_FULLSCREEN) != 0;
    // Exactly one of NORMAL and EXCLUSIVE must be set, EXCLUSIVE needs FULLSCREEN, and exclusive
    // use needs a window. EXCLUSIVE|FULLSCREEN with a window passes, while NORMAL|FULLSCREEN fails
    // because exclusive differs from fullScreen.
    if ((flags & ~known) || normal == exclusive || exclusive != fullScreen ||
        (exclusive && newWindow == nullptr)) {
        return DDERR_INVALIDPARAMS;
    }
    if (exclusive) {
        // Any other live object already holding exclusive level blocks this one.
        for (const DirectDraw7* other : LiveObjects()) {
            if (other != this && (other->level & DDSCL_EXCLUSIVE)) {
                return DDERR_EXCLUSIVEMODEALREADYSET;
            }
        }
    } else {
        // Dropping to normal level puts the display back to the desktop mode.
        mode = machine.desktop;
    }
    window = newWindow;
    level = flags;
    return DD_OK;
}

HRESULT DirectDraw7::GetDisplayMode(DDSURFACEDESC2* description) {
    return Logged(
        label, "IDirectDraw7::GetDisplayMode", [&] { return Args{}; },
        [&] {
            if (description == nullptr || !HasValidSize(*description)) {
                return DDERR_INVALIDPARAMS;
            }
            // ModeDescription writes its own struct size, so the caller's dwSize is saved and
            // restored.
            DWORD size = description->dwSize;
            *description = ModeDescription(mode);
            description->dwSize = size;
            return DD_OK;
        });
}

HRESULT DirectDraw7::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel,
                                    DWORD refreshRate, DWORD flags) {
    return Logged(
        label, "IDirectDraw7::SetDisplayMode",
        [&] {
            return Args{Dec(width), Dec(height), Dec(bitsPerPixel), Dec(refreshRate),
                        Flag("flags", flags)};
        },
        [&] { return DoSetDisplayMode(width, height, bitsPerPixel, refreshRate, flags); });
}

HRESULT DirectDraw7::DoSetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel,
                                      DWORD refreshRate, DWORD flags) {
    if (flags != 0) {
        return DDERR_INVALIDPARAMS;
    }
    if (!(level & DDSCL_EXCLUSIVE)) {
        return DDERR_NOEXCLUSIVEMODE;
    }
    for (const D3D7DisplayMode& listed : adapter.modes) {
        if (listed.width == width && listed.height == height &&
            listed.bitsPerPixel == bitsPerPixel && refreshRate == 0) {
            mode = listed;
            return DD_OK;
        }
    }
    return DDERR_INVALIDMODE;
}

HRESULT DirectDraw7::RestoreDisplayMode() {
    return Logged(
        label, "IDirectDraw7::RestoreDisplayMode", [&] { return Args{}; },
        [&] {
            mode = machine.desktop;
            return DD_OK;
        });
}

HRESULT DirectDraw7::CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface) {
    if (surface != nullptr) {
        *surface = nullptr;
    }
    return Logged(
        label, "IDirectDraw7::CreateSurface",
        [&] {
            Surface7* made = surface ? ToSurface(*surface) : nullptr;
            return Args{DescribeRequest(description),
                        "-> " + (made ? made->Label() : std::string("null"))};
        },
        [&] { return DoCreateSurface(description, surface); });
}

HRESULT DirectDraw7::DoCreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface) {
    if (description == nullptr || surface == nullptr || !HasValidSize(*description) ||
        !(description->dwFlags & DDSD_CAPS)) {
        return DDERR_INVALIDPARAMS;
    }
    // A cooperative level must be set before any surface can be planned.
    if (level == 0) {
        return DDERR_NOCOOPERATIVELEVELSET;
    }
    // Gives the planner the adapter, the current mode, whether the level is exclusive and whether
    // a primary already exists.
    SurfaceContext context{adapter, mode, (level & DDSCL_EXCLUSIVE) != 0, primary != nullptr};
    SurfacePlan plan;
    HRESULT result = PlanSurface(*description, context, plan);
    if (FAILED(result)) {
        return result;
    }
    // The first surface has no parent, and each carried shape becomes a child of the one before
    // it: three carried shapes give a chain of four surfaces.
    Surface7* made = new Surface7(*this, nullptr, plan.surface);
    Surface7* previous = made;
    for (const SurfaceShape& carried : plan.carried) {
        previous = &previous->AddChild(carried);
    }
    // Recorded so later plans know a primary exists; RemoveSurface clears the record when that
    // surface goes.
    if (plan.primary) {
        primary = made;
    }
    *surface = made;
    return DD_OK;
}

HRESULT DirectDraw7::CreateClipper(DWORD flags, IDirectDrawClipper** clipper) {
    if (clipper != nullptr) {
        *clipper = nullptr;
    }
    return Logged(
        label, "IDirectDraw7::CreateClipper",
        [&] {
            Clipper7* made = clipper ? static_cast<Clipper7*>(*clipper) : nullptr;
            return Args{Flag("flags", flags), "-> " + (made ? made->Label() : std::string("null"))};
        },
        [&] {
            if (flags != 0 || clipper == nullptr) {
                return DDERR_INVALIDPARAMS;
            }
            *clipper = new Clipper7();
            return DD_OK;
        });
}

HRESULT DirectDraw7::TestCooperativeLevel() {
    return Logged(
        label, "IDirectDraw7::TestCooperativeLevel", [&] { return Args{}; },
        [&] {
            // Each call uses up one test: after Lose(reason, 2), the first two calls return reason
            // and the third returns DD_OK.
            if (lossTests > 0) {
                --lossTests;
                return lossReason;
            }
            return DD_OK;
        });
}

HRESULT DirectDraw7::RestoreAllSurfaces() {
    return Logged(
        label, "IDirectDraw7::RestoreAllSurfaces", [&] { return Args{}; },
        [&] {
            // Restoring is refused while PendingLoss reports a failure.
            HRESULT pending = PendingLoss();
            if (FAILED(pending)) {
                return pending;
            }
            for (Surface7* surface : surfaces) {
                surface->SetLost(false);
            }
            return DD_OK;
        });
}

HRESULT DirectDraw7::WaitForVerticalBlank(DWORD flags) {
    return Logged(
        label, "IDirectDraw7::WaitForVerticalBlank", [&] { return Args{Flag("flags", flags)}; },
        [&] {
            if (flags != DDWAITVB_BLOCKBEGIN) {
                return DDERR_INVALIDPARAMS;
            }
            // This only records the request; TakeVerticalBlankWait reports it once and clears it.
            verticalBlankWait = true;
            return DD_OK;
        });
}

bool DirectDraw7::TakeVerticalBlankWait() {
    bool wait = verticalBlankWait;
    verticalBlankWait = false;
    return wait;
}

void DirectDraw7::AddSurface(Surface7* surface) {
    surfaces.push_back(surface);
}

void DirectDraw7::RemoveSurface(Surface7* surface) {
    std::erase(surfaces, surface);
    // The primary pointer is dropped along with the surface, so it never points at a removed
    // surface.
    if (primary == surface) {
        primary = nullptr;
    }
}

void DirectDraw7::Lose(HRESULT reason, int tests) {
    lossReason = reason;
    lossTests = tests;
    for (Surface7* surface : surfaces) {
        // Only surfaces that report they can be lost are marked; the others are left as they are.
        if (surface->CanBeLost()) {
            surface->SetLost(true);
        }
    }
}

}  // namespace Platform::D3D7Impl
