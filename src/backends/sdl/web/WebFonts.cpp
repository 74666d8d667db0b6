#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/draw/SdlFonts.h"

namespace zen::sdl {

// A page has no fonts of the system to ask for: Liberation Sans, cut to the characters the
// game's texts can need and so renamed Zennovar Sans, stands for every family, from the fonts
// folder in the working directory, where the page's file system holds it.
SdlFonts::FontHandle OpenPlatformFont(const char* families, bool bold, int pixels,
                                      std::string& missing) {
  std::vector<std::string> files;
  if (std::string_view(families).find("Liberation Sans") != std::string_view::npos) {
    files.push_back(bold ? "fonts/ZennovarSans-Bold.ttf" : "fonts/ZennovarSans-Regular.ttf");
  }
  return OpenFirstFont(files, families, bold, pixels, missing);
}

}  // namespace zen::sdl
