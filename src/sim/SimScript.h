// The simulator's input script: one action a line, "at MS key CODE", "at MS mouse X",
// "at MS ok", "at MS add NAME" or "at MS remove NAME"; "#" starts a comment. Times are at most
// a day (kMaxSimMs), pointer positions finite.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ScriptAction {
  enum class Kind { kKey, kMouse, kOk, kAdd, kRemove } kind;
  std::int64_t at_ms = 0;
  int key_code = 0;
  float x_twips = 0;
  std::string name;
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the line of the first fault.
std::vector<ScriptAction> ParseScript(std::string_view text);

}  // namespace zen
