// The fonts of the labels and of the message boxes, found through fontconfig with Cyrillic
// coverage required and opened at their pixel size at 96 dots per inch. A font that cannot be
// found is null: its text is not drawn, and the game goes on with the labels' backgrounds.
#pragma once

#include <SDL_ttf.h>

#include "backends/sdl/CHandle.h"
#include "ui/Label.h"

namespace zen::sdl {

class SdlFonts {
 public:
  using FontHandle = CHandle<TTF_Font, TTF_CloseFont>;

  // Reports the fonts that could not be found in one line on stderr.
  SdlFonts();

  TTF_Font* ForLabel(FontFace font) const;
  TTF_Font* DialogText() const { return dialog_text_.get(); }
  TTF_Font* DialogTitle() const { return dialog_title_.get(); }

  // "Arial" 8.25 pt and "MS Sans Serif" 12 pt at 96 dpi.
  static constexpr int kArial8Pixels = 11;
  static constexpr int kSansSerif12Pixels = 16;
  static constexpr int kDialogPixels = 13;

 private:
  FontHandle arial8_;
  FontHandle sans_serif12_;
  FontHandle dialog_text_;
  FontHandle dialog_title_;
};

}  // namespace zen::sdl
