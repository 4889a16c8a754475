#pragma once
// Which SDL window a window handle stands for, as the OpenGL backend needs it.

#include <functional>

#include "platform/Win32Types.h"

struct SDL_Window;

namespace Platform {

// The SDL window behind a window handle (a main window or one registered
// here), or null.
SDL_Window* GetD3D7Window(HWND window);
// Puts a window made directly with SDL behind a new handle (for tests).
HWND RegisterD3D7Window(SDL_Window* window);
// Forgets a handle made by RegisterD3D7Window.
void UnregisterD3D7Window(HWND window);
// Asks SDL for the depth and stencil bits a window needs so that a back buffer
// of its size can be drawn straight into it; call before making an OpenGL window.
void PrepareD3D7Window();
// Names what shows a window's last frame again (null: nothing); the renderer
// sets it for the window it presents to.
void SetD3D7Repainter(SDL_Window* window, std::function<void()> repaint);
// Shows the window's last frame again, when one was presented to it.
void RepaintD3D7Window(HWND window);

}  // namespace Platform
