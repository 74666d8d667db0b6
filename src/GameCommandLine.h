// The game's command line: the game itself takes no options, but a player or a packager asks
// `zennovar --help` and `zennovar --version`, which answer and exit without opening a display
// or a sound device. Anything else on the line is refused with the usage and status 2.
#pragma once

#include <string>
#include <vector>

namespace zen {

struct GameCommand {
  enum class Action { kPlay, kHelp, kVersion, kRefused };
  Action action = Action::kPlay;
  std::string refused;  // the argument that was not understood
};

// args: the arguments after the program's name.
GameCommand ParseGameCommandLine(const std::vector<std::string>& args);

// What --help prints: what the game is, its controls, its sound files, then the platform's own
// part (lines that hold where the game runs: how the installed game finds its sound files,
// where its manual or its log is).
std::string GameHelpText(const std::string& platform_part);
// What --version prints: "zennovar VERSION" and a line feed.
std::string GameVersionText();
// What a refused argument prints on stderr.
std::string GameRefusalText(const std::string& refused);

}  // namespace zen
