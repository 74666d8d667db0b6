// The real loop keeping time while frames are shown: the whole game on the SDL backend (the
// real window, the real sound device on the music file), in play with its five play timers,
// for 10 s of real time. The falling objects are parked far above the window so that nothing
// hits, catches or misses and no message stops the input; the stars, the boxes' moves and the
// frames go on as in play. Reported per timer: ticks a second and the lateness of its ticks
// behind their deadlines (the median and the 99th percentile). Needs a display (bench/run.sh
// gives it an Xvfb) or SDL_VIDEODRIVER=dummy. Goal: 100 +- 1 ticks a second at 10 ms, with a
// 99th percentile of lateness under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/window/SdlBackend.h"
#include "common/GameWindow.h"
#include "shell/Application.h"
#include "ui/FileLookup.h"
#include "ui/MediaDevice.h"
#include "ui/TimeOfDay.h"
#include "ui/Trace.h"

namespace zen::bench {
namespace {

using Steady = std::chrono::steady_clock;

constexpr double kRunSeconds = 10.0;

double Ms(Steady::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Stamps every tick with the steady clock and stops the loop once the run's time is up.
class TickClock final : public Trace {
 public:
  void Start(Steady::time_point origin) {
    origin_ = origin;
    started_ = true;
  }
  void Tick(std::string_view name, int) override {
    const Steady::time_point now = Steady::now();
    if (!started_) return;
    if (Ms(now - origin_) >= kRunSeconds * 1000.0) throw LoopStopped{};
    ticks_[std::string(name)].push_back(Ms(now - origin_));
  }
  const std::map<std::string, std::vector<double>>& Ticks() const { return ticks_; }

 private:
  bool started_ = false;
  Steady::time_point origin_;
  std::map<std::string, std::vector<double>> ticks_;  // ms since the timers were enabled
};

// How late each tick came behind its deadline. A timer's deadlines lie on its own grid from
// the moment it was enabled; after a tick the next deadline is the first grid point past it.
std::vector<double> Lateness(const std::vector<double>& ticks_ms, double period_ms) {
  std::vector<double> late;
  double deadline = period_ms;
  for (double t : ticks_ms) {
    late.push_back(t - deadline);
    deadline = (std::floor(t / period_ms) + 1) * period_ms;
  }
  return late;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

void BM_RealLoopTimers(benchmark::State& state) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (std::getenv("DISPLAY") == nullptr && driver == nullptr) {
    state.SkipWithError("needs a display (DISPLAY) or SDL_VIDEODRIVER=dummy");
    return;
  }
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The sound files are looked up in the working directory, as the game does.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(ZEN_DATA_DIR);

  for (auto _ : state) {
    TickClock clock;
    double frames_per_second = 0;
    {
      sdl::SdlBackend backend(GameWindowSpec());
      std::unique_ptr<MediaDevice> media = sdl::CreateSdlMediaDevice();
      WorkingDirectoryFiles files;
      SystemTimeOfDay time_of_day;
      Application app({backend, *media, files, time_of_day, clock});
      Zennovar& window = app.Window();
      std::uint64_t frames_at_start = 0;
      app.Loop().Run([&] {
        window.Load();
        backend.ShowWindow();
        for (PictureBox* sprite : {&window.bomb, &window.fuel, &window.asteroid, &window.comet}) {
          sprite->SetTop(-1e7f);
        }
        // Enable the timers just as the backend's millisecond clock turns over, so that the
        // steady clock's origin is their grid's origin to the microsecond.
        const std::int64_t now_ms = backend.NowMs();
        while (backend.NowMs() == now_ms) {
        }
        clock.Start(Steady::now());
        frames_at_start = backend.FramesPresented();
        window.StartGame();
      });
      frames_per_second =
          static_cast<double>(backend.FramesPresented() - frames_at_start) / kRunSeconds;
      media.reset();
    }
    state.counters["frames_per_s"] = frames_per_second;
    const std::map<std::string, double> periods{
        {"Timer1", 10}, {"Timer2", 10}, {"Timer3", 10}, {"Timer4", 30}, {"Timer5", 40}};
    for (const auto& [name, period_ms] : periods) {
      const auto found = clock.Ticks().find(name);
      const std::vector<double> ticks =
          found == clock.Ticks().end() ? std::vector<double>{} : found->second;
      const std::vector<double> late = Lateness(ticks, period_ms);
      state.counters[name + "_per_s"] = static_cast<double>(ticks.size()) / kRunSeconds;
      state.counters[name + "_late_p50_ms"] = Percentile(late, 0.50);
      state.counters[name + "_late_p99_ms"] = Percentile(late, 0.99);
      state.counters[name + "_late_max_ms"] = Percentile(late, 1.0);
    }
  }
  std::filesystem::current_path(before);
}
BENCHMARK(BM_RealLoopTimers)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zen::bench
