#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <string>

#include "backends/sdl/base/CHandle.h"
#include "backends/sdl/base/MediaFile.h"
#include "backends/sdl/draw/SdlFonts.h"

namespace zen::sdl {

namespace {

using PatternHandle = CHandle<FcPattern, FcPatternDestroy>;

// The file and face index fontconfig gives for the family with Russian coverage, or "" if none.
struct FontFile {
  std::string path;
  int index = 0;
};

FontFile MatchFont(const char* families, bool bold) {
  FontFile found;
  const PatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>(families)));
  if (!pattern) return found;
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const PatternHandle match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return found;
  FcChar8* file = nullptr;
  FcLangSet* langs = nullptr;
  // The best match may still lack Cyrillic when no installed font has it.
  const bool has_russian =
      FcPatternGetLangSet(match.get(), FC_LANG, 0, &langs) == FcResultMatch &&
      FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ru")) != FcLangDifferentLang;
  if (has_russian && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch) {
    found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
  }
  return found;
}

}  // namespace

// Through fontconfig, whose best match is opened; with the reason when it cannot be.
SdlFonts::FontHandle OpenPlatformFont(const char* families, bool bold, int pixels,
                                      std::string& missing) {
  // Loads fontconfig's configuration the first time; later calls find it loaded.
  FcInit();
  const FontFile file = MatchFont(families, bold);
  SdlFonts::FontHandle font;
  std::string error;
  if (!file.path.empty()) {
    // Opened and judged here, then handed to SDL_ttf by the name of the descriptor, so that a
    // pipe put in place of the font cannot hold the start for ever.
    std::uint64_t size_bytes = 0;
    const FileDescriptor opened(OpenOrdinaryFile(file.path, size_bytes, error));
    // At SDL_ttf's 72 dpi a point is a pixel, so the size asked is the pixel size.
    if (opened.Get() >= 0)
      font.reset(TTF_OpenFontIndex(opened.ProcPath().c_str(), pixels, file.index));
    if (opened.Get() >= 0 && !font) error = TTF_GetError();
  }
  if (!font) {
    if (!missing.empty()) missing += "; ";
    missing += std::string(families) + (bold ? " bold" : "");
    if (!file.path.empty()) missing += " (" + error + ")";
  }
  return font;
}

}  // namespace zen::sdl
