#pragma once
// The COM basics that the platform's interface stand-ins are built on: GUIDs
// for naming interfaces and the reference-counted IUnknown base.

#include "platform/Win32Types.h"

using LPVOID = void*;

#ifndef QUENZA_PLATFORM_GUID_DEFINED
#define QUENZA_PLATFORM_GUID_DEFINED
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using REFIID = const GUID&;
using REFGUID = const GUID&;
using LPCGUID = const GUID*;

// Whether two GUIDs are the same identifier.
constexpr bool operator==(const GUID& a, const GUID& b) {
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i]) {
            return false;
        }
    }
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3;
}

inline constexpr GUID GUID_NULL{};
#endif

#ifndef QUENZA_PLATFORM_IUNKNOWN_DEFINED
#define QUENZA_PLATFORM_IUNKNOWN_DEFINED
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
#endif
