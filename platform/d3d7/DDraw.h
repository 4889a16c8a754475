#pragma once
// The DirectDraw 7 stand-in: adapter enumeration, the DirectDraw object, its
// surfaces and clippers. Objects are reference counted: AddRef and Release
// return the new count and the object is gone when it reaches 0.
//
// Lifetimes follow DirectDraw 7: every surface created by CreateSurface, and
// every device, holds a reference on its DirectDraw object; the surfaces that
// a complex surface creates with itself (the back buffer of a flip chain, the
// lower levels of a mip-map chain) live exactly as long as it does.

#include "platform/d3d7/DDrawTypes.h"

struct IDirectDrawSurface7;
struct IDirectDrawClipper;

extern const GUID IID_IDirectDraw7;
extern const GUID IID_IDirect3D7;

// Called for each DirectDraw driver: its GUID (null for the primary display
// driver), description and name, and the caller's context. DDENUMRET_OK goes on.
using LPDDENUMCALLBACKEXA = BOOL (*)(GUID* guid, char* driverDescription, char* driverName,
                                     void* context);
// Called for each display mode; DDENUMRET_OK goes on.
using LPDDENUMMODESCALLBACK2 = HRESULT (*)(DDSURFACEDESC2* mode, void* context);

// Clip list of a window; here it only names the window that a primary shows in.
struct IDirectDrawClipper {
    // Adds a reference.
    virtual ULONG AddRef() = 0;
    // Drops a reference; the clipper is gone at 0.
    virtual ULONG Release() = 0;
    // Binds the clipper to a window (flags must be 0).
    virtual HRESULT SetHWnd(DWORD flags, HWND window) = 0;

protected:
    ~IDirectDrawClipper() = default;
};

// A surface: the primary (the window), a back buffer, a depth buffer, a
// texture level or an off-screen plain surface.
struct IDirectDrawSurface7 {
    // Adds a reference.
    virtual ULONG AddRef() = 0;
    // Drops a reference; a surface made by CreateSurface is gone at 0.
    virtual ULONG Release() = 0;
    // Finds the attached surface whose caps include all of caps->dwCaps (a
    // reference is added); DDERR_NOTFOUND when there is none.
    virtual HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** attached) = 0;
    // Attaches a depth buffer of the same size to this render surface.
    virtual HRESULT AddAttachedSurface(IDirectDrawSurface7* attached) = 0;
    // Fills the description (dwSize set by the caller).
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* description) = 0;
    // Gives access to the whole surface (rect null): lpSurface, lPitch and the
    // rest of the description. Rows are top first.
    virtual HRESULT Lock(RECT* rect, DDSURFACEDESC2* description, DWORD flags) = 0;
    // Ends the access that Lock gave (rect null).
    virtual HRESULT Unlock(RECT* rect) = 0;
    // Shows the back buffer of a primary flip chain (target null).
    virtual HRESULT Flip(IDirectDrawSurface7* target, DWORD flags) = 0;
    // Copies the whole source (sourceRect null) onto this surface: a back
    // buffer onto the primary presents it, stretched over the window's client
    // area, which is what `destination` names there; a render surface onto an
    // off-screen surface of its size and format (destination null) reads it back.
    virtual HRESULT Blt(RECT* destination, IDirectDrawSurface7* source, RECT* sourceRect,
                        DWORD flags) = 0;
    // Sets the clipper of a primary surface.
    virtual HRESULT SetClipper(IDirectDrawClipper* clipper) = 0;
    // DDERR_SURFACELOST while the surface memory is gone, else DD_OK.
    virtual HRESULT IsLost() = 0;
    // Brings back the memory of a lost surface.
    virtual HRESULT Restore() = 0;

protected:
    ~IDirectDrawSurface7() = default;
};

// The DirectDraw object of one adapter.
struct IDirectDraw7 {
    // Gives IID_IDirect3D7 (which shares this object's reference count).
    virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
    // Adds a reference.
    virtual ULONG AddRef() = 0;
    // Drops a reference; the object is gone at 0.
    virtual ULONG Release() = 0;
    // Fills the driver and the emulation capabilities (either may be null).
    virtual HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) = 0;
    // Lists the display modes (flags 0, filter null or with dwFlags 0).
    virtual HRESULT EnumDisplayModes(DWORD flags, DDSURFACEDESC2* filter, void* context,
                                     LPDDENUMMODESCALLBACK2 callback) = 0;
    // Sets windowed (DDSCL_NORMAL) or exclusive full-screen use of the window.
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    // Describes the current display mode.
    virtual HRESULT GetDisplayMode(DDSURFACEDESC2* description) = 0;
    // Switches to a listed display mode (needs the exclusive level; flags 0).
    virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                                   DWORD flags) = 0;
    // Goes back to the desktop's own mode.
    virtual HRESULT RestoreDisplayMode() = 0;
    // Creates a surface (and, for complex surfaces, the surfaces it carries).
    virtual HRESULT CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface) = 0;
    // Creates a clipper (flags 0).
    virtual HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** clipper) = 0;
    // DD_OK while the device can be used, else why it cannot.
    virtual HRESULT TestCooperativeLevel() = 0;
    // Restores every lost surface of this object.
    virtual HRESULT RestoreAllSurfaces() = 0;
    // Makes the next present wait for the vertical blank (DDWAITVB_BLOCKBEGIN).
    virtual HRESULT WaitForVerticalBlank(DWORD flags) = 0;

protected:
    ~IDirectDraw7() = default;
};

// Calls back once per DirectDraw driver; flags DDENUM_*.
HRESULT DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, void* context, DWORD flags);
// Creates the DirectDraw object of a driver (GUID null: the primary display
// driver); iid must be IID_IDirectDraw7.
HRESULT DirectDrawCreateEx(GUID* guid, void** directDraw, const GUID& iid);
