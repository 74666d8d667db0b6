#include "backends/sdl/SdlFonts.h"

#ifdef _WIN32
#include "backends/sdl/WindowsFonts.h"
#elif defined(__EMSCRIPTEN__)
#include <string_view>
#include <vector>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <cstdint>
#include <cstdio>
#include <string>

#include "backends/sdl/MediaFile.h"
#include "ui/Warning.h"

namespace zen::sdl {

namespace {

// Liberation Sans has Arial's metrics and Cyrillic; it also stands in for "MS Sans Serif",
// whose narrow letters the counters' captions were sized for (a wider face cuts them off).
constexpr const char* kArialFamilies = "Arial,Liberation Sans,sans-serif";
constexpr const char* kSansSerifFamilies = "MS Sans Serif,Liberation Sans,Arial,sans-serif";

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

#ifdef _WIN32
std::vector<std::string> FontCandidates(const char* families, bool bold) {
  return WindowsFonts::Candidates(families, bold);
}
std::FILE* ReadStream(int descriptor) {
  return _fdopen(descriptor, "rb");
}
#else
// A page has no fonts of the system to ask for: Liberation Sans stands for every family, from
// the fonts folder in the working directory, where the page's file system holds it.
std::vector<std::string> FontCandidates(const char* families, bool bold) {
  std::vector<std::string> files;
  if (std::string_view(families).find("Liberation Sans") != std::string_view::npos) {
    files.push_back(bold ? "fonts/LiberationSans-Bold.ttf" : "fonts/LiberationSans-Regular.ttf");
  }
  return files;
}
std::FILE* ReadStream(int descriptor) {
  return fdopen(descriptor, "rb");
}
#endif

// The letters of the game's Russian texts that a font has to have to be taken.
bool HasRussian(TTF_Font* font) {
  for (const Uint32 letter : {0x041Du, 0x0430u, 0x0436u, 0x041Eu, 0x042Fu, 0x044Bu}) {
    if (TTF_GlyphIsProvided32(font, letter) == 0) return false;
  }
  return true;
}

// Adds the family to missing when none of its files opens with Cyrillic.
SdlFonts::FontHandle OpenFont(const char* families, bool bold, int pixels, std::string& missing) {
  SdlFonts::FontHandle font;
  for (const std::string& file : FontCandidates(families, bold)) {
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

#else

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

// Adds the family to missing when it cannot be opened.
SdlFonts::FontHandle OpenFont(const char* families, bool bold, int pixels, std::string& missing) {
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

#endif

}  // namespace

SdlFonts::SdlFonts() {
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  FcInit();
#endif
  std::string missing;
  arial8_ = OpenFont(kArialFamilies, false, kArial8Pixels, missing);
  sans_serif12_ = OpenFont(kSansSerifFamilies, false, kSansSerif12Pixels, missing);
  dialog_text_ = OpenFont(kSansSerifFamilies, false, kDialogPixels, missing);
  dialog_title_ = OpenFont(kSansSerifFamilies, true, kDialogPixels, missing);
  if (!missing.empty()) {
    Warn("no font with Cyrillic for %s; such text is not shown", missing.c_str());
  }
}

TTF_Font* SdlFonts::ForLabel(FontFace font) const {
  return font == FontFace::kArial8 ? arial8_.get() : sans_serif12_.get();
}

}  // namespace zen::sdl
