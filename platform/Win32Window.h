#pragma once
// Stand-in for the Win32 window, message, cursor and desktop calls, over SDL2.
//
// A window is an SDL window. SDL events become window messages when
// PeekMessageA takes them from SDL's queue: close and quit requests, focus
// changes, minimise / maximise / restore, moves and resizes, key presses as
// virtual-key codes and typed text as UTF-16 WM_CHAR units. The same events
// feed the keyboard and mouse state kept here (GetAsyncKeyState, the cursor
// position) and the DirectInput devices, so SDL's own state arrays are never
// read and injected events take the same path as real ones.
//
// A top-level window with the WS_POPUP style is shown full screen as a
// borderless window over the whole desktop; its client size stays the size
// the program gave it (the video mode), and cursor positions are scaled
// between the desktop's pixels and that client size.

#include "platform/Win32Base.h"

struct SDL_Window;

// Opaque handles.
struct HDC__;
using HDC = HDC__*;
struct HICON__;
using HICON = HICON__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;
using HGDIOBJ = void*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Proposed placement passed with WM_WINDOWPOSCHANGING; the window procedure
// may change it before it is applied.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

struct DEVMODEA {
    WORD dmSize;
    DWORD dmFields;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFrequency;
};

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;

// Extended window styles.
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// SetWindowLongA indices.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

// SetWindowPos placement in the z-order and flags.
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2));
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Messages.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCOMMAND = 0x0112;

// WM_ACTIVATE states.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;

// WM_SYSCOMMAND commands.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_TASKLIST = 0xF130;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_HOTKEY = 0xF150;
constexpr WPARAM SC_MONITORPOWER = 0xF170;

// Hit-test code of the caption.
constexpr LPARAM HTCAPTION = 2;

// PeekMessageA options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_XBUTTON1 = 0x05;
constexpr int VK_XBUTTON2 = 0x06;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_LWIN = 0x5B;
constexpr int VK_RWIN = 0x5C;
constexpr int VK_APPS = 0x5D;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F12 = 0x7B;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
constexpr int VK_OEM_1 = 0xBA;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF;
constexpr int VK_OEM_3 = 0xC0;
constexpr int VK_OEM_4 = 0xDB;
constexpr int VK_OEM_5 = 0xDC;
constexpr int VK_OEM_6 = 0xDD;
constexpr int VK_OEM_7 = 0xDE;
constexpr int VK_OEM_102 = 0xE2;

// System resources.
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCEA(32512);
inline LPCSTR const IDI_APPLICATION = MAKEINTRESOURCEA(32512);
constexpr int BLACK_BRUSH = 4;

// Desktop settings.
constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr DWORD ENUM_REGISTRY_SETTINGS = 0xFFFFFFFE;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_BADMODE = -2;
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

// System metrics.
constexpr int SM_SWAPBUTTON = 23;

// Message boxes.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;

// Modules, resources and stock objects.

// The program's module handle for a null name; null for any other name.
HMODULE GetModuleHandleA(LPCSTR moduleName);
// The shared system arrow (null instance, IDC_ARROW) or a cursor image the
// program added under that identifier; null when there is none.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// The system application icon (null instance, IDI_APPLICATION) or an icon
// image the program added under that identifier; null when there is none.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// The black brush for BLACK_BRUSH; null for any other stock object.
HGDIOBJ GetStockObject(int object);

// Window classes and windows.

// Registers a window class; 0 when the name is taken or the class is incomplete.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
// Removes a window class; fails while a window of the class exists.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
// Creates a top-level window of a registered class; its SDL window is
// OpenGL-capable (except on SDL's dummy driver, which has no OpenGL). Child
// windows (WS_CHILD) cannot be made and fail.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// Destroys a window and drops its queued messages.
BOOL DestroyWindow(HWND window);
// Whether the handle names a live window (the desktop included).
BOOL IsWindow(HWND window);
// The parent of a window; null for a top-level window.
HWND GetParent(HWND window);
// The desktop's pseudo-window.
HWND GetDesktopWindow();
// Grows a client rectangle to the outer rectangle of a window of that style.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// Sets a style (GWL_STYLE, GWL_EXSTYLE) and answers the previous one; takes
// effect at the next SetWindowPos.
LONG SetWindowLongA(HWND window, int index, LONG value);
// Moves, sizes, orders and shows a window after passing the placement to its
// procedure as WM_WINDOWPOSCHANGING.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Shows (SW_SHOW) or hides (SW_HIDE) a window; answers whether it was visible.
BOOL ShowWindow(HWND window, int command);
// Sets the title bar text.
BOOL SetWindowTextA(HWND window, LPCSTR text);
// The outer rectangle in screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect);
// The client rectangle: (0, 0) to the client size the program set.
BOOL GetClientRect(HWND window, RECT* rect);
// The window's device context, valid until ReleaseDC.
HDC GetDC(HWND window);
// Releases a device context taken with GetDC; 1 when released.
int ReleaseDC(HWND window, HDC dc);

// Focus.

// The window with the keyboard focus, or null.
HWND GetFocus();
// Gives a window the keyboard focus; answers the previous focus window.
HWND SetFocus(HWND window);
// The active window, or null.
HWND GetForegroundWindow();
// Raises a window and makes it the active one.
BOOL SetForegroundWindow(HWND window);

// Messages.

// Takes the next message (posted first, then SDL's events in order) for the
// window (null: any) within [filterMin, filterMax] (0, 0: all); FALSE when none.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Queues WM_CHAR for a key that types a control character (Backspace, Tab,
// Enter, Escape); answers TRUE for every key message.
BOOL TranslateMessage(const MSG* msg);
// Passes a message to its window's procedure and answers the result.
LRESULT DispatchMessageA(const MSG* msg);
// Queues a message for a window.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling of a message: system commands minimise, maximise,
// restore and close the window; WM_CLOSE destroys it.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Cursor and keys.

// Raises (TRUE) or lowers (FALSE) the cursor display counter by one and answers
// it; the cursor shows while the counter is 0 or more.
int ShowCursor(BOOL show);
// Makes a cursor current (null hides it); answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
// The cursor position in screen pixels.
BOOL GetCursorPos(POINT* point);
// Moves the cursor to a screen position over the window under it.
BOOL SetCursorPos(int x, int y);
// Converts screen pixels to the window's client pixels.
BOOL ScreenToClient(HWND window, POINT* point);
// Converts the window's client pixels to screen pixels.
BOOL ClientToScreen(HWND window, POINT* point);
// 0x8000 while the key or mouse button is held, else 0.
SHORT GetAsyncKeyState(int virtualKey);
// SM_SWAPBUTTON: 0 (the primary button is always the left one); 0 for any
// other index.
int GetSystemMetrics(int index);

// Desktop.

// The desktop's display mode for ENUM_REGISTRY_SETTINGS on the primary
// display (null device name), read once; FALSE for anything else.
BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNumber, DEVMODEA* mode);
// Restores the desktop's mode (null mode, no flags): the desktop never leaves
// it. DISP_CHANGE_BADMODE for any request to change the mode.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);
// SPI_GETWORKAREA: the desktop's usable area, read once; FALSE for anything else.
BOOL SystemParametersInfoA(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);
// Writes "caption: text" to standard error and, with a display, shows a
// message box; answers IDOK.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace Platform {

// The SDL window behind a window handle; null for the desktop or a bad handle.
SDL_Window* GetSdlWindow(HWND window);

// Kinds of image a program adds as resources.
enum class ResourceKind { Cursor, Icon };

// Adds a cursor or icon image under a resource identifier, for LoadCursorA and
// LoadIconA with the program's module: width x height pixels, 32-bit ARGB,
// rows top first; (hotX, hotY) is a cursor's active point. Answers false for an
// empty image or an identifier already used for that kind.
bool AddResourceImage(ResourceKind kind, WORD id, int width, int height,
                      const std::uint32_t* pixels, int hotX = 0, int hotY = 0);

}  // namespace Platform
