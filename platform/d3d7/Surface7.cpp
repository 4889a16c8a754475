/*
 * Implements the DirectDraw surface object. Each public method logs its call through Logged and
 * hands the work to a Do method that checks arguments and state. A root surface, made by
 * CreateSurface, counts interface references and holds, and deletes itself when both reach zero.
 * Carried surfaces (back buffer, lower mip levels) are owned by the root's children vector and
 * send their holds to the root. Pixels sit in lazily allocated memory; Lock and CopyFrom read them
 * back from the renderer when it keeps them, and Flip or a Blt to the primary passes a surface to
 * the renderer's Present.
 */
#include "platform/d3d7/Surface7.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d7/CallLog.h"
#include "platform/d3d7/Clipper7.h"
#include "platform/d3d7/DirectDraw7.h"
#include "platform/d3d7/PixelFormat.h"
#include "platform/d3d7/StructSize.h"

namespace Platform::D3D7Impl {

namespace {

// Each construction takes the next value, starting at 1.
unsigned g_nextSurfaceId = 1;

// A surface matches when it has every requested caps and caps2 bit, and extra bits on the surface
// are ignored; empty caps therefore match the first surface searched.
bool Matches(const Surface7& surface, const DDSCAPS2& caps) {
    return (surface.Caps() & caps.dwCaps) == caps.dwCaps &&
           (surface.Shape().caps2 & caps.dwCaps2) == caps.dwCaps2;
}

}  // namespace

Surface7* ToSurface(IDirectDrawSurface7* surface) {
    return static_cast<Surface7*>(surface);
}

// A root starts with the one reference CreateSurface hands out and holds the owner. A carried
// surface starts at zero and counts only references given out by GetAttachedSurface, because its
// lifetime is its root's. Every surface registers with the owner.
Surface7::Surface7(DirectDraw7& owner, Surface7* root, const SurfaceShape& shape)
    : owner(owner),
      root(root),
      shape(shape),
      label(CallLog::Instance().NewLabel("surface")),
      id(g_nextSurfaceId++),
      refs(root == nullptr ? 1 : 0) {
    if (root == nullptr) {
        owner.Hold();
    }
    owner.AddSurface(this);
}

// Order matters: the held depth buffers and clipper are let go first, then the children are
// destroyed (each runs this same path), then the renderer and owner forget this surface. A root
// unholds the owner last, after every other use of it.
Surface7::~Surface7() {
    ReleaseAttachments();
    children.clear();
    if (Renderer* renderer = owner.GetRenderer()) {
        renderer->ForgetSurface(*this);
    }
    owner.RemoveSurface(this);
    if (root == nullptr) {
        owner.Unhold();
    }
}

// The list is moved out first, which leaves explicitAttached empty. Each depth buffer then loses
// the hold that DoAddAttachedSurface took, and it may be deleted if nothing else keeps it.
void Surface7::ReleaseAttachments() {
    std::vector<Surface7*> attached;
    attached.swap(explicitAttached);
    for (Surface7* surface : attached) {
        surface->Unhold();
    }
    // Drop ends the Acquire taken in DoSetClipper.
    if (clipper != nullptr) {
        static_cast<Clipper7*>(clipper)->Drop();
        clipper = nullptr;
    }
}

// A root reports references plus holds, so a device's or attachment's hold shows in the count.
// Example: a root with refs 1 and one hold returns 3 after AddRef. A carried surface reports only
// its own refs.
ULONG Surface7::AddRef() {
    ++refs;
    ULONG count = root == nullptr ? refs + holds : refs;
    LogCount(label, "IDirectDrawSurface7::AddRef", count);
    return count;
}

// refs stops at zero, so an extra Release leaves it there. Only a root can delete itself here, and
// count is a local, so returning it after a deletion reads no member.
ULONG Surface7::Release() {
    if (refs > 0) {
        --refs;
    }
    ULONG count = root == nullptr ? refs + holds : refs;
    LogCount(label, "IDirectDrawSurface7::Release", count);
    if (root == nullptr) {
        DestroyIfUnused();
    }
    return count;
}

// Holds on a carried surface go to the root, since only the root can be deleted; a device using a
// back buffer thus keeps the whole chain alive.
void Surface7::Hold() {
    if (root != nullptr) {
        root->Hold();
        return;
    }
    ++holds;
}

// The root's DestroyIfUnused may delete it, and with it this carried surface.
void Surface7::Unhold() {
    if (root != nullptr) {
        root->Unhold();
        return;
    }
    if (holds > 0) {
        --holds;
    }
    DestroyIfUnused();
}

// After the delete, the caller must touch no member. A root with no references but a remaining
// hold stays alive until its last Unhold.
void Surface7::DestroyIfUnused() {
    if (refs == 0 && holds == 0) {
        delete this;
    }
}

// The child is stored under the top root and passed that root, so it starts with zero refs. The
// implicit link is made on this surface, though: calling AddChild on the newest child each time
// builds a chain where each surface links to the next.
Surface7& Surface7::AddChild(const SurfaceShape& childShape) {
    Surface7* top = root != nullptr ? root : this;
    auto child = std::make_unique<Surface7>(owner, top, childShape);
    Surface7& added = *child;
    top->children.push_back(std::move(child));
    implicitAttached.push_back(&added);
    return added;
}

// This returns the first implicitly attached surface with mipmap caps; when each surface links
// once, that is the next level.
Surface7* Surface7::NextLevel() const {
    for (Surface7* surface : implicitAttached) {
        if (surface->Caps() & DDSCAPS_MIPMAP) {
            return surface;
        }
    }
    return nullptr;
}

// DoAddAttachedSurface allows only one explicit attachment, always a depth buffer, so the front
// entry is it.
Surface7* Surface7::AttachedDepth() const {
    return explicitAttached.empty() ? nullptr : explicitAttached.front();
}

Surface7* Surface7::BackBuffer() const {
    for (Surface7* surface : implicitAttached) {
        if (surface->Caps() & DDSCAPS_BACKBUFFER) {
            return surface;
        }
    }
    return nullptr;
}

bool Surface7::CanBeLost() const {
    return (shape.caps & DDSCAPS_VIDEOMEMORY) && !(shape.caps2 & DDSCAPS2_TEXTUREMANAGE);
}

// Memory is allocated at its full layout size on first use. A surface whose memory is never asked
// for allocates none.
std::uint8_t* Surface7::Memory() {
    if (memory.Empty()) {
        memory.Allocate(MemorySize());
    }
    return memory.Data();
}

// Pitch and size are worked out from the format's layout on each call rather than stored.
LONG Surface7::Pitch() const {
    return LayoutOf(shape.format, shape.width, shape.height).pitch;
}

std::size_t Surface7::MemorySize() const {
    return LayoutOf(shape.format, shape.width, shape.height).size;
}

// *attached is cleared first so that a failed call leaves null. The args lambda reads *attached to
// log which surface was returned.
HRESULT Surface7::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** attached) {
    if (attached != nullptr) {
        *attached = nullptr;
    }
    return Logged(
        label, "IDirectDrawSurface7::GetAttachedSurface",
        [&] {
            Args args{caps ? Flag("caps", caps->dwCaps) : "null",
                      caps ? Flag("caps2", caps->dwCaps2) : "null"};
            Surface7* found = attached ? ToSurface(*attached) : nullptr;
            args.push_back("-> " + (found ? found->Label() : std::string("null")));
            return args;
        },
        [&] { return DoGetAttachedSurface(caps, attached); });
}

// Implicit attachments are searched before explicit ones, so a back buffer or mip level wins over
// the depth buffer. The found surface gains one reference that the caller must Release.
HRESULT Surface7::DoGetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** attached) {
    if (caps == nullptr || attached == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    for (const auto* list : {&implicitAttached, &explicitAttached}) {
        for (Surface7* surface : *list) {
            if (Matches(*surface, *caps)) {
                ++surface->refs;
                *attached = surface;
                return DD_OK;
            }
        }
    }
    return DDERR_NOTFOUND;
}

HRESULT Surface7::AddAttachedSurface(IDirectDrawSurface7* attached) {
    return Logged(
        label, "IDirectDrawSurface7::AddAttachedSurface",
        [&] { return Args{attached ? ToSurface(attached)->Label() : "null"}; },
        [&] { return DoAddAttachedSurface(attached); });
}

// Only a root depth buffer of the same owner can be attached. It must match this 3D device
// surface's width and height, and only one is allowed.
HRESULT Surface7::DoAddAttachedSurface(IDirectDrawSurface7* attached) {
    Surface7* depth = ToSurface(attached);
    if (depth == nullptr || depth == this || &depth->owner != &owner) {
        return DDERR_INVALIDPARAMS;
    }
    if (!(depth->Caps() & DDSCAPS_ZBUFFER) || !depth->IsRoot() ||
        !(shape.caps & DDSCAPS_3DDEVICE) || depth->Width() != shape.width ||
        depth->Height() != shape.height) {
        return DDERR_CANNOTATTACHSURFACE;
    }
    if (!explicitAttached.empty()) {
        return DDERR_SURFACEALREADYATTACHED;
    }
    // The hold keeps the depth buffer alive after the application releases it; ReleaseAttachments
    // ends it.
    depth->Hold();
    explicitAttached.push_back(depth);
    return DD_OK;
}

HRESULT Surface7::GetSurfaceDesc(DDSURFACEDESC2* description) {
    return Logged(
        label, "IDirectDrawSurface7::GetSurfaceDesc", [&] { return Args{}; },
        [&] { return DoGetSurfaceDesc(description); });
}

HRESULT Surface7::DoGetSurfaceDesc(DDSURFACEDESC2* description) {
    if (description == nullptr || !HasValidSize(*description)) {
        return DDERR_INVALIDPARAMS;
    }
    FillDescription(*description);
    return DD_OK;
}

// The struct is cleared but keeps the caller's dwSize, which HasValidSize allowed to be either
// size. Compressed formats report a linear size instead of a pitch, and a chain always reports one
// back buffer.
void Surface7::FillDescription(DDSURFACEDESC2& d) const {
    DWORD size = d.dwSize;
    d = DDSURFACEDESC2{};
    d.dwSize = size;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.dwWidth = shape.width;
    d.dwHeight = shape.height;
    if (IsCompressed(shape.format)) {
        d.dwFlags |= DDSD_LINEARSIZE;
        d.dwLinearSize = static_cast<DWORD>(MemorySize());
    } else {
        d.dwFlags |= DDSD_PITCH;
        d.lPitch = Pitch();
    }
    if (shape.caps & DDSCAPS_MIPMAP) {
        d.dwFlags |= DDSD_MIPMAPCOUNT;
        d.dwMipMapCount = shape.mipLevels;
    }
    if (BackBuffer() != nullptr) {
        d.dwFlags |= DDSD_BACKBUFFERCOUNT;
        d.dwBackBufferCount = 1;
    }
    d.ddpfPixelFormat = shape.format;
    d.ddsCaps.dwCaps = shape.caps;
    d.ddsCaps.dwCaps2 = shape.caps2;
}

HRESULT Surface7::Lock(RECT* rect, DDSURFACEDESC2* description, DWORD flags) {
    return Logged(
        label, "IDirectDrawSurface7::Lock",
        [&] {
            return Args{rect ? "rect" : "null", Flag("flags", flags)};
        },
        [&] { return DoLock(rect, description, flags); });
}

// Only whole-surface locks are accepted, and READONLY with WRITEONLY is rejected. Checks run in
// order: parameters, loss, an open lock, then primary or depth surfaces, which cannot be locked.
HRESULT Surface7::DoLock(RECT* rect, DDSURFACEDESC2* description, DWORD flags) {
    const DWORD known = DDLOCK_WAIT | DDLOCK_READONLY | DDLOCK_WRITEONLY;
    if (rect != nullptr || description == nullptr || !HasValidSize(*description) ||
        (flags & ~known) || ((flags & DDLOCK_READONLY) && (flags & DDLOCK_WRITEONLY))) {
        return DDERR_INVALIDPARAMS;
    }
    if (lost) {
        return DDERR_SURFACELOST;
    }
    if (locked) {
        return DDERR_SURFACEBUSY;
    }
    if (shape.caps & (DDSCAPS_PRIMARYSURFACE | DDSCAPS_ZBUFFER)) {
        return DDERR_CANTLOCKSURFACE;
    }
    Renderer* renderer = owner.GetRenderer();
    // When the renderer keeps this surface's pixels, a writable lock is refused. A read-only lock
    // first copies the renderer's pixels into memory so the lock sees them.
    if (renderer != nullptr && renderer->HoldsPixels(*this)) {
        if (!(flags & DDLOCK_READONLY)) {
            return DDERR_CANTLOCKSURFACE;
        }
        HRESULT result = renderer->ReadBack(*this);
        if (FAILED(result)) {
            return result;
        }
    }
    FillDescription(*description);
    description->dwFlags |= DDSD_LPSURFACE;
    description->lpSurface = Memory();
    locked = true;
    // Unlock reads lockFlags to decide whether the pixels may have changed.
    lockFlags = flags;
    return DD_OK;
}

HRESULT Surface7::Unlock(RECT* rect) {
    return Logged(
        label, "IDirectDrawSurface7::Unlock", [&] { return Args{rect ? "rect" : "null"}; },
        [&] { return DoUnlock(rect); });
}

// Only a lock that could write bumps version, so readers comparing versions see no change after a
// read-only lock.
HRESULT Surface7::DoUnlock(RECT* rect) {
    if (rect != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (!locked) {
        return DDERR_NOTLOCKED;
    }
    locked = false;
    if (!(lockFlags & DDLOCK_READONLY)) {
        ++version;
    }
    return DD_OK;
}

HRESULT Surface7::Flip(IDirectDrawSurface7* target, DWORD flags) {
    return Logged(
        label, "IDirectDrawSurface7::Flip",
        [&] {
            return Args{target ? ToSurface(target)->Label() : "null", Flag("flags", flags)};
        },
        [&] { return DoFlip(target, flags); });
}

// Only an untargeted flip of a primary with a back buffer is accepted. Nothing is swapped: the
// back buffer is presented, and NOVSYNC turns off the vertical blank wait. Without a renderer the
// flip succeeds and does nothing.
HRESULT Surface7::DoFlip(IDirectDrawSurface7* target, DWORD flags) {
    if (target != nullptr || (flags & ~(DDFLIP_WAIT | DDFLIP_NOVSYNC))) {
        return DDERR_INVALIDPARAMS;
    }
    Surface7* back = BackBuffer();
    if (!(shape.caps & DDSCAPS_PRIMARYSURFACE) || back == nullptr) {
        return DDERR_NOTFLIPPABLE;
    }
    if (lost || back->lost) {
        return DDERR_SURFACELOST;
    }
    if (locked || back->locked) {
        return DDERR_SURFACEBUSY;
    }
    Renderer* renderer = owner.GetRenderer();
    bool wait = !(flags & DDFLIP_NOVSYNC);
    return renderer != nullptr ? renderer->Present(*back, owner.Window(), wait) : DD_OK;
}

HRESULT Surface7::Blt(RECT* destination, IDirectDrawSurface7* source, RECT* sourceRect,
                      DWORD flags) {
    return Logged(
        label, "IDirectDrawSurface7::Blt",
        [&] {
            return Args{destination ? "rect" : "null", source ? ToSurface(source)->Label() : "null",
                        sourceRect ? "rect" : "null", Flag("flags", flags)};
        },
        [&] { return DoBlt(destination, source, sourceRect, flags); });
}

// Only whole-surface copies from another surface of the same owner are accepted. A destination
// rectangle is allowed only on the primary, where Present stretches the source over the window
// anyway.
HRESULT Surface7::DoBlt(RECT* destination, IDirectDrawSurface7* source, RECT* sourceRect,
                        DWORD flags) {
    Surface7* from = ToSurface(source);
    bool toPrimary = (shape.caps & DDSCAPS_PRIMARYSURFACE) != 0;
    if ((destination != nullptr && !toPrimary) || sourceRect != nullptr || from == nullptr ||
        from == this || &from->owner != &owner || (flags & ~DDBLT_WAIT)) {
        return DDERR_INVALIDPARAMS;
    }
    if (lost || from->lost) {
        return DDERR_SURFACELOST;
    }
    if (locked || from->locked) {
        return DDERR_SURFACEBUSY;
    }
    // A Blt to the primary presents the source, which must be a 3D device surface. It goes to the
    // clipper's window when one is set and waits as TakeVerticalBlankWait says.
    if (toPrimary) {
        if (!(from->Caps() & DDSCAPS_3DDEVICE)) {
            return DDERR_UNSUPPORTED;
        }
        Renderer* renderer = owner.GetRenderer();
        HWND window = clipper ? static_cast<Clipper7*>(clipper)->Window() : owner.Window();
        bool wait = owner.TakeVerticalBlankWait();
        return renderer != nullptr ? renderer->Present(*from, window, wait) : DD_OK;
    }
    return CopyFrom(*from);
}

// Neither surface may be a primary or depth buffer. The destination must be uncompressed and not
// kept by the renderer, and both must share size and colour format. A renderer-kept source is read
// back first.
HRESULT Surface7::CopyFrom(Surface7& source) {
    Renderer* renderer = owner.GetRenderer();
    const DWORD unsupported = DDSCAPS_PRIMARYSURFACE | DDSCAPS_ZBUFFER;
    if ((shape.caps & unsupported) || (source.Caps() & unsupported) || IsCompressed(shape.format) ||
        source.Width() != shape.width || source.Height() != shape.height ||
        !SameColorFormat(source.Format(), shape.format) ||
        (renderer != nullptr && renderer->HoldsPixels(*this))) {
        return DDERR_UNSUPPORTED;
    }
    if (renderer != nullptr && renderer->HoldsPixels(source)) {
        HRESULT result = renderer->ReadBack(source);
        if (FAILED(result)) {
            return result;
        }
    }
    // The sizes already agree here; the min keeps the copy within both buffers.
    std::memcpy(Memory(), source.Memory(), std::min(MemorySize(), source.MemorySize()));
    ++version;
    return DD_OK;
}

HRESULT Surface7::SetClipper(IDirectDrawClipper* newClipper) {
    return Logged(
        label, "IDirectDrawSurface7::SetClipper",
        [&] { return Args{newClipper ? static_cast<Clipper7*>(newClipper)->Label() : "null"}; },
        [&] { return DoSetClipper(newClipper); });
}

// Only the primary takes a clipper. Acquiring the new one before dropping the old keeps a clipper
// set twice from being dropped to nothing in between.
HRESULT Surface7::DoSetClipper(IDirectDrawClipper* newClipper) {
    if (!(shape.caps & DDSCAPS_PRIMARYSURFACE)) {
        return DDERR_INVALIDSURFACETYPE;
    }
    if (newClipper != nullptr) {
        static_cast<Clipper7*>(newClipper)->Acquire();
    }
    if (clipper != nullptr) {
        static_cast<Clipper7*>(clipper)->Drop();
    }
    clipper = newClipper;
    return DD_OK;
}

HRESULT Surface7::IsLost() {
    return Logged(
        label, "IDirectDrawSurface7::IsLost", [&] { return Args{}; },
        [&] { return lost ? DDERR_SURFACELOST : DD_OK; });
}

// The owner's pending loss is returned as is. Otherwise lost is cleared on this surface and its
// children, which only a root has, so restoring a carried surface clears just itself.
HRESULT Surface7::Restore() {
    return Logged(
        label, "IDirectDrawSurface7::Restore", [&] { return Args{}; },
        [&] {
            HRESULT pending = owner.PendingLoss();
            if (FAILED(pending)) {
                return pending;
            }
            lost = false;
            for (auto& child : children) {
                child->lost = false;
            }
            return DD_OK;
        });
}

}  // namespace Platform::D3D7Impl
