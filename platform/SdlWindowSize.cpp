/*
 * Reads the window size straight from the X server when SDL runs on X11, and falls back to SDL's
 * own figures otherwise. Both size functions go through X11WindowSize. CoverDisplay moves and
 * raises a full-screen window itself, but only on X11 and only when no window manager announces
 * itself. When built without X11 support, every call takes the SDL path, and CoverDisplay does
 * nothing.
 */
#include "platform/SdlWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace Platform {

namespace {

// The size the X server holds for the window; false on any other driver.
bool X11WindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version field filled before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XWindowAttributes attributes{};
    // A zero status leaves width and height untouched, and the caller falls back to SDL.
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

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether a window manager that follows the desktop conventions runs: it
// names its check window on the root window.
bool HasWindowManager(Display* display) {
    // With only_if_exists set, the atom is not created; if no client has named it, no window
    // manager can have set the property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &remaining, &data);
    // A window manager stores exactly one window id of type XA_WINDOW under this property.
    const bool found = read == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}
#endif

}  // namespace

void CoverDisplay(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        HasWindowManager(info.info.x11.display)) {
        return;
    }
    SDL_Rect bounds{};
    const int displayIndex = SDL_GetWindowDisplayIndex(window);
    // A negative index is SDL's error value; the first display is used then.
    if (SDL_GetDisplayBounds(displayIndex < 0 ? 0 : displayIndex, &bounds) != 0) {
        return;
    }
    Display* display = info.info.x11.display;
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y,
                      static_cast<unsigned>(bounds.w), static_cast<unsigned>(bounds.h));
    XRaiseWindow(display, info.info.x11.window);
    // Sends the queued requests to the server now instead of waiting for the next call that
    // flushes.
    XFlush(display);
#else
    (void)window;
#endif
}

std::pair<int, int> RealWindowSize(SDL_Window* window) {
    int width = 0;
    int height = 0;
    if (!X11WindowSize(window, width, height)) {
        // Reached on other drivers or when X gives no answer.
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
