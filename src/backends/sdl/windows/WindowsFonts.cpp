// Where the game's fonts are on Windows, which has no fontconfig: each family of a list is a
// file, Windows' own in its fonts folder (Arial, and MS Sans Serif, a bitmap font that FreeType
// reads), or Liberation Sans in the fonts folder beside the program, which the installer ships.
#include <SDL.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/draw/SdlFonts.h"
#include "backends/sdl/windows/WideNames.h"

namespace zen::sdl {

namespace {

// The system's fonts folder as UTF-8, ending in a backslash; opened through the wide names.
std::string SystemFontsFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "";
  return Utf8FromWide(folder, static_cast<int>(length)) + "\\Fonts\\";
}

// The folder of the program (SDL gives it in UTF-8), ending in a separator, or "" when SDL
// cannot tell.
std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return "";
  std::string folder = base;
  SDL_free(base);
  return folder;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The files to try for families, in their order; a file may not exist.
std::vector<std::string> Candidates(const char* families, bool bold) {
  const std::string system = SystemFontsFolder();
  const std::string shipped = ProgramFolder() + "fonts\\";
  std::vector<std::string> files;
  std::string_view rest = families;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view family = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (family == "Arial" && !system.empty()) {
      files.push_back(system + (bold ? "arialbd.ttf" : "arial.ttf"));
    } else if (family == "MS Sans Serif" && !bold && !system.empty()) {
      // No bold face: a bold title takes the next family.
      files.push_back(system + "sserife.fon");
    } else if (family == "Liberation Sans") {
      files.push_back(shipped + (bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf"));
    }
  }
  return files;
}

}  // namespace

SdlFonts::FontHandle OpenPlatformFont(const char* families, bool bold, int pixels,
                                      std::string& missing) {
  return OpenFirstFont(Candidates(families, bold), families, bold, pixels, missing);
}

}  // namespace zen::sdl
