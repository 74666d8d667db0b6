// The game's command line: what is played, answered and refused, and what the answers say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCommandLine.h"

namespace zen {
namespace {

using Action = GameCommand::Action;

// Both fields are compared for each line, because refused alone cannot tell an accepted line from
// a refused empty argument: it is empty in both.
TEST(GameCommandLineTest, EachLineIsPlayedAnsweredOrRefused) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::string refused;
  };
  // Matching is exact and minds case: -V is answered but -v refused, and --help= does not pass for
  // --help. No argument at all plays, while one empty argument is refused.
  const Case cases[] = {
      {{}, Action::kPlay, ""},
      {{"--help"}, Action::kHelp, ""},
      {{"-h"}, Action::kHelp, ""},
      {{"--version"}, Action::kVersion, ""},
      {{"-V"}, Action::kVersion, ""},
      {{"--fullscreen"}, Action::kRefused, "--fullscreen"},
      {{"-v"}, Action::kRefused, "-v"},
      {{"--HELP"}, Action::kRefused, "--HELP"},
      {{"--help="}, Action::kRefused, "--help="},
      {{""}, Action::kRefused, ""},
      {{"zennovar.dat"}, Action::kRefused, "zennovar.dat"},
      // An option with something after it: the something is what is not understood.
      {{"--help", "--version"}, Action::kRefused, "--version"},
      {{"--version", "extra"}, Action::kRefused, "extra"},
      {{"extra", "--help"}, Action::kRefused, "extra"},
  };
  for (const Case& c : cases) {
    const GameCommand command = ParseGameCommandLine(c.args);
    const std::string line = c.args.empty() ? "(nothing)" : c.args.front();
    EXPECT_EQ(command.action, c.action) << line;
    EXPECT_EQ(command.refused, c.refused) << line;
  }
}

TEST(GameCommandLineTest, TheHelpNamesTheControlsTheFilesAndEndsWithThePlatformsPart) {
  const std::string platform_part = "The manual: somewhere of the platform's own\n";
  const std::string help = GameHelpText(platform_part);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(help.rfind("usage: zennovar [--help | --version]\n", 0), 0u);
  for (const char* part : {"arrow keys", "Esc", "mouse", "gamepad", "zennovar.dat", "zennova1.dat",
                           "zennova2.dat", "--help", "--version", "-V"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // What holds on one platform only is the platform's to say.
  for (const char* part : {"ZENNOVAR_SOUND_DIR", "man 6", "LOCALAPPDATA"}) {
    EXPECT_EQ(help.find(part), std::string::npos) << part;
  }
  // Must stop the test when it fails: the unsigned subtraction below would wrap and substr would
  // throw.
  ASSERT_GE(help.size(), platform_part.size());
  EXPECT_EQ(help.substr(help.size() - platform_part.size()), platform_part);
  // Fits an 80-column terminal.
  std::size_t start = 0;
  // Each pass measures one line, without its line feed. The assertion on end also keeps the loop
  // finite, since npos + 1 is 0 and would start again from the top.
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the help ends without a line feed";
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    start = end + 1;
  }
}

TEST(GameCommandLineTest, TheVersionIsOneLineWithTheProgramsName) {
  const std::string version = GameVersionText();
  ASSERT_EQ(version.rfind("zennovar ", 0), 0u);
  ASSERT_EQ(version.back(), '\n');
  // Drops the 9 characters of the prefix and the final line feed, 10 in all: "zennovar 1.2\n" has
  // 13, which leaves the 3 of "1.2". The two assertions above ensure that the size is at least 10.
  const std::string number = version.substr(9, version.size() - 10);
  EXPECT_FALSE(number.empty());
  EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << number;
}

TEST(GameCommandLineTest, ARefusalShowsTheArgumentWithoutItsControlBytes) {
  EXPECT_EQ(GameRefusalText("--full"),
            "zennovar: unknown argument '--full'\n"
            "usage: zennovar [--help | --version]\n"
            "Try 'zennovar --help' for more.\n");
  const std::string shown = GameRefusalText("-x\x1b[31m\x7f\t");
  // Escape, delete and tab each come out as four visible characters, a backslash, x and two hex
  // digits; the tab too is \x09, not \t. The printable "[31m" stays.
  EXPECT_NE(shown.find("'-x\\x1b[31m\\x7f\\x09'"), std::string::npos) << shown;
  // Letters beyond ASCII are shown as they are.
  EXPECT_NE(GameRefusalText("--помощь").find("'--помощь'"), std::string::npos);
}

}  // namespace
}  // namespace zen
