#pragma once
// Shared set-up of the render-system tests on the recorder: the main window
// on SDL's dummy driver, an in-memory log, a configuration, and a recorded
// machine whose desktop agrees with the window stand-in's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/WindowTestSupport.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/Texture2D_D3D7.h"
#include "platform/d3d7/D3D7Backend.h"

namespace QuenzaEngine::TestSupport {

namespace Recorder = Platform::D3D7Recorder;

// Every log record's text, one entry each.
inline std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    MessageManager* log = MessageManager::GetInstance();
    for (unsigned i = 0; log != nullptr && i < log->GetLogRecordCount(); ++i) {
        lines.push_back(log->GetLogRecord(i)->text);
    }
    return lines;
}

// The recorded calls as "name(args)" without object labels and results, for one call name.
inline std::vector<std::string> CallArgs(const std::string& name) {
    std::vector<std::string> found;
    for (const Recorder::Call& call : Recorder::GetCalls(name)) {
        std::string text;
        for (const std::string& arg : call.args) {
            text += (text.empty() ? "" : ", ") + arg;
        }
        found.push_back(text);
    }
    return found;
}

// A texture that only counts what the render system asks of it; its surface
// is a small texture made on the render system's DirectDraw object.
class CountingTexture : public Texture2D_D3D7 {
public:
    CountingTexture(RenderSystem_D3D7& renderSystem, const std::string& key, bool deferred)
        : Texture2D_D3D7(key, deferred), renderSystem(renderSystem) {
        renderSystem.RegisterTexture(this);
        if (!deferred) {
            CreateSurface();
        }
    }
    ~CountingTexture() override {
        ReleaseSurface();
        renderSystem.UnregisterTexture(this);
    }

    void ReleaseSurface() override {
        ++releases;
        if (surface != nullptr) {
            surface->Release();
            surface = nullptr;
        }
    }
    void CreateSurface() override {
        if (surface != nullptr) {
            return;
        }
        ++creations;
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof d;
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.dwWidth = 4;
        d.dwHeight = 4;
        d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        d.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
        d.ddpfPixelFormat.dwRGBBitCount = 32;
        d.ddpfPixelFormat.dwRGBAlphaBitMask = 0xFF000000;
        d.ddpfPixelFormat.dwRBitMask = 0x00FF0000;
        d.ddpfPixelFormat.dwGBitMask = 0x0000FF00;
        d.ddpfPixelFormat.dwBBitMask = 0x000000FF;
        d.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
        d.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
        (*renderSystem.GetDirectDrawLink())->CreateSurface(&d, &surface);
    }
    IDirectDrawSurface7* GetSurface() override {
        CreateSurface();
        return surface;
    }

    int releases = 0;
    int creations = 0;
    IDirectDrawSurface7* surface = nullptr;

private:
    RenderSystem_D3D7& renderSystem;
};

class RenderFixture : public WindowingFixture {
protected:
    void SetUp() override {
        WindowingFixture::SetUp();
        Platform::SetD3D7Backend(Platform::D3D7Backend::Recorder);
        Recorder::Reset();
        SetDesktop(1600, 1200, 32);
        Platform::TestWindowing::SetWorkArea(RECT{0, 0, 1600, 1170});
    }
    void TearDown() override {
        WindowingFixture::TearDown();
        Recorder::ClearFailures();
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
    }
    void DestroyServices() override {
        textures.clear();
        renderSystem.Reset();
    }

    // The same desktop for the recorded machine and for the window stand-in.
    static void SetDesktop(DWORD width, DWORD height, DWORD bits,
                           Platform::D3D7RasterizerLimits limits = {}) {
        Recorder::SetMachine(Platform::MakeStandardD3D7Machine({width, height, bits}, limits));
        Platform::TestWindowing::SetDesktopMode(width, height, bits);
    }

    // Opens the window, creates the render system (or a subclass of it) and
    // publishes it, with a fresh log and call log.
    template <class System = RenderSystem_D3D7>
    System& Start(bool requestStencil = false, bool allowLargeWindow = false) {
        if (!window) {
            OpenWindow(640, 480, config->engineVariables.v_fullscreen);
        }
        FreshLog();
        Recorder::ClearCalls();
        return renderSystem.Adopt(std::make_unique<System>(requestStencil, allowLargeWindow));
    }

    CountingTexture& AddTexture(const std::string& key, bool deferred) {
        textures.push_back(std::make_unique<CountingTexture>(*renderSystem, key, deferred));
        return *textures.back();
    }

    ScopedService<RenderSystem_D3D7, RenderSystem> renderSystem;
    std::vector<std::unique_ptr<CountingTexture>> textures;
};

}  // namespace QuenzaEngine::TestSupport
