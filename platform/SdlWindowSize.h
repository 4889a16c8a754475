#pragma once
// The size an SDL window really has on the screen. SDL keeps a size of its
// own, which it sets to the desktop's when a window goes full screen whether
// or not the window system follows (an X server without a window manager
// leaves the window as it was); the window system is asked where it can be.
// Internal to platform/.

#include <utility>

struct SDL_Window;

namespace Platform {

// The window's size in the units of its mouse events.
std::pair<int, int> RealWindowSize(SDL_Window* window);
// The size in pixels of the window's OpenGL drawing surface.
std::pair<int, int> RealDrawableSize(SDL_Window* window);
// A full-screen window covers its display where a window manager puts it
// there; with none (a bare X server) it is placed over the display here and
// raised. Nothing on other drivers.
void CoverDisplay(SDL_Window* window);

}  // namespace Platform
