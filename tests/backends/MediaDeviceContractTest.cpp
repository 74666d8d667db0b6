// The channel rules that every media device keeps, whatever makes the sound: the simulated one
// on the virtual clock and the real one (SDL_mixer on SDL's dummy driver, in real time). The same
// cases run on both, so the simulator cannot drift from the game. Positions on the real device
// move while a test looks at them, so the cases bound them rather than pin them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessMediaDevice.h"
#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"
#include "support/GameHarness.h"
#include "ui/MediaDevice.h"

namespace zen {
namespace {

using sdl::testing::Notification;
using std::chrono::milliseconds;

// Runs each channel case on two rigs with the same members: a device, a way to make or miss a
// file, a pump that lets time pass and a list of the notifications seen. The fixture owns one rig
// and hands its device and list to the tests, which give commands, pump until a condition holds
// and then look at the channel and the list. Pumping returns as soon as its condition holds, so
// this generous limit costs time only when a case fails; Wait passes a short limit of its own
// instead.
constexpr milliseconds kPatience{30000};

// The simulated device: a file is a name present in the lookup, playing for the length it is
// given; time passes a millisecond a poll, as on a machine, never past an end that is due.
class HeadlessRig {
 public:
  HeadlessRig() : device_(backend_, files_), sink_(device_) {}
  MediaDevice& Device() { return device_; }
  std::string WaveFile(const std::string& name, int length_ms) {
    files_.names.insert(name);
    device_.SetLength(name, length_ms);
    return name;
  }
  std::string MissingFile(const std::string& name) const { return name; }
  bool PumpUntil(const std::function<bool()>& until, milliseconds limit = kPatience) {
    const std::int64_t give_up = backend_.NowMs() + limit.count();
    for (;;) {
      backend_.Pump(sink_, backend_.NowMs());
      // Tested before the limit, so a condition that comes true on the last poll still counts.
      // With a limit of 100 from 1000 ms, a poll at 1100 is still within it.
      if (until()) return true;
      if (backend_.NowMs() > give_up) return false;
      // Pump is given only the present time, so moving the clock on is left to Idle.
      backend_.Idle();
    }
  }
  std::vector<Notification>& Seen() { return sink_.seen; }

 private:
  // Records each notification with the channel's state as the game would read it.
  struct Sink final : InputSink {
    explicit Sink(const MediaDevice& watched) : device(watched) {}
    void KeyDown(int, bool) override {}
    void MouseMove(float, float) override {}
    void DismissTopMessage() override {}
    void CloseRequested() override {}
    void MediaNotify(int channel, int code) override {
      // The state is read inside the callback because a later play or close on the channel would
      // change it before the test looks.
      seen.push_back(
          {channel, code, device.Mode(channel), device.Position(channel), device.Length(channel)});
    }
    const MediaDevice& device;
    std::vector<Notification> seen;
  };

  // The order of these members matters: the device is built from the backend and the files, and
  // the sink keeps a reference to the device.
  HeadlessBackend backend_{1024, 768};
  testing::NamedFiles files_{std::set<std::string>{}};
  HeadlessMediaDevice device_;
  Sink sink_;
};

// The real device on SDL's dummy audio driver, its files real waves in a scratch directory.
class SdlRig {
 public:
  SdlRig() : driver_("SDL_AUDIODRIVER", "dummy"), device_(NoSoundfont()) {}
  MediaDevice& Device() { return device_; }
  std::string WaveFile(const std::string& name, int length_ms) {
    return dir_.Write(name, sdl::testing::ToneWave(length_ms));
  }
  std::string MissingFile(const std::string& name) const { return dir_ / name; }
  bool PumpUntil(const std::function<bool()>& until, milliseconds limit = kPatience) {
    return sdl::testing::PumpUntil(device_, seen_, until, limit);
  }
  std::vector<Notification>& Seen() { return seen_; }

 private:
  // Static because it runs in the constructor's initializer list, before the rig is complete. The
  // cases open wave files only, so none needs a soundfont.
  static sdl::SdlMediaDevice::Options NoSoundfont() {
    sdl::SdlMediaDevice::Options options;
    options.soundfont_paths = {};
    return options;
  }
  sdl::testing::ScratchDir dir_;
  // Declared before the device, so that the dummy driver is named in the environment by the time
  // the device is constructed, and destroyed after it.
  sdl::testing::ScopedEnv driver_;
  sdl::SdlMediaDevice device_;
  std::vector<Notification> seen_;
};

// The base class depends on the rig's type, so the typed tests have to reach these members through
// this->.
template <class Rig>
class MediaDeviceContract : public ::testing::Test {
 protected:
  // Lets time pass until the channel's position has passed the time.
  void PlayPast(int channel, std::int64_t ms) {
    // A failed assertion here returns from this helper only; the test is marked failed but its
    // body goes on.
    ASSERT_TRUE(rig.PumpUntil([&] { return media.Position(channel) >= ms; }));
  }
  // Lets time pass until the channel has notified that many times.
  bool EndsOf(int channel, int count) {
    // Counts from the start of the test, since the list is never cleared. The match is exact: if
    // the count jumps past the number between two checks, the wait runs out and returns false.
    return rig.PumpUntil([&] { return sdl::testing::CountFor(seen, channel) == count; });
  }
  // Lets the time given pass, recording what comes.
  void Wait(milliseconds time) {
    // The condition never holds, so the pump runs to its limit and its false result means nothing.
    rig.PumpUntil([] { return false; }, time);
  }

  // Declared first, as the members below are initialised from it.
  Rig rig;
  MediaDevice& media = rig.Device();
  std::vector<Notification>& seen = rig.Seen();
  // Long enough for a case to pause, stop or restart the play partway and still have sound left to
  // run.
  const std::string long_wave = rig.WaveFile("long.wav", 600);
};

// Makes the suites' names end in the device's name instead of the type's index.
struct RigNames {
  template <class Rig>
  static std::string GetName(int) {
    return std::is_same_v<Rig, HeadlessRig> ? "Headless" : "Sdl";
  }
};

using Rigs = ::testing::Types<HeadlessRig, SdlRig>;
TYPED_TEST_SUITE(MediaDeviceContract, Rigs, RigNames);

TYPED_TEST(MediaDeviceContract, OpensOnlyAPresentFileOnlyFromNotOpenWithItsLength) {
  MediaDevice& device = this->media;
  EXPECT_EQ(device.Mode(channel::kHit), mode::kNotOpen);
  device.Open(channel::kHit, DeviceType::kWaveAudio, this->rig.MissingFile("none.wav"));
  EXPECT_EQ(device.Mode(channel::kHit), mode::kNotOpen);
  device.Open(channel::kHit, DeviceType::kWaveAudio, this->long_wave);
  EXPECT_EQ(device.Mode(channel::kHit), mode::kStopped);
  EXPECT_EQ(device.Length(channel::kHit), 600);
  const std::string short_wave = this->rig.WaveFile("short.wav", 100);
  device.Open(channel::kHit, DeviceType::kWaveAudio, short_wave);
  // The second file lasts 100 ms, so a length still at 600 shows that the second Open changed
  // nothing.
  EXPECT_EQ(device.Length(channel::kHit), 600) << "an open channel keeps its file";
  device.Close(channel::kHit);
  EXPECT_EQ(device.Mode(channel::kHit), mode::kNotOpen);
  EXPECT_EQ(device.Length(channel::kHit), 0);
  device.Open(channel::kHit, DeviceType::kWaveAudio, short_wave);
  EXPECT_EQ(device.Length(channel::kHit), 100);
}

TYPED_TEST(MediaDeviceContract, PlaysToTheEndWithOneNotificationAtTheLength) {
  MediaDevice& device = this->media;
  device.Open(channel::kPickup, DeviceType::kWaveAudio, this->long_wave);
  device.Play(channel::kPickup);
  EXPECT_EQ(device.Mode(channel::kPickup), mode::kPlaying);
  ASSERT_TRUE(this->EndsOf(channel::kPickup, 1));
  // The channel already reads as stopped at its full length while the notification is being
  // delivered, not only afterwards.
  const Notification& end = this->seen[0];
  EXPECT_EQ(end.code, kNotifySuccessful);
  EXPECT_EQ(end.mode, mode::kStopped);
  EXPECT_EQ(end.position, 600);
  EXPECT_EQ(end.length, 600);
  // Gives a second, unwanted notification time to arrive.
  this->Wait(milliseconds(100));
  EXPECT_EQ(this->seen.size(), 1u);
}

TYPED_TEST(MediaDeviceContract, PauseHoldsThePositionAndPauseAgainResumes) {
  MediaDevice& device = this->media;
  device.Open(channel::kHit, DeviceType::kWaveAudio, this->long_wave);
  device.Play(channel::kHit);
  this->PlayPast(channel::kHit, 100);
  device.Pause(channel::kHit);
  EXPECT_EQ(device.Mode(channel::kHit), mode::kPaused);
  // Read after the pause, so it can be compared exactly even on the real device.
  const std::int64_t held = device.Position(channel::kHit);
  this->Wait(milliseconds(100));
  EXPECT_EQ(device.Position(channel::kHit), held);
  EXPECT_TRUE(this->seen.empty()) << "a pause is not an end";
  device.Pause(channel::kHit);
  EXPECT_EQ(device.Mode(channel::kHit), mode::kPlaying);
  this->PlayPast(channel::kHit, held + 50);
  ASSERT_TRUE(this->EndsOf(channel::kHit, 1));
  EXPECT_EQ(this->seen[0].position, 600);
}

TYPED_TEST(MediaDeviceContract, PlayOnAPlayingChannelStartsAgainWithoutAStaleEnd) {
  MediaDevice& device = this->media;
  device.Open(channel::kHit, DeviceType::kWaveAudio, this->long_wave);
  device.Play(channel::kHit);
  this->PlayPast(channel::kHit, 300);
  device.Play(channel::kHit);
  EXPECT_EQ(device.Mode(channel::kHit), mode::kPlaying);
  // Leaves the real device some time to move on after the restart, yet rules out a play that
  // carried on from 300.
  EXPECT_LT(device.Position(channel::kHit), 100);
  // The first play had about 300 ms left at the restart, so an end left over from it would come
  // well before the second play's.
  ASSERT_TRUE(this->EndsOf(channel::kHit, 1));
  this->Wait(milliseconds(100));
  ASSERT_EQ(this->seen.size(), 1u) << "the play that was restarted did not end";
  EXPECT_EQ(this->seen[0].position, 600);
}

TYPED_TEST(MediaDeviceContract, PlayAfterTheEndStartsFromTheBeginning) {
  MediaDevice& device = this->media;
  device.Open(channel::kHit, DeviceType::kWaveAudio, this->rig.WaveFile("short.wav", 100));
  // The round is also the number of ends expected so far, because the list keeps the first
  // round's.
  for (int round = 1; round <= 2; ++round) {
    device.Play(channel::kHit);
    EXPECT_EQ(device.Mode(channel::kHit), mode::kPlaying);
    EXPECT_LT(device.Position(channel::kHit), 100);
    ASSERT_TRUE(this->EndsOf(channel::kHit, round));
    EXPECT_EQ(this->seen.back().position, 100);
  }
}

TYPED_TEST(MediaDeviceContract, StopHoldsThePlaceAndTheStartPointIsTakenByTheNextPlay) {
  MediaDevice& device = this->media;
  device.Open(channel::kHit, DeviceType::kWaveAudio, this->long_wave);
  device.Play(channel::kHit);
  this->PlayPast(channel::kHit, 200);
  device.Stop(channel::kHit);
  EXPECT_EQ(device.Mode(channel::kHit), mode::kStopped);
  const std::int64_t held = device.Position(channel::kHit);
  // Bounded only from below, as the real device may run on a little between the last poll and the
  // stop.
  EXPECT_GE(held, 200);
  this->Wait(milliseconds(50));
  EXPECT_EQ(device.Position(channel::kHit), held);
  EXPECT_TRUE(this->seen.empty()) << "a stop is not an end";

  device.SetFrom(channel::kHit, 400);
  // The new start point shows as the position at once, before any play.
  EXPECT_EQ(device.Position(channel::kHit), 400);
  device.Play(channel::kHit);
  EXPECT_GE(device.Position(channel::kHit), 400);
  // Together with the bound above, this rules out a start from the beginning or from the held
  // place, which is expected to be near 200.
  EXPECT_LT(device.Position(channel::kHit), 500);
  ASSERT_TRUE(this->EndsOf(channel::kHit, 1));
  EXPECT_EQ(this->seen[0].position, 600);
}

TYPED_TEST(MediaDeviceContract, TheTwoEffectsPlayAtOnceEachWithItsOwnEnd) {
  MediaDevice& device = this->media;
  device.Open(channel::kHit, DeviceType::kWaveAudio, this->long_wave);
  device.Open(channel::kPickup, DeviceType::kWaveAudio, this->rig.WaveFile("short.wav", 100));
  device.Play(channel::kHit);
  device.Play(channel::kPickup);
  ASSERT_TRUE(this->rig.PumpUntil([&] { return this->seen.size() == 2; }));
  // The hit sound was started first, but the pickup sound lasts 100 ms against 600, so the ends
  // come in order of time, not of starting.
  EXPECT_EQ(this->seen[0].channel, channel::kPickup);
  EXPECT_EQ(this->seen[0].position, 100);
  EXPECT_EQ(this->seen[1].channel, channel::kHit);
  EXPECT_EQ(this->seen[1].position, 600);
}

TYPED_TEST(MediaDeviceContract, CloseLeavesItNotOpenWithNoEndToCome) {
  MediaDevice& device = this->media;
  device.Open(channel::kHit, DeviceType::kWaveAudio, this->rig.WaveFile("short.wav", 100));
  device.Play(channel::kHit);
  device.Close(channel::kHit);
  EXPECT_EQ(device.Mode(channel::kHit), mode::kNotOpen);
  // Three times the file's length, so an end still on its way would have come by then.
  this->Wait(milliseconds(300));
  EXPECT_TRUE(this->seen.empty());
}

TYPED_TEST(MediaDeviceContract, CommandsOnChannelsThatAreNotOpenOrDoNotExistDoNothing) {
  MediaDevice& device = this->media;
  // Takes the numbers just outside the range as well as real channels that were never opened; both
  // must read as not open, with zero position and length.
  for (int number : {channel::kFirst - 1, channel::kMusic, channel::kPickup, channel::kHit,
                     channel::kLast + 1}) {
    device.Play(number);
    device.Pause(number);
    device.SetFrom(number, 0);
    device.Stop(number);
    device.Close(number);
    EXPECT_EQ(device.Mode(number), mode::kNotOpen) << number;
    EXPECT_EQ(device.Position(number), 0) << number;
    EXPECT_EQ(device.Length(number), 0) << number;
  }
  // The file exists, so only the channel's number can be the reason that it stays not open.
  device.Open(channel::kLast + 1, DeviceType::kWaveAudio, this->long_wave);
  EXPECT_EQ(device.Mode(channel::kLast + 1), mode::kNotOpen);
  this->Wait(milliseconds(50));
  EXPECT_TRUE(this->seen.empty());
}

}  // namespace
}  // namespace zen
