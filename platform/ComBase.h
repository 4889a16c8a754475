#pragma once
// The COM basics that the platform's interface stand-ins are built on: GUIDs
// for naming interfaces and the reference-counted IUnknown base.

#include "platform/Win32Base.h"

using LPCGUID = const GUID*;

inline constexpr GUID GUID_NULL{};

struct IUnknown {
    // Hands out another interface of the same object (reference counted), or fails.
    virtual HRESULT QueryInterface(REFIID iid, LPVOID* object) = 0;
    // Adds a reference and returns the new count.
    virtual ULONG AddRef() = 0;
    // Drops a reference, destroys the object at zero, and returns the new count.
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;
