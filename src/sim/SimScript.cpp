/*
 * Reads script text into a list of actions, kept in the order of the lines and not sorted by time.
 * Each line loses its comment and is taken word by word; the verb decides which field of the
 * action is filled, and the others keep their zero or empty value. WholeWord and FiniteWord check
 * the numbers. The first fault throws ScriptError, so no partial list is returned.
 */
#include "sim/SimScript.h"

#include <cmath>
#include <limits>

#include "io/ByteReader.h"
#include "sim/SimOptions.h"
#include "ui/NumberChars.h"

namespace zen {

namespace {

[[noreturn]] void Fail(int line_number, const std::string& what) {
  throw ScriptError("script line " + std::to_string(line_number) + ": " + what);
}

// True only if the number takes up the whole word, so "12ms" is refused. The value in out counts
// only then.
bool WholeWord(std::string_view word, std::int64_t max, std::int64_t& out) {
  ByteReader reader(word);
  return reader.Whole(max, out) && reader.AtEnd();
}

bool FiniteWord(std::string_view word, float& out) {
  const char* end = word.data() + word.size();
  const auto result = ReadNumberChars(word.data(), end, out);
  // Three separate demands: a number was read, nothing follows it, and it is finite. "1.5x" fails
  // the second and an infinity the third.
  return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

}  // namespace

std::vector<ScriptAction> ParseScript(std::string_view text) {
  std::vector<ScriptAction> actions;
  ByteReader script(text);
  int line_number = 0;
  while (!script.AtEnd()) {
    // Counted before any line is skipped, so blank and comment lines count too and the number in
    // an error matches the script.
    ++line_number;
    std::string_view line = script.Line();
    // The cut is made at the first '#' wherever it stands, so a file name cannot contain one.
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    ByteReader words(line);
    const std::string_view at = words.Word();
    if (at.empty()) continue;  // blank or comment only
    ScriptAction action{};
    const std::string_view at_ms = words.Word();
    const std::string verb(words.Word());
    // A missing word comes back empty, so "at 500" fails here for want of a verb.
    if (at != "at" || at_ms.empty() || verb.empty()) Fail(line_number, "expected \"at MS ACTION\"");
    if (!WholeWord(at_ms, kMaxSimMs, action.at_ms)) {
      Fail(line_number, "the time must be a whole number of milliseconds up to a day (" +
                            std::to_string(kMaxSimMs) + ")");
    }
    if (verb == "key") {
      action.kind = ScriptAction::Kind::kKey;
      std::int64_t code = 0;
      if (!WholeWord(words.Word(), std::numeric_limits<int>::max(), code)) {
        Fail(line_number, "key needs a code");
      }
      // The limit given to WholeWord is the largest int, so the cast keeps the value.
      action.key_code = static_cast<int>(code);
    } else if (verb == "mouse") {
      action.kind = ScriptAction::Kind::kMouse;
      if (!FiniteWord(words.Word(), action.x_twips)) {
        Fail(line_number, "mouse needs a finite x in twips");
      }
    } else if (verb == "ok") {
      action.kind = ScriptAction::Kind::kOk;
    } else if (verb == "add" || verb == "remove") {
      action.kind = verb == "add" ? ScriptAction::Kind::kAdd : ScriptAction::Kind::kRemove;
      action.name = words.Word();
      if (action.name.empty()) Fail(line_number, verb + " needs a file name");
    } else {
      Fail(line_number, "unknown action \"" + verb + "\"");
    }
    // By now each verb has taken its own words, so anything left is an error: "at 100 ok now" is
    // refused for its "now".
    if (const std::string_view extra = words.Word(); !extra.empty()) {
      Fail(line_number, "unexpected \"" + std::string(extra) + "\"");
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace zen
