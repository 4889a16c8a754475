/*
 * Drives and inspects an X server for window checks: an XSession holds one display connection and
 * its root window, and each method issues Xlib requests on that connection. Screen reads go
 * through XGetImage and ColourOf, which scales each masked colour channel to 0..255. Windows are
 * found by a depth-first walk of the tree that matches the class hint's name, and TopLevel and
 * StackedAbove read parent links and stacking order through Tree. Keys, clicks and close requests
 * are sent with XSendEvent and flushed at once. Opening the display through OpenCheckDisplay
 * installs the handler under which requests on vanished windows fail quietly.
 */
#include "tests/programs/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace WindowCheck {

namespace {

// Scales one channel to 0..255 by shifting the masked bits down and dividing by the mask's own
// maximum. For mask 0xff0000 and pixel 0x123456 the shift is 16 and the result is 0x12*255/0xff =
// 18; for a 5-bit mask 0xf800 and pixel 0xf800 it is 31*255/31 = 255.
int Channel(unsigned long pixel, unsigned long mask) {
    // A zero mask would make the shift loop below run without end, so it reads as black.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

Rgb ColourOf(const XImage* image, int x, int y) {
    // XGetPixel takes a non-const image, although reading a pixel does not change it.
    const unsigned long p = XGetPixel(const_cast<XImage*>(image), x, y);
    return {Channel(p, image->red_mask), Channel(p, image->green_mask),
            Channel(p, image->blue_mask)};
}

// Windows come and go while a program starts (the GL set-up makes and drops
// helper windows), so a window can vanish between listing the tree and
// asking about it. Such a request fails with BadWindow or BadDrawable and
// reads as "no window"; any other error is a real fault and ends the check.
int VanishedWindowHandler(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        error->error_code == BadMatch) {
        return 0;
    }
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    std::exit(1);
}

}  // namespace

// XOpenDisplay with null uses the DISPLAY environment variable.
Display* OpenCheckDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display (run under xvfb-run)\n");
        return nullptr;
    }
    // The handler is process-wide, so it covers every later request on any display.
    XSetErrorHandler(VanishedWindowHandler);
    return display;
}

// The root of the display's default screen is fixed for the session's life.
XSession::XSession(Display* display) : display(display), root(DefaultRootWindow(display)) {}

Picture XSession::Grab() const {
    XWindowAttributes attributes{};
    // The root's attributes give the screen size, so the image covers the whole screen.
    XGetWindowAttributes(display, root, &attributes);
    Picture screen;
    XImage* image =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        // Width and height stay 0 and pixels stays empty, which is how callers see a failed read.
        return screen;
    }
    screen.width = attributes.width;
    screen.height = attributes.height;
    screen.pixels.reserve(static_cast<std::size_t>(screen.width) * screen.height);
    // Rows go in the outer loop so pixels is row-major, top row first, which is the layout
    // Picture::At indexes.
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            screen.pixels.push_back(ColourOf(image, x, y));
        }
    }
    XDestroyImage(image);
    return screen;
}

Rgb XSession::Pixel(int x, int y) const {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {-1, -1, -1};
    }
    const Rgb rgb = ColourOf(image, 0, 0);
    XDestroyImage(image);
    return rgb;
}

Window XSession::FindWindow(const char* program) const {
    return Find(root, program);
}

Placement XSession::PlacementOf(Window window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    Placement placement;
    Window child = 0;
    // Translating the window's origin into root coordinates gives its true screen position,
    // whatever its parents are; the child result is not used.
    XTranslateCoordinates(display, window, root, 0, 0, &placement.x, &placement.y, &child);
    placement.width = attributes.width;
    placement.height = attributes.height;
    return placement;
}

void XSession::Focus(Window window) const {
    // RevertToParent means focus moves to the parent if this window goes away.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
}

bool XSession::HasFocus(Window window) const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    std::vector<Window> children;
    // Walks up from the focused window through its parents; the loop stops on None, PointerRoot,
    // the root or the target, so focus on any descendant counts.
    while (focus != 0 && focus != PointerRoot && focus != root && focus != window) {
        Window parent = 0;
        if (!Tree(focus, parent, children)) {
            return false;
        }
        focus = parent;
    }
    return focus == window;
}

void XSession::Key(Window window, KeySym symbol, bool down, unsigned state) const {
    XKeyEvent event{};
    event.type = down ? KeyPress : KeyRelease;
    event.display = display;
    event.window = window;
    event.root = root;
    event.time = CurrentTime;
    event.same_screen = True;
    // A symbol with no key on the keyboard gives keycode 0.
    event.keycode = XKeysymToKeycode(display, symbol);
    event.state = state;
    // Propagate is True, so a window that does not select the event passes it up to its ancestors;
    // the server marks the event as sent by a client.
    XSendEvent(display, window, True, down ? KeyPressMask : KeyReleaseMask,
               reinterpret_cast<XEvent*>(&event));
    XFlush(display);
}

void XSession::Tap(Window window, KeySym symbol) const {
    Key(window, symbol, true, 0);
    Key(window, symbol, false, 0);
}

void XSession::MovePointer(int x, int y) const {
    // With source None and destination root, the pointer jumps to absolute screen coordinates and
    // the server produces real motion events.
    XWarpPointer(display, None, root, 0, 0, 0, 0, x, y);
    XFlush(display);
}

void XSession::Button(Window window, int x, int y, bool down) const {
    XButtonEvent event{};
    event.type = down ? ButtonPress : ButtonRelease;
    event.display = display;
    event.window = window;
    event.root = root;
    event.time = CurrentTime;
    Window child = 0;
    // The event needs both window-relative and screen coordinates; the window-relative pair comes
    // from translating the screen point.
    XTranslateCoordinates(display, root, window, x, y, &event.x, &event.y, &child);
    event.x_root = x;
    event.y_root = y;
    event.button = Button1;
    // An event's state is the button state just before it, so a release carries Button1Mask and a
    // press does not.
    event.state = down ? 0 : Button1Mask;
    event.same_screen = True;
    XSendEvent(display, window, True, down ? ButtonPressMask : ButtonReleaseMask,
               reinterpret_cast<XEvent*>(&event));
    XFlush(display);
}

void XSession::Close(Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // This is the WM_DELETE_WINDOW protocol message a window manager would send; the program may
    // ignore it unless it lists that protocol.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // The event mask is empty and propagate is False, so the message goes only to the window's
    // owner.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

Window XSession::Cover(int x, int y, int width, int height, unsigned long colour) const {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = colour;
    attributes.override_redirect = False;
    // The visual is CopyFromParent, so colour is used as a raw pixel value of the root's visual.
    const Window cover = XCreateWindow(display, root, x, y, static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWBackPixel, &attributes);
    // A window manager is asked to keep the place and the size.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, cover, &hints);
    XMapRaised(display, cover);
    // XSync waits until the server has created and mapped the window, so a following check sees
    // it.
    XSync(display, False);
    return cover;
}

void XSession::Uncover(Window cover) const {
    XDestroyWindow(display, cover);
    // Syncing ensures the window is gone before the next screen read.
    XSync(display, False);
}

int XSession::FramesDrawn(Window window, std::chrono::milliseconds period) const {
    int eventBase = 0;
    int errorBase = 0;
    if (XDamageQueryExtension(display, &eventBase, &errorBase) == False) {
        return -1;
    }
    // Each notice empties the damage again, so the next drawing raises the next
    // notice: one a frame, however little of the window the frame changed.
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    // The damage object must exist on the server before timing starts, or early frames would go
    // uncounted.
    XSync(display, False);
    int frames = 0;
    const auto end = std::chrono::steady_clock::now() + period;
    while (std::chrono::steady_clock::now() < end) {
        // Each pending event is drained; events other than this damage notice are read and
        // dropped.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == eventBase + XDamageNotify &&
                reinterpret_cast<const XDamageNotifyEvent&>(event).damage == damage) {
                ++frames;
                XDamageSubtract(display, damage, None, None);
            }
        }
        // The 5 ms poll bounds how late the period can end and keeps the loop from spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XDamageDestroy(display, damage);
    XSync(display, False);
    return frames;
}

bool XSession::HasWindowManager() const {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Only the root's property is checked: one window id of type WINDOW counts as a window
    // manager.
    const bool found = XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

std::vector<std::string> XSession::NetWmState(Window window) const {
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    // The length is in 32-bit units, so at most 64 atoms are read.
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, atoms[i]);
            // An atom whose name cannot be read is kept as an empty string, so the result has one
            // entry for each atom.
            names.emplace_back(name != nullptr ? name : "");
            XFree(name);
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return names;
}

std::string XSession::NetWmName(Window window) const {
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // Reads at most 1024 32-bit units, 4096 bytes; for 8-bit data count is the byte length, so the
    // text is copied without relying on a terminator.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        type == utf8 && format == 8 && data != nullptr) {
        text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

bool XSession::StackedAbove(Window upper, Window lower) const {
    const Window upperTop = TopLevel(upper);
    const Window lowerTop = TopLevel(lower);
    Window parent = 0;
    std::vector<Window> children;
    if (upperTop == 0 || lowerTop == 0 || !Tree(root, parent, children)) {
        return false;
    }
    const auto upperAt = std::find(children.begin(), children.end(), upperTop);
    const auto lowerAt = std::find(children.begin(), children.end(), lowerTop);
    // XQueryTree lists children bottom first, so the window at the later index is stacked higher;
    // either one missing from the root's children gives false.
    return upperAt != children.end() && lowerAt != children.end() && upperAt > lowerAt;
}

bool XSession::Tree(Window window, Window& parent, std::vector<Window>& children) const {
    Window rootOut = 0;
    Window* list = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &rootOut, &parent, &list, &count) == 0) {
        return false;
    }
    // A window with no children gives count 0 and an empty vector.
    children.assign(list, list + count);
    if (list != nullptr) {
        XFree(list);
    }
    return true;
}

Window XSession::TopLevel(Window window) const {
    std::vector<Window> children;
    while (window != 0) {
        Window parent = 0;
        if (!Tree(window, parent, children)) {
            return 0;
        }
        // The ancestor whose parent is the root is the top level: a window manager's frame or the
        // window itself.
        if (parent == root) {
            return window;
        }
        window = parent;
    }
    return 0;
}

Window XSession::Find(Window window, const char* program) const {
    XClassHint hint{};
    // The window itself is checked before its children, so the walk is pre-order and a matching
    // parent wins over a matching child.
    if (XGetClassHint(display, window, &hint) != 0) {
        const bool named = hint.res_name != nullptr && std::strcmp(hint.res_name, program) == 0;
        XFree(hint.res_name);
        XFree(hint.res_class);
        XWindowAttributes attributes{};
        // A window that matches but is unmapped or inside an unmapped parent is skipped, and its
        // children are searched instead.
        if (named && XGetWindowAttributes(display, window, &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            return window;
        }
    }
    Window parent = 0;
    std::vector<Window> children;
    // A window that vanished during the walk makes Tree fail, and this branch then counts as not
    // found.
    if (!Tree(window, parent, children)) {
        return 0;
    }
    Window found = 0;
    // The search stops at the first child subtree that yields a match, going bottom to top.
    for (std::size_t i = 0; i < children.size() && found == 0; ++i) {
        found = Find(children[i], program);
    }
    return found;
}

}  // namespace WindowCheck
