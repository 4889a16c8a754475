#pragma once
// A clipper: names the window that a primary surface shows in.

#include <string>

#include "platform/d3d7/DDraw.h"

namespace Platform::D3D7Impl {

class Clipper7 final : public IDirectDrawClipper {
public:
    Clipper7();

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT SetHWnd(DWORD flags, HWND window) override;

    // A reference held by the surface it is set on (not logged).
    void Acquire() { ++refs; }
    // Ends an Acquire.
    void Drop();
    HWND Window() const { return window; }
    const std::string& Label() const { return label; }

private:
    std::string label;
    ULONG refs = 1;
    HWND window = nullptr;
};

}  // namespace Platform::D3D7Impl
