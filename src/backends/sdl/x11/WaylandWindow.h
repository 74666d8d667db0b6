// The game's window when SDL shows it natively on Wayland (SDL_VIDEODRIVER=wayland). It is made
// high-density, so that it has the output's own pixels and the game enlarges its frame by the
// output's scale itself, as SDL reports it (the window's size in pixels against its size), and
// it goes full screen on the output the compositor chooses (where the pointer or the focus is):
// SDL would name the output of its first display. Nothing of Wayland shows beyond this pair.
#pragma once

#include <SDL.h>

namespace zen::sdl {

class WaylandWindow {
 public:
  // Whether SDL's video runs on its Wayland driver.
  static bool Native();
  // What a window is made with natively on Wayland; nothing elsewhere.
  static Uint32 Flags();
  // Shows the window and asks the compositor for full screen on the output of its choice. Throws
  // SdlError when SDL cannot give the window's toplevel.
  static void ShowFullScreen(SDL_Window* window);
  // Sends what SDL has asked of the compositor and takes in its answers. Throws SdlError when
  // the connection has failed.
  static void Roundtrip(SDL_Window* window);
};

}  // namespace zen::sdl
