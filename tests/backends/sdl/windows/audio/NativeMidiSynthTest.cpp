// The system's MIDI sequencer on a machine without a MIDI output device (Wine has none; on
// Windows the system's synthesizer may be missing or disabled): the music is not open, said in
// one line, and stays so through the game's later opens and plays, while the effects play.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

constexpr int kMusic = 1;
constexpr int kHit = 3;

TEST(NativeMidiSynthTest, WithoutAMidiOutputDeviceTheMusicIsNotOpenWithOneLineForGood) {
  if (midiOutGetNumDevs() != 0) GTEST_SKIP() << "this machine has a MIDI output device";
  ScratchDir dir;
  DiskAudio disk(dir / "heard.raw");
  SdlMediaDevice device(SdlMediaDevice::Options{});
  const std::string music = dir.Write("music.mid", OneNote());
  const std::string hit = dir.Write("hit.wav", ToneWave(100));

  ::testing::internal::CaptureStderr();
  // As the game starts its music: open and play, then again at each start.
  for (int start = 0; start < 3; ++start) {
    device.Stop(kMusic);
    device.Close(kMusic);
    device.Open(kMusic, DeviceType::kSequencer, music);
    EXPECT_EQ(device.Mode(kMusic), mode::kNotOpen) << start;
    device.Play(kMusic);
    EXPECT_EQ(device.Mode(kMusic), mode::kNotOpen) << start;
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "zennovar: no MIDI output device; no music\n");
  EXPECT_EQ(device.Length(kMusic), 0);

  std::vector<Notification> seen;
  device.Open(kHit, DeviceType::kWaveAudio, hit);
  device.Play(kHit);
  ASSERT_TRUE(PumpUntil(device, seen, [&] { return CountFor(seen, kHit) == 1; }));
  EXPECT_EQ(seen[0].position, seen[0].length);
  EXPECT_EQ(CountFor(seen, kMusic), 0);
}

}  // namespace
}  // namespace zen::sdl
