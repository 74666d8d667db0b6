// The sequencer channel on a real mixer: the disk driver records what is heard, many times
// faster than real time, so a whole play and its end fit in a short test.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <filesystem>
#include <numbers>
#include <optional>

#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;
using std::chrono::milliseconds;

// Windows plays the music on its MIDI output device; without one (Wine has none) the channel
// stays not open, which NativeMidiSynthTest checks, and the channel's rules are left to the
// sequencer's own tests on a synthesizer of theirs.
bool NoMidiOutput() {
#ifdef _WIN32
  return midiOutGetNumDevs() == 0;
#else
  return false;
#endif
}
constexpr const char* kNoMidiOutput = "no MIDI output device here: the music is not open";

constexpr int kMusic = 1;
constexpr int kHit = 3;
const char* const kSmallSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class SdlMediaDeviceMusicTest : public ::testing::Test {
 protected:
  SdlMediaDeviceMusicTest()
      : disk_(dir_ / "heard.raw"),
        soundfont_("SDL_SOUNDFONTS",
                   std::filesystem::exists(kSmallSoundfont) ? kSmallSoundfont : "") {}

  std::unique_ptr<SdlMediaDevice> NewDevice() {
    return std::make_unique<SdlMediaDevice>(SdlMediaDevice::Options{});
  }
  std::vector<std::int16_t> Heard() { return ReadSamples(dir_ / "heard.raw"); }

  ScratchDir dir_;
  DiskAudio disk_;
  ScopedEnv soundfont_;
  std::vector<Notification> seen_;
};

TEST_F(SdlMediaDeviceMusicTest, PlaysToItsEndNotifiesAtTheLengthAndPlaysAgainFromTheStart) {
  if (NoMidiOutput()) GTEST_SKIP() << kNoMidiOutput;
  const std::string music = dir_.Write("music.mid", OneNote());
  auto device = NewDevice();
  ASSERT_EQ(device->Output().DriverName(), "disk");
  device->Open(kMusic, DeviceType::kSequencer, music);
  ASSERT_EQ(device->Mode(kMusic), mode::kStopped);
  EXPECT_EQ(device->Length(kMusic), 1000);
  EXPECT_EQ(device->Position(kMusic), 0);

  device->Play(kMusic);
  EXPECT_EQ(device->Mode(kMusic), mode::kPlaying);
  ASSERT_TRUE(PumpUntil(*device, seen_, [&] { return CountFor(seen_, kMusic) == 1; }));
  EXPECT_EQ(seen_[0].mode, mode::kStopped);
  EXPECT_EQ(seen_[0].position, 1000);
  EXPECT_EQ(seen_[0].length, 1000);

  device->SetFrom(kMusic, 0);
  EXPECT_EQ(device->Position(kMusic), 0);
  {
    HeldAudio held;
    ASSERT_TRUE(held);
    device->Play(kMusic);
    EXPECT_EQ(device->Mode(kMusic), mode::kPlaying);
    EXPECT_LT(device->Position(kMusic), 1000);
  }
  ASSERT_TRUE(PumpUntil(*device, seen_, [&] { return CountFor(seen_, kMusic) == 2; }));
  EXPECT_EQ(seen_[1].position, seen_[1].length);
  device.reset();

#ifdef _WIN32
  GTEST_SKIP() << "Windows plays the music on its own synthesizer, not through the mixer: "
                  "nothing of it is in the mixer's output to check";
#endif
  // Real sound came out, loud enough and not clipped.
  const std::vector<std::int16_t> heard = Heard();
  const auto loudest = std::max_element(heard.begin(), heard.end(),
                                        [](auto a, auto b) { return std::abs(a) < std::abs(b); });
  ASSERT_NE(loudest, heard.end());
  EXPECT_GT(std::abs(*loudest), 1000);
  EXPECT_LT(std::abs(*loudest), 32767) << "the music should not clip at its gain";
}

TEST_F(SdlMediaDeviceMusicTest, PauseStopAndPlayFollowTheChannelRules) {
  if (NoMidiOutput()) GTEST_SKIP() << kNoMidiOutput;
  // A minute long, so that it is still playing when the test looks.
  const std::string music = dir_.Write("music.mid", OneNote(480, 57600));
  auto device = NewDevice();
  device->Open(kMusic, DeviceType::kSequencer, music);
  ASSERT_EQ(device->Length(kMusic), 60000);
  // Each step is taken with the audio thread held where the music has played far enough, so
  // that what the test sees does not depend on how fast the driver renders.
  auto played_past = [&](std::int64_t ms) {
    return PumpUntilHeld(*device, seen_, [&] { return device->Position(kMusic) >= ms; });
  };
  auto stands_still = [&] {
    const std::int64_t held = device->Position(kMusic);
    PumpFor(*device, seen_, milliseconds(50));
    return device->Position(kMusic) == held;
  };

  device->Play(kMusic);
  std::int64_t paused_at = 0;
  {
    auto held = played_past(2000);
    ASSERT_TRUE(held);
    device->Pause(kMusic);
    EXPECT_EQ(device->Mode(kMusic), mode::kPaused);
    paused_at = device->Position(kMusic);
  }
  EXPECT_TRUE(stands_still());
  device->Pause(kMusic);
  EXPECT_EQ(device->Mode(kMusic), mode::kPlaying);
  {
    auto held = played_past(paused_at + 2000);
    ASSERT_TRUE(held);
    device->Play(kMusic);  // while playing: from the beginning
    EXPECT_LT(device->Position(kMusic), paused_at);
  }
  std::int64_t stopped_at = 0;
  {
    auto held = played_past(3000);
    ASSERT_TRUE(held);
    device->Stop(kMusic);
    EXPECT_EQ(device->Mode(kMusic), mode::kStopped);
    stopped_at = device->Position(kMusic);
  }
  EXPECT_TRUE(stands_still());
  {
    HeldAudio held;
    ASSERT_TRUE(held);
    device->Play(kMusic);  // after a stop: from where it stood
    EXPECT_GE(device->Position(kMusic), stopped_at);
  }
  {
    auto held = played_past(stopped_at + 1000);
    ASSERT_TRUE(held);
    device->Close(kMusic);
  }
  EXPECT_EQ(device->Mode(kMusic), mode::kNotOpen);
  EXPECT_EQ(device->Length(kMusic), 0);
  EXPECT_TRUE(seen_.empty()) << "nothing here reached the end";
  device->Open(kMusic, DeviceType::kSequencer, dir_.Write("short.mid", OneNote()));
  EXPECT_EQ(device->Length(kMusic), 1000) << "a closed channel opens again";
}

TEST_F(SdlMediaDeviceMusicTest, AnEffectMixesOverTheMusic) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows plays the music on its own synthesizer, not through the mixer: "
                  "there is no music in the mixer's output for the effect to mix over";
#endif
  // 10 s, long enough that the hit falls inside it even when this thread is held up a while.
  const std::string music = dir_.Write("music.mid", OneNote(7500, 9600));
  // Starting at its peak, so that its first sample shows where it begins.
  const std::vector<std::int16_t> tone = Tone(200, 44100, 2000, 440, std::numbers::pi / 2);
  const std::string hit = dir_.Write("hit.wav", Wave(tone));

  // The same music twice, the second time with the hit started while it plays. The disk driver
  // runs far ahead of real time, so a held-up thread may start the hit too late: whether it
  // came inside the music is read back, and a late one is recorded again.
  auto record = [&](bool with_hit) -> std::optional<std::vector<std::int16_t>> {
    auto device = NewDevice();
    device->Open(kMusic, DeviceType::kSequencer, music);
    device->Open(kHit, DeviceType::kWaveAudio, hit);
    const std::int64_t length = device->Length(kMusic);
    const int ends = CountFor(seen_, kMusic) + 1;
    device->Play(kMusic);
    // The hit comes well after the music's first sound, which the recordings are aligned on:
    // a hit started before it would be taken for the music's start.
    EXPECT_TRUE(PumpUntil(*device, seen_, [&] {
      return device->Position(kMusic) > 300 || CountFor(seen_, kMusic) >= ends;
    }));
    bool inside = true;
    if (with_hit) {
      device->Play(kHit);
      // The position first: the music still playing after it was read means it was read while
      // the music played, after the hit began, with a second of music still to come.
      const std::int64_t after_hit = device->Position(kMusic);
      inside =
          after_hit > 300 && after_hit < length - 1000 && device->Mode(kMusic) == mode::kPlaying;
    }
    EXPECT_TRUE(PumpUntil(*device, seen_, [&] { return CountFor(seen_, kMusic) >= ends; }));
    device.reset();
    if (!inside) return std::nullopt;
    std::vector<std::int16_t> heard = Heard();
    // From the music's first sound on: the silence before it depends on the thread's timing.
    const auto first = std::find_if(heard.begin(), heard.end(), [](auto s) { return s != 0; });
    return std::vector<std::int16_t>(first, heard.end());
  };
  const std::vector<std::int16_t> alone = record(false).value();
  std::optional<std::vector<std::int16_t>> recorded;
  for (int attempt = 0; attempt < 20 && !recorded; ++attempt) recorded = record(true);
  ASSERT_TRUE(recorded) << "the hit never started inside the music";
  const std::vector<std::int16_t>& mixed = *recorded;
  ASSERT_FALSE(alone.empty());

  std::vector<int> difference(std::min(alone.size(), mixed.size()));
  for (std::size_t i = 0; i < difference.size(); ++i) difference[i] = mixed[i] - alone[i];
  const auto start = std::find_if(difference.begin(), difference.end(), [](int d) { return d; });
  ASSERT_NE(start, difference.end()) << "the hit was not heard";
  const auto offset = static_cast<std::size_t>(start - difference.begin());
  ASSERT_GE(difference.size(), offset + tone.size() * 2);
  // The difference is the hit itself, on both sides of the stereo output, and nothing else.
  std::size_t matching = 0;
  for (std::size_t i = 0; i < tone.size(); ++i) {
    matching += difference[offset + 2 * i] == tone[i] && difference[offset + 2 * i + 1] == tone[i];
  }
  EXPECT_EQ(matching, tone.size());
  EXPECT_TRUE(std::all_of(difference.begin() + static_cast<long>(offset + tone.size() * 2),
                          difference.end(), [](int d) { return d == 0; }));
}

TEST_F(SdlMediaDeviceMusicTest, WithoutASoundfontTheMusicStaysNotOpenAndTheEffectsPlay) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows' own synthesizer needs no soundfont";
#endif
  ScopedEnv nowhere("SDL_SOUNDFONTS", dir_ / "missing.sf2");
  SdlMediaDevice::Options options;
  options.soundfont_paths = {dir_ / "also-missing.sf2"};
  options.ask_synth_default_soundfont = false;
  SdlMediaDevice device(options);
  const std::string music = dir_.Write("music.mid", OneNote());
  const std::string hit = dir_.Write("hit.wav", ToneWave(100));

  ::testing::internal::CaptureStderr();
  device.Open(kMusic, DeviceType::kSequencer, music);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(device.Mode(kMusic), mode::kNotOpen);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  device.Play(kMusic);
  EXPECT_EQ(device.Mode(kMusic), mode::kNotOpen);

  device.Open(kHit, DeviceType::kWaveAudio, hit);
  device.Play(kHit);
  ASSERT_TRUE(PumpUntil(device, seen_, [&] { return CountFor(seen_, kHit) == 1; }));
  EXPECT_EQ(seen_[0].position, seen_[0].length);
}

TEST_F(SdlMediaDeviceMusicTest, TheGamesOwnMusicOpensAndRunsToItsEnd) {
  if (NoMidiOutput()) GTEST_SKIP() << kNoMidiOutput;
  // The build names the repository's data folder: the source file's own name may be relative
  // (a build that maps its paths), and the music is committed, so it is always there.
  const std::string file = (std::filesystem::path(ZEN_DATA_DIR) / "zennovar.dat").string();
  ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
  auto device = NewDevice();
  device->Open(kMusic, DeviceType::kSequencer, file);
  ASSERT_EQ(device->Mode(kMusic), mode::kStopped);
  const std::int64_t length = device->Length(kMusic);
  EXPECT_GT(length, 5000);
  device->Play(kMusic);
  ASSERT_TRUE(PumpUntil(
      *device, seen_, [&] { return CountFor(seen_, kMusic) == 1; }, milliseconds(20000)));
  EXPECT_EQ(seen_[0].position, length);
}

}  // namespace
}  // namespace zen::sdl
