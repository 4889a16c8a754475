#pragma once
// The engine's abstract renderer: frame operations, factories of the device
// objects and a cache of every render state the engine changes. Each setter
// stores its value and calls the matching update slot only when the value
// really changes (or while the defaults are being forced); the platform's
// implementation turns each update into device calls.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/MathTypes.h"
#include "engine/render/AdapterInfo.h"

namespace QuenzaEngine {

struct EngineVariables;
class Image;
class Texture2D;
class Camera;
class Light;
class VertexBuffer;
class IndexBuffer;

// Blend factors as the cache stores them; any other value acts as zero.
enum BlendFactor : std::int32_t {
    BlendZero = 0,
    BlendOne = 1,
    BlendDestColor = 2,
    BlendInvDestColor = 3,
    BlendSrcAlpha = 4,
    BlendInvSrcAlpha = 5,
    BlendDestAlpha = 6,
    BlendInvDestAlpha = 7,
    BlendSrcAlphaSaturated = 8,
    BlendSrcColor = 9,
    BlendInvSrcColor = 10,
};

// Which triangles are culled; any other value acts as none.
enum CullMode : std::int32_t {
    CullNone = 0,
    CullClockwise = 1,
    CullCounterClockwise = 2,
};

// Texture filtering of a stage; other values change nothing.
enum TextureFilter : std::int32_t {
    TextureFilterPoint = 0,   // point, no mip-mapping
    TextureFilterLinear = 1,  // linear, no mip-mapping
    TextureFilterMipmap = 2,  // linear (or anisotropic) between linearly blended mip levels
};

// Texture addressing of a stage; any other value acts as wrap.
enum TextureAddress : std::int32_t {
    TextureAddressClamp = 0,
    TextureAddressWrap = 1,
};

// Bits of the clear flags that BeginScene uses.
constexpr int ClearColorBuffer = 1;
constexpr int ClearDepthBuffer = 2;

// Bits of the flags that Reset takes.
constexpr int ResetDevice = 1;
constexpr int ResetTextureSurfaces = 2;

// The texture transform of a stage: (u, v) becomes (u x scaleU + offsetU, v x scaleV + offsetV).
struct TextureMatrix {
    float scaleU = 1.0f;
    float scaleV = 1.0f;
    float offsetU = 0.0f;
    float offsetV = 0.0f;
};

class RenderSystem : public GlobalPointerHolder<RenderSystem> {
public:
    // Deletes every adapter record with its devices and modes.
    virtual ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Per frame: brings r_texture_anisotropy within the device's limit and
    // applies it to every stage (the platform adds its device check).
    virtual void Refresh();
    // Clears and begins the scene.
    virtual void BeginScene();
    // Ends the scene.
    virtual void EndScene();
    // Presents the frame.
    virtual void SwapBuffers();
    // Asks for a device reset when v_mode or v_fullscreen differ from the current mode.
    virtual void UpdateVideoMode();
    // ResetDevice: the device is made again (ready, no reset needed);
    // ResetTextureSurfaces: the texture surfaces are made again.
    virtual void Reset(int flags);
    // Draws indexed triangles (a strip or a list) of the buffers.
    virtual void DrawIndexedPrimitive(bool strip, IndexBuffer& indices, VertexBuffer& vertices,
                                      int primitiveCount);

    // A new camera of the projection kind.
    virtual std::unique_ptr<Camera> CreateCamera(int projectionKind) = 0;
    // A new vertex buffer of count vertices, with or without colours.
    virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(int usage, bool hasColors,
                                                             int count) = 0;
    // A new vertex buffer holding the source's vertices in the layout asked for.
    virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(int usage, bool hasColors,
                                                             const VertexBuffer& source) = 0;
    // A copy of the vertex buffer.
    virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(const VertexBuffer& source) = 0;
    // A new index buffer of count indices.
    virtual std::unique_ptr<IndexBuffer> CreateIndexBuffer(int usage, int count) = 0;
    // A copy of the source's indices with the given usage.
    virtual std::unique_ptr<IndexBuffer> CreateIndexBuffer(int usage,
                                                           const IndexBuffer& source) = 0;
    // A copy of the index buffer.
    virtual std::unique_ptr<IndexBuffer> CreateIndexBuffer(const IndexBuffer& source) = 0;
    // A new texture made from a colour and an optional alpha picture, which it takes over.
    virtual std::unique_ptr<Texture2D> CreateTexture(const std::string& key,
                                                     std::unique_ptr<Image> color,
                                                     std::unique_ptr<Image> alpha, int mipMapping,
                                                     bool deferred) = 0;
    // A new texture made from a colour file and an optional alpha file.
    virtual std::unique_ptr<Texture2D> CreateTexture(const std::string& key,
                                                     const std::string& colorFile,
                                                     const std::string& alphaFile, int mipMapping,
                                                     bool deferred) = 0;
    // A new light for the device light index.
    virtual std::unique_ptr<Light> CreateLight(int lightIndex) = 0;
    // Reads the frame back into the image (white when it cannot be read).
    virtual void CaptureScreen(Image& image) = 0;

    // Sizes the per-stage states to the device, marks the device ready and applies the defaults.
    virtual void ResetStates();
    // Applies every default state, whatever the cache holds.
    virtual void SetDefaultStates();
    // Applies a material at once (materials are not cached).
    virtual void SetMaterial(const Color& ambient, const Color& diffuse, const Color& specular,
                             const Color& emissive, float power) = 0;

    // Cached setters: each applies its value only when it changes.
    void SetViewMatrix(const Matrix4& matrix);
    void SetWorldMatrix(const Matrix4& matrix);
    void SetAmbientColor(const Color& color);
    void SetAlphaBlend(bool on);
    void SetBlend(BlendFactor source, BlendFactor destination);
    void SetTexture(int stage, Texture2D* texture);
    void SetTextureFilter(int stage, TextureFilter filter);
    void SetTextureAddressU(int stage, TextureAddress address);
    void SetTextureAddressV(int stage, TextureAddress address);
    void SetTextureMatrix(int stage, float scaleU, float scaleV, float offsetU, float offsetV);
    void SetCullMode(CullMode mode);
    void SetLighting(bool on);
    void SetNormalizeNormals(bool on);
    void SetZEnable(bool on);
    void SetZWrite(bool on);
    void SetStencil(bool on);

    // Copies the 16 floats of a matrix unchanged.
    static void CopyMatrix(const float* source, float* destination);
    // In full screen on a desktop wider or narrower than 4:3, crops the image
    // to the part a 4:3 screen shows and stretches it back to its size.
    void CropToAspect(Image& image) const;

    // The number of texture stages of the current device.
    unsigned GetTextureStageCount() const { return textureStageCount; }
    // Whether the depth buffer has a stencil part.
    bool HasStencil() const { return hasStencil; }
    // Whether the device can present.
    bool IsDeviceReady() const { return deviceReady; }
    // Whether the device must be made again (Reset with ResetDevice).
    bool IsResetNeeded() const { return resetNeeded; }
    // Whether the texture surfaces must be made again.
    bool AreTexturesLost() const { return texturesLost; }
    // Bit k set when the device offers a texture format of TextureFormat k.
    unsigned GetTextureFormats() const { return textureFormats; }
    // Largest texture width of the current device.
    unsigned GetMaxTextureWidth() const { return maxTextureWidth; }
    // Largest texture height of the current device.
    unsigned GetMaxTextureHeight() const { return maxTextureHeight; }
    // Largest anisotropy of the current device.
    int GetMaxAnisotropy() const { return maxAnisotropy; }
    // The current mode's width (0 before a mode is chosen).
    unsigned GetModeWidth() const;
    // The current mode's height (0 before a mode is chosen).
    unsigned GetModeHeight() const;
    // The current mode's bits per pixel (0 before a mode is chosen).
    unsigned GetModeBitsPerPixel() const;
    // The colour BeginScene clears to.
    const Color& GetClearColor() const { return clearColor; }
    // The clear flags BeginScene uses (ClearColorBuffer, ClearDepthBuffer).
    int GetClearFlags() const { return clearFlags; }

protected:
    // Drops a texture that is going away from every stage that holds it, so no
    // stage keeps a dangling pointer or skips binding a new texture at its address.
    void ForgetTexture(Texture2D* texture);
    // Keeps the two flags and a pointer to Config's engine variables (throws
    // Error when no Config exists); every per-stage state starts empty.
    RenderSystem(bool requestStencil, bool allowLargeWindow);

    // Update slots: each applies the cached value (of the stage given).
    virtual void UpdateProjectionMatrix() = 0;
    virtual void UpdateViewMatrix() = 0;
    virtual void UpdateWorldMatrix() = 0;
    virtual void UpdateAmbientColor() = 0;
    virtual void UpdateAlphaBlend() = 0;
    virtual void UpdateBlend() = 0;
    virtual void UpdateTexture(int stage) = 0;
    virtual void UpdateMaxTextureAnisotropy(int stage) = 0;
    virtual void UpdateTextureFilter(int stage) = 0;
    virtual void UpdateTextureAdressU(int stage) = 0;
    virtual void UpdateTextureAdressV(int stage) = 0;
    virtual void UpdateTextureMatrix(int stage) = 0;
    virtual void UpdateCullMode() = 0;
    virtual void UpdateLighting() = 0;
    virtual void UpdateNormalizeNormals() = 0;
    virtual void UpdateZ() = 0;
    virtual void UpdateZWrite() = 0;
    virtual void UpdateStencil() = 0;

    // The selected device of the selected adapter, or null.
    DeviceInfo* CurrentDevice() const;
    // The selected mode of that device, or null.
    ModeInfo* CurrentMode() const;
    // Gives every per-stage state one entry per stage of the device; new entries take the defaults.
    void ResizeStageStates();
    // Whether a stage index names a stage of the device.
    bool IsStage(int stage) const;

    EngineVariables* settings = nullptr;
    std::vector<std::unique_ptr<AdapterInfo>> adapters;
    AdapterInfo* currentAdapter = nullptr;
    bool requestStencil = false;
    bool hasStencil = false;
    bool allowLargeWindow = false;
    int clearFlags = ClearColorBuffer | ClearDepthBuffer;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    unsigned maxTextureWidth = 0;
    unsigned maxTextureHeight = 0;
    unsigned textureStageCount = 0;
    int maxAnisotropy = 0;
    unsigned textureFormats = 0;
    bool deviceReady = true;
    bool resetNeeded = false;
    bool texturesLost = false;
    bool forceStates = false;
    Matrix4 projectionMatrix;
    Matrix4 viewMatrix;
    Matrix4 worldMatrix;
    Color ambientColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool alphaBlend = false;
    BlendFactor srcBlend = BlendZero;
    BlendFactor dstBlend = BlendZero;
    std::vector<Texture2D*> stageTextures;
    std::vector<int> stageAnisotropy;
    std::vector<TextureFilter> stageFilters;
    std::vector<TextureAddress> stageAddressU;
    std::vector<TextureAddress> stageAddressV;
    std::vector<TextureMatrix> stageMatrices;
    CullMode cullMode = CullNone;
    bool lighting = false;
    bool normalizeNormals = false;
    bool zEnable = false;
    bool zWrite = true;
    bool stencil = false;

private:
    void SetStageAnisotropy(int stage, int anisotropy);
};

}  // namespace QuenzaEngine
