// The desktop's scale from GDK_SCALE and the X resources as xrdb leaves them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/window/DesktopScale.h"

// Last: its macros (None, Bool) would otherwise clash with names in the test framework.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace zen::sdl {
namespace {

constexpr std::string_view kDesktop =
    "Xcursor.size:\t24\nXcursor.theme:\tAdwaita\nXft.antialias:\t1\nXft.dpi:\t192\n"
    "Xft.hinting:\t1\n";

struct DpiCase {
  std::string_view resources;
  std::optional<double> dpi;
};
const DpiCase kDpiCases[] = {
    {kDesktop, 192},
    {"Xft.dpi:\t96\n", 96},
    {"Xft.dpi: 144.5", 144.5},
    {"  Xft.dpi  :  120  \r\n", 120},
    {"", std::nullopt},
    {"Xft.antialias:\t1\n", std::nullopt},
    {"Xft.dpi:\n", std::nullopt},
    {"Xft.dpi:\tlarge\n", std::nullopt},
    {"Xft.dpi:\t192dpi\n", std::nullopt},
    {"Xft.dpi:\t0\n", std::nullopt},
    {"Xft.dpi:\t-192\n", std::nullopt},
    {"Xft.dpi:\tnan\n", std::nullopt},
    {"Xft.dpi:\tinf\n", std::nullopt},
    // Another resource whose name only ends or starts the same is not it.
    {"MyXft.dpi:\t192\nXft.dpix:\t192\n", std::nullopt},
    // Of two entries alike the later counts, as in Xlib's resource database, broken or not.
    {"Xft.dpi:\tbroken\nXft.dpi:\t240\n", 240},
    {"Xft.dpi:\t192\nXft.dpi:\t96\n", 96},
    {"Xft.dpi:\t240\nXft.dpi:\tbroken\n", std::nullopt},
    {"Xft.dpi:\t192\n.Xft.dpi:\t288\n", 288},
    {"Xft.dpi:\t192\nXft..dpi:\t288\n", 288},
    {"Xft.dpi", std::nullopt},
    // Wildcards count as they do for Xlib: a loose binding, "?" and the class.
    {"Xft*dpi:\t192\n", 192},
    {"*dpi:\t192\n", 192},
    {"*Xft.dpi:\t192\n", 192},
    {"*Xft*dpi:\t192\n", 192},
    {"?.dpi:\t192\n", 192},
    {"Xft.Dpi:\t192\n", 192},
    {"*Dpi:\t192\n", 192},
    {"Xft.*.dpi:\t192\n", 192},
    // ... and what names no level, or one level too many or too few, does not.
    {"dpi:\t192\n", std::nullopt},
    {".dpi:\t192\n", std::nullopt},
    {"Xft.dpi.x:\t192\n", std::nullopt},
    {"Xft*dpi*:\t192\n", std::nullopt},
    {"a.Xft.dpi:\t192\n", std::nullopt},
    {"*a.dpi:\t192\n", std::nullopt},
    // Xlib takes "?" for any level but the last.
    {"Xft.?:\t192\n", std::nullopt},
    {"*?:\t192\n", std::nullopt},
    {"xft.dpi:\t192\n", std::nullopt},
    {"Xft.DPI:\t192\n", std::nullopt},
    {"Xft. dpi:\t192\n", std::nullopt},
    {"! Xft.dpi:\t192\n", std::nullopt},
    {"#Xft.dpi:\t192\n", std::nullopt},
    // Where several match, the more specific wins wherever it stands, level by level from
    // the left: a named level over a skipped one, a name over a class over "?", tight over
    // loose.
    {"Xft.dpi:\t192\nXft*dpi:\t288\n", 192},
    {"Xft*dpi:\t288\nXft.dpi:\t192\n", 192},
    {"Xft.dpi:\t192\n*dpi:\t288\n", 192},
    {"*dpi:\t288\n?.dpi:\t192\n", 192},
    {"?.dpi:\t288\nXft*dpi:\t192\n", 192},
    {"Xft*dpi:\t192\n*Xft.dpi:\t288\n", 192},
    {"Xft.Dpi:\t288\nXft.dpi:\t192\n", 192},
    {"Xft.?:\t288\nXft.Dpi:\t192\n", 192},
    {"Xft.dpi:\t192\nXft.Dpi:\t288\n", 192},
    {"Xft.?:\t288\n?.Dpi:\t192\n", 192},
    // Blanks around the name and the value, and the last line without its end.
    {"  Xft.dpi :\t 192 \n", 192},
    {"Xft.dpi:192", 192},
    {"Xft.dpi:\t1e2\n", 100},
    {":\t192\n*:\t192\n", std::nullopt},
    // The value's escapes and its lines joined by a backslash at the end.
    {"Xft.dpi:\t\\192\n", 192},
    {"Xft.dpi:\t\\061\\0712\n", 192},
    {"Xft.dpi:\t19\\\n2\n", 192},
    {"Xft.dpi:\t192\\\nXft.dpi:\t96\n", std::nullopt},
    {"Xft.dpi:\t192\\\\\nXft.dpi:\t96\n", 96},
    {"Xft.dpi:\t192\\000garbage\n", 192},
    {"Xft.dpi:\t192\\", 192},
    // A carriage return is not a blank before a name.
    {"\rXft.dpi:\t192\n", std::nullopt},
};

TEST(DesktopScaleTest, ReadsXftDpiFromTheResources) {
  for (const DpiCase& c : kDpiCases) {
    SCOPED_TRACE(c.resources);
    EXPECT_EQ(DesktopScale::XftDpi(c.resources), c.dpi);
  }
}

// The same resources through Xlib's own resource manager, as Xft reads its dpi: the entry it
// gives is the one read, and its value holds the number read, or the reading found none.
TEST(DesktopScaleTest, TakesTheEntryXlibsResourceManagerGives) {
  XrmInitialize();
  for (const DpiCase& c : kDpiCases) {
    SCOPED_TRACE(c.resources);
    const std::string text(c.resources);
    XrmDatabase database = XrmGetStringDatabase(text.c_str());
    char* type = nullptr;
    XrmValue value{};
    std::optional<std::string> xlib;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
      xlib = std::string(value.addr);
    }
    XrmDestroyDatabase(database);
    const auto dpi = DesktopScale::XftDpi(c.resources);
    if (dpi) {
      EXPECT_TRUE(xlib.has_value());
      if (!xlib) continue;
      EXPECT_EQ(std::strtod(xlib->c_str(), nullptr), *dpi) << *xlib;
    } else if (xlib) {
      char* end = nullptr;
      const double number = std::strtod(xlib->c_str(), &end);
      EXPECT_FALSE(end != xlib->c_str() && *end == '\0' && number > 0 && std::isfinite(number))
          << "Xlib gives " << *xlib;
    }
  }
}

// A screen on which no factor is bounded but by the largest.
constexpr int kLarge = 16384;

TEST(DesktopScaleTest, FactorIsTheNearestWholeNumberToDpiOver96) {
  struct Case {
    std::optional<std::string_view> gdk_scale;
    std::string_view resources;
    int factor;
  };
  const Case cases[] = {
      {std::nullopt, "", 1},
      {std::nullopt, "Xft.dpi:\t96\n", 1},
      {std::nullopt, kDesktop, 2},
      {std::nullopt, "Xft.dpi:\t120\n", 1},  // 125 %: 1.25
      {std::nullopt, "Xft.dpi:\t168\n", 2},  // 175 %: 1.75
      {std::nullopt, "Xft.dpi:\t288\n", 3},
      // A half goes to the even neighbour.
      {std::nullopt, "Xft.dpi:\t144\n", 2},  // 1.5
      {std::nullopt, "Xft.dpi:\t240\n", 2},  // 2.5
      {std::nullopt, "Xft.dpi:\t336\n", 4},  // 3.5
      // Never below 1, never beyond the largest factor.
      {std::nullopt, "Xft.dpi:\t30\n", 1},
      {std::nullopt, "Xft.dpi:\t96000\n", DesktopScale::kMaxScale},
      {std::nullopt, "Xft.dpi:\t1e308\n", DesktopScale::kMaxScale},
      // GDK_SCALE, a whole number of at least 1, wins over the resources.
      {"1", kDesktop, 1},
      {"3", kDesktop, 3},
      {"2", "", 2},
      {"64", "", DesktopScale::kMaxScale},
      // Anything else in GDK_SCALE is passed over.
      {"0", kDesktop, 2},
      {"1.5", kDesktop, 2},
      {"-2", kDesktop, 2},
      {"two", kDesktop, 2},
      {"", "Xft.dpi:\t96\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gdk_scale.value_or("(unset)")) + " / " + std::string(c.resources));
    EXPECT_EQ(DesktopScale::Factor(c.gdk_scale, c.resources, kLarge, kLarge), c.factor);
  }
}

TEST(DesktopScaleTest, FactorLeavesTheGameAtLeast640x480Pixels) {
  struct Case {
    std::optional<std::string_view> gdk_scale;
    std::string_view resources;
    int width, height;
    int factor;
  };
  const Case cases[] = {
      {std::nullopt, "Xft.dpi:\t768\n", 1024, 768, 1},
      {std::nullopt, "Xft.dpi:\t1e308\n", 1024, 768, 1},
      {"99", "", 1024, 768, 1},
      {"2", "", 1280, 960, 2},
      {"2", "", 1279, 960, 1},
      {"2", "", 1280, 959, 1},
      {std::nullopt, "Xft.dpi:\t192\n", 3840, 2160, 2},
      {std::nullopt, "Xft.dpi:\t768\n", 3840, 2160, 4},  // 2160 / 480 = 4.5
      {std::nullopt, "Xft.dpi:\t768\n", 7680, 4320, 8},
      {"99", "", 7680, 4320, DesktopScale::kMaxScale},
      // A screen smaller than the least keeps the game one to one.
      {std::nullopt, "Xft.dpi:\t192\n", 320, 240, 1},
      {"4", "", 1, 1, 1},
      {std::nullopt, "Xft.dpi:\t192\n", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gdk_scale.value_or("(unset)")) + " / " + std::string(c.resources) +
                 " on " + std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(DesktopScale::Factor(c.gdk_scale, c.resources, c.width, c.height), c.factor);
  }
}

// A monitor's DPI as Windows gives it takes the same rule as Xft.dpi.
TEST(DesktopScaleTest, FromDpiRoundsAHalfToEvenWithinTheScreensBound) {
  struct Case {
    double dpi;
    int width, height;
    int factor;
  };
  const Case cases[] = {
      {96, 3840, 2160, 1},  {144, 3840, 2160, 2}, {192, 3840, 2160, 2}, {240, 3840, 2160, 2},
      {288, 3840, 2160, 3}, {48, 3840, 2160, 1},  {0, 3840, 2160, 1},   {-96, 3840, 2160, 1},
      {192, 1024, 768, 1},  {192, 1280, 960, 2},  {9600, 7680, 4320, DesktopScale::kMaxScale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi on " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    EXPECT_EQ(DesktopScale::FromDpi(c.dpi, c.width, c.height), c.factor);
    // Xft.dpi at the same figure gives the same factor.
    if (c.dpi > 0) {
      const std::string resources = "Xft.dpi:\t" + std::to_string(c.dpi) + "\n";
      EXPECT_EQ(DesktopScale::Factor(std::nullopt, resources, c.width, c.height), c.factor);
    }
  }
}

// On XWayland the X screen is the compositor's outputs at their logical size (weston, sway,
// KWin's default: the compositor enlarges X windows, so the game does not) or at their own
// pixels (mutter's default layout, KWin's "apply scaling themselves": Xft.dpi and GDK_SCALE
// count as on X11).
TEST(DesktopScaleTest, OnXWaylandTheDesktopsScaleCountsOnlyWhereTheXScreenHasTheOutputsPixels) {
  using Area = DesktopScale::Area;
  struct Case {
    const char* what;
    Area monitor;
    std::vector<Area> outputs;
    int factor;
    // GNOME's resources at 200 % unless told.
    std::string_view resources = kDesktop;
    std::optional<std::string_view> gdk_scale = std::nullopt;
  };
  const Area k4k{0, 0, 3840, 2160};
  const Case cases[] = {
      {"mutter at 200 %, physical layout", k4k, {k4k}, 2},
      {"the same with GDK_SCALE", k4k, {k4k}, 3, "", "3"},
      {"the same at 100 %", k4k, {k4k}, 1, "Xft.dpi:\t96\n"},
      {"sway at scale 2", {0, 0, 1920, 1080}, {k4k}, 1},
      {"sway at scale 2, GDK_SCALE too", {0, 0, 1920, 1080}, {k4k}, 1, "", "2"},
      {"sway at scale 1.5", {0, 0, 2560, 1440}, {k4k}, 1},
      {"weston at scale 1", {0, 0, 1920, 1080}, {{0, 0, 1920, 1080}}, 2},
      {"no compositor answers", k4k, {}, 2},
      // Two outputs: the one at the monitor's place decides, in either layout.
      {"sway, the second output at scale 2",
       {1920, 0, 1280, 720},
       {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}},
       1},
      {"sway, the first output at scale 1 beside a scaled one",
       {0, 0, 1920, 1080},
       {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}},
       2},
      {"mutter physical, the second output",
       {3840, 0, 2560, 1440},
       {k4k, {3840, 0, 2560, 1440}},
       2},
      // A turned output has its mode's sides swapped already.
      {"mutter physical, a turned output", {0, 0, 2160, 3840}, {{0, 0, 2160, 3840}}, 2},
      // No output at the monitor's place: one of its size is its own, else all larger enlarge.
      {"placed elsewhere, same size", {100, 0, 3840, 2160}, {k4k}, 2},
      {"placed elsewhere, all larger", {100, 0, 1920, 1080}, {k4k}, 1},
      {"placed elsewhere, one smaller", {100, 0, 1920, 1080}, {k4k, {5000, 0, 1280, 720}}, 2},
      // The bound of 640x480 game pixels holds as on X11.
      {"mutter physical at 200 % on a small output", {0, 0, 1024, 768}, {{0, 0, 1024, 768}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DesktopScale::OnXWayland(c.monitor, c.outputs, c.gdk_scale, c.resources), c.factor);
  }
}

}  // namespace
}  // namespace zen::sdl
