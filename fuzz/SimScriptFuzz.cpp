// The simulator's script parser on any bytes: a script is taken or refused with a ScriptError,
// and what is taken keeps to its bounds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sim/SimOptions.h"
#include "sim/SimScript.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    for (const zen::ScriptAction& action :
         zen::ParseScript({reinterpret_cast<const char*>(data), size})) {
      if (action.at_ms < 0 || action.at_ms > zen::kMaxSimMs || !std::isfinite(action.x_twips)) {
        std::abort();
      }
    }
  } catch (const zen::ScriptError&) {
  }
  return 0;
}
