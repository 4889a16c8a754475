/*
 * Makes an SDL OpenGL 2.1 compatibility context, checks that each feature the backend needs is
 * there (by core version or by extension), and reads the context's limits. Create first runs
 * RequestGlContext, which also picks Mesa's rasteriser threads, then makes the context and runs
 * ReadGlLimits on it. The static current records which GlContext this code last made current.
 */
#include "platform/d3d7/GlContext.h"

#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/d3d7/GlHeaders.h"

namespace Platform::D3D7Impl {

namespace {

bool HasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (all == nullptr) {
        return false;
    }
    std::size_t length = std::strlen(name);
    // Matches whole space-separated names only: GL_EXT_foo is not found inside GL_EXT_foo_bar, and
    // the search continues past such a partial match.
    for (const char* at = std::strstr(all, name); at != nullptr; at = std::strstr(at + 1, name)) {
        bool starts = at == all || at[-1] == ' ';
        bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

// The context's version as major * 10 + minor.
int Version() {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    // A version string that does not start with two numbers gives 0, which then fails the 2.1
    // check.
    if (text == nullptr || std::sscanf(text, "%d.%d", &major, &minor) != 2) {
        return 0;
    }
    return major * 10 + minor;
}

}  // namespace

int UsableProcessors() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    // Fails only where the kernel's mask is larger than cpu_set_t's 1024
    // processors.
    if (sched_getaffinity(0, sizeof(mask), &mask) != 0) {
        return SDL_GetCPUCount();
    }
    return CPU_COUNT(&mask);
}

void ChooseRasterizerThreads() {
    ChooseRasterizerThreads(UsableProcessors());
}

void ChooseRasterizerThreads(int processors) {
    if (std::getenv("LP_NUM_THREADS") != nullptr || processors <= kRasterizerThreads) {
        return;
    }
    // The last argument 0 keeps any value that was set before this call.
    setenv("LP_NUM_THREADS", std::to_string(kRasterizerThreads).c_str(), 0);
}

void RequestGlContext(bool software) {
    ChooseRasterizerThreads();
    if (software) {
        // Mesa reads this when it sets up its driver for the context.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // Software contexts ask SDL for a visual without acceleration.
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, software ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool ReadGlLimits(GlLimits& limits, std::string& error) {
    int version = Version();
    struct Need {
        int version;
        const char* extension;
    };
    const Need needs[] = {{30, "GL_ARB_framebuffer_object"},
                          {33, "GL_ARB_sampler_objects"},
                          {45, "GL_ARB_clip_control"},
                          {32, "GL_ARB_vertex_array_bgra"}};
    if (version < 21) {
        error = "OpenGL 2.1 is needed";
        return false;
    }
    for (const Need& need : needs) {
        // A feature counts as present from its core version on, or through its extension below
        // that version: a 3.3 context needs only GL_ARB_clip_control by name, and a 4.5 context
        // needs none.
        if (version < need.version && !HasExtension(need.extension)) {
            error = std::string("OpenGL lacks ") + need.extension;
            return false;
        }
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limits.maxTextureSize);
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &limits.textureUnits);
    glGetIntegerv(GL_MAX_LIGHTS, &limits.maxLights);
    limits.maxAnisotropy = 1.0f;
    // maxAnisotropy stays 1 without core 4.6 or one of the two extensions, and the pipeline then
    // never sends anisotropy.
    if (version >= 46 || HasExtension("GL_EXT_texture_filter_anisotropic") ||
        HasExtension("GL_ARB_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &limits.maxAnisotropy);
    }
    limits.compressedTextures = HasExtension("GL_EXT_texture_compression_s3tc");
    // Any error raised by the queries above fails the context, even though the limits are already
    // written.
    return glGetError() == GL_NO_ERROR;
}

GlContext* GlContext::current = nullptr;

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, bool software,
                                             std::string& error) {
    RequestGlContext(software);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GlContext> made(new GlContext(window, context));
    // SDL makes the new context current when it creates it, so the limits are read from it. If
    // reading fails, the null return destroys made, and its destructor clears current and deletes
    // the context.
    current = made.get();
    if (!ReadGlLimits(made->limits, error)) {
        return nullptr;
    }
    return made;
}

GlContext::GlContext(SDL_Window* window, SDL_GLContext context)
    : window(window), context(context) {}

GlContext::~GlContext() {
    if (current == this) {
        current = nullptr;
    }
    SDL_GL_DeleteContext(context);
}

void GlContext::MakeCurrent() {
    // SDL is asked to switch only when the context or the window differs, but current is recorded
    // either way.
    if (SDL_GL_GetCurrentContext() != context || SDL_GL_GetCurrentWindow() != window) {
        SDL_GL_MakeCurrent(window, context);
    }
    current = this;
}

bool GlContext::MakeCurrentOn(SDL_Window* other) {
    // On a window other than its own, current becomes null, because this object's window is not
    // the one in use.
    current = other == window ? this : nullptr;
    return SDL_GL_MakeCurrent(other, context) == 0;
}

}  // namespace Platform::D3D7Impl
