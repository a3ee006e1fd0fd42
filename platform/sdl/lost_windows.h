// Windows destroyed from outside. Another X client can destroy one of the
// game's windows (xdotool windowclose, a window manager gone wrong). Xlib's
// default answer to the errors that follow, from SDL's and the GL driver's
// requests on the window that is gone, is to end the program; instead the
// game hears of the loss and treats it as the window's close box.
#pragma once

#include <SDL.h>

namespace vaskar {

// Lets the program outlive requests on windows that no longer exist. Called
// before SDL opens the display: SDL keeps the handler it finds and puts it
// back when it closes the display, where the last such requests are made.
void SurviveLostWindows();
// Asks SDL, once its video is running, for the X events that tell of a
// window destroyed. Does nothing off X11.
void HearOfLostWindows();

// Learns, from the first window made, which of the display's error codes are
// GLX's, so that those about a lost window are passed over too.
void LearnLostWindowErrors(SDL_Window* window);

// The X window an SDL window is drawn in; 0 off X11.
unsigned long XWindowOf(SDL_Window* window);

// Readies an SDL window whose X window is gone for SDL_DestroyWindow, which
// may hide it first and wait for the server to report it unmapped: news a
// destroyed window never gets, so it is handed to SDL beforehand.
void ReadyLostWindowForDestroy(SDL_Window* window);

// The X window an event says was destroyed, or 0.
unsigned long DestroyedXWindow(const SDL_Event& event);

}  // namespace vaskar
