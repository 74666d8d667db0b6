// What the game asks of the web page it runs in, past SDL: the size of the page, which is the
// game's screen (SDL's video driver for the browser reports the device's whole screen, which
// the page covers only in full screen). The page itself lays the canvas over the whole of it
// and asks for full screen at the player's first click or key, as a browser allows only then;
// the window follows the page's size from there (SDL resizes the canvas with it), and the game
// keeps the size it started with, fitted between black bars. The counterpart of X11Desktop and
// WindowsDesktop, built for the browser only.
#pragma once

#include <SDL.h>

namespace zen::sdl {

class WebPage {
 public:
  // The page's inner size in CSS pixels, at the top left.
  static SDL_Rect Bounds();
};

}  // namespace zen::sdl
