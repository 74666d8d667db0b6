// The real window, its sprites, counters and sound channels, over display services that a test
// scripts: the window's size is set by hand, every message is recorded and may run nested game
// steps while it is "open" (as the real loop's ticks do), and EndProgram throws as the real one
// does. No event loop runs, so a test calls the tick handlers itself, one at a time.
#pragma once

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessMediaDevice.h"
#include "common/RandomGenerator.h"
#include "shell/Zennovar.h"
#include "support/FakeDisplay.h"
#include "support/GameHarness.h"
#include "support/RecordingTrace.h"
#include "ui/DisplayServices.h"
#include "ui/Scene.h"
#include "ui/TimeOfDay.h"
#include "ui/TimerQueue.h"
#include "ui/Trace.h"

namespace zen::testing {

class ScriptedDisplay final : public FakeDisplay {
 public:
  struct Shown {
    std::string text;
    std::string title;
  };

  ScriptedDisplay() : FakeDisplay(1920 * 15.0f, 1080 * 15.0f) {}

  void ShowMessage(const std::string& text, const std::string& title) override {
    shown.push_back(Shown{text, title});
    // Copied out, so that a hook may replace itself while it runs.
    if (while_open) {
      const auto hook = while_open;
      hook(shown.back());
    }
  }
  [[noreturn]] void EndProgram() override {
    ++ended;
    throw ProgramEnded{};
  }
  std::vector<Shown> shown;
  int ended = 0;
  // Runs while a message is open, as the ticks behind a real message box do.
  std::function<void(const Shown&)> while_open;
};

struct PlayRig {
  explicit PlayRig(std::set<std::string> present = kAllSoundFiles)
      : files(std::move(present)),
        media(backend, files),
        timers(backend),
        time_of_day(backend),
        trace(backend),
        window(display, timers, scene, media, files, backend, time_of_day, trace) {}

  // The ship where a test wants it; the other sprites stay where the test puts them.
  void PlaceShip(float left, float top) {
    window.gg.SetLeft(left);
    window.gg.SetTop(top);
  }
  // The re-entry Left that a draw r gives over the window's width less the margin.
  float LeftFrom(double r, double margin_twips) const {
    return static_cast<float>(
        std::floor((static_cast<double>(display.Width()) - margin_twips) * r + 1.0));
  }
  // The Left of the window's next draw. The twin generator starts in the window's generator's
  // state, and a test keeps it in step by calling NextLeft once for each draw the window makes.
  float NextLeft(double margin_twips = 0.0) { return LeftFrom(twin.Next(), margin_twips); }
  float PeekLeft(double margin_twips = 0.0) const {
    RandomGenerator copy = twin;
    return LeftFrom(copy.Next(), margin_twips);
  }
  // Draws from the window's generator (and the twin) until the next draw is at least r_min.
  void SkipToDrawAtLeast(float r_min) {
    for (;;) {
      RandomGenerator copy = twin;
      if (copy.Next() >= r_min) return;
      twin.Next();
      window.Random.Next();
    }
  }

  std::string Lives() const { return window.Label1.Text(); }
  std::string Fuel() const { return window.Label4.Text(); }

  HeadlessBackend backend{1920, 1080};
  NamedFiles files;
  HeadlessMediaDevice media;
  TimerQueue timers;
  Scene scene;
  ClockTimeOfDay time_of_day;
  RecordingTrace trace;
  ScriptedDisplay display;
  Zennovar window;
  RandomGenerator twin{NoTrace()};
};

}  // namespace zen::testing
