// The desktop's display mode and work area, and message boxes.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/WindowSystem.h"

using namespace Platform::Win32;

namespace {

// The mode is read from SDL's display 0 once and cached in the state; SetDesktopMode overwrites
// that cache, after which SDL is no longer asked.
bool ReadDesktopMode() {
    State& state = GetState();
    if (state.desktopMode) {
        return true;
    }
    SDL_DisplayMode sdlMode{};
    if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &sdlMode) != 0) {
        return false;
    }
    DEVMODEA mode{};
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    // Bits per pixel come from the format's byte size, so a 4-byte format reports 32.
    mode.dmBitsPerPel = SDL_BYTESPERPIXEL(sdlMode.format) * 8;
    mode.dmPelsWidth = static_cast<DWORD>(sdlMode.w);
    mode.dmPelsHeight = static_cast<DWORD>(sdlMode.h);
    mode.dmDisplayFrequency = static_cast<DWORD>(sdlMode.refresh_rate);
    state.desktopMode = mode;
    return true;
}

bool ReadWorkArea() {
    State& state = GetState();
    if (state.workArea) {
        return true;
    }
    SDL_Rect bounds{};
    if (!EnsureVideo() || SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
        return false;
    }
    // SDL gives origin and size; RECT wants edges, so bounds {0, 0, 1920, 1040} become right 1920
    // and bottom 1040.
    state.workArea = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    return true;
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset.
    return value != nullptr && *value != '\0';
}

Uint32 MessageBoxFlags(UINT type) {
    // Only the icon bits of the type are compared; every icon other than error and warning, and
    // none at all, shows as information.
    switch (type & 0xF0) {
        case MB_ICONERROR:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING:
            return SDL_MESSAGEBOX_WARNING;
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

namespace Platform::Win32 {

bool HasDisplay() {
    // When video is running, the driver SDL actually chose decides; before that, the requested
    // driver in the environment does.
    const char* driver =
        VideoRunning() ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return false;
    }
    // Only an X11 or Wayland display variable counts as a display.
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

}  // namespace Platform::Win32

BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNumber, DEVMODEA* mode) {
    // Only the registry mode of the default device is answered, and it is the same cached desktop
    // mode.
    if (deviceName != nullptr || modeNumber != ENUM_REGISTRY_SETTINGS || mode == nullptr ||
        !ReadDesktopMode()) {
        return FALSE;
    }
    // The caller's dmSize is kept, so the struct size the caller declared survives the copy.
    WORD size = mode->dmSize;
    *mode = *GetState().desktopMode;
    mode->dmSize = size;
    return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    // Only the call that restores the registry mode succeeds; every real mode change is refused.
    return mode == nullptr && flags == 0 ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}

BOOL SystemParametersInfoA(UINT action, UINT /*uiParam*/, LPVOID pvParam, UINT /*winIni*/) {
    if (action != SPI_GETWORKAREA || pvParam == nullptr || !ReadWorkArea()) {
        return FALSE;
    }
    *static_cast<RECT*>(pvParam) = *GetState().workArea;
    return TRUE;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    std::string utf8Text = NarrowToUtf8(text);
    std::string utf8Caption = NarrowToUtf8(caption != nullptr ? caption : "Error");
    // The text always goes to stderr first and is flushed, so it is kept even when no box can be
    // shown or the box blocks.
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    std::fflush(stderr);
    if (HasDisplay()) {
        SDL_ShowSimpleMessageBox(MessageBoxFlags(type), utf8Caption.c_str(), utf8Text.c_str(),
                                 Platform::GetSdlWindow(owner));
    }
    // IDOK whatever buttons the type asked for.
    return IDOK;
}

namespace Platform::TestWindowing {

void SetDesktopMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
    DEVMODEA mode{};
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    mode.dmBitsPerPel = bitsPerPixel;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    // A fixed refresh rate, since tests set only size and depth.
    mode.dmDisplayFrequency = 60;
    GetState().desktopMode = mode;
}

void SetWorkArea(const RECT& area) {
    GetState().workArea = area;
}

}  // namespace Platform::TestWindowing
