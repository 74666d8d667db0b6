/*
 * Turns an SDL scancode and the NumLock state into one of the game's integer key codes, with 0 for
 * a key that has none. With NumLock off, the keypad's digits and period are settled first as
 * navigation keys. Contiguous runs of scancodes are then mapped by their offset from the run's
 * first key, and a switch handles the rest. Nothing is stored between calls.
 */
#include "backends/sdl/SdlKeyCodes.h"

#include "ui/KeyCode.h"

namespace zen::sdl {

namespace {

// The keypad with NumLock off, 1..9 then 0 as SDL numbers it: End, Down, Page Down, Left,
// Clear, Right, Home, Up, Page Up, Insert.
constexpr int kKeypadNavigation[10] = {35,          key::kDown, 34,       key::kLeft, 12,
                                       key::kRight, 36,         key::kUp, 33,         45};

}  // namespace

// The NumLock tests have to stay first: the ranges and cases below also match the keypad and would
// return its digit codes.
int KeyCodeForScancode(SDL_Scancode scancode, bool num_lock) {
  // The range spans ten scancodes, so the index stays within 0..9: keypad 5 gives index 4, code
  // 12.
  if (!num_lock && scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) {
    return kKeypadNavigation[scancode - SDL_SCANCODE_KP_1];
  }
  if (!num_lock && scancode == SDL_SCANCODE_KP_PERIOD) return 46;  // Delete
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return 'A' + (scancode - SDL_SCANCODE_A);
  }
  // SDL numbers the digit row 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return '1' + (scancode - SDL_SCANCODE_1);
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    // F5 gives 112 + 4 = 116.
    return 112 + (scancode - SDL_SCANCODE_F1);
  }
  // The keypad's digits, 1..9 then 0 as on the digit row, are 97..105 and 96.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return 97 + (scancode - SDL_SCANCODE_KP_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return '0';
    // Kept out of the range above, where its offset of 9 would give 106, the code of keypad
    // multiply.
    case SDL_SCANCODE_KP_0:
      return 96;
    case SDL_SCANCODE_ESCAPE:
      return key::kEscape;
    case SDL_SCANCODE_LEFT:
      return key::kLeft;
    case SDL_SCANCODE_UP:
      return key::kUp;
    case SDL_SCANCODE_RIGHT:
      return key::kRight;
    case SDL_SCANCODE_DOWN:
      return key::kDown;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return key::kEnter;
    case SDL_SCANCODE_SPACE:
      return key::kSpace;
    case SDL_SCANCODE_BACKSPACE:
      return key::kBackspace;
    case SDL_SCANCODE_TAB:
      return key::kTab;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return key::kShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return key::kControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return key::kAlt;
    case SDL_SCANCODE_PAUSE:
      return 19;
    case SDL_SCANCODE_CAPSLOCK:
      return 20;
    case SDL_SCANCODE_PAGEUP:
      return 33;
    case SDL_SCANCODE_PAGEDOWN:
      return 34;
    case SDL_SCANCODE_END:
      return 35;
    case SDL_SCANCODE_HOME:
      return 36;
    case SDL_SCANCODE_INSERT:
      return 45;
    case SDL_SCANCODE_DELETE:
      return 46;
    case SDL_SCANCODE_KP_MULTIPLY:
      return 106;
    case SDL_SCANCODE_KP_PLUS:
      return 107;
    case SDL_SCANCODE_KP_MINUS:
      return 109;
    // Reached only with NumLock on; otherwise the key has already returned 46.
    case SDL_SCANCODE_KP_PERIOD:
      return 110;
    case SDL_SCANCODE_KP_DIVIDE:
      return 111;
    default:
      return 0;
  }
}

}  // namespace zen::sdl
