// The frame, device loss and re-creation, drawing and the screen capture.

#include <algorithm>
#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Log.h"
#include "engine/core/Window.h"
#include "engine/render/Image.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/Texture2D_D3D7.h"
#include "engine/render/VertexBuffer.h"

namespace QuenzaEngine {

namespace {

// Logged between the steps of a device reset so that each step's messages stand apart in the log.
constexpr const char* kSeparator = "........................................................";

// A temporary surface that is unlocked and released however the capture ends.
class TemporarySurface {
public:
    // Starts with no surface, so the destructor does nothing when surface creation fails.
    TemporarySurface() = default;
    // Unlocks before releasing, because ReadBackBuffer can throw after the lock. The locked flag
    // keeps a surface whose Lock failed from being unlocked.
    ~TemporarySurface() {
        if (surface != nullptr) {
            if (locked) {
                surface->Unlock(nullptr);
            }
            surface->Release();
        }
    }
    TemporarySurface(const TemporarySurface&) = delete;
    TemporarySurface& operator=(const TemporarySurface&) = delete;

    // Filled by CreateSurface through its address; it stays null if creation fails.
    IDirectDrawSurface7* surface = nullptr;
    // Set only after Lock has succeeded.
    bool locked = false;
};

// Widens a channel of a 16-bit pixel to 8 bits by repeating its top bits.
std::uint8_t WidenChannel(DWORD pixel, DWORD mask) {
    // A channel missing from the format reads as full intensity. The zero check also matters
    // because the bit-search loop below would never find a set bit and would not stop.
    if (mask == 0) {
        return 255;
    }
    int shift = 0;
    // Finds the lowest set bit of the mask; the next loop counts how many set bits follow it. For
    // a 5-bit red mask 0xF800, shift is 11 and width is 5.
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    int width = 0;
    while (((mask >> (shift + width)) & 1u) != 0) {
        ++width;
    }
    const DWORD value = (pixel & mask) >> shift;
    const DWORD top = width >= 8 ? value >> (width - 8) : value << (8 - width);
    // Fills the low bits with copies of the top bits so that the full range maps onto 0..255. For
    // 5 bits, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132; a 6-bit 63 gives 252 | 3 = 255.
    return static_cast<std::uint8_t>(top | (width < 8 ? top >> width : 0));
}

// One surface pixel as red, green, blue and alpha bytes.
void ReadPixel(const std::uint8_t* source, const DDPIXELFORMAT& format, std::uint8_t rgba[4]) {
    // 24- and 32-bit pixels are laid out in memory as blue, green, red. Any other bit count is
    // read as a 16-bit little-endian value and split by the format's masks.
    switch (format.dwRGBBitCount) {
        case 24:
            rgba[0] = source[2];
            rgba[1] = source[1];
            rgba[2] = source[0];
            rgba[3] = 255;
            break;
        case 32:
            rgba[0] = source[2];
            rgba[1] = source[1];
            rgba[2] = source[0];
            // The stored fourth byte is inverted: a stored 0 becomes alpha 255.
            rgba[3] = static_cast<std::uint8_t>(255 - source[3]);
            break;
        default: {
            const DWORD pixel = LoadLE<std::uint16_t>(source);
            rgba[0] = WidenChannel(pixel, format.dwRBitMask);
            rgba[1] = WidenChannel(pixel, format.dwGBitMask);
            rgba[2] = WidenChannel(pixel, format.dwBBitMask);
            rgba[3] = 255;
            break;
        }
    }
}

}  // namespace

// Runs the base refresh first, then checks whether DirectDraw still has the device. This method
// only sets flags; the reset itself happens when Reset is called with those flags.
void RenderSystem_D3D7::Refresh() {
    RenderSystem::Refresh();
    if (directDraw == nullptr) {
        return;
    }
    const HRESULT result = directDraw->TestCooperativeLevel();
    if (FAILED(result)) {
        deviceReady = false;
        // A DDERR_WRONGMODE result in windowed mode means the surfaces cannot simply be restored,
        // so a full reset with new texture surfaces is requested. In full screen the device just
        // stays not ready until the test passes again.
        if (result == DDERR_WRONGMODE && !settings->v_fullscreen) {
            resetNeeded = true;
            texturesLost = true;
        }
        return;
    }
    // The first successful test after a failure restores every surface. If the restore fails, the
    // same reset is requested as for the wrong-mode case.
    if (!deviceReady) {
        const HRESULT restored = directDraw->RestoreAllSurfaces();
        CheckResult("RenderSystem_D3D7::Refresh", restored);
        if (SUCCEEDED(restored)) {
            deviceReady = true;
        } else {
            resetNeeded = true;
            texturesLost = true;
        }
    }
}

void RenderSystem_D3D7::BeginScene() {
    if (device == nullptr) {
        return;
    }
    // The clear runs before BeginScene. Depth is cleared to 1.0, the farthest value for the LESS
    // test set by SetDefaultStates. The stencil buffer is cleared to 0 whenever one exists and any
    // clear is asked for, which starts the once-per-pixel stencil scheme again.
    if (clearFlags != 0) {
        DWORD flags = 0;
        flags |= (clearFlags & ClearColorBuffer) ? D3DCLEAR_TARGET : 0;
        flags |= (clearFlags & ClearDepthBuffer) ? D3DCLEAR_ZBUFFER : 0;
        flags |= hasStencil ? D3DCLEAR_STENCIL : 0;
        CheckResult("RenderSystem_D3D7::BeginScene",
                    device->Clear(0, nullptr, flags, ToDeviceColor(clearColor), 1.0f, 0));
    }
    HRESULT result = device->BeginScene();
    // A lost surface is restored once and BeginScene is retried once; a second failure is only
    // logged.
    if (result == DDERR_SURFACELOST) {
        CheckResult("RenderSystem_D3D7::BeginScene", directDraw->RestoreAllSurfaces());
        result = device->BeginScene();
    }
    CheckResult("RenderSystem_D3D7::BeginScene", result);
}

void RenderSystem_D3D7::EndScene() {
    if (device == nullptr) {
        return;
    }
    HRESULT result = device->EndScene();
    // On a lost surface the restore's result replaces EndScene's, and EndScene is not retried.
    if (result == DDERR_SURFACELOST) {
        result = directDraw->RestoreAllSurfaces();
    }
    CheckResult("RenderSystem_D3D7::EndScene", result);
}

void RenderSystem_D3D7::SwapBuffers() {
    // Nothing is presented while Refresh has the device marked not ready.
    if (!deviceReady || primarySurface == nullptr) {
        return;
    }
    HRESULT result = DD_OK;
    if (IsFullScreenWindow()) {
        result =
            primarySurface->Flip(nullptr, DDFLIP_WAIT | (settings->v_vsync ? 0 : DDFLIP_NOVSYNC));
    } else {
        RECT client{};
        GetClientRect(WindowHandle(), &client);
        POINT corner{client.left, client.top};
        ClientToScreen(WindowHandle(), &corner);
        // The window's client area in screen coordinates. A 640x480 client area whose corner lies
        // at screen point (100, 50) gives the rectangle 100,50 to 740,530.
        RECT target{corner.x, corner.y, corner.x + (client.right - client.left),
                    corner.y + (client.bottom - client.top)};
        if (settings->v_vsync) {
            directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN);
        }
        result = primarySurface->Blt(&target, backBuffer, nullptr, DDBLT_WAIT);
    }
    // Only a lost surface is acted on here.
    if (result == DDERR_SURFACELOST) {
        CheckResult("RenderSystem_D3D7::SwapBuffers", directDraw->RestoreAllSurfaces());
    }
}

void RenderSystem_D3D7::UpdateVideoMode() {
    RenderSystem::UpdateVideoMode();
    // A mode change invalidates texture surfaces, so the next Reset with ResetTextureSurfaces
    // rebuilds them.
    texturesLost = true;
}

void RenderSystem_D3D7::Reset(int flags) {
    if (flags & ResetDevice) {
        Log::Message("\nReseting Direct3D device:");
        // Texture surfaces are released before the device, so none are left tied to the device
        // being released.
        if (texturesLost) {
            for (Texture2D_D3D7* texture : textures) {
                texture->ReleaseSurface();
            }
        }
        Log::Message(kSeparator);
        ReleaseDevice();
        Log::Message(kSeparator);
        // Defaults are reapplied because the new device starts without the states set on the old
        // one.
        CreateDevice(false);
        Log::Message(kSeparator);
        SetDefaultStates();
    }
    if ((flags & ResetTextureSurfaces) && texturesLost) {
        for (Texture2D_D3D7* texture : textures) {
            // Deferred textures get no surface here. UpdateTexture makes one when it first asks
            // the texture for its surface.
            if (!texture->IsDeferred()) {
                texture->CreateSurface();
            }
        }
    }
    // The base Reset runs last, after the device and its surfaces exist again.
    RenderSystem::Reset(flags);
}

void RenderSystem_D3D7::DrawIndexedPrimitive(bool strip, IndexBuffer& indices,
                                             VertexBuffer& vertices, int primitiveCount) {
    if (device == nullptr) {
        return;
    }
    vertices.Prepare();
    indices.Prepare();
    const D3DPRIMITIVETYPE type = strip ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST;
    const DWORD format =
        D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1 | (vertices.HasColors() ? D3DFVF_DIFFUSE : 0);
    // Vertices are counted from 0 up to the last one the indices use. A minimum index of 10 with a
    // span of 5 gives 15.
    const DWORD vertexCount = indices.GetMinIndex() + indices.GetVertexSpan();
    const auto count = static_cast<DWORD>(primitiveCount);
    // A strip of n triangles uses n + 2 indices and a list uses 3n: 4 triangles need 6 or 12.
    const DWORD indexCount = strip ? count + 2 : count * 3;
    // The Direct3D 7 call takes non-const pointers, so const is cast away from the buffers' data.
    void* vertexData = const_cast<void*>(vertices.GetData());
    void* indexData = const_cast<void*>(indices.GetData());
    // The index width decides whether the indices are passed as DWORD or WORD.
    const HRESULT result =
        indices.Is32Bit()
            ? device->DrawIndexedPrimitive(type, format, vertexData, vertexCount,
                                           static_cast<DWORD*>(indexData), indexCount, 0)
            : device->DrawIndexedPrimitive(type, format, vertexData, vertexCount,
                                           static_cast<WORD*>(indexData), indexCount, 0);
    CheckResult("RenderSystem_D3D7::DrawIndexedPrimitive", result);
}

void RenderSystem_D3D7::CaptureScreen(Image& image) {
    // The image is at least 1x1 even when the mode reports zero. A 32-bit mode gives a 32-bit
    // image; every other depth gives a 24-bit one.
    const unsigned width = std::max(GetModeWidth(), 1u);
    const unsigned height = std::max(GetModeHeight(), 1u);
    image.Create(width, height, GetModeBitsPerPixel() == 32 ? 32 : 24, true);
    try {
        ReadBackBuffer(image);
    } catch (const Error&) {
        image.Fill(Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    CropToAspect(image);
}

// Copies the back buffer into the image through a system-memory copy; the
// surface's top row becomes the image's last.
void RenderSystem_D3D7::ReadBackBuffer(Image& image) {
    if (directDraw == nullptr || backBuffer == nullptr) {
        throw Error("Error creating temporary surface!");
    }
    // Takes the back buffer's size and pixel format, but asks for plain system memory so the copy
    // can be locked and read by the CPU.
    DDSURFACEDESC2 description = backBufferDescription;
    description.dwSize = sizeof(DDSURFACEDESC2);
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    description.ddsCaps.dwCaps2 = 0;
    TemporarySurface copy;
    if (FAILED(directDraw->CreateSurface(&description, &copy.surface))) {
        throw Error("Error creating temporary surface!");
    }
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof(DDSURFACEDESC2);
    // When the Blt fails, the || skips the Lock, and the surface is released unlocked.
    if (FAILED(copy.surface->Blt(nullptr, backBuffer, nullptr, DDBLT_WAIT)) ||
        FAILED(copy.surface->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY))) {
        throw Error("Error creating temporary surface!");
    }
    copy.locked = true;
    const DDPIXELFORMAT& format = locked.ddpfPixelFormat;
    const unsigned sourceBytes = format.dwRGBBitCount / 8;
    const unsigned imageBytes = image.GetBits() / 8;
    // Only the overlap of surface and image is copied, so a surface larger than the image never
    // writes past it.
    const std::uint32_t rows = std::min<std::uint32_t>(locked.dwHeight, image.GetHeight());
    const std::uint32_t columns = std::min<std::uint32_t>(locked.dwWidth, image.GetWidth());
    const auto* memory = static_cast<const std::uint8_t*>(locked.lpSurface);
    for (std::uint32_t row = 0; row < rows; ++row) {
        // Image row 0 reads the surface's last row. The stride is lPitch rather than width times
        // bytes per pixel, because surface rows can be padded.
        const std::uint8_t* source =
            memory + std::size_t{locked.dwHeight - 1 - row} * locked.lPitch;
        std::uint8_t* target = image.GetPixel(0, row);
        for (std::uint32_t x = 0; x < columns; ++x) {
            std::uint8_t rgba[4];
            ReadPixel(source + std::size_t{x} * sourceBytes, format, rgba);
            // For a 24-bit image only the first three bytes are copied, so alpha is dropped; a
            // 32-bit image keeps all four.
            std::memcpy(target + std::size_t{x} * imageBytes, rgba, imageBytes);
        }
    }
}

}  // namespace QuenzaEngine
