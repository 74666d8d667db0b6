// The web page the game runs in, as its desktop: the page is the game's screen (SDL's video
// driver for the browser reports the device's whole screen, which the page covers only in full
// screen). The page itself lays the canvas over the whole of it and asks for full screen at the
// player's first click or key, as a browser allows only then; the window, resizable, follows
// the page's size from there (SDL resizes the canvas with it), and the game keeps the size it
// started with, fitted between black bars. The browser shows a CSS pixel as large as the
// device's scale asks: the game's pixels are the page's, unscaled. The page's thread goes back
// to the browser whenever it waits.
#pragma once

#include <SDL.h>

#include "backends/sdl/window/Desktop.h"

namespace zen::sdl {

class WebDesktop final : public Desktop {
 public:
  // The page's inner size in CSS pixels, at the top left, whichever display is asked.
  void ReadScreen(int display_index, SDL_Rect& bounds, int& width, int& height) const override;
  Uint32 WindowFlags() const override { return SDL_WINDOW_RESIZABLE; }
  // The page asked for full screen at the player's click, the only time a browser grants it;
  // the canvas already covers the page.
  void ShowFullScreen(SDL_Window* window, const std::optional<SDL_Rect>& geometry) override;
  // The page's thread has to go back to the browser, which delivers the input and the audio
  // meanwhile; the browser's own timers are in whole milliseconds.
  void SleepBriefly(std::int64_t rest_us) const override;
};

}  // namespace zen::sdl
