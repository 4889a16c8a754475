#pragma once
// The render system over DirectDraw 7 surfaces and an immediate-mode
// Direct3D 7 device: it lists the adapters, devices and modes, picks a device
// and a mode, creates the device (falling back to the software rasterizer),
// runs the frame, watches for a lost device and makes it again, applies the
// cached states and reports every failed DirectX call in the log.

#include <string>
#include <vector>

#include "engine/render/AdapterInfo_D3D7.h"
#include "engine/render/RenderSystem.h"
#include "platform/d3d7/D3D.h"

namespace QuenzaEngine {

class Texture2D_D3D7;

class RenderSystem_D3D7 : public RenderSystem {
public:
    // Lists the adapters, creates the device and applies the default states.
    // The main window and the configuration must exist; fatal errors end the run.
    RenderSystem_D3D7(bool requestStencil, bool allowLargeWindow);
    // Releases every DirectX object; the textures are their owners' to delete.
    ~RenderSystem_D3D7() override;

    // The base part, then the device check: a lost device stops presenting
    // until its surfaces are restored, or asks for a reset.
    void Refresh() override;
    // Clears the buffers the clear flags name and begins the scene.
    void BeginScene() override;
    // Ends the scene.
    void EndScene() override;
    // Flips (full screen) or blits onto the window (windowed); nothing while not ready.
    void SwapBuffers() override;
    // The base check; the texture surfaces count as lost as well.
    void UpdateVideoMode() override;
    // ResetDevice: releases (lost texture surfaces first) and re-creates
    // every DirectX object and re-applies the defaults; ResetTextureSurfaces:
    // remakes the surfaces of textures that are not deferred.
    void Reset(int flags) override;
    // Draws the buffers' triangles with the vertex format their layout gives.
    void DrawIndexedPrimitive(bool strip, IndexBuffer& indices, VertexBuffer& vertices,
                              int primitiveCount) override;

    // Factories, as RenderSystem describes them; each new object is the caller's.
    // Cameras, lights and textures come with their own classes: until those
    // are linked in, asking for one throws Error.
    std::unique_ptr<Camera> CreateCamera(int projectionKind) override;
    std::unique_ptr<VertexBuffer> CreateVertexBuffer(int usage, bool hasColors, int count) override;
    std::unique_ptr<VertexBuffer> CreateVertexBuffer(int usage, bool hasColors,
                                                     const VertexBuffer& source) override;
    std::unique_ptr<VertexBuffer> CreateVertexBuffer(const VertexBuffer& source) override;
    std::unique_ptr<IndexBuffer> CreateIndexBuffer(int usage, int count) override;
    std::unique_ptr<IndexBuffer> CreateIndexBuffer(int usage, const IndexBuffer& source) override;
    std::unique_ptr<IndexBuffer> CreateIndexBuffer(const IndexBuffer& source) override;
    std::unique_ptr<Texture2D> CreateTexture(const std::string& key, std::unique_ptr<Image> color,
                                             std::unique_ptr<Image> alpha, int mipMapping,
                                             bool deferred) override;
    std::unique_ptr<Texture2D> CreateTexture(const std::string& key, const std::string& colorFile,
                                             const std::string& alphaFile, int mipMapping,
                                             bool deferred) override;
    std::unique_ptr<Light> CreateLight(int lightIndex) override;
    // Reads the back buffer, top row last (image row 0 is the bottom), then
    // crops it to the desktop's aspect; a frame that cannot be read gives white.
    void CaptureScreen(Image& image) override;

    // The base defaults, then the device's own texture-stage and render states.
    void SetDefaultStates() override;
    // Sends the material to the device.
    void SetMaterial(const Color& ambient, const Color& diffuse, const Color& specular,
                     const Color& emissive, float power) override;

    // Adds a live texture to the list a device reset walks.
    void RegisterTexture(Texture2D_D3D7* texture);
    // Removes a texture from the list; a texture not in it is a fatal error.
    void UnregisterTexture(Texture2D_D3D7* texture);
    // The live textures, in registration order.
    const std::vector<Texture2D_D3D7*>& GetTextures() const { return textures; }

    // Where the DirectDraw object of the moment is kept (it changes with a reset).
    IDirectDraw7* const* GetDirectDrawLink() const { return &directDraw; }
    // Where the device of the moment is kept (it changes with a reset).
    IDirect3DDevice7* const* GetDeviceLink() const { return &device; }
    // The selected device, or null.
    const DeviceInfo_D3D7* GetCurrentDeviceInfo() const;

    // Logs a failed result as "Direct3D Subsystem (call): text"; nothing for success.
    static void CheckResult(const std::string& callName, HRESULT result);
    // The sentence that describes a result code.
    static std::string GetResultText(HRESULT result);
    // The TextureFormat code of a pixel format (0 for a format of none of its kinds).
    static unsigned ClassifyPixelFormat(const DDPIXELFORMAT& format);
    // Texture-format enumeration: sets the format's bit in the unsigned mask at `context`.
    static HRESULT EnumTextureFormatCallback(DDPIXELFORMAT* format, void* context);
    // Depth-format enumeration: copies the first format of the wanted depth with
    // at least the wanted stencil over the wanted format at `context`, and stops.
    static HRESULT EnumZBufferCallback(DDPIXELFORMAT* offered, void* context);

protected:
    void UpdateProjectionMatrix() override;
    void UpdateViewMatrix() override;
    void UpdateWorldMatrix() override;
    void UpdateAmbientColor() override;
    void UpdateAlphaBlend() override;
    void UpdateBlend() override;
    void UpdateTexture(int stage) override;
    void UpdateMaxTextureAnisotropy(int stage) override;
    void UpdateTextureFilter(int stage) override;
    void UpdateTextureAdressU(int stage) override;
    void UpdateTextureAdressV(int stage) override;
    void UpdateTextureMatrix(int stage) override;
    void UpdateCullMode() override;
    void UpdateLighting() override;
    void UpdateNormalizeNormals() override;
    void UpdateZ() override;
    void UpdateZWrite() override;
    void UpdateStencil() override;

    // Lists every adapter with its devices and modes.
    void EnumerateAdapters();
    // Chooses the adapter and device; without T&L devices when told to exclude them.
    void SelectDevice(bool excludeTnL);
    // Chooses the current device's mode and full-screen flag; may rewrite v_mode and v_fullscreen.
    void SelectMode();
    // Selects a device when none is, creates it and falls back to the software rasterizer.
    void CreateDevice(bool logCapabilities);
    // The start-up sequence; false after a logged failure.
    bool InitializeDevice(bool logCapabilities);
    // Releases the device, the surfaces, Direct3D and DirectDraw.
    void ReleaseDevice();

private:
    static BOOL EnumAdapterCallback(GUID* guid, char* description, char* name, void* context);
    static HRESULT EnumModeCallback(DDSURFACEDESC2* mode, void* context);
    static HRESULT EnumDeviceCallback(char* description, char* name, D3DDEVICEDESC7* desc,
                                      void* context);
    static bool CompareModes(const DDSURFACEDESC2& a, const DDSURFACEDESC2& b);
    // The colour word: alpha, red, green, blue bytes, each channel x 255 truncated.
    static D3DCOLOR ToDeviceColor(const Color& color);

    AdapterInfo_D3D7* CurrentAdapterD3D7() const;
    DeviceInfo_D3D7* CurrentDeviceD3D7() const;
    void ListAdapter(GUID* guid, const char* description, IDirectDraw7* adapterDirectDraw,
                     IDirect3D7* adapterDirect3D);
    void FitModeToWorkArea(DeviceInfo& device, unsigned bits, unsigned desktopWidth,
                           unsigned desktopHeight);
    void FallBackFromMode();

    void CreateDirectDraw();
    void SetCooperation(bool fullScreen);
    void CheckDisplayMode();
    void CreateScreenBuffers(unsigned width, unsigned height, bool fullScreen);
    void CreatePrimarySurface(bool fullScreen);
    void CreateBackBuffer(unsigned width, unsigned height, bool fullScreen);
    void CreateDirect3DDevice(unsigned width, unsigned height);
    void CreateDepthBuffer();
    bool FindDepthFormat(DDPIXELFORMAT& format);
    void ReadCapabilities(bool logCapabilities);
    HWND WindowHandle() const;
    bool IsFullScreenWindow() const;
    void ReadBackBuffer(Image& image);
    void ApplyFilter(int stage, DWORD magnification, DWORD minification, DWORD mip);

    IDirectDraw7* directDraw = nullptr;
    IDirect3D7* direct3D = nullptr;
    IDirect3DDevice7* device = nullptr;
    IDirectDrawSurface7* depthBuffer = nullptr;
    IDirectDrawSurface7* primarySurface = nullptr;
    IDirectDrawSurface7* backBuffer = nullptr;
    DDSURFACEDESC2 backBufferDescription{};
    std::vector<Texture2D_D3D7*> textures;
};

}  // namespace QuenzaEngine
