// The fonts of the labels and of the message boxes, found through fontconfig with Cyrillic
// coverage required and opened at their pixel size at 96 dots per inch. A font that cannot be
// found is null: its text is not drawn, and the game goes on with the labels' backgrounds.
#pragma once

#include <SDL_ttf.h>

#include "ui/Label.h"

namespace zen::sdl {

class SdlFonts {
 public:
  // Reports the fonts that could not be found in one line on stderr.
  SdlFonts();
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  TTF_Font* ForLabel(Font font) const;
  TTF_Font* DialogText() const { return dialog_text_; }
  TTF_Font* DialogTitle() const { return dialog_title_; }

  // "Arial" 8.25 pt and "MS Sans Serif" 12 pt at 96 dpi.
  static constexpr int kArial8Pixels = 11;
  static constexpr int kSansSerif12Pixels = 16;
  static constexpr int kDialogPixels = 13;

 private:
  TTF_Font* arial8_ = nullptr;
  TTF_Font* sans_serif12_ = nullptr;
  TTF_Font* dialog_text_ = nullptr;
  TTF_Font* dialog_title_ = nullptr;
};

}  // namespace zen::sdl
