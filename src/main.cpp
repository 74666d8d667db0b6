// Zennovar: the game on the SDL backend, its sounds looked up in the current working directory.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "ZenVersion.h"

#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/audio/SdlMediaDevice.h"
#include "common/GameWindow.h"
#include "shell/Application.h"
#include "ui/FileLookup.h"
#include "ui/MediaDevice.h"
#include "ui/MessageReport.h"
#include "ui/TimeOfDay.h"
#include "ui/Trace.h"
#include "ui/Warning.h"

namespace {

int RunGame() {
  // The sound device first: its soundfont loads while the backend makes the window. It has its
  // own part of SDL (audio), which the backend's shutting down of video and events leaves be.
  std::unique_ptr<zen::MediaDevice> media = zen::sdl::CreateSdlMediaDevice();
  zen::sdl::SdlBackend backend(zen::GameWindowSpec());
  zen::WorkingDirectoryFiles files;
  zen::SystemTimeOfDay time_of_day;
  // A test that watches the program asks for its message boxes on stderr.
  zen::MessageReport report;
  zen::Trace& trace =
      std::getenv("ZEN_REPORT_MESSAGES") != nullptr ? report : zen::NoTrace();
  zen::Application app({backend, *media, files, time_of_day, trace});
  return app.Run() == zen::EventLoop::Outcome::kEnded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("zennovar %s\n", ZEN_VERSION);
    return 0;
  }
  try {
    return RunGame();
  } catch (const std::exception& error) {
    zen::Warn("%s", error.what());
  } catch (...) {
    zen::Warn("stopped by an unknown failure");
  }
  return 1;
}
