/*
 * Builds a SimOptions from the command-line words, starting with its defaults and going left to
 * right. A repeated --screen or --until keeps the last value, while file names and shots add up.
 * Numbers go through ParseNumber, which holds them to a range, and NAME=VALUE arguments through
 * SplitPair. The first fault throws UsageError, so a caller never gets half-read options.
 */
#include "sim/SimOptions.h"

#include "io/ByteReader.h"

namespace zen {

namespace {

// Small enough that the later casts to int lose nothing.
constexpr std::int64_t kMaxScreenPixels = 16384;

// A whole number from 0 to max, the whole text and nothing else.
std::int64_t ParseNumber(const std::string& text, std::int64_t max, const std::string& what) {
  ByteReader reader(text);
  std::int64_t value = 0;
  // The AtEnd test refuses leftovers: "12x" starts with a number but is not one.
  if (!reader.Whole(max, value) || !reader.AtEnd()) {
    throw UsageError("bad " + what + ": \"" + text + "\" (a whole number from 0 to " +
                     std::to_string(max) + ")");
  }
  return value;
}

std::int64_t ParseMs(const std::string& text, const std::string& what) {
  return ParseNumber(text, kMaxSimMs, what);
}

// "NAME=VALUE" split at the first '='.
std::pair<std::string, std::string> SplitPair(const std::string& text, const std::string& what) {
  const auto eq = text.find('=');
  // An '=' in first place would mean an empty name. An empty value passes here and is left to the
  // caller to judge.
  if (eq == std::string::npos || eq == 0) throw UsageError("bad " + what + ": \"" + text + "\"");
  // Only the first '=' splits: "a=b=c" gives "a" and "b=c".
  return {text.substr(0, eq), text.substr(eq + 1)};
}

}  // namespace

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the word after the option and moves i onto it, so the loop does not read it again as
    // an option. Each call consumes a word, so a branch calls it just once.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--screen") {
      const std::string& size = value();
      const auto x = size.find('x');
      if (x == std::string::npos) throw UsageError("bad --screen: \"" + size + "\"");
      const std::int64_t width = ParseNumber(size.substr(0, x), kMaxScreenPixels, "--screen width");
      const std::int64_t height =
          ParseNumber(size.substr(x + 1), kMaxScreenPixels, "--screen height");
      // ParseNumber lets 0 through, so the lower bound is checked here.
      if (width < 1 || height < 1) throw UsageError("--screen must be between 1x1 and 16384x16384");
      options.screen_width_pixels = static_cast<int>(width);
      options.screen_height_pixels = static_cast<int>(height);
    } else if (arg == "--until") {
      options.until_ms = ParseMs(value(), "--until");
    } else if (arg == "--files") {
      ByteReader names(value());
      while (!names.AtEnd()) {
        std::string name;
        std::uint8_t byte = 0;
        while (names.U8(byte) && byte != ',') name += static_cast<char>(byte);
        // Empty names are dropped, so "a.dat,,b.dat" gives two names and a trailing comma does no
        // harm.
        if (!name.empty()) options.files.push_back(name);
      }
    } else if (arg == "--media-ms") {
      const auto pair = SplitPair(value(), "--media-ms");
      // Giving the same name again replaces its earlier length.
      options.media_ms[pair.first] = ParseMs(pair.second, "--media-ms length");
    } else if (arg == "--points") {
      options.points = true;
    } else if (arg == "--shot") {
      const auto pair = SplitPair(value(), "--shot");
      if (pair.second.empty()) throw UsageError("--shot needs a file");
      // Shots for the same time share one entry and keep the order they were given in.
      options.shots[ParseMs(pair.first, "--shot time")].push_back(pair.second);
    } else if (arg.starts_with("--")) {
      throw UsageError("unknown option " + arg);
    } else if (options.script.empty()) {
      // Only a double dash marks an option, so a word such as "-x" also ends up here as the
      // script's path.
      options.script = arg;
    } else {
      throw UsageError("only one script can be given");
    }
  }
  return options;
}

}  // namespace zen
