// The page's game writes stderr to the browser's console and has no command line to answer;
// its sound files are the page's own.
#include "backends/sdl/window/ProgramOutput.h"

namespace zen::sdl {

AnswerStreams ReachStartersConsole() {
  return {stdout, stderr};
}
void KeepWarningLog() {}

std::string PlatformHelpPart() {
  return "The page loads the sound files from beside itself.\n";
}

}  // namespace zen::sdl
