/*
 * A reference-counted clipper that keeps the window it is given; AddRef and Release log the counts
 * they return, while Acquire and Drop, used by surfaces, change the same count without logging.
 */
#include "platform/d3d7/Clipper7.h"

#include "platform/d3d7/CallLog.h"

namespace Platform::D3D7Impl {

Clipper7::Clipper7() : label(CallLog::Instance().NewLabel("clipper")) {}

ULONG Clipper7::AddRef() {
    ++refs;
    LogCount(label, "IDirectDrawClipper::AddRef", refs);
    return refs;
}

ULONG Clipper7::Release() {
    ULONG count = refs > 0 ? refs - 1 : 0;
    LogCount(label, "IDirectDrawClipper::Release", count);
    // The count is logged before Drop, since Drop may delete this and its label with it.
    Drop();
    return count;
}

void Clipper7::Drop() {
    if (refs > 0 && --refs == 0) {
        delete this;
    }
}

HRESULT Clipper7::SetHWnd(DWORD flags, HWND newWindow) {
    return Logged(
        label, "IDirectDrawClipper::SetHWnd",
        [&] {
            return Args{Flag("flags", flags), Pointer(newWindow)};
        },
        [&] {
            if (flags != 0 || newWindow == nullptr) {
                return DDERR_INVALIDPARAMS;
            }
            window = newWindow;
            return DD_OK;
        });
}

}  // namespace Platform::D3D7Impl
