// Where the game's fonts are on Windows, which has no fontconfig: each family of a list (as
// SdlFonts names them, "Arial,Liberation Sans,sans-serif") is a file, Windows' own in its fonts
// folder (Arial, and MS Sans Serif, a bitmap font that FreeType reads), or Liberation Sans in
// the fonts folder beside the program, which the installer ships. Built on Windows only.
#pragma once

#include <string>
#include <vector>

namespace zen::sdl {

class WindowsFonts {
 public:
  // The files to try for families, in their order; a file may not exist.
  static std::vector<std::string> Candidates(const char* families, bool bold);
};

}  // namespace zen::sdl
