// The desktop's scale from GDK_SCALE and the X resources as xrdb leaves them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "backends/sdl/DesktopScale.h"

namespace zen::sdl {
namespace {

constexpr std::string_view kDesktop =
    "Xcursor.size:\t24\nXcursor.theme:\tAdwaita\nXft.antialias:\t1\nXft.dpi:\t192\n"
    "Xft.hinting:\t1\n";

TEST(DesktopScaleTest, ReadsXftDpiFromTheResources) {
  struct Case {
    std::string_view resources;
    std::optional<double> dpi;
  };
  const Case cases[] = {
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
      // A broken line does not hide a good one after it.
      {"Xft.dpi:\tbroken\nXft.dpi:\t240\n", 240},
      {"Xft.dpi", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resources);
    EXPECT_EQ(DesktopScale::XftDpi(c.resources), c.dpi);
  }
}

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
    EXPECT_EQ(DesktopScale::Factor(c.gdk_scale, c.resources), c.factor);
  }
}

}  // namespace
}  // namespace zen::sdl
