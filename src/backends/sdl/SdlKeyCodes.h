// The game's key codes for the keys SDL reports, by their place on the keyboard (scancode), so
// that a Russian or any other layout moves the ship with the same keys. Keys the game has no
// code for give 0; no key but Esc and the arrows gives the codes of Esc and the arrows.
#pragma once

#include <SDL.h>

namespace zen::sdl {

int KeyCodeForScancode(SDL_Scancode scancode);

}  // namespace zen::sdl
