// The sequencer against files that FluidSynth itself refuses: the check keeps each of them from
// FluidSynth, and a file that slips past the check anyway (here, a check that lets everything
// through) is said once and not started again at every audio block. The disk driver runs the
// mixer many times faster than real time; the stretch watched is one of audio time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "backends/sdl/audio/MixerMusicHook.h"
#include "backends/sdl/audio/MixerOutput.h"
#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"
#include "backends/sdl/audio/Sequencer.h"
#include "backends/sdl/input/SdlEvents.h"
#include "backends/sdl/x11/audio/FluidSynthMusic.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

const char* const kSmallSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// Shapes FluidSynth 2.3 does not play, each beside a note it would.
struct Refused {
  const char* name;
  Bytes bytes;
};

std::vector<Refused> RefusedShapes() {
  const Bytes good = OneNote();
  Bytes header_7 = WithByte(good, 7, 7);
  header_7.insert(header_7.begin() + 14, 0);
  Bytes chunk_first = good;
  chunk_first.insert(chunk_first.begin() + 14, {'X', 'F', 'I', 'H', 0, 0, 0, 0});
  const MidiEvent note_on{0, {0x90, 60, 100}};
  const MidiEvent note_off{480, {0x80, 60, 0}};
  return {
      {"time code division", WithByte(WithByte(good, 12, 0xe7), 13, 40)},
      {"header of 7 bytes", header_7},
      {"tempo of 4 bytes", MidiFile({{{0, {0xff, 0x51, 4, 7, 0xa1, 0x20, 0}}, note_on, note_off,
                                      EndOfTrack(0)}})},
      {"tempo of 2 bytes",
       MidiFile({{{0, {0xff, 0x51, 2, 7, 0xa1}}, note_on, note_off, EndOfTrack(0)}})},
      {"F7 escape", MidiFile({{{0, {0xf7, 1, 0x90}}, note_on, note_off, EndOfTrack(0)}})},
      {"end of track of 1 byte", MidiFile({{note_on, note_off, {0, {0xff, 0x2f, 1, 0}}}})},
      {"time signature of 3 bytes",
       MidiFile({{{0, {0xff, 0x58, 3, 4, 2, 24}}, note_on, note_off, EndOfTrack(0)}})},
      {"two tracks said, one there", WithByte(good, 11, 2)},
      {"a chunk before the track", chunk_first},
  };
}

class SequencerTest : public ::testing::Test {
 protected:
  SequencerTest()
      : disk_(dir_ / "heard.raw"),
        soundfont_("SDL_SOUNDFONTS",
                   std::filesystem::exists(kSmallSoundfont) ? kSmallSoundfont : "") {
    RegisterGameEvents();
  }

  // A check that passes every file as the timeline of a good one, as if it had missed a fault.
  static Sequencer::Setup PassingEverything() {
    Sequencer::Setup setup;
    setup.check = [](std::span<const std::uint8_t>, std::string& error) {
      return MidiTimeline::Parse(OneNote(), error);
    };
    return setup;
  }

  // FluidSynth on the soundfont that SDL_SOUNDFONTS names, at the mixer's rate.
  static std::unique_ptr<MusicSynth> Fluid(int rate_hz) {
    FluidSynthMusic::Setup setup;
    setup.rate_hz = rate_hz;
    setup.ask_synth_default = false;
    return std::make_unique<FluidSynthMusic>(std::move(setup));
  }

  // Waits until the mixer has rendered that much more audio, or a generous limit passes; what
  // the game would do on a notification of the music's end is done meanwhile.
  bool RenderFor(const MixerOutput& output, Sequencer& music, int audio_ms) {
    const auto start = std::filesystem::file_size(dir_ / "heard.raw");
    const std::uintmax_t wanted =
        start + static_cast<std::uintmax_t>(output.RateHz() * output.FrameBytes()) *
                    static_cast<std::uintmax_t>(audio_ms) / 1000;
    return RunUntil(music, [&] { return std::filesystem::file_size(dir_ / "heard.raw") >= wanted; });
  }

  // Does what the game does on each end of the music until DONE holds, or a generous limit
  // passes. The disk driver renders silence while a starved test thread has yet to restart the
  // music, so a count of ends is waited for, never read off a stretch of audio.
  bool RunUntil(Sequencer& music, const std::function<bool()>& done) {
    return PumpUntil(NoDevice(), seen_, [&] {
      if (CountFor(seen_, channel::kMusic) > restarts_) {
        ++restarts_;
        music.SetFrom(0);
        music.Play();
      }
      return done();
    });
  }

  static const MediaDevice& NoDevice();

  ScratchDir dir_;
  DiskAudio disk_;
  ScopedEnv soundfont_;
  std::vector<Notification> seen_;
  int restarts_ = 0;
};

// The notifications are only counted here: a device that says every channel is not open.
class SilentDevice final : public MediaDevice {
 public:
  void Open(int, DeviceType, const std::string&) override {}
  void Play(int) override {}
  void Pause(int) override {}
  void Stop(int) override {}
  void Close(int) override {}
  int Mode(int) const override { return mode::kNotOpen; }
  std::int64_t Position(int) const override { return 0; }
  std::int64_t Length(int) const override { return 0; }
  void SetFrom(int, std::int64_t) override {}
};

const MediaDevice& SequencerTest::NoDevice() {
  static const SilentDevice device;
  return device;
}

// The lines of text that contain the words.
int Lines(const std::string& text, const std::string& containing = "") {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += line.find(containing) != line.npos;
  return count;
}

TEST_F(SequencerTest, TheCheckRefusesEveryShapeFluidSynthRefuses) {
  for (const Refused& refused : RefusedShapes()) {
    std::string error;
    EXPECT_FALSE(MidiTimeline::Parse(refused.bytes, error)) << refused.name;
  }
}

TEST_F(SequencerTest, AFileFluidSynthRefusesIsSaidOnceAndNotRestartedAtEveryBlock) {
  if (!std::filesystem::exists(kSmallSoundfont)) GTEST_SKIP() << "no " << kSmallSoundfont;
  const MixerOutput output(512);
  ASSERT_EQ(output.DriverName(), "disk");
  Sequencer music(PassingEverything(), Fluid(output.RateHz()));
  const MixerMusicHook hook(music);
  for (const Refused& refused : RefusedShapes()) {
    const std::string file = dir_.Write("music.mid", refused.bytes);
    ::testing::internal::CaptureStderr();
    music.Open(file);
    ASSERT_EQ(music.Mode(), mode::kStopped) << refused.name;
    music.Play();
    // Two seconds of audio: some 170 blocks of 512 frames, each of which once started the file
    // again, with FluidSynth's own complaint every time.
    const bool rendered = RenderFor(output, music, 2000);
    music.Play();
    const bool rendered_after_play = RenderFor(output, music, 500);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(rendered && rendered_after_play) << refused.name;
    EXPECT_EQ(music.Mode(), mode::kStopped) << refused.name;
    EXPECT_EQ(Lines(said, "FluidSynth does not play " + file + "; no music"), 1)
        << refused.name << ": " << said;
    // FluidSynth says why at most once, at its one reading of the file.
    EXPECT_LE(Lines(said), 2) << refused.name << ": " << said;
    EXPECT_EQ(CountFor(seen_, channel::kMusic), 0) << refused.name;
    music.Close();
  }
}

TEST_F(SequencerTest, AGoodFileStillPlaysToItsEndAndAgain) {
  if (!std::filesystem::exists(kSmallSoundfont)) GTEST_SKIP() << "no " << kSmallSoundfont;
  const MixerOutput output(512);
  Sequencer music(PassingEverything(), Fluid(output.RateHz()));
  const MixerMusicHook hook(music);
  ::testing::internal::CaptureStderr();
  music.Open(dir_.Write("music.mid", OneNote()));
  music.Play();
  // One second long: it ends, is started again and ends once more.
  const bool ended_twice = RunUntil(music, [&] { return CountFor(seen_, channel::kMusic) >= 2; });
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ended_twice) << "ends seen: " << CountFor(seen_, channel::kMusic);
  EXPECT_EQ(said, "");
}

TEST_F(SequencerTest, ASoundfontReachedThroughALinkLoads) {
  if (!std::filesystem::exists(kSmallSoundfont)) GTEST_SKIP() << "no " << kSmallSoundfont;
  std::filesystem::create_symlink(kSmallSoundfont, dir_ / "link.sf2");
  const ScopedEnv linked("SDL_SOUNDFONTS", dir_ / "link.sf2");
  const MixerOutput output(512);
  Sequencer music({}, Fluid(output.RateHz()));
  music.Open(dir_.Write("music.mid", OneNote()));
  EXPECT_EQ(music.Mode(), mode::kStopped);
  ASSERT_TRUE(music.Soundfont());
  EXPECT_EQ(music.Soundfont()->path, dir_ / "link.sf2");
}

}  // namespace
}  // namespace zen::sdl
