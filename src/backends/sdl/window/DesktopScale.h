// The whole-number factor by which an X11 desktop enlarges what it shows, read as desktops
// publish it: GDK_SCALE where it is set, otherwise the X resource Xft.dpi (192 on a desktop set
// to 200 %) over 96, to the nearest whole number. The game then works on a screen of that many
// times fewer pixels and has every frame enlarged, so it looks as on a 96-dpi screen; never so
// many times that fewer than 640x480 of the game's pixels would be left on the screen.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace zen::sdl {

class DesktopScale {
 public:
  // No desktop enlarges more than this; a larger figure is taken as this.
  static constexpr int kMaxScale = 8;
  // The least screen the game is given, in its own pixels.
  static constexpr int kLeastWidth = 640;
  static constexpr int kLeastHeight = 480;

  // The value of Xft.dpi in the X resource manager's text ("name:\tvalue" lines), if it holds a
  // positive number. The entry is the one Xlib's resource manager gives for Xft.dpi (class
  // Xft.Dpi): wildcards count (Xft*dpi, *dpi, ?.dpi, Xft.Dpi), the more specific entry wins,
  // and of two alike the later.
  static std::optional<double> XftDpi(std::string_view resources);

  // The whole-number factor of a desktop at dpi dots per inch (Windows gives it per monitor):
  // round(dpi / 96) (a half to the even neighbour), at least 1 and at most the largest that
  // leaves the screen (in the display's pixels) 640x480 of the game's.
  static int FromDpi(double dpi, int screen_width, int screen_height);

  // The factor, at least 1: gdk_scale (GDK_SCALE's value, if set) when it is a whole number of
  // at least 1, else round(Xft.dpi / 96) (a half to the even neighbour), else 1; and at most
  // the largest that leaves the screen (in the display's pixels) 640x480 of the game's.
  static int Factor(std::optional<std::string_view> gdk_scale, std::string_view resources,
                    int screen_width, int screen_height);

  // A rectangle in a screen's pixels: an X monitor, or a compositor's output at its current
  // mode (its pixels as shown, turned where the output is turned).
  struct Area {
    int x, y, width, height;
  };
  // Whether the compositor behind XWayland enlarges what the X monitor shows: its output at
  // the monitor's place (else one of the monitor's size) has more pixels than the monitor, so
  // the X screen is at the output's logical size. Where the X screen has the output's pixels
  // (GNOME's default, KWin's "apply scaling themselves"), or no output is known, it does not,
  // and the desktop's scale counts as on X11.
  static bool CompositorEnlarges(const Area& monitor, const std::vector<Area>& outputs);
  // The factor on XWayland for a window on monitor: 1 where the compositor enlarges, else as
  // Factor gives it for the monitor's size.
  static int OnXWayland(const Area& monitor, const std::vector<Area>& outputs,
                        std::optional<std::string_view> gdk_scale, std::string_view resources);
};

}  // namespace zen::sdl
