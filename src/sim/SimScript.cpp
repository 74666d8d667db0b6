#include "sim/SimScript.h"

#include <sstream>

namespace zen {

namespace {

[[noreturn]] void Fail(int line_number, const std::string& what) {
  throw ScriptError("script line " + std::to_string(line_number) + ": " + what);
}

}  // namespace

std::vector<ScriptAction> ParseScript(std::istream& in) {
  std::vector<ScriptAction> actions;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string at;
    if (!(words >> at)) continue;  // blank or comment only
    ScriptAction action{};
    std::string verb;
    if (at != "at" || !(words >> action.at_ms >> verb) || action.at_ms < 0) {
      Fail(line_number, "expected \"at MS ACTION\"");
    }
    if (verb == "key") {
      action.kind = ScriptAction::Kind::kKey;
      if (!(words >> action.key_code)) Fail(line_number, "key needs a code");
    } else if (verb == "mouse") {
      action.kind = ScriptAction::Kind::kMouse;
      if (!(words >> action.x_twips)) Fail(line_number, "mouse needs an x in twips");
    } else if (verb == "ok") {
      action.kind = ScriptAction::Kind::kOk;
    } else if (verb == "add" || verb == "remove") {
      action.kind = verb == "add" ? ScriptAction::Kind::kAdd : ScriptAction::Kind::kRemove;
      if (!(words >> action.name)) Fail(line_number, verb + " needs a file name");
    } else {
      Fail(line_number, "unknown action \"" + verb + "\"");
    }
    std::string extra;
    if (words >> extra) Fail(line_number, "unexpected \"" + extra + "\"");
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace zen
