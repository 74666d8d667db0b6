/*
 * Translates one SDL scancode into a key code without keeping any state. Runs that are consecutive
 * in SDL's numbering are shifted by arithmetic, and the remaining keys go through a switch. The
 * keypad with NumLock off is answered first, so the keypad digits and decimal point further down
 * are reached only with NumLock on.
 */
#include "backends/sdl/input/SdlKeyCodes.h"

#include "ui/KeyCode.h"

namespace zen::sdl {

namespace {

// The keypad with NumLock off, 1..9 then 0 as SDL numbers it: End, Down, Page Down, Left,
// Clear, Right, Home, Up, Page Up, Insert.
constexpr int kKeypadNavigation[10] = {key::kEnd,   key::kDown, key::kPageDown, key::kLeft,
                                       key::kClear, key::kRight, key::kHome,    key::kUp,
                                       key::kPageUp, key::kInsert};

}  // namespace

int KeyCodeForScancode(SDL_Scancode scancode, bool num_lock) {
  // SDL puts keypad 0 straight after keypad 9, so this range spans exactly the table's ten
  // entries: keypad 8 gives index 7, kUp.
  if (!num_lock && scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) {
    return kKeypadNavigation[scancode - SDL_SCANCODE_KP_1];
  }
  if (!num_lock && scancode == SDL_SCANCODE_KP_PERIOD) return key::kDelete;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    // Relies on the letter codes running on from kLetterA in alphabetical order: C gives kLetterA
    // + 2.
    return key::kLetterA + (scancode - SDL_SCANCODE_A);
  }
  // SDL numbers the digit row 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    // The 1 makes up for the run starting at digit 1: key 7 gives kDigit0 + 1 + 6. Key 0 would
    // come out as kDigit0 + 10, so the switch takes it.
    return key::kDigit0 + 1 + (scancode - SDL_SCANCODE_1);
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return key::kF1 + (scancode - SDL_SCANCODE_F1);
  }
  // The keypad's digits, 1..9 then 0 as on the digit row.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return key::kKeypad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return key::kDigit0;
    case SDL_SCANCODE_KP_0:
      return key::kKeypad0;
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
    // These share one code, so a caller cannot tell them apart; keypad Enter ignores num_lock.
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
    // Left and right modifiers merge here, as they do for Control and Alt.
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
      return key::kPause;
    case SDL_SCANCODE_CAPSLOCK:
      return key::kCapsLock;
    case SDL_SCANCODE_PAGEUP:
      return key::kPageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return key::kPageDown;
    case SDL_SCANCODE_END:
      return key::kEnd;
    case SDL_SCANCODE_HOME:
      return key::kHome;
    case SDL_SCANCODE_INSERT:
      return key::kInsert;
    case SDL_SCANCODE_DELETE:
      return key::kDelete;
    case SDL_SCANCODE_KP_MULTIPLY:
      return key::kKeypadMultiply;
    case SDL_SCANCODE_KP_PLUS:
      return key::kKeypadAdd;
    case SDL_SCANCODE_KP_MINUS:
      return key::kKeypadSubtract;
    case SDL_SCANCODE_KP_PERIOD:
      return key::kKeypadDecimal;
    case SDL_SCANCODE_KP_DIVIDE:
      return key::kKeypadDivide;
    // F13 and above also end here.
    default:
      return key::kNone;
  }
}

}  // namespace zen::sdl
