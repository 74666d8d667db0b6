// The game's key codes for the keys SDL reports, by their place on the keyboard (scancode), so
// that a Russian or any other layout moves the ship with the same keys. The keypad follows
// NumLock as a desktop's keypad does: on, its keys are digits; off, they are the arrows, Home,
// End and the rest printed under the digits, so its 4, 8, 6 and 2 steer the ship. Keys the
// game has no code for give 0; no key but Esc, the arrows and those four keypad keys with
// NumLock off gives the codes of Esc and the arrows.
#pragma once

#include <SDL.h>

namespace zen::sdl {

int KeyCodeForScancode(SDL_Scancode scancode, bool num_lock);

}  // namespace zen::sdl
