#include "backends/sdl/DesktopScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "io/ByteReader.h"

namespace zen::sdl {

namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal number that is the whole of text; nothing for anything else.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

int Clamp(double factor) {
  if (!(factor >= 1)) return 1;
  return static_cast<int>(std::min(factor, static_cast<double>(DesktopScale::kMaxScale)));
}

}  // namespace

std::optional<double> DesktopScale::XftDpi(std::string_view resources) {
  ByteReader reader(resources);
  while (!reader.AtEnd()) {
    const std::string_view line = reader.Line();
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi") continue;
    const auto dpi = Number(Trim(line.substr(colon + 1)));
    if (dpi && *dpi > 0) return dpi;
  }
  return std::nullopt;
}

int DesktopScale::Factor(std::optional<std::string_view> gdk_scale, std::string_view resources) {
  if (gdk_scale) {
    const auto forced = Number(Trim(*gdk_scale));
    if (forced && *forced >= 1 && *forced == std::floor(*forced)) return Clamp(*forced);
  }
  const auto dpi = XftDpi(resources);
  return dpi ? FromDpi(*dpi) : 1;
}

int DesktopScale::FromDpi(double dpi) {
  // nearbyint in the default rounding mode takes a half to the even neighbour.
  return Clamp(std::nearbyint(dpi / 96.0));
}

}  // namespace zen::sdl
