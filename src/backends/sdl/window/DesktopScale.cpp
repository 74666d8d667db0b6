#include "backends/sdl/window/DesktopScale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <string>

#include "io/ByteReader.h"
#include "ui/NumberChars.h"

namespace zen::sdl {

namespace {

// What the resource manager skips around a name.
bool Blank(char c) {
  return c == ' ' || c == '\t';
}

// What a number may stand between, a line's end written as "\r\n" or "\\n" too.
bool Space(char c) {
  return Blank(c) || c == '\r' || c == '\n';
}

template <typename Skipped>
std::string_view Trim(std::string_view text, Skipped skipped) {
  while (!text.empty() && skipped(text.front())) text.remove_prefix(1);
  while (!text.empty() && skipped(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal number that is the whole of text; nothing for anything else.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = ReadNumberChars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// How well an entry's part matches one level of the query, compared level by level from the
// left as the resource manager's rules of precedence do: a component that names the level
// beats one that skips it, a name beats a class and a class beats "?", and a tight binding
// ('.') before it beats a loose one ('*').
struct LevelMatch {
  int component = 0;  // 0: the level is skipped by a loose binding; 1 "?", 2 class, 3 name
  int tight = 0;
  auto operator<=>(const LevelMatch&) const = default;
};
using Precedence = std::array<LevelMatch, 2>;

// One component of an entry against one level: its match, or 0 if it does not match. Xlib
// takes "?" for any level but the last.
int ComponentMatch(std::string_view component, std::string_view name, std::string_view klass,
                   bool last) {
  if (component == name) return 3;
  if (component == klass) return 2;
  return component == "?" && !last ? 1 : 0;
}

// The precedence of a resource line's name ("Xft.dpi", "*dpi", ...) for the query Xft.dpi,
// class Xft.Dpi; nothing if it does not match.
std::optional<Precedence> Match(std::string_view resource) {
  constexpr std::array<std::string_view, 2> kNames{"Xft", "dpi"};
  constexpr std::array<std::string_view, 2> kClasses{"Xft", "Dpi"};
  // The components, each with whether the binding before it is tight; a run of bindings is
  // loose if it holds a '*', and the first component is bound tight unless a '*' leads.
  struct Part {
    std::string_view component;
    bool tight;
  };
  std::array<Part, 2> parts{};
  std::size_t count = 0;
  bool tight = true;
  std::size_t at = 0;
  while (at < resource.size()) {
    if (resource[at] == '.' || resource[at] == '*') {
      tight = tight && resource[at] == '.';
      ++at;
      continue;
    }
    const std::size_t end = std::min(resource.find_first_of(".*", at), resource.size());
    // More components than the query has levels never match it.
    if (count == parts.size()) return std::nullopt;
    parts[count++] = Part{resource.substr(at, end - at), tight};
    tight = true;
    at = end;
  }
  // A name that ends in a binding names no resource.
  if (count == 0 || resource.back() == '.' || resource.back() == '*') return std::nullopt;
  Precedence precedence{};
  if (count == 2) {
    for (std::size_t level = 0; level < 2; ++level) {
      const int component =
          ComponentMatch(parts[level].component, kNames[level], kClasses[level], level == 1);
      if (component == 0) return std::nullopt;
      precedence[level] = LevelMatch{component, parts[level].tight ? 1 : 0};
    }
    return precedence;
  }
  // One component: it is the last level, and the first is skipped by a loose binding.
  if (parts[0].tight) return std::nullopt;
  const int component = ComponentMatch(parts[0].component, kNames[1], kClasses[1], true);
  if (component == 0) return std::nullopt;
  precedence[1] = LevelMatch{component, 0};
  return precedence;
}

bool Octal(char c) {
  return c >= '0' && c <= '7';
}

// An entry's value as the resource manager reads it, from after the colon: "\\n" is a line
// break, "\\\\" a backslash, "\\" and three octal digits that byte, a backslash before anything
// else stands for that; a backslash at a line's end joins the next line, which the reader moves
// past. The value ends at its first NUL, as a C string does.
std::string Value(std::string_view first, ByteReader& reader) {
  std::string value;
  std::string_view line = first;
  for (std::size_t at = 0;;) {
    if (at == line.size()) break;
    const char c = line[at++];
    if (c != '\\') {
      value += c;
      continue;
    }
    if (at == line.size()) {
      if (reader.AtEnd()) break;
      line = reader.Line();
      at = 0;
    } else if (line[at] == 'n') {
      value += '\n';
      ++at;
    } else if (line.size() - at >= 3 && Octal(line[at]) && Octal(line[at + 1]) &&
               Octal(line[at + 2])) {
      value += static_cast<char>(((line[at] - '0') << 6) | ((line[at + 1] - '0') << 3) |
                                 (line[at + 2] - '0'));
      at += 3;
    } else {
      value += line[at++];
    }
  }
  return value.substr(0, value.find('\0'));
}

// The largest factor that leaves the screen (in the display's pixels) the game's least screen.
int Bound(int screen_width, int screen_height) {
  return std::clamp(std::min(screen_width / DesktopScale::kLeastWidth,
                             screen_height / DesktopScale::kLeastHeight),
                    1, DesktopScale::kMaxScale);
}

int Clamp(double factor, int bound) {
  if (!(factor >= 1)) return 1;
  return static_cast<int>(std::min(factor, static_cast<double>(bound)));
}

}  // namespace

std::optional<double> DesktopScale::XftDpi(std::string_view resources) {
  std::optional<Precedence> best;
  std::string value;
  ByteReader reader(resources);
  while (!reader.AtEnd()) {
    const std::string_view line = reader.Line();
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    // Its value is read whatever the name, for the lines it may join.
    const std::string entry_value = Value(line.substr(colon + 1), reader);
    // Comments start with '!', directives with '#'; a name holds no blank.
    const std::string_view name = Trim(line.substr(0, colon), Blank);
    if (name.empty() || name.front() == '!' || name.front() == '#') continue;
    if (std::any_of(name.begin(), name.end(), Blank)) continue;
    const auto precedence = Match(name);
    // Of two entries alike the later replaces the earlier, as it does in the database.
    if (!precedence || (best && *precedence < *best)) continue;
    best = precedence;
    value = entry_value;
  }
  if (!best) return std::nullopt;
  const auto dpi = Number(Trim(value, Space));
  if (dpi && *dpi > 0) return dpi;
  return std::nullopt;
}

int DesktopScale::Factor(std::optional<std::string_view> gdk_scale, std::string_view resources,
                         int screen_width, int screen_height) {
  if (gdk_scale) {
    const auto forced = Number(Trim(*gdk_scale, Space));
    if (forced && *forced >= 1 && *forced == std::floor(*forced)) {
      return Clamp(*forced, Bound(screen_width, screen_height));
    }
  }
  const auto dpi = XftDpi(resources);
  return dpi ? FromDpi(*dpi, screen_width, screen_height) : 1;
}

bool DesktopScale::CompositorEnlarges(const Area& monitor, const std::vector<Area>& outputs) {
  const auto at = std::find_if(outputs.begin(), outputs.end(), [&monitor](const Area& output) {
    return output.x == monitor.x && output.y == monitor.y;
  });
  if (at == outputs.end()) {
    // An output placed elsewhere in the compositor's space than in the X screen (a layout in
    // physical pixels puts the second output further right): one of the monitor's own size
    // is taken as the monitor's, and then nothing is enlarged.
    const bool same_size =
        std::any_of(outputs.begin(), outputs.end(), [&monitor](const Area& output) {
          return output.width == monitor.width && output.height == monitor.height;
        });
    if (same_size || outputs.empty()) return false;
    // None at the monitor's place nor of its size: enlarged where every output is larger.
    return std::all_of(outputs.begin(), outputs.end(), [&monitor](const Area& output) {
      return output.width > monitor.width || output.height > monitor.height;
    });
  }
  return at->width > monitor.width || at->height > monitor.height;
}

int DesktopScale::OnXWayland(const Area& monitor, const std::vector<Area>& outputs,
                             std::optional<std::string_view> gdk_scale,
                             std::string_view resources) {
  if (CompositorEnlarges(monitor, outputs)) return 1;
  return Factor(gdk_scale, resources, monitor.width, monitor.height);
}

int DesktopScale::FromDpi(double dpi, int screen_width, int screen_height) {
  // nearbyint in the default rounding mode takes a half to the even neighbour.
  return Clamp(std::nearbyint(dpi / 96.0), Bound(screen_width, screen_height));
}

}  // namespace zen::sdl
