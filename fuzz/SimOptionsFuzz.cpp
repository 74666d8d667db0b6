// The simulator's command line on any bytes, split into arguments at NUL bytes: the options are
// taken or refused with a UsageError, and what is taken keeps to its bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/SimOptions.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  try {
    const zen::SimOptions options = zen::ParseSimOptions(args);
    bool bounded = options.until_ms >= 0 && options.until_ms <= zen::kMaxSimMs &&
                   options.screen_width_pixels >= 1 && options.screen_width_pixels <= 16384 &&
                   options.screen_height_pixels >= 1 && options.screen_height_pixels <= 16384;
    for (const auto& media : options.media_ms) {
      bounded = bounded && media.second >= 0 && media.second <= zen::kMaxSimMs;
    }
    for (const auto& shot : options.shots) {
      bounded = bounded && shot.first >= 0 && shot.first <= zen::kMaxSimMs;
    }
    if (!bounded) std::abort();
  } catch (const zen::UsageError&) {
  }
  return 0;
}
