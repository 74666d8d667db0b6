// What the simulated device adds to the contract both devices keep: on the virtual clock every
// end comes at the very millisecond its play runs out, so the simulator's runs are exact.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessMediaDevice.h"
#include "support/GameHarness.h"

namespace zen {
namespace {

// Records the virtual time of each notification, with the position and length it saw.
struct Ends final : InputSink {
  Ends(const MediaDevice& watched, const Clock& time) : device(watched), clock(time) {}
  void KeyDown(int, bool) override {}
  void MouseMove(float, float) override {}
  void DismissTopMessage() override {}
  void CloseRequested() override {}
  void MediaNotify(int channel, int) override {
    seen.emplace_back(clock.NowMs(), device.Position(channel), device.Length(channel));
  }
  const MediaDevice& device;
  const Clock& clock;
  std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> seen;  // t, position, length
};

struct ExactCase {
  const char* name;
  // Commands given on the hit channel (a 500 ms file, opened) at the times given.
  std::vector<std::pair<std::int64_t, std::function<void(MediaDevice&)>>> commands;
  std::vector<std::int64_t> ends_at_ms;
};

void Play(MediaDevice& device) {
  device.Play(channel::kHit);
}
void Pause(MediaDevice& device) {
  device.Pause(channel::kHit);
}

TEST(HeadlessMediaDevice, EveryEndComesAtTheMillisecondItsPlayRunsOut) {
  const ExactCase cases[] = {
      {"a play", {{0, Play}}, {500}},
      {"a play started again", {{0, Play}, {300, Play}}, {800}},
      {"a play after its end", {{0, Play}, {600, Play}}, {500, 1100}},
      {"paused for 900 ms", {{0, Play}, {100, Pause}, {1000, Pause}}, {1400}},
      {"from 400 after a stop",
       {{0, Play},
        {100, [](MediaDevice& d) { d.Stop(channel::kHit); }},
        {200, [](MediaDevice& d) { d.SetFrom(channel::kHit, 400); }},
        {300, Play}},
       {400}},
  };
  for (const ExactCase& c : cases) {
    HeadlessBackend backend{1024, 768};
    testing::NamedFiles files{{"zennova1.dat"}};
    HeadlessMediaDevice device{backend, files};
    Ends ends{device, backend};
    device.Open(channel::kHit, DeviceType::kWaveAudio, "zennova1.dat");
    EXPECT_EQ(device.Length(channel::kHit), HeadlessMediaDevice::kDefaultEffectMs) << c.name;
    for (const auto& step : c.commands) {
      backend.At(step.first, [&device, &step](InputSink&) { step.second(device); });
    }
    backend.At(5000, [](InputSink&) {});
    while (backend.NowMs() < 5000) backend.Pump(ends, 5000);
    std::vector<std::int64_t> times;
    for (const auto& [t, position, length] : ends.seen) {
      times.push_back(t);
      EXPECT_EQ(position, length) << c.name;
    }
    EXPECT_EQ(times, c.ends_at_ms) << c.name;
  }
}

TEST(HeadlessMediaDevice, TheMusicAndTheEffectsHaveTheirOwnDefaultLengths) {
  HeadlessBackend backend{1024, 768};
  testing::NamedFiles files{{"zennovar.dat", "zennova1.dat"}};
  HeadlessMediaDevice device{backend, files};
  device.Open(channel::kMusic, DeviceType::kSequencer, "zennovar.dat");
  EXPECT_EQ(device.Length(channel::kMusic), HeadlessMediaDevice::kDefaultMusicMs);
  device.SetLength("zennova1.dat", 70);
  device.Open(channel::kHit, DeviceType::kWaveAudio, "zennova1.dat");
  EXPECT_EQ(device.Length(channel::kHit), 70);
}

}  // namespace
}  // namespace zen
