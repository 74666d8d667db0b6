// Where the program's own words reach the player, as each platform has it. A Linux game has the
// terminal or journal that started it; a windowed Windows program has no console of its own and
// its stderr leads nowhere, so its answers go to the console of the program that started it and
// its warnings to a log file; the browser's page has its console. Each platform folder has its
// own.
#pragma once

#include <cstdio>
#include <string>

namespace zen::sdl {

// Where an answer to the command line (--help, --version, a refused argument) is written: the
// streams that reach whoever started the program.
struct AnswerStreams {
  std::FILE* out;
  std::FILE* err;
};
AnswerStreams ReachStartersConsole();
// Before the game begins: keeps the warnings of this run where the platform keeps them, if it
// keeps them anywhere but stderr.
void KeepWarningLog();
// The lines of --help that hold on this platform only, each ending in a line feed.
std::string PlatformHelpPart();

}  // namespace zen::sdl
