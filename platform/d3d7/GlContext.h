#pragma once
// An OpenGL compatibility context on an SDL window, with the limits the
// Direct3D stand-in reports.

#include <memory>
#include <string>

#include <SDL.h>

namespace Platform::D3D7Impl {

struct GlLimits {
    int maxTextureSize = 0;
    int textureUnits = 0;
    int maxLights = 0;
    float maxAnisotropy = 1.0f;  // 1 without anisotropic filtering
    bool compressedTextures = false;
};

class GlContext {
public:
    // A context on `window` (software: Mesa's software rasterizer); null, with
    // the reason in `error`, when none can be made or a needed feature is missing.
    static std::unique_ptr<GlContext> Create(SDL_Window* window, bool software, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes the context current on its window.
    void MakeCurrent();
    // Makes the context current on another window of the same kind.
    bool MakeCurrentOn(SDL_Window* other);
    SDL_Window* Window() const { return window; }
    // The context this layer last made current (null: unknown). Someone else
    // may have made another one current since; MakeCurrent checks that.
    static GlContext* Current() { return current; }
    const GlLimits& Limits() const { return limits; }

private:
    GlContext(SDL_Window* window, SDL_GLContext context);

    static GlContext* current;

    SDL_Window* window;
    SDL_GLContext context;
    GlLimits limits;
};

// Reads the limits of the current context; false, with the reason, when a
// feature the stand-in needs is missing.
bool ReadGlLimits(GlLimits& limits, std::string& error);
// Asks SDL for the kind of context the stand-in uses (the rasteriser threads
// chosen first).
void RequestGlContext(bool software);

// The rasteriser threads Mesa's software driver (llvmpipe) is given when the
// user names none: it would start one a processor. Fewer than this do not
// keep 60 frames a second full screen at 1280x1024 on the menus and a busy
// day, and more cost more processor time a frame without drawing faster
// (benchmarks/game/README.md has the figures).
constexpr int kRasterizerThreads = 4;
// Sets LP_NUM_THREADS to kRasterizerThreads when it is unset and the machine
// has more `processors` than that; a value the user set is kept. Only the
// software driver reads it, when it loads, so this runs before the first
// OpenGL window or context is made; hardware drivers ignore it.
void ChooseRasterizerThreads(int processors);
// The same with the processors this thread may run on (UsableProcessors).
void ChooseRasterizerThreads();
// The processors in the calling thread's affinity mask, which a process
// started under `taskset` or in a restricted container inherits; the online
// processors when the mask cannot be read.
int UsableProcessors();

}  // namespace Platform::D3D7Impl
