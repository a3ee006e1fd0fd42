#include "platform/sdl/lost_windows.h"

#include <SDL_syswm.h>

#include <cstring>

namespace vaskar {
namespace {

// Xlib keeps one error handler for the whole process; the one it had before
// ours still answers every other error.
XErrorHandler previousHandler = nullptr;
// The first of GLX's own error codes on this display, or 0 before the first
// window is made (or without GLX). An error handler may send no request, so
// it is asked for beforehand.
int glxErrorBase = 0;

bool LostDrawableError(int code) {
    if (code == BadWindow || code == BadDrawable) return true;
    // GLXBadDrawable, GLXBadCurrentWindow, GLXBadCurrentDrawable, GLXBadWindow:
    // the GL driver swapping buffers on a window destroyed a moment before.
    if (glxErrorBase <= 0) return false;
    const int glx = code - glxErrorBase;
    return glx == 2 || glx == 5 || glx == 11 || glx == 12;
}

int IgnoreLostWindows(Display* display, XErrorEvent* error) {
    if (LostDrawableError(error->error_code)) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void SurviveLostWindows() {
    if (!previousHandler) previousHandler = XSetErrorHandler(IgnoreLostWindows);
}

void HearOfLostWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void LearnLostWindowErrors(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (glxErrorBase != 0 || !window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    int opcode = 0, eventBase = 0, errorBase = 0;
    glxErrorBase = XQueryExtension(info.info.x11.display, "GLX", &opcode, &eventBase, &errorBase) ? errorBase : -1;
}

unsigned long XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

void ReadyLostWindowForDestroy(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Should SDL not wait for it, SDL later reads it as news of a window it
    // no longer has, and passes over it.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = info.info.x11.display;
    unmapped.xunmap.event = unmapped.xunmap.window = info.info.x11.window;
    XPutBackEvent(info.info.x11.display, &unmapped);
}

unsigned long DestroyedXWindow(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify ? x.xdestroywindow.window : 0;
}

}  // namespace vaskar
