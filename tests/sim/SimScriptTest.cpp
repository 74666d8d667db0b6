/*
 * Checks how ParseScript turns lines of the form "at MS ACTION" into a list of actions in script
 * order, and how it reports a bad line with a ScriptError that names the line's number.
 */
#include <gtest/gtest.h>

#include "sim/SimOptions.h"
#include "sim/SimScript.h"

namespace zen {
namespace {

using Kind = ScriptAction::Kind;

TEST(SimScriptTest, ReadsEveryActionWithCommentsBlankLinesAndCarriageReturns) {
  // Seven lines give five actions, as the comment line and the blank one are skipped. The text
  // also mixes a carriage return, leading spaces, a tab, a trailing comment and a last line
  // without a newline.
  const auto actions = ParseScript(
      "# a game\n"
      "at 10 key 27\r\n"
      "\n"
      "  at 20\tmouse -1.5e3  # far left\n"
      "at 30 ok\n"
      "at 40 add zennova1.dat\n"
      "at 86400000 remove zennova1.dat");
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_EQ(actions[0].kind, Kind::kKey);
  EXPECT_EQ(actions[0].at_ms, 10);
  EXPECT_EQ(actions[0].key_code, 27);
  EXPECT_EQ(actions[1].kind, Kind::kMouse);
  EXPECT_EQ(actions[1].x_twips, -1500.0f);
  EXPECT_EQ(actions[2].kind, Kind::kOk);
  EXPECT_EQ(actions[3].kind, Kind::kAdd);
  EXPECT_EQ(actions[3].name, "zennova1.dat");
  EXPECT_EQ(actions[4].kind, Kind::kRemove);
  EXPECT_EQ(actions[4].at_ms, kMaxSimMs);
}

TEST(SimScriptTest, AnAbsurdPointerPositionThatIsFiniteIsKept) {
  // Still below the largest float, about 3.4e38; 1e39 is beyond it and is refused in the next
  // test.
  const auto actions = ParseScript("at 11000 mouse 3.0e38\n");
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].x_twips, 3.0e38f);
}

TEST(SimScriptTest, AFaultNamesItsLine) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"at 86400001 ok", "script line 1: the time must be a whole number"},
      {"at 9223372036854775808 ok", "script line 1: the time must be a whole number"},
      {"at -5 ok", "script line 1: the time must be a whole number"},
      {"\nat 5", "script line 2: expected \"at MS ACTION\""},
      {"when 5 ok", "script line 1: expected \"at MS ACTION\""},
      {"at 5 key", "script line 1: key needs a code"},
      {"at 5 key 99999999999", "script line 1: key needs a code"},
      {"at 5 mouse 1e39", "script line 1: mouse needs a finite x in twips"},
      {"at 5 mouse nan", "script line 1: mouse needs a finite x in twips"},
      {"at 5 mouse inf", "script line 1: mouse needs a finite x in twips"},
      {"at 5 mouse 12px", "script line 1: mouse needs a finite x in twips"},
      {"at 5 add", "script line 1: add needs a file name"},
      {"at 5 jump", "script line 1: unknown action \"jump\""},
      {"at 5 ok now", "script line 1: unexpected \"now\""},
  };
  for (const auto& c : cases) {
    try {
      ParseScript(c.script);
      // Reached only when nothing was thrown; without it a bad script that was accepted would pass
      // unnoticed.
      ADD_FAILURE() << c.script << " was taken";
    } catch (const ScriptError& error) {
      // Compares the start of the message, so the parser may add detail after it.
      EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace zen
