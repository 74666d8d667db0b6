// zennovar-sim: the real game code on the headless backend and its virtual clock, driven by a
// script, printing what happens as JSON Lines. See docs/sim.md.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessMediaDevice.h"
#include "shell/Application.h"
#include "sim/JsonTrace.h"
#include "sim/SimFiles.h"
#include "sim/SimOptions.h"
#include "sim/SimScript.h"
#include "sim/SimShot.h"
#include "ui/TimeOfDay.h"

namespace {

using namespace zen;

// 64 MiB. The script is held in memory as a whole, so its size needs a limit.
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// The whole stream into text, unless it holds more than max_bytes or cannot be read.
bool ReadBounded(std::istream& in, std::size_t max_bytes, std::string& text) {
  char block[1 << 16];
  // The last block is usually short, which makes read fail although it delivered bytes. The gcount
  // test lets that block through, and ends the loop once nothing more arrives.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    const auto got = static_cast<std::size_t>(in.gcount());
    // Compared by subtraction so that the sum cannot wrap. The check comes before the append, so
    // text never outgrows max_bytes: with a limit of 100 and 90 bytes held, a block of 11 is
    // refused.
    if (got > max_bytes - text.size()) return false;
    text.append(block, got);
  }
  // Reaching the end sets the eof and fail bits but not the bad bit, so only a real read error
  // counts as failure here.
  return !in.bad();
}

// Registers one action as a callback at its virtual time. The callback copies the code, position
// or name it needs, so the action may go away; files is captured by reference and must outlive the
// run.
void Schedule(HeadlessBackend& backend, SimFiles& files, const ScriptAction& action) {
  switch (action.kind) {
    case ScriptAction::Kind::kKey:
      backend.At(action.at_ms,
                 [code = action.key_code](InputSink& sink) { sink.KeyDown(code, false); });
      break;
    case ScriptAction::Kind::kMouse:
      backend.At(action.at_ms, [x = action.x_twips](InputSink& sink) { sink.MouseMove(x, 0); });
      break;
    case ScriptAction::Kind::kOk:
      backend.At(action.at_ms, [](InputSink& sink) { sink.DismissTopMessage(); });
      break;
    case ScriptAction::Kind::kAdd:
      backend.At(action.at_ms, [&files, name = action.name](InputSink&) { files.Add(name); });
      break;
    case ScriptAction::Kind::kRemove:
      backend.At(action.at_ms, [&files, name = action.name](InputSink&) { files.Remove(name); });
      break;
  }
}

// Reads and parses the script before anything is built, so a faulty script ends the program
// without any trace output. An unreadable script gives exit code 2 here, while parse errors travel
// on to main as exceptions.
int Simulate(const SimOptions& options) {
  std::vector<ScriptAction> script;
  if (!options.script.empty()) {
    std::ifstream in(options.script, std::ios::binary);
    std::string text;
    if (!in || !ReadBounded(in, kMaxScriptBytes, text)) {
      std::fprintf(stderr, "zennovar-sim: cannot read %s (an ordinary file of at most %zu bytes)\n",
                   options.script.c_str(), kMaxScriptBytes);
      return 2;
    }
    script = ParseScript(text);
  }

  // Declared in order of dependence: the media device uses the backend and the files, the trace
  // takes its time from the backend, and the application, which uses them all, comes last and is
  // destroyed first.
  HeadlessBackend backend(options.screen_width_pixels, options.screen_height_pixels,
                          options.until_ms);
  SimFiles files;
  for (const std::string& name : options.files) files.Add(name);
  HeadlessMediaDevice media(backend, files);
  for (const auto& [name, ms] : options.media_ms) media.SetLength(name, ms);
  ClockTimeOfDay time_of_day(backend);
  JsonTrace trace(backend, stdout, options.points);
  Application app(Platform{backend, media, files, time_of_day, trace});

  for (const ScriptAction& action : script) Schedule(backend, files, action);
  for (const auto& shot : options.shots) {
    // The frame is taken when the callback fires, not now. The paths are copied into the callback,
    // one picture being written for each.
    backend.At(shot.first, [&app, &backend, paths = shot.second](InputSink&) {
      for (const std::string& path : paths) WriteShot(app.Frame(), backend, path);
    });
  }

  app.Run();
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Static because stdout goes on using the buffer until the program exits, after main has
  // returned.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  // Exit code 2 means a mistake in the command line or script, 1 any other standard exception. The
  // two specific types derive from std::runtime_error, so they must be caught before
  // std::exception.
  try {
    return Simulate(zen::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const zen::UsageError& error) {
    std::fprintf(stderr, "zennovar-sim: %s\n%s\n", error.what(), zen::kSimUsage);
    return 2;
  } catch (const zen::ScriptError& error) {
    std::fprintf(stderr, "zennovar-sim: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zennovar-sim: %s\n", error.what());
    return 1;
  }
}
