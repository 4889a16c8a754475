/*
 * Declares the IDirect3D7 object held as a member of each DirectDraw7 object. AddRef and Release
 * act on the owner's count. Each public call has a private Do-prefixed worker that does the checks
 * and the work after the public method has set up logging.
 */
#pragma once
// The Direct3D interface of a DirectDraw object: device enumeration and creation.

#include <string>

#include "platform/d3d7/D3D.h"

namespace Platform::D3D7Impl {

class DirectDraw7;

class Direct3D7 final : public IDirect3D7 {
public:
    // The interface of `owner`, sharing its reference count.
    explicit Direct3D7(DirectDraw7& owner);
    // Copying is forbidden: QueryInterface hands out this object's address, and it has no count of
    // its own.
    Direct3D7(const Direct3D7&) = delete;
    Direct3D7& operator=(const Direct3D7&) = delete;

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) override;
    HRESULT CreateDevice(const GUID& deviceGuid, IDirectDrawSurface7* renderTarget,
                         IDirect3DDevice7** device) override;
    HRESULT EnumZBufferFormats(const GUID& deviceGuid, LPD3DENUMPIXELFORMATSCALLBACK callback,
                               void* context) override;

    // DirectDraw7::QueryInterface uses this to name the interface it returned in its log line.
    const std::string& Label() const { return label; }

private:
    HRESULT DoEnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context);
    HRESULT DoCreateDevice(const GUID& deviceGuid, IDirectDrawSurface7* renderTarget,
                           IDirect3DDevice7** device);
    HRESULT DoEnumZBufferFormats(const GUID& deviceGuid, LPD3DENUMPIXELFORMATSCALLBACK callback,
                                 void* context);

    // The owner contains this object, so the reference stays valid for this object's whole life.
    DirectDraw7& owner;
    std::string label;
};

}  // namespace Platform::D3D7Impl
