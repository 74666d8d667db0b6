#include "sim/SimOptions.h"

#include <charconv>
#include <sstream>

namespace zen {

namespace {

template <typename Number>
Number ParseNumber(const std::string& text, const std::string& what) {
  Number value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0) {
    throw UsageError("bad " + what + ": \"" + text + "\"");
  }
  return value;
}

// "NAME=VALUE" split at the first '='.
std::pair<std::string, std::string> SplitPair(const std::string& text, const std::string& what) {
  const auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) throw UsageError("bad " + what + ": \"" + text + "\"");
  return {text.substr(0, eq), text.substr(eq + 1)};
}

}  // namespace

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--screen") {
      const std::string& size = value();
      const auto x = size.find('x');
      if (x == std::string::npos) throw UsageError("bad --screen: \"" + size + "\"");
      options.screen_width_pixels = ParseNumber<int>(size.substr(0, x), "--screen width");
      options.screen_height_pixels = ParseNumber<int>(size.substr(x + 1), "--screen height");
      if (options.screen_width_pixels < 1 || options.screen_height_pixels < 1 ||
          options.screen_width_pixels > 16384 || options.screen_height_pixels > 16384) {
        throw UsageError("--screen must be between 1x1 and 16384x16384");
      }
    } else if (arg == "--until") {
      options.until_ms = ParseNumber<std::int64_t>(value(), "--until");
    } else if (arg == "--files") {
      std::istringstream names(value());
      for (std::string name; std::getline(names, name, ',');) {
        if (!name.empty()) options.files.push_back(name);
      }
    } else if (arg == "--media-ms") {
      const auto [name, ms] = SplitPair(value(), "--media-ms");
      options.media_ms[name] = ParseNumber<std::int64_t>(ms, "--media-ms length");
    } else if (arg == "--points") {
      options.points = true;
    } else if (arg == "--shot") {
      const auto [ms, path] = SplitPair(value(), "--shot");
      if (path.empty()) throw UsageError("--shot needs a file");
      options.shots[ParseNumber<std::int64_t>(ms, "--shot time")].push_back(path);
    } else if (arg.starts_with("--")) {
      throw UsageError("unknown option " + arg);
    } else if (options.script.empty()) {
      options.script = arg;
    } else {
      throw UsageError("only one script can be given");
    }
  }
  return options;
}

}  // namespace zen
