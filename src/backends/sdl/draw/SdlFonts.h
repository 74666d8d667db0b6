// The fonts of the labels and of the message boxes, found the platform's way (fontconfig on
// Linux, the fonts folders on Windows, the page's own file system in the browser) with Cyrillic
// coverage required and opened at their pixel size at 96 dots per inch. A font that cannot be
// found is null: its text is not drawn, and the game goes on with the labels' backgrounds.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "backends/sdl/base/CHandle.h"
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

// The platform's own, in its folder: the font of the first of families (a list as fontconfig
// reads it, "Arial,Liberation Sans,sans-serif") that has Cyrillic, bold or not, at pixels; null,
// with the family added to missing ("; " between two), when there is none.
SdlFonts::FontHandle OpenPlatformFont(const char* families, bool bold, int pixels,
                                      std::string& missing);

// The first of files that opens as a font with Cyrillic, each opened once and judged from its
// descriptor; null, with the family added to missing, when none does. For a platform that
// knows its fonts by their files.
SdlFonts::FontHandle OpenFirstFont(const std::vector<std::string>& files, const char* families,
                                   bool bold, int pixels, std::string& missing);

}  // namespace zen::sdl
