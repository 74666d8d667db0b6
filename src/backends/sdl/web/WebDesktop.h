// The web page the game runs in, as its desktop: the page is the game's screen (SDL's video
// driver for the browser reports the device's whole screen, which the page covers only in full
// screen). The page itself lays the canvas over the whole of it and asks for full screen at the
// player's first click or key, as a browser allows only then; the window, resizable, follows
// the page's size from there (SDL resizes the canvas with it), and the game keeps the size it
// started with, fitted between black bars. The browser shows a CSS pixel as large as the
// device's scale asks, and the game's pixels are the page's, unscaled, wherever the page holds
// what the game's layout needs; a smaller page (a phone's) gives the game a screen of the page's
// shape that holds it, drawn on a canvas of as many pixels, which the browser shows shrunk to
// the page; SDL maps touches and the pointer from the page's pixels to the canvas's. The page's
// thread goes back to the browser whenever it waits.
#pragma once

#include <SDL.h>

#include "backends/sdl/window/Desktop.h"

namespace zen::sdl {

class WebDesktop final : public Desktop {
 public:
  void NeedScreen(int width, int height) override;
  // The page's inner size in CSS pixels, or the least of its shape that holds what the game
  // needs, at the top left, whichever display is asked.
  void ReadScreen(int display_index, SDL_Rect& bounds, int& width, int& height) const override;
  Uint32 WindowFlags() const override { return SDL_WINDOW_RESIZABLE; }
  // SDL makes the canvas the page's size at each of the page's resizes: where the frame does not
  // fit that, the canvas is made the least of the page's shape that holds it, unless that would
  // be more than twice the frame's pixels.
  void FitWindow(SDL_Window* window, int frame_width, int frame_height) override;
  // The page asked for full screen at the player's click, the only time a browser grants it;
  // the canvas already covers the page.
  void ShowFullScreen(SDL_Window* window, const std::optional<SDL_Rect>& geometry) override;
  // The page's thread has to go back to the browser, which delivers the input and the audio
  // meanwhile; the browser's own timers are in whole milliseconds.
  void SleepBriefly(std::int64_t rest_us) const override;

 private:
  int least_width_ = 0;
  int least_height_ = 0;
};

}  // namespace zen::sdl
