#include "backends/sdl/draw/SdlFonts.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "backends/sdl/base/MediaFile.h"
#include "ui/Capabilities.h"
#include "ui/Warning.h"

namespace zen::sdl {

namespace {

// Liberation Sans has Arial's metrics and Cyrillic; it also stands in for "MS Sans Serif",
// whose narrow letters the counters' captions were sized for (a wider face cuts them off).
constexpr const char* kArialFamilies = "Arial,Liberation Sans,sans-serif";
constexpr const char* kSansSerifFamilies = "MS Sans Serif,Liberation Sans,Arial,sans-serif";

std::FILE* ReadStream(int descriptor) {
#if ZEN_HAS_POSIX
  return fdopen(descriptor, "rb");
#else
  return _fdopen(descriptor, "rb");
#endif
}

// The letters of the game's Russian texts that a font has to have to be taken.
bool HasRussian(TTF_Font* font) {
  for (const Uint32 letter : {0x041Du, 0x0430u, 0x0436u, 0x041Eu, 0x042Fu, 0x044Bu}) {
    if (TTF_GlyphIsProvided32(font, letter) == 0) return false;
  }
  return true;
}

}  // namespace

SdlFonts::FontHandle OpenFirstFont(const std::vector<std::string>& files, const char* families,
                                   bool bold, int pixels, std::string& missing) {
  SdlFonts::FontHandle font;
  for (const std::string& file : files) {
    // Opened and judged here, then handed to SDL_ttf as that open file, which the font keeps.
    std::uint64_t size_bytes = 0;
    std::string error;
    FileDescriptor opened(OpenOrdinaryFile(file, size_bytes, error));
    if (opened.Get() < 0) continue;
    std::FILE* stream = ReadStream(opened.Get());
    if (stream == nullptr) continue;
    opened.Release();
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (source == nullptr) {
      std::fclose(stream);
      continue;
    }
    // At SDL_ttf's 72 dpi a point is a pixel, so the size asked is the pixel size; a bitmap
    // font gives its nearest size. The font closes the source, also when it fails to open.
    font.reset(TTF_OpenFontRW(source, 1, pixels));
    if (font && HasRussian(font.get())) return font;
    font.reset();
  }
  if (!missing.empty()) missing += "; ";
  missing += std::string(families) + (bold ? " bold" : "");
  return font;
}

SdlFonts::SdlFonts() {
  std::string missing;
  arial8_ = OpenPlatformFont(kArialFamilies, false, kArial8Pixels, missing);
  sans_serif12_ = OpenPlatformFont(kSansSerifFamilies, false, kSansSerif12Pixels, missing);
  dialog_text_ = OpenPlatformFont(kSansSerifFamilies, false, kDialogPixels, missing);
  dialog_title_ = OpenPlatformFont(kSansSerifFamilies, true, kDialogPixels, missing);
  if (!missing.empty()) {
    Warn("no font with Cyrillic for %s; such text is not shown", missing.c_str());
  }
}

TTF_Font* SdlFonts::ForLabel(FontFace font) const {
  return font == FontFace::kArial8 ? arial8_.get() : sans_serif12_.get();
}

}  // namespace zen::sdl
