#pragma once
// Win32 value types shared by the window, message and input stand-ins:
// pointer-sized message parameters, points, rectangles, GUIDs and module handles.

#include <cstdint>

#include "platform/Win32Types.h"

using SHORT = std::int16_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

using REFGUID = const GUID&;
using REFIID = const GUID&;

// Opaque module handle; HMODULE and HINSTANCE are the same handle.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

// A resource name given by its integer identifier.
inline LPCSTR MAKEINTRESOURCEA(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(id));
}
// Whether a resource name is an integer identifier rather than a string.
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<UINT_PTR>(name) >> 16 == 0;
}
