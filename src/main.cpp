// Zennovar: the game on the SDL backend, its sounds looked up in the current working directory.
// The command line is read first: --help and --version answer before any display or sound
// device is opened.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "GameCommandLine.h"
#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/window/ProgramOutput.h"
#include "backends/sdl/window/SdlBackend.h"
#include "common/GameWindow.h"
#include "shell/Application.h"
#include "shell/Zennovar.h"
#include "ui/FileLookup.h"
#include "ui/MediaDevice.h"
#include "ui/MessageReport.h"
#include "ui/StandardStreams.h"
#include "ui/TickReport.h"
#include "ui/TimeOfDay.h"
#include "ui/Trace.h"
#include "ui/Warning.h"

namespace {

int RunGame() {
  // The window's class is named while the process has one thread: the sound device's loading
  // thread reads the environment.
  zen::WindowSpec window = zen::GameWindowSpec();
  window.least_screen = zen::Zennovar::IntroScreen();
  zen::sdl::SdlBackend::NameWindowClass(window);
  // The sound device first: its soundfont loads while the backend makes the window. It has its
  // own part of SDL (audio), which the backend's shutting down of video and events leaves be.
  std::unique_ptr<zen::MediaDevice> media = zen::sdl::CreateSdlMediaDevice();
  zen::sdl::SdlBackend backend(window);
  zen::WorkingDirectoryFiles files;
  zen::SystemTimeOfDay time_of_day;
  // A test that watches the program asks for its message boxes on stderr, and one that
  // measures its timing for the star timer's ticks in each second of the loop's clock.
  zen::MessageReport report;
  zen::Trace& boxes = std::getenv("ZEN_REPORT_MESSAGES") != nullptr ? report : zen::NoTrace();
  zen::TickReport ticks(backend, "Timer1", boxes);
  zen::Trace& trace = std::getenv("ZEN_REPORT_TICKS") != nullptr ? ticks : boxes;
  zen::Application app({backend, *media, files, time_of_day, trace});
  return app.Run() == zen::EventLoop::Outcome::kEnded ? 0 : 1;
}

// The whole text, or status 1 when it cannot be written (a closed or full stdout): an answer
// nobody got is not a success.
int Answer(std::FILE* stream, const std::string& text, int status) {
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0) {
    zen::Warn("cannot write the answer");
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader of stdout or stderr that goes away is a failed write, also for --help's answer.
  zen::IgnoreBrokenPipes();
  const zen::GameCommand command =
      zen::ParseGameCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  // The answers go to whoever started the game: on Windows, the console of its starter.
  switch (command.action) {
    case zen::GameCommand::Action::kHelp:
      return Answer(zen::sdl::ReachStartersConsole().out,
                    zen::GameHelpText(zen::sdl::PlatformHelpPart()), 0);
    case zen::GameCommand::Action::kVersion:
      return Answer(zen::sdl::ReachStartersConsole().out, zen::GameVersionText(), 0);
    case zen::GameCommand::Action::kRefused:
      return Answer(zen::sdl::ReachStartersConsole().err, zen::GameRefusalText(command.refused), 2);
    case zen::GameCommand::Action::kPlay:
      break;
  }
  // Before the game opens its first file; the answers above open none, and one written to a
  // closed stdout is rightly a failure.
  if (std::string why; !zen::OpenClosedStandardStreams(why)) {
    zen::Warn("%s", why.c_str());
    return 1;
  }
  zen::sdl::KeepWarningLog();
  try {
    return RunGame();
  } catch (const std::bad_alloc&) {
    // Said as what it is: the library's own text ("std::bad_alloc") tells a player nothing.
    zen::Warn("ran out of memory");
  } catch (const std::system_error& error) {
    // A thread that cannot start (EAGAIN) has run out of memory for its stack or of threads.
    const bool exhausted = error.code() == std::errc::resource_unavailable_try_again ||
                           error.code() == std::errc::not_enough_memory;
    zen::Warn(exhausted ? "ran out of memory or threads (%s)" : "%s", error.what());
  } catch (const std::exception& error) {
    zen::Warn("%s", error.what());
  } catch (...) {
    zen::Warn("stopped by an unknown failure");
  }
  return 1;
}
