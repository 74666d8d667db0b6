// The whole game on the headless backend, for tests that drive the real loop: a virtual clock,
// a working directory of named files, the simulated media device and a recording trace.
#pragma once

#include <initializer_list>
#include <set>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessMediaDevice.h"
#include "shell/Application.h"
#include "support/RecordingTrace.h"
#include "ui/FileLookup.h"
#include "ui/TimeOfDay.h"

namespace zen::testing {

class NamedFiles final : public FileLookup {
 public:
  explicit NamedFiles(std::set<std::string> present) : names(std::move(present)) {}
  bool IsPresent(const std::string& name) const override { return names.count(name) != 0; }
  std::set<std::string> names;
};

inline const std::set<std::string> kAllSoundFiles{"zennovar.dat", "zennova1.dat", "zennova2.dat"};

struct GameHarness {
  explicit GameHarness(std::set<std::string> present = kAllSoundFiles, int width_pixels = 1024,
                       int height_pixels = 768, std::int64_t until_ms = 60000)
      : backend(width_pixels, height_pixels, until_ms),
        files(std::move(present)),
        media(backend, files),
        time_of_day(backend),
        trace(backend),
        app(Platform{backend, media, files, time_of_day, trace}) {}

  Zennovar& window() { return app.Window(); }

  // Schedules input at a virtual time.
  void Ok(std::int64_t at_ms) {
    backend.At(at_ms, [](InputSink& sink) { sink.DismissTopMessage(); });
  }
  void Key(std::int64_t at_ms, int code) {
    backend.At(at_ms, [code](InputSink& sink) { sink.KeyDown(code, false); });
  }
  void Mouse(std::int64_t at_ms, float x_twips) {
    backend.At(at_ms, [x_twips](InputSink& sink) { sink.MouseMove(x_twips, 0); });
  }
  void Do(std::int64_t at_ms, std::function<void()> action) {
    backend.At(at_ms, [action = std::move(action)](InputSink&) { action(); });
  }

  // Parks the four falling objects far above the window at a virtual time, so that play hits,
  // catches and misses nothing for many minutes, for tests about something else.
  void HoldFallingObjects(std::int64_t at_ms) {
    Do(at_ms, [this] {
      for (PictureBox* sprite :
           {&window().bomb, &window().fuel, &window().asteroid, &window().comet}) {
        sprite->SetTop(-1e7f);
      }
    });
  }

  EventLoop::Outcome Run() { return app.Run(); }

  HeadlessBackend backend;
  NamedFiles files;
  HeadlessMediaDevice media;
  ClockTimeOfDay time_of_day;
  RecordingTrace trace;
  Application app;
};

}  // namespace zen::testing
