// A Linux game's words go to the stderr it was started with: a terminal, or the desktop's
// journal. The installed command is a script that starts the game among its sound files.
#include "backends/sdl/window/ProgramOutput.h"

namespace zen::sdl {

AnswerStreams ReachStartersConsole() {
  return {stdout, stderr};
}
void KeepWarningLog() {}

std::string PlatformHelpPart() {
  return "The installed zennovar command starts the game in the folder of its own sound\n"
         "files; ZENNOVAR_SOUND_DIR names another folder.\n"
         "\n"
         "The manual: man 6 zennovar\n";
}

}  // namespace zen::sdl
