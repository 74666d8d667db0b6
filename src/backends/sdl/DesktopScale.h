// The whole-number factor by which an X11 desktop enlarges what it shows, read as desktops
// publish it: GDK_SCALE where it is set, otherwise the X resource Xft.dpi (192 on a desktop set
// to 200 %) over 96, to the nearest whole number. The game then works on a screen of that many
// times fewer pixels and has every frame enlarged, so it looks as on a 96-dpi screen.
#pragma once

#include <optional>
#include <string_view>

namespace zen::sdl {

class DesktopScale {
 public:
  // No desktop enlarges more than this; a larger figure is taken as this.
  static constexpr int kMaxScale = 8;

  // The value of Xft.dpi in the X resource manager's text ("name:\tvalue" lines), if it holds a
  // positive number there.
  static std::optional<double> XftDpi(std::string_view resources);

  // The whole-number factor of a desktop at dpi dots per inch: round(dpi / 96) (a half to the
  // even neighbour), from 1 to kMaxScale.
  static int FromDpi(double dpi);

  // The factor, at least 1: gdk_scale (GDK_SCALE's value, if set) when it is a whole number of
  // at least 1, else round(Xft.dpi / 96) (a half to the even neighbour), else 1.
  static int Factor(std::optional<std::string_view> gdk_scale, std::string_view resources);
};

}  // namespace zen::sdl
