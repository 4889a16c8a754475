#pragma once
// A DirectDraw surface: memory in the layout of its pixel format, the
// surfaces attached to it and its reference count.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d7/DDraw.h"
#include "platform/d3d7/PixelMemory.h"

namespace Platform::D3D7Impl {

class DirectDraw7;

// What a surface is: its caps as reported, size and format.
struct SurfaceShape {
    DWORD caps = 0;
    DWORD caps2 = 0;
    DWORD width = 0;
    DWORD height = 0;
    DDPIXELFORMAT format{};
    DWORD mipLevels = 1;  // levels of the chain from this surface down
};

class Surface7 final : public IDirectDrawSurface7 {
public:
    // A surface made by CreateSurface (root null) or one that a complex
    // surface carries (root set: it lives as long as the root does).
    Surface7(DirectDraw7& owner, Surface7* root, const SurfaceShape& shape);
    ~Surface7();
    Surface7(const Surface7&) = delete;
    Surface7& operator=(const Surface7&) = delete;

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** attached) override;
    HRESULT AddAttachedSurface(IDirectDrawSurface7* attached) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* description) override;
    HRESULT Lock(RECT* rect, DDSURFACEDESC2* description, DWORD flags) override;
    HRESULT Unlock(RECT* rect) override;
    HRESULT Flip(IDirectDrawSurface7* target, DWORD flags) override;
    HRESULT Blt(RECT* destination, IDirectDrawSurface7* source, RECT* sourceRect,
                DWORD flags) override;
    HRESULT SetClipper(IDirectDrawClipper* clipper) override;
    HRESULT IsLost() override;
    HRESULT Restore() override;

    // Adds a carried surface (the next mip level or the back buffer).
    Surface7& AddChild(const SurfaceShape& shape);
    // Keeps the root alive while a device uses the surface.
    void Hold();
    // Ends a Hold; the root may go.
    void Unhold();

    const std::string& Label() const { return label; }
    unsigned Id() const { return id; }
    const SurfaceShape& Shape() const { return shape; }
    DWORD Caps() const { return shape.caps; }
    DWORD Width() const { return shape.width; }
    DWORD Height() const { return shape.height; }
    const DDPIXELFORMAT& Format() const { return shape.format; }
    DirectDraw7& Owner() const { return owner; }
    bool IsRoot() const { return root == nullptr; }
    // The next level of a mip-map chain, or null.
    Surface7* NextLevel() const;
    // The depth buffer attached to this render surface, or null.
    Surface7* AttachedDepth() const;
    // The back buffer of a flip chain, or null.
    Surface7* BackBuffer() const;
    // Whether the surface lives in video memory and so can be lost.
    bool CanBeLost() const;
    bool Lost() const { return lost; }
    void SetLost(bool value) { lost = value; }
    // The pixels, zeroed when first asked for; rows `Pitch()` bytes apart.
    std::uint8_t* Memory();
    LONG Pitch() const;
    std::size_t MemorySize() const;
    // Changes each time the pixels are written through a lock.
    unsigned Version() const { return version; }

private:
    HRESULT DoGetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** attached);
    HRESULT DoAddAttachedSurface(IDirectDrawSurface7* attached);
    HRESULT DoGetSurfaceDesc(DDSURFACEDESC2* description);
    HRESULT DoLock(RECT* rect, DDSURFACEDESC2* description, DWORD flags);
    HRESULT DoUnlock(RECT* rect);
    HRESULT DoFlip(IDirectDrawSurface7* target, DWORD flags);
    HRESULT DoBlt(RECT* destination, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags);
    HRESULT CopyFrom(Surface7& source);
    HRESULT DoSetClipper(IDirectDrawClipper* clipper);
    void FillDescription(DDSURFACEDESC2& description) const;
    void ReleaseAttachments();
    void DestroyIfUnused();

    DirectDraw7& owner;
    Surface7* root;
    SurfaceShape shape;
    std::string label;
    unsigned id;
    ULONG refs;
    ULONG holds = 0;
    bool lost = false;
    bool locked = false;
    DWORD lockFlags = 0;
    unsigned version = 0;
    PixelMemory memory;
    std::vector<std::unique_ptr<Surface7>> children;  // carried surfaces (root only)
    std::vector<Surface7*> implicitAttached;          // the next carried surface
    std::vector<Surface7*> explicitAttached;          // depth buffers, one reference each
    IDirectDrawClipper* clipper = nullptr;
};

// The stand-in surface behind an interface pointer (null stays null).
Surface7* ToSurface(IDirectDrawSurface7* surface);

}  // namespace Platform::D3D7Impl
