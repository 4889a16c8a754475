#include "platform/SdlWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace Platform {

namespace {

// The size the X server holds for the window; false on any other driver.
bool X11WindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace

std::pair<int, int> RealWindowSize(SDL_Window* window) {
    int width = 0;
    int height = 0;
    if (!X11WindowSize(window, width, height)) {
        SDL_GetWindowSize(window, &width, &height);
    }
    return {width, height};
}

std::pair<int, int> RealDrawableSize(SDL_Window* window) {
    int width = 0;
    int height = 0;
    if (!X11WindowSize(window, width, height)) {
        SDL_GL_GetDrawableSize(window, &width, &height);
    }
    return {width, height};
}

}  // namespace Platform
