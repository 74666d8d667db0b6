// The simulator's command line.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zen {

// The simulator never runs past a day of virtual time: a time or length beyond it is refused,
// so that no sum of times can overflow.
inline constexpr std::int64_t kMaxSimMs = 24LL * 3600 * 1000;

struct SimOptions {
  int screen_width_pixels = 1024;
  int screen_height_pixels = 768;
  std::int64_t until_ms = 60000;
  std::vector<std::string> files;
  std::map<std::string, std::int64_t> media_ms;
  bool points = false;
  std::map<std::int64_t, std::vector<std::string>> shots;  // time -> PNG paths
  std::string script;                                      // empty: no script
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kSimUsage =
    "usage: zennovar-sim [--screen WxH] [--until MS] [--files NAMES] [--media-ms NAME=MS]... "
    "[--points] [--shot MS=FILE.png]... [SCRIPT]";

// Throws UsageError on anything it does not understand or that is out of bounds.
SimOptions ParseSimOptions(const std::vector<std::string>& args);

}  // namespace zen
