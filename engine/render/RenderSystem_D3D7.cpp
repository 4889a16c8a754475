// Construction, device creation with the software fallback, and release.

#include "engine/render/RenderSystem_D3D7.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Window.h"
#include "engine/render/Texture2D_D3D7.h"

namespace QuenzaEngine {

namespace {

// Prefix that InitializeDevice puts before the text of a step failure it logs.
constexpr const char* kPrefix = "RenderSystem_D3D7: ";
// Printed above the capability lines when ReadCapabilities is asked to log them.
constexpr const char* kSeparator = "........................................................";

// A failed step ends the start-up sequence with its text.
void Step(HRESULT result, const char* failure) {
    if (FAILED(result)) {
        throw Error(failure);
    }
}

// Returns the reference count left after Release, or 0 for a null pointer. The pointer is always
// nulled, so a second call on the same member does nothing.
template <class Interface>
ULONG ReleaseInterface(Interface*& object) {
    ULONG count = 0;
    if (object != nullptr) {
        count = object->Release();
        object = nullptr;
    }
    return count;
}

// Zero-fills a DirectDraw structure and sets its dwSize, which the DirectDraw calls that take
// these structures require.
template <class Struct>
Struct Sized() {
    Struct value{};
    value.dwSize = sizeof(Struct);
    return value;
}

// Only these two device GUIDs count as hardware. CreateDepthBuffer uses this to put the depth
// surface in video memory, and system memory for any other device.
bool IsHardwareDevice(const GUID& guid) {
    return guid == IID_IDirect3DHALDevice || guid == IID_IDirect3DTnLHalDevice;
}

}  // namespace

// Order matters: the window check comes first, then adapters are listed before CreateDevice
// selects among them, and states are reset only once a device exists.
RenderSystem_D3D7::RenderSystem_D3D7(bool requestStencil, bool allowLargeWindow)
    : RenderSystem(requestStencil, allowLargeWindow) {
    if (Window::GetInstance() == nullptr) {
        throw Error("RenderSystem_D3D7: the main window must exist before the render system");
    }
    Log::Message("\nInitialization of Direct3D subsystem...");
    EnumerateAdapters();
    CreateDevice(true);
    ResetStates();
    Log::Message(" ");
}

// ReleaseDevice can report a still-referenced object through Log::Fatal. The exception is
// swallowed here, so the destructor finishes.
RenderSystem_D3D7::~RenderSystem_D3D7() {
    Log::Message("\nDirect3D Subsystem destroying:");
    try {
        ReleaseDevice();
    } catch (const FatalError&) {
        // Already logged; a destructor cannot pass it on.
    }
    // The vector holds plain pointers, so clearing it deletes no texture.
    textures.clear();
}

// The cast holds because ListAdapter creates every entry in adapters as an AdapterInfo_D3D7.
AdapterInfo_D3D7* RenderSystem_D3D7::CurrentAdapterD3D7() const {
    return static_cast<AdapterInfo_D3D7*>(currentAdapter);
}

// Every device is created as a DeviceInfo_D3D7 in EnumDeviceCallback, which makes this cast valid.
DeviceInfo_D3D7* RenderSystem_D3D7::CurrentDeviceD3D7() const {
    return static_cast<DeviceInfo_D3D7*>(CurrentDevice());
}

const DeviceInfo_D3D7* RenderSystem_D3D7::GetCurrentDeviceInfo() const {
    return CurrentDeviceD3D7();
}

// Gives a null handle when no main window exists.
HWND RenderSystem_D3D7::WindowHandle() const {
    const Window* window = Window::GetInstance();
    return window != nullptr ? window->GetHandle() : nullptr;
}

bool RenderSystem_D3D7::IsFullScreenWindow() const {
    const Window* window = Window::GetInstance();
    return window != nullptr && window->IsFullScreen();
}

// A device is selected only when no adapter has been chosen yet. After a fallback, currentAdapter
// is set, so the recursive call goes straight to InitializeDevice.
void RenderSystem_D3D7::CreateDevice(bool logCapabilities) {
    if (currentAdapter == nullptr) {
        SelectDevice(false);
    }
    if (InitializeDevice(logCapabilities)) {
        return;
    }
    // Only a failed T&L device gets a second try. SelectDevice(true) skips both T&L kinds, so the
    // next device has hardwareTnL false, and its failure reaches Log::Fatal instead of recursing
    // again.
    const DeviceInfo_D3D7* failed = CurrentDeviceD3D7();
    if (failed != nullptr && failed->hardwareTnL) {
        Log::Warning("......RenderSystem_D3D7: Switching to the software rasterizer");
        SelectDevice(true);
        CreateDevice(true);
        return;
    }
    Log::Fatal("RenderSystem_D3D7: Failed to create Direct3D device");
}

bool RenderSystem_D3D7::InitializeDevice(bool logCapabilities) {
    // A mode that cannot be found is a fatal error, which ends the run rather
    // than a retry on another device.
    SelectMode();
    // The mode is taken after SelectMode, since SelectMode may change the current mode and the
    // full-screen flag.
    const ModeInfo& mode = *CurrentMode();
    const bool fullScreen = CurrentDevice()->fullScreen;
    try {
        CreateDirectDraw();
        SetCooperation(fullScreen);
        CheckDisplayMode();
        CreateScreenBuffers(mode.width, mode.height, fullScreen);
        CreateDirect3DDevice(mode.width, mode.height);
        // A device whose rasterizer does hidden-surface removal without a Z buffer gets no depth
        // surface and no stencil.
        if (!(CurrentDeviceD3D7()->deviceDescription.dpcTriCaps.dwRasterCaps &
              D3DPRASTERCAPS_ZBUFFERLESSHSR)) {
            CreateDepthBuffer();
            // The render target is set again after the depth surface is attached, so the device
            // takes that surface into use.
            Step(device->SetRenderTarget(backBuffer, 0), "Failed to set render target");
        } else {
            Log::Message("......Creating Z Buffer...");
            hasStencil = false;
        }
        // Capabilities are read only after every creation step has succeeded.
        ReadCapabilities(logCapabilities);
        return true;
    } catch (const FatalError&) {
        ReleaseDevice();
        throw;
    } catch (const Error& error) {
        ReleaseDevice();
        Log::Error(kPrefix + error.GetText());
        return false;
    }
}

// guidPointer is null for the primary display driver, so DirectDraw is created on the default
// device there.
void RenderSystem_D3D7::CreateDirectDraw() {
    Log::Message("...Creating DirectDraw...");
    const AdapterInfo_D3D7* adapter = CurrentAdapterD3D7();
    Step(DirectDrawCreateEx(const_cast<GUID*>(adapter->guidPointer),
                            reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7),
         "Failed to create DirectDraw");
}

// Full screen takes exclusive ownership of the display. Windowed mode shares it. Both add
// DDSCL_FPUSETUP.
void RenderSystem_D3D7::SetCooperation(bool fullScreen) {
    Log::Message("......Setting cooperative level...");
    const DWORD level =
        fullScreen ? DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT : DDSCL_NORMAL;
    Step(directDraw->SetCooperativeLevel(WindowHandle(), level | DDSCL_FPUSETUP),
         "Failed to set DirectDraw cooperative level");
}

// A desktop at 8 bits or fewer per pixel throws Error, so InitializeDevice treats it as a failed
// start-up rather than a fatal error.
void RenderSystem_D3D7::CheckDisplayMode() {
    auto display = Sized<DDSURFACEDESC2>();
    directDraw->GetDisplayMode(&display);
    if (display.ddpfPixelFormat.dwRGBBitCount <= 8) {
        throw Error("Invalid DirectDraw display mode");
    }
}

// The window is resized to the mode first. Only full screen changes the display mode, using the
// enumerated mode's depth and refresh rate.
void RenderSystem_D3D7::CreateScreenBuffers(unsigned width, unsigned height, bool fullScreen) {
    Log::Message("......Creating screen buffers...");
    Window::GetInstance()->ChangeMode(width, height, fullScreen);
    if (fullScreen) {
        const auto* mode = static_cast<const ModeInfo_D3D7*>(CurrentMode());
        Step(directDraw->SetDisplayMode(width, height,
                                        mode->description->ddpfPixelFormat.dwRGBBitCount,
                                        mode->description->dwRefreshRate, 0),
             "Failed to set display mode");
    }
    CreatePrimarySurface(fullScreen);
    CreateBackBuffer(width, height, fullScreen);
    // The stored description gives CreateDepthBuffer its size and FindDepthFormat its first depth
    // to try.
    backBufferDescription = Sized<DDSURFACEDESC2>();
    backBuffer->GetSurfaceDesc(&backBufferDescription);
}

// Full screen builds a flipping chain with one attached back buffer. Windowed mode needs only a
// plain primary surface.
void RenderSystem_D3D7::CreatePrimarySurface(bool fullScreen) {
    auto description = Sized<DDSURFACEDESC2>();
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (fullScreen) {
        description.dwFlags |= DDSD_BACKBUFFERCOUNT;
        description.dwBackBufferCount = 1;
        description.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    }
    Step(directDraw->CreateSurface(&description, &primarySurface),
         "Failed to create primary surface");
}

void RenderSystem_D3D7::CreateBackBuffer(unsigned width, unsigned height, bool fullScreen) {
    if (fullScreen) {
        DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0};
        Step(primarySurface->GetAttachedSurface(&caps, &backBuffer),
             "Failed to create back buffer");
        backBuffer->AddRef();
        return;
    }
    // Windowed path: the clipper bound to the window keeps blits inside it. Releasing it after
    // SetClipper is fine because the surface keeps its own reference.
    IDirectDrawClipper* clipper = nullptr;
    Step(directDraw->CreateClipper(0, &clipper), "Failed to create clipper");
    clipper->SetHWnd(0, WindowHandle());
    primarySurface->SetClipper(clipper);
    clipper->Release();
    // The off-screen back buffer has the mode's size and can be a 3D render target.
    auto description = Sized<DDSURFACEDESC2>();
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    description.dwWidth = width;
    description.dwHeight = height;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
    Step(directDraw->CreateSurface(&description, &backBuffer), "Failed to create back buffer");
}

void RenderSystem_D3D7::CreateDirect3DDevice(unsigned width, unsigned height) {
    Log::Message("...Creating Direct3D...");
    Step(directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&direct3D)),
         "Failed to create Direct3D");
    Log::Message("...Creating Direct3D device...");
    Step(direct3D->CreateDevice(*CurrentDeviceD3D7()->guidPointer, backBuffer, &device),
         "Failed to create Direct3D device");
    Log::Message("......Setting viewport...");
    // The viewport covers the whole back buffer with depth range 0 to 1.
    D3DVIEWPORT7 viewport{0, 0, width, height, 0.0f, 1.0f};
    Step(device->SetViewport(&viewport), "Failed to set viewport");
}

void RenderSystem_D3D7::CreateDepthBuffer() {
    Log::Message("......Creating Z Buffer...");
    hasStencil = false;
    // The back buffer description is copied for its width and height. The flags and caps are then
    // rewritten, so none of its other settings carry over.
    DDSURFACEDESC2 description = backBufferDescription;
    description.dwSize = sizeof(DDSURFACEDESC2);
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    const DWORD memory =
        IsHardwareDevice(CurrentDeviceD3D7()->guid) ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY;
    description.ddsCaps.dwCaps = memory | DDSCAPS_ZBUFFER;
    description.ddsCaps.dwCaps2 = 0;
    // Fills in the pixel format and sets hasStencil. No matching format throws Error, which goes
    // down the retry path.
    if (!FindDepthFormat(description.ddpfPixelFormat)) {
        throw Error("Failed to create Z Buffer");
    }
    Step(directDraw->CreateSurface(&description, &depthBuffer), "Failed to create Z Buffer");
    Step(backBuffer->AddAttachedSurface(depthBuffer), "Failed to create Z Buffer");
}

// Looks for the back buffer's depth, then 16 bits, then (when a stencil was
// asked for) 16 bits without stencil.
bool RenderSystem_D3D7::FindDepthFormat(DDPIXELFORMAT& format) {
    // withStencil is captured by reference, so the third search sees it cleared.
    bool withStencil = requestStencil;
    auto search = [&](DWORD depth) {
        // The format is zeroed before each search. The callback copies a whole offered format,
        // including its non-zero dwSize, so a non-zero dwSize means a match was found.
        format = DDPIXELFORMAT{};
        format.dwFlags = DDPF_ZBUFFER | (withStencil ? DDPF_STENCILBUFFER : 0);
        format.dwZBufferBitDepth = depth;
        format.dwStencilBitDepth = withStencil ? 1 : 0;
        direct3D->EnumZBufferFormats(*CurrentDeviceD3D7()->guidPointer, EnumZBufferCallback,
                                     &format);
        return format.dwSize != 0;
    };
    // Example: a 32-bit back buffer with a stencil requested tries 32 with stencil, then 16 with
    // stencil, then 16 without stencil.
    bool found = search(backBufferDescription.ddpfPixelFormat.dwRGBBitCount) || search(16);
    if (!found && withStencil) {
        withStencil = false;
        found = search(16);
    }
    hasStencil = found && withStencil;
    return found;
}

void RenderSystem_D3D7::ReadCapabilities(bool logCapabilities) {
    const D3DDEVICEDESC7& caps = CurrentDeviceD3D7()->deviceDescription;
    if (logCapabilities) {
        Log::Message(kSeparator);
        Log::Message("......Capabilities:");
    }
    textureStageCount = caps.wMaxSimultaneousTextures;
    maxTextureWidth = caps.dwMaxTextureWidth;
    maxTextureHeight = caps.dwMaxTextureHeight;
    // The unsigned cap is clamped to the largest int before the cast, so 0xFFFFFFFF becomes
    // 0x7FFFFFFF rather than a negative value.
    maxAnisotropy = static_cast<int>(std::min<DWORD>(caps.dwMaxAnisotropy, 0x7FFFFFFF));
    if (logCapabilities) {
        Log::Message(".........Maximal texture units: " + UnsignedToString(textureStageCount));
        Log::Message(".........Maximal texture size: " + UnsignedToString(maxTextureWidth) + "x" +
                     UnsignedToString(maxTextureHeight));
        Log::Message(".........Maximal texture anisotropy: " +
                     UnsignedToString(caps.dwMaxAnisotropy));
    }
    // Cleared first because the callback only ORs bits into the mask.
    textureFormats = 0;
    device->EnumTextureFormats(EnumTextureFormatCallback, &textureFormats);
}

// Each release is skipped for a null member, so this is safe after a partial start-up and when
// called twice. The cooperative level returns to normal before the objects go.
void RenderSystem_D3D7::ReleaseDevice() {
    if (directDraw != nullptr) {
        directDraw->SetCooperativeLevel(WindowHandle(), DDSCL_NORMAL);
    }
    Log::Message("...Releasing device...");
    // The device is released before the surfaces, Direct3D and DirectDraw. A non-zero count left
    // on the device or on DirectDraw means another holder still has it, which ends the run.
    const ULONG deviceCount = ReleaseInterface(device);
    Log::Message("...Releasing surfaces...");
    ReleaseInterface(backBuffer);
    ReleaseInterface(depthBuffer);
    ReleaseInterface(primarySurface);
    Log::Message("...Releasing Direct3D...");
    ReleaseInterface(direct3D);
    Log::Message("...Releasing DirectDraw...");
    const ULONG directDrawCount = ReleaseInterface(directDraw);
    if (deviceCount > 0) {
        Log::Fatal("RenderSystem_D3D7: device object is still referenced");
    }
    if (directDrawCount > 0) {
        Log::Fatal("RenderSystem_D3D7: DirectDraw object is still referenced");
    }
}

// Nothing prevents duplicates. UnregisterTexture removes only the first match.
void RenderSystem_D3D7::RegisterTexture(Texture2D_D3D7* texture) {
    textures.push_back(texture);
}

void RenderSystem_D3D7::UnregisterTexture(Texture2D_D3D7* texture) {
    auto found = std::find(textures.begin(), textures.end(), texture);
    // The texture key is included in the message when the pointer is not null.
    if (found == textures.end()) {
        Log::Fatal("RenderSystem_D3D7: Failed to remove texture \"" +
                   (texture != nullptr ? texture->GetKey() : std::string()) + "\"");
    }
    textures.erase(found);
    ForgetTexture(texture);
}

}  // namespace QuenzaEngine
