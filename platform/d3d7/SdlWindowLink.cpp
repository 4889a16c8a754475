#include "platform/d3d7/SdlWindowLink.h"

#include <cstdint>
#include <map>

#include <SDL.h>

#include "platform/Win32Window.h"
#include "platform/d3d7/GlContext.h"

namespace Platform {

namespace {

std::map<HWND, SDL_Window*>& Registered() {
    static std::map<HWND, SDL_Window*> windows;
    return windows;
}

std::map<SDL_Window*, std::function<void()>>& Repainters() {
    static std::map<SDL_Window*, std::function<void()>> repainters;
    return repainters;
}

}  // namespace

SDL_Window* GetD3D7Window(HWND window) {
    auto found = Registered().find(window);
    if (found != Registered().end()) {
        return found->second;
    }
    return GetSdlWindow(window);
}

HWND RegisterD3D7Window(SDL_Window* window) {
    static std::uintptr_t next = 0x5D000;
    HWND handle = reinterpret_cast<HWND>(next += 0x10);
    Registered()[handle] = window;
    return handle;
}

void UnregisterD3D7Window(HWND window) {
    Registered().erase(window);
}

void SetD3D7Repainter(SDL_Window* window, std::function<void()> repaint) {
    if (repaint) {
        Repainters()[window] = std::move(repaint);
    } else {
        Repainters().erase(window);
    }
}

void RepaintD3D7Window(HWND window) {
    SDL_Window* sdlWindow = GetD3D7Window(window);
    auto found = Repainters().find(sdlWindow);
    if (sdlWindow != nullptr && found != Repainters().end()) {
        // A copy: the repaint may replace the entry.
        const std::function<void()> repaint = found->second;
        repaint();
    }
}

void PrepareD3D7Window() {
    // The driver may load with the window, before any context is asked for.
    D3D7Impl::ChooseRasterizerThreads();
    // The deepest depth surface the stand-in offers is drawn with 24 bits.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace Platform
