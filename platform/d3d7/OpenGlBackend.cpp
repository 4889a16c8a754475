/*
 * Probes what OpenGL offers and turns it into a machine description, once. The probe starts SDL
 * video if it is not running, makes a hidden window with a throw-away context to read the limits,
 * and restores the caller's context. The limits are clamped to what the Direct3D caps can state
 * and given to the standard machine with the desktop's mode. Without usable OpenGL the adapter
 * stays listed but offers no Direct3D devices.
 */
#include "platform/d3d7/OpenGlBackend.h"

#include <algorithm>
#include <cstdio>

#include "platform/d3d7/GlContext.h"
#include "platform/d3d7/GlHeaders.h"
#include "platform/d3d7/GlRenderer.h"

namespace Platform::D3D7Impl {

namespace {

constexpr int kLargestSurface = 16384;

D3D7DisplayMode DesktopMode() {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        // Without a readable desktop the default 1024x768x32 mode stands in.
        return {1024, 768, 32};
    }
    DWORD bits = SDL_BITSPERPIXEL(desktop.format);
    // A 24-bit desktop keeps its pixels in 32-bit words; 15 bits is a 16-bit mode.
    bits = bits > 16 ? 32 : bits > 8 ? 16 : bits;
    return {static_cast<DWORD>(desktop.w), static_cast<DWORD>(desktop.h), bits};
}

// Makes a throw-away context on a hidden window to read what OpenGL offers.
bool ProbeLimits(GlLimits& limits) {
    // Saved so that a context the caller had is current again after the probe.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    // The driver may load with the window, before any context is asked for.
    ChooseRasterizerThreads();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        std::fprintf(stderr, "Direct3D stand-in: no OpenGL window: %s\n", SDL_GetError());
        return false;
    }
    std::string error;
    std::unique_ptr<GlContext> context = GlContext::Create(window, false, error);
    if (context == nullptr) {
        std::fprintf(stderr, "Direct3D stand-in: no usable OpenGL: %s\n", error.c_str());
    } else {
        limits = context->Limits();
    }
    context.reset();
    SDL_DestroyWindow(window);
    if (previousContext != nullptr) {
        SDL_GL_MakeCurrent(previousWindow, previousContext);
    }
    // A maximum texture size above zero is what marks the probe usable; without a context `limits`
    // is left as the caller made it.
    return limits.maxTextureSize > 0;
}

D3D7MachineSetup Probe() {
    bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Direct3D stand-in: no video: %s\n", SDL_GetError());
        return D3D7MachineSetup{};
    }
    GlLimits gl;
    bool usable = ProbeLimits(gl);
    D3D7RasterizerLimits limits;
    // Clamped for the caps: 32 OpenGL texture units become 8, and an anisotropy below 1 becomes 1.
    limits.maxTextureSize = static_cast<DWORD>(std::min(gl.maxTextureSize, kLargestSurface));
    limits.textureUnits = static_cast<WORD>(std::clamp(gl.textureUnits, 1, 8));
    limits.maxLights = static_cast<DWORD>(std::clamp(gl.maxLights, 0, 8));
    limits.maxAnisotropy = static_cast<DWORD>(std::max(gl.maxAnisotropy, 1.0f));
    limits.compressedTextures = gl.compressedTextures;
    D3D7MachineSetup machine = MakeStandardD3D7Machine(DesktopMode(), limits);
    if (!usable) {
        // MakeStandardD3D7Machine always adds one adapter, so index 0 exists.
        machine.adapters[0].direct3D = false;
        machine.adapters[0].devices.clear();
    }
    // Video is shut down only when this probe started it.
    if (!started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return machine;
}

}  // namespace

const D3D7MachineSetup& OpenGlMachine() {
    // A function-local static, so Probe runs once on first use.
    static const D3D7MachineSetup machine = Probe();
    return machine;
}

std::unique_ptr<Renderer> MakeOpenGlRenderer() {
    return std::make_unique<GlRenderer>();
}

}  // namespace Platform::D3D7Impl
