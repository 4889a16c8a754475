/*
 * Implements the platform-independent part of the renderer: a cache of render states in front of
 * pure virtual update slots, the per-frame anisotropy clamp, video mode change detection and
 * screenshot cropping. Every cached setter compares the new value with the stored one and calls
 * its update slot only on a change, unless forceStates is set. SetDefaultStates raises that flag
 * so each update runs once whatever the cache holds. Per-stage vectors must be sized by
 * ResizeStageStates before stage setters can store anything, since IsStage bounds every stage
 * index by the size of stageTextures.
 */
#include "engine/render/RenderSystem.h"

#include <cmath>

#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Window.h"
#include "engine/render/Image.h"

namespace QuenzaEngine {

namespace {

constexpr float kMatrixTolerance = 0.0001f;
// Filter argument passed to Image::Resample when the cropped picture is stretched back.
constexpr int kBilinear = 1;

Matrix4 IdentityMatrix() {
    Matrix4 matrix;
    matrix.Identity();
    return matrix;
}

bool Differ(float a, float b) {
    return std::fabs(a - b) > kMatrixTolerance;
}

// The margin cut from each side: (size x k - size) / 2 truncated, plus 1.
std::int64_t CropMargin(std::uint32_t width, float k) {
    const float size = static_cast<float>(width);
    // For width 1024 and k 1.25: (1280 - 1024) / 2 = 128, plus 1 gives 129.
    return static_cast<std::int64_t>((size * k - size) / 2.0f) + 1;
}

}  // namespace

RenderSystem::RenderSystem(bool requestStencil, bool allowLargeWindow)
    : requestStencil(requestStencil), allowLargeWindow(allowLargeWindow) {
    // settings points into Config's engine variables, so every later read of it needs that Config
    // to still exist.
    Config* config = Config::GetInstance();
    if (config == nullptr) {
        throw Error("RenderSystem: the configuration must exist before the render system");
    }
    settings = &config->engineVariables;
}

RenderSystem::~RenderSystem() = default;

DeviceInfo* RenderSystem::CurrentDevice() const {
    return currentAdapter != nullptr ? currentAdapter->currentDevice : nullptr;
}

ModeInfo* RenderSystem::CurrentMode() const {
    DeviceInfo* device = CurrentDevice();
    return device != nullptr ? device->currentMode : nullptr;
}

unsigned RenderSystem::GetModeWidth() const {
    const ModeInfo* mode = CurrentMode();
    return mode != nullptr ? mode->width : 0;
}

unsigned RenderSystem::GetModeHeight() const {
    const ModeInfo* mode = CurrentMode();
    return mode != nullptr ? mode->height : 0;
}

unsigned RenderSystem::GetModeBitsPerPixel() const {
    const ModeInfo* mode = CurrentMode();
    return mode != nullptr ? mode->bitsPerPixel : 0;
}

bool RenderSystem::IsStage(int stage) const {
    return stage >= 0 && static_cast<unsigned>(stage) < stageTextures.size();
}

void RenderSystem::Refresh() {
    // Example: a setting of 16 on a device whose maxAnisotropy is 8 becomes 8. With maxAnisotropy
    // 0 it drops to 0 and then rises to 1, so 1 is the floor.
    int anisotropy = settings->r_texture_anisotropy;
    if (anisotropy > maxAnisotropy) {
        anisotropy = maxAnisotropy;
    }
    if (anisotropy < 1) {
        anisotropy = 1;
    }
    // The clamped value is written back so the setting shows what is really applied.
    settings->r_texture_anisotropy = anisotropy;
    for (int stage = 0; IsStage(stage); ++stage) {
        SetStageAnisotropy(stage, anisotropy);
    }
}

void RenderSystem::SetStageAnisotropy(int stage, int anisotropy) {
    // No stage check here; both callers in this file loop only over stages that IsStage accepts.
    if (forceStates || stageAnisotropy[stage] != anisotropy) {
        stageAnisotropy[stage] = anisotropy;
        UpdateMaxTextureAnisotropy(stage);
    }
}

// BeginScene, EndScene and SwapBuffers do nothing here unless overridden.
void RenderSystem::BeginScene() {}

void RenderSystem::EndScene() {}

void RenderSystem::SwapBuffers() {}

void RenderSystem::UpdateVideoMode() {
    unsigned width = 0;
    unsigned height = 0;
    unsigned bits = 0;
    ParseVideoMode(settings->v_mode, &width, &height, &bits);
    const DeviceInfo* device = CurrentDevice();
    const ModeInfo* mode = CurrentMode();
    // A missing selection, or any difference in full screen, width, height or bit depth, asks for
    // a reset. A match leaves resetNeeded as it was, since only Reset with ResetDevice clears it.
    if (device == nullptr || mode == nullptr || device->fullScreen != settings->v_fullscreen ||
        mode->height != height || mode->width != width || mode->bitsPerPixel != bits) {
        resetNeeded = true;
    }
}

void RenderSystem::Reset(int flags) {
    // The bits act independently: flags 3 does both, and 0 does nothing.
    if (flags & ResetDevice) {
        resetNeeded = false;
        deviceReady = true;
    }
    if (flags & ResetTextureSurfaces) {
        texturesLost = false;
    }
}

void RenderSystem::DrawIndexedPrimitive(bool /*strip*/, IndexBuffer& /*indices*/,
                                        VertexBuffer& /*vertices*/, int /*primitiveCount*/) {}

void RenderSystem::ResizeStageStates() {
    const std::size_t count = textureStageCount;
    // resize keeps existing entries and gives new ones the defaults; a smaller stage count drops
    // the extra stages.
    stageTextures.resize(count, nullptr);
    stageAnisotropy.resize(count, 1);
    stageFilters.resize(count, TextureFilterLinear);
    stageAddressU.resize(count, TextureAddressWrap);
    stageAddressV.resize(count, TextureAddressWrap);
    stageMatrices.resize(count, TextureMatrix{});
}

void RenderSystem::ResetStates() {
    ResizeStageStates();
    deviceReady = true;
    SetDefaultStates();
}

void RenderSystem::SetDefaultStates() {
    ResizeStageStates();
    // The material is applied before forceStates is raised because SetMaterial has no cache to
    // bypass.
    SetMaterial(Color(0.6f, 0.6f, 0.6f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f),
                Color(0.0f, 0.0f, 0.0f, 0.0f), Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f);
    // While set, every setter below calls its update slot even if the cache already holds the
    // value, so the device gets each default no matter what the cache held.
    forceStates = true;
    SetViewMatrix(IdentityMatrix());
    SetWorldMatrix(IdentityMatrix());
    SetAmbientColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    SetAlphaBlend(false);
    SetBlend(BlendZero, BlendZero);
    for (int stage = 0; IsStage(stage); ++stage) {
        SetTexture(stage, nullptr);
        SetStageAnisotropy(stage, 1);
        SetTextureFilter(stage, TextureFilterLinear);
        SetTextureAddressU(stage, TextureAddressWrap);
        SetTextureAddressV(stage, TextureAddressWrap);
        SetTextureMatrix(stage, 1.0f, 1.0f, 0.0f, 0.0f);
    }
    SetCullMode(CullNone);
    SetLighting(false);
    SetNormalizeNormals(false);
    SetZEnable(false);
    SetZWrite(true);
    SetStencil(false);
    // Lowered again so that later calls only apply real changes.
    forceStates = false;
}

void RenderSystem::SetViewMatrix(const Matrix4& matrix) {
    if (forceStates || viewMatrix != matrix) {
        viewMatrix = matrix;
        UpdateViewMatrix();
    }
}

void RenderSystem::SetWorldMatrix(const Matrix4& matrix) {
    if (forceStates || worldMatrix != matrix) {
        worldMatrix = matrix;
        UpdateWorldMatrix();
    }
}

void RenderSystem::SetAmbientColor(const Color& color) {
    if (forceStates || ambientColor != color) {
        ambientColor = color;
        UpdateAmbientColor();
    }
}

void RenderSystem::SetAlphaBlend(bool on) {
    if (forceStates || alphaBlend != on) {
        alphaBlend = on;
        UpdateAlphaBlend();
    }
}

void RenderSystem::SetBlend(BlendFactor source, BlendFactor destination) {
    if (forceStates || srcBlend != source || dstBlend != destination) {
        srcBlend = source;
        dstBlend = destination;
        UpdateBlend();
    }
}

// Stage setters ignore an index beyond the device's stages: there is no state to keep for it.
void RenderSystem::SetTexture(int stage, Texture2D* texture) {
    if (IsStage(stage) && (forceStates || stageTextures[stage] != texture)) {
        stageTextures[stage] = texture;
        UpdateTexture(stage);
    }
}

void RenderSystem::ForgetTexture(Texture2D* texture) {
    for (std::size_t stage = 0; stage < stageTextures.size(); ++stage) {
        // A null texture clears nothing, even on stages that hold null.
        if (texture != nullptr && stageTextures[stage] == texture) {
            stageTextures[stage] = nullptr;
            UpdateTexture(static_cast<int>(stage));
        }
    }
}

void RenderSystem::SetTextureFilter(int stage, TextureFilter filter) {
    if (IsStage(stage) && (forceStates || stageFilters[stage] != filter)) {
        stageFilters[stage] = filter;
        UpdateTextureFilter(stage);
    }
}

void RenderSystem::SetTextureAddressU(int stage, TextureAddress address) {
    if (IsStage(stage) && (forceStates || stageAddressU[stage] != address)) {
        stageAddressU[stage] = address;
        UpdateTextureAdressU(stage);
    }
}

void RenderSystem::SetTextureAddressV(int stage, TextureAddress address) {
    if (IsStage(stage) && (forceStates || stageAddressV[stage] != address)) {
        stageAddressV[stage] = address;
        UpdateTextureAdressV(stage);
    }
}

void RenderSystem::SetTextureMatrix(int stage, float scaleU, float scaleV, float offsetU,
                                    float offsetV) {
    if (!IsStage(stage)) {
        return;
    }
    TextureMatrix& cached = stageMatrices[stage];
    // Each of the four entries is compared with kMatrixTolerance rather than exactly.
    if (forceStates || Differ(cached.scaleU, scaleU) || Differ(cached.scaleV, scaleV) ||
        Differ(cached.offsetU, offsetU) || Differ(cached.offsetV, offsetV)) {
        cached = TextureMatrix{scaleU, scaleV, offsetU, offsetV};
        UpdateTextureMatrix(stage);
    }
}

void RenderSystem::SetCullMode(CullMode mode) {
    if (forceStates || cullMode != mode) {
        cullMode = mode;
        UpdateCullMode();
    }
}

void RenderSystem::SetLighting(bool on) {
    if (forceStates || lighting != on) {
        lighting = on;
        UpdateLighting();
    }
}

void RenderSystem::SetNormalizeNormals(bool on) {
    if (forceStates || normalizeNormals != on) {
        normalizeNormals = on;
        UpdateNormalizeNormals();
    }
}

void RenderSystem::SetZEnable(bool on) {
    if (forceStates || zEnable != on) {
        zEnable = on;
        UpdateZ();
    }
}

void RenderSystem::SetZWrite(bool on) {
    if (forceStates || zWrite != on) {
        zWrite = on;
        UpdateZWrite();
    }
}

void RenderSystem::SetStencil(bool on) {
    if (forceStates || stencil != on) {
        stencil = on;
        UpdateStencil();
    }
}

void RenderSystem::CopyMatrix(const float* source, float* destination) {
    for (int i = 0; i < 16; ++i) {
        destination[i] = source[i];
    }
}

void RenderSystem::CropToAspect(Image& image) const {
    const Window* window = Window::GetInstance();
    // Nothing is cropped in a window, or on a desktop that is neither wide nor narrow.
    if (window == nullptr || !window->IsFullScreen() ||
        (!window->IsWideDesktop() && !window->IsNarrowDesktop())) {
        return;
    }
    const float aspect = window->GetDesktopAspect();
    const std::uint32_t width = image.GetWidth();
    const std::uint32_t height = image.GetHeight();
    const bool wide = window->IsWideDesktop();
    // The margin is taken from the width on either kind of desktop.
    const std::int64_t margin =
        CropMargin(width, wide ? aspect / kFourThirds : kFourThirds / aspect);
    // kept counts columns on a wide desktop and rows on a narrow one.
    const std::int64_t kept = (wide ? std::int64_t{width} : std::int64_t{height}) - 2 * margin;
    // For width 1024 and margin 129 on a wide desktop, kept = 1024 - 258 = 766 columns.
    if (margin < 0 || kept <= 0) {
        return;  // nothing of the picture would be left
    }
    Image cropped;
    const auto m = static_cast<std::uint32_t>(margin);
    const auto k = static_cast<std::uint32_t>(kept);
    if (wide) {
        image.CopyRect(m, 0, k, height, cropped);
    } else {
        image.CopyRect(0, m, width, k, cropped);
    }
    // The cropped part is stretched back to the original width and height into image.
    cropped.Resample(width, height, kBilinear, &image);
}

}  // namespace QuenzaEngine
