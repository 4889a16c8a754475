#pragma once
// The Direct3D 7 stand-in: the Direct3D interface of a DirectDraw object and
// the immediate-mode device that draws into a render surface.

#include "platform/d3d7/D3DTypes.h"
#include "platform/d3d7/DDraw.h"

// Device kinds. The stand-in offers a hardware transform-and-lighting device
// and a software ("RGB") device.
extern const GUID IID_IDirect3DTnLHalDevice;
extern const GUID IID_IDirect3DHALDevice;
extern const GUID IID_IDirect3DRGBDevice;
extern const GUID IID_IDirect3DRefDevice;

struct IDirect3DDevice7;

// Called for each device: its description and name texts and its description.
using LPD3DENUMDEVICESCALLBACK7 = HRESULT (*)(char* deviceDescription, char* deviceName,
                                              D3DDEVICEDESC7* description, void* context);
// Called for each texture or depth-buffer format; D3DENUMRET_OK goes on.
using LPD3DENUMPIXELFORMATSCALLBACK = HRESULT (*)(DDPIXELFORMAT* format, void* context);

// The Direct3D interface of a DirectDraw object (same reference count).
struct IDirect3D7 {
    // Adds a reference to the DirectDraw object.
    virtual ULONG AddRef() = 0;
    // Drops a reference from the DirectDraw object.
    virtual ULONG Release() = 0;
    // Calls back once per device of the adapter.
    virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) = 0;
    // Creates a device of the given kind that renders into a 3D-capable surface.
    virtual HRESULT CreateDevice(const GUID& deviceGuid, IDirectDrawSurface7* renderTarget,
                                 IDirect3DDevice7** device) = 0;
    // Calls back once per depth-buffer format of the device kind.
    virtual HRESULT EnumZBufferFormats(const GUID& deviceGuid,
                                       LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;

protected:
    ~IDirect3D7() = default;
};

// An immediate-mode device. States keep their values until changed; the
// drawing calls use the states of the moment.
struct IDirect3DDevice7 {
    // Adds a reference.
    virtual ULONG AddRef() = 0;
    // Drops a reference; the device is gone at 0.
    virtual ULONG Release() = 0;
    // Fills the device description.
    virtual HRESULT GetCaps(D3DDEVICEDESC7* description) = 0;
    // Calls back once per texture format of the device.
    virtual HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;
    // Starts a scene; drawing happens between BeginScene and EndScene.
    virtual HRESULT BeginScene() = 0;
    // Ends the scene.
    virtual HRESULT EndScene() = 0;
    // Clears the viewport of the render target, its depth and its stencil
    // (rectCount 0, rects null), whatever the write states say.
    virtual HRESULT Clear(DWORD rectCount, D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                          DWORD stencil) = 0;
    // Sets the world, view, projection or a stage's texture transform.
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
    // Sets the viewport (within the render target, 0 <= min z <= max z <= 1).
    virtual HRESULT SetViewport(D3DVIEWPORT7* viewport) = 0;
    // Sets the material of lit geometry.
    virtual HRESULT SetMaterial(D3DMATERIAL7* material) = 0;
    // Sets light number index.
    virtual HRESULT SetLight(DWORD index, D3DLIGHT7* light) = 0;
    // Switches light number index on or off (an unset light starts as a white
    // directional light shining along +z).
    virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
    // Sets a render state.
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    // Sets a state of texture stage `stage`.
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state,
                                         DWORD value) = 0;
    // Binds a texture surface (or none) to a stage.
    virtual HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) = 0;
    // Renders into another 3D-capable surface (flags 0), with its attached depth buffer.
    virtual HRESULT SetRenderTarget(IDirectDrawSurface7* target, DWORD flags) = 0;
    // Draws indexed triangles from memory arrays with 16-bit indices; the vertex
    // format is XYZ|NORMAL|TEX1 or XYZ|NORMAL|DIFFUSE|TEX1, flags 0.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, void* vertices,
                                         DWORD vertexCount, WORD* indices, DWORD indexCount,
                                         DWORD flags) = 0;
    // The same with 32-bit indices, for vertex arrays beyond 65535 vertices.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, void* vertices,
                                         DWORD vertexCount, DWORD* indices, DWORD indexCount,
                                         DWORD flags) = 0;

protected:
    ~IDirect3DDevice7() = default;
};
