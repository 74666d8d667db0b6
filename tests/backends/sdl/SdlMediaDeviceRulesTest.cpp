// The wave channels' rules on a real mixer running in real time (SDL's dummy driver), the files
// a channel refuses, and the fall-back when there is no sound device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "backends/sdl/SdlMediaDevice.h"
#include "backends/sdl/SdlMediaDeviceFixtures.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;
using std::chrono::milliseconds;

// Music goes to the sequencer, as line by line the bad-file test picks the device type by this
// number; the other two channels play waves. 0 and 4, just outside the three, serve as channels
// that do not exist.
constexpr int kMusic = 1;
constexpr int kPickup = 2;
constexpr int kHit = 3;

// Each test gets its own device, folder and list of notifications. The mixer runs in real time, so
// the tests wait for a state with PumpUntil and give positions a margin; only lengths, end
// positions and held positions are compared exactly.
class SdlMediaDeviceRulesTest : public ::testing::Test {
 protected:
  SdlMediaDeviceRulesTest() : driver_("SDL_AUDIODRIVER", "dummy"), device_(Options()) {
    long_wave_ = dir_.Write("long.wav", ToneWave(600));
  }
  static SdlMediaDevice::Options Options() {
    SdlMediaDevice::Options options;
    // Replaces whatever paths the options hold by default with none.
    options.soundfont_paths = {};
    return options;
  }
  // Pumps until the channel's position has passed the time.
  void PlayPast(int channel, std::int64_t ms) {
    // The test is for at least ms, as a pump may find the position already beyond it. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(PumpUntil(device_, seen_, [&] { return device_.Position(channel) >= ms; }));
  }

  ScratchDir dir_;
  // Declared before device_ so that the variable is set when the device is constructed, and still
  // set while it is destroyed.
  ScopedEnv driver_;
  SdlMediaDevice device_;
  std::string long_wave_;
  // Gathers over the whole test and is never cleared, so a later wait must count the earlier ends
  // too.
  std::vector<Notification> seen_;
};

TEST_F(SdlMediaDeviceRulesTest, OpensOnlyFromNotOpenWithItsLengthFromTheSamples) {
  EXPECT_EQ(device_.Mode(kHit), mode::kNotOpen);
  device_.Open(kHit, DeviceType::kWaveAudio, long_wave_);
  EXPECT_EQ(device_.Mode(kHit), mode::kStopped);
  EXPECT_EQ(device_.Length(kHit), 600);
  // The write happens even though the Open is refused: short.wav is the file opened by its path at
  // the end, once the channel has been closed.
  device_.Open(kHit, DeviceType::kWaveAudio, dir_.Write("short.wav", ToneWave(100)));
  EXPECT_EQ(device_.Length(kHit), 600) << "an open channel keeps its file";
  device_.Close(kHit);
  EXPECT_EQ(device_.Mode(kHit), mode::kNotOpen);
  EXPECT_EQ(device_.Length(kHit), 0);
  device_.Open(kHit, DeviceType::kWaveAudio, dir_ / "short.wav");
  EXPECT_EQ(device_.Length(kHit), 100);
}

TEST_F(SdlMediaDeviceRulesTest, PlaysToTheEndWithOneNotificationAtTheLength) {
  device_.Open(kPickup, DeviceType::kWaveAudio, long_wave_);
  device_.Play(kPickup);
  EXPECT_EQ(device_.Mode(kPickup), mode::kPlaying);
  ASSERT_TRUE(PumpUntil(device_, seen_, [&] { return CountFor(seen_, kPickup) == 1; }));
  EXPECT_EQ(seen_[0].code, 1);
  EXPECT_EQ(seen_[0].mode, mode::kStopped);
  EXPECT_EQ(seen_[0].position, 600);
  EXPECT_EQ(seen_[0].length, 600);
  // The wait above returns at the first notification; this extra time would let a second one show.
  PumpFor(device_, seen_, milliseconds(100));
  EXPECT_EQ(seen_.size(), 1u);
}

TEST_F(SdlMediaDeviceRulesTest, PauseHoldsThePositionAndPauseAgainResumes) {
  device_.Open(kHit, DeviceType::kWaveAudio, long_wave_);
  device_.Play(kHit);
  PlayPast(kHit, 100);
  device_.Pause(kHit);
  EXPECT_EQ(device_.Mode(kHit), mode::kPaused);
  const std::int64_t held = device_.Position(kHit);
  PumpFor(device_, seen_, milliseconds(100));
  EXPECT_EQ(device_.Position(kHit), held);
  device_.Pause(kHit);
  EXPECT_EQ(device_.Mode(kHit), mode::kPlaying);
  // The mode alone would not show that the sound moves again, so the position must also pass the
  // place where it was held.
  PlayPast(kHit, held + 50);
  ASSERT_TRUE(PumpUntil(device_, seen_, [&] { return CountFor(seen_, kHit) == 1; }));
  EXPECT_EQ(seen_[0].position, 600);
}

TEST_F(SdlMediaDeviceRulesTest, PlayOnAPlayingChannelStartsAgainWithoutAStaleEnd) {
  device_.Open(kHit, DeviceType::kWaveAudio, long_wave_);
  device_.Play(kHit);
  PlayPast(kHit, 300);
  device_.Play(kHit);
  EXPECT_EQ(device_.Mode(kHit), mode::kPlaying);
  // The first play had passed 300 ms, so a position below 100 can only come from a new start.
  EXPECT_LT(device_.Position(kHit), 100);
  ASSERT_TRUE(PumpUntil(device_, seen_, [&] { return CountFor(seen_, kHit) == 1; }));
  PumpFor(device_, seen_, milliseconds(100));
  ASSERT_EQ(seen_.size(), 1u) << "the play that was restarted did not end";
  EXPECT_EQ(seen_[0].position, 600);
}

TEST_F(SdlMediaDeviceRulesTest, PlayAfterTheEndStartsFromTheBeginning) {
  device_.Open(kHit, DeviceType::kWaveAudio, dir_.Write("short.wav", ToneWave(100)));
  for (int round = 1; round <= 2; ++round) {
    device_.Play(kHit);
    EXPECT_EQ(device_.Mode(kHit), mode::kPlaying);
    EXPECT_LT(device_.Position(kHit), 100);
    // The count runs over both rounds: the second round waits for two notifications in all, and
    // back() is then its own.
    ASSERT_TRUE(PumpUntil(device_, seen_, [&] { return CountFor(seen_, kHit) == round; }));
    EXPECT_EQ(seen_.back().position, 100);
  }
}

TEST_F(SdlMediaDeviceRulesTest, StopHoldsThePlaceAndTheStartPointIsTakenByTheNextPlay) {
  device_.Open(kHit, DeviceType::kWaveAudio, long_wave_);
  device_.Play(kHit);
  PlayPast(kHit, 200);
  device_.Stop(kHit);
  EXPECT_EQ(device_.Mode(kHit), mode::kStopped);
  const std::int64_t held = device_.Position(kHit);
  // The place is where the channel was stopped, not 0. That makes the later check below 100 proof
  // that the start point was taken.
  EXPECT_GE(held, 200);
  PumpFor(device_, seen_, milliseconds(50));
  EXPECT_EQ(device_.Position(kHit), held);
  EXPECT_TRUE(seen_.empty()) << "a stop is not an end";

  // On a stopped channel the new start point shows in the position at once, before any Play.
  device_.SetFrom(kHit, 0);
  EXPECT_EQ(device_.Position(kHit), 0);
  device_.Play(kHit);
  EXPECT_LT(device_.Position(kHit), 100);
  ASSERT_TRUE(PumpUntil(device_, seen_, [&] { return CountFor(seen_, kHit) == 1; }));
  EXPECT_EQ(seen_[0].position, 600);
}

TEST_F(SdlMediaDeviceRulesTest, TheTwoEffectsPlayAtOnceEachWithItsOwnEnd) {
  device_.Open(kHit, DeviceType::kWaveAudio, long_wave_);
  device_.Open(kPickup, DeviceType::kWaveAudio, dir_.Write("short.wav", ToneWave(100)));
  device_.Play(kHit);
  device_.Play(kPickup);
  // The short wave is started second but ends about half a second before the long one, which fixes
  // the order of the two entries checked below.
  ASSERT_TRUE(PumpUntil(device_, seen_, [&] { return seen_.size() == 2; }));
  EXPECT_EQ(seen_[0].channel, kPickup);
  EXPECT_EQ(seen_[0].position, 100);
  EXPECT_EQ(seen_[1].channel, kHit);
  EXPECT_EQ(seen_[1].position, 600);
}

TEST_F(SdlMediaDeviceRulesTest, CommandsOnChannelsThatAreNotOpenOrDoNotExistDoNothing) {
  for (int channel : {0, kMusic, kPickup, kHit, 4}) {
    device_.Play(channel);
    device_.Pause(channel);
    device_.SetFrom(channel, 0);
    device_.Stop(channel);
    device_.Close(channel);
    EXPECT_EQ(device_.Mode(channel), mode::kNotOpen) << channel;
    EXPECT_EQ(device_.Position(channel), 0);
    EXPECT_EQ(device_.Length(channel), 0);
  }
  // The wave is a good one, so it is the channel number that is refused.
  device_.Open(4, DeviceType::kWaveAudio, long_wave_);
  EXPECT_EQ(device_.Mode(4), mode::kNotOpen);
}

// A file that is not what its channel plays.
struct BadFile {
  const char* name;
  int channel;
  // Called inside the test, since the table is built before any test's scratch folder exists. It
  // returns the path to open.
  std::function<std::string(const ScratchDir&)> make;
};

// GoogleTest finds this by the argument's type and so prints the case's name in its messages
// instead of the object's bytes.
void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.name;
}

// A generator with a fixed start gives the same bytes in every run. The arithmetic wraps at 32
// bits, and bits 16 to 23 are taken because the lowest bits of such a generator repeat soon. The
// first state is 3554416254, which gives the byte 220.
Bytes RandomBytes(std::size_t count) {
  Bytes bytes(count);
  std::uint32_t state = 12345;
  for (auto& b : bytes) b = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
  return bytes;
}

// Cuts bytes off the end and leaves any sizes written in the header as they were, so they promise
// more than the file holds. cut must not exceed the size: the subtraction would wrap to a huge
// length and resize would throw.
Bytes Truncated(Bytes bytes, std::size_t cut) {
  bytes.resize(bytes.size() - cut);
  return bytes;
}

std::string Sparse(const ScratchDir& dir, std::size_t bytes) {
  const std::string path = dir.Write("huge.wav", ToneWave(10));
  // Growing the file adds zeros after a valid short wave, without building the content in memory;
  // many file systems give the added part no disk space. The table asks for 67108865 bytes, one
  // more than 64 MB.
  std::filesystem::resize_file(path, bytes);
  return path;
}

// Only the music and hit channels appear here, which leaves the pickup channel free as the test's
// untouched neighbour. The names must stay distinct after their punctuation and spaces become
// underscores, as they turn into test names.
const BadFile kBadFiles[] = {
    {"random bytes as a wave", kHit, [](auto& d) { return d.Write("r", RandomBytes(5000)); }},
    {"random bytes as music", kMusic, [](auto& d) { return d.Write("r", RandomBytes(5000)); }},
    {"empty as a wave", kHit, [](auto& d) { return d.Write("e", {}); }},
    {"empty as music", kMusic, [](auto& d) { return d.Write("e", {}); }},
    {"truncated wave", kHit, [](auto& d) { return d.Write("t", Truncated(ToneWave(100), 100)); }},
    {"wave header only", kHit,
     [](auto& d) { return d.Write("h", Truncated(ToneWave(100), 8800)); }},
    {"truncated music", kMusic, [](auto& d) { return d.Write("t", Truncated(OneNote(), 3)); }},
    {"a directory as a wave", kHit, [](auto& d) { return d / ""; }},
    {"a directory as music", kMusic, [](auto& d) { return d / ""; }},
    {"missing wave", kHit, [](auto& d) { return d / "nothing.wav"; }},
    {"missing music", kMusic, [](auto& d) { return d / "nothing.mid"; }},
    {"a wave as music", kMusic, [](auto& d) { return d.Write("w", ToneWave(100)); }},
    {"music as a wave", kHit, [](auto& d) { return d.Write("m", OneNote()); }},
    {"Ogg as a wave", kHit,
     [](auto& d) {
       // Only the opening letters mark this as Ogg; the rest up to 4000 bytes is zeros.
       Bytes ogg{'O', 'g', 'g', 'S', 0, 2};
       ogg.resize(4000);
       return d.Write("o", ogg);
     }},
    {"an odd chunk that ends the file", kHit,
     [](auto& d) {
       // RIFF pads an odd chunk to an even length, and here the pad byte is absent. The 17 covers
       // WAVE (4), the LIST header (8) and its 5 bytes, so the file is 25 bytes long. A reader
       // that skips 5 + 1 bytes from offset 20 lands on 26, one past the end.
       return d.Write("l", {'R', 'I', 'F', 'F', 17, 0, 0, 0,   'W', 'A', 'V', 'E', 'L',
                            'I', 'S', 'T', 5,   0,  0, 0, 'I', 'N', 'F', 'O', 'x'});
     }},
    {"a wave over 64 MB", kHit, [](auto& d) { return Sparse(d, (64u << 20) + 1); }},
    {"a named pipe as a wave", kHit,
     [](auto& d) {
       // Opening it would wait for a writer for ever.
       const std::string path = d / "pipe";
       ::mkfifo(path.c_str(), 0600);
       return path;
     }},
};

class SdlMediaDeviceBadFileTest : public SdlMediaDeviceRulesTest,
                                  public ::testing::WithParamInterface<BadFile> {};

TEST_P(SdlMediaDeviceBadFileTest, LeavesItsChannelNotOpenAndTheOthersAsTheyWere) {
  const BadFile& bad = GetParam();
  // Opened before the bad file, so that the checks at the end can show that the failure left this
  // channel's file and mode alone.
  device_.Open(kPickup, DeviceType::kWaveAudio, long_wave_);
  const std::string path = bad.make(dir_);
  const DeviceType type = bad.channel == kMusic ? DeviceType::kSequencer : DeviceType::kWaveAudio;

  ::testing::internal::CaptureStderr();
  device_.Open(bad.channel, type, path);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(device_.Mode(bad.channel), mode::kNotOpen);
  EXPECT_EQ(device_.Length(bad.channel), 0);
  // A refused file is reported in exactly one line. Only the Open is captured, so output from
  // making the file or from later commands does not count.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  device_.Play(bad.channel);
  EXPECT_EQ(device_.Mode(bad.channel), mode::kNotOpen);

  EXPECT_EQ(device_.Mode(kPickup), mode::kStopped);
  EXPECT_EQ(device_.Length(kPickup), 600);
  device_.Play(kPickup);
  EXPECT_EQ(device_.Mode(kPickup), mode::kPlaying);
}

INSTANTIATE_TEST_SUITE_P(Files, SdlMediaDeviceBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores here: "a wave
                           // over 64 MB" becomes a_wave_over_64_MB. The cast keeps a negative char
                           // out of isalnum, where it would be undefined.
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(SdlMediaDeviceFallbackTest, WithoutASoundDeviceTheChannelsRunSilently) {
  ScratchDir dir;
  // Must come before the device, which meets a driver name that SDL does not know when it is
  // constructed.
  ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
  ::testing::internal::CaptureStderr();
  SdlMediaDevice device{SdlMediaDevice::Options{}};
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  ASSERT_TRUE(device.Output().IsOpen());
  // The fall-back is an open output on SDL's dummy driver, not a closed one, so time still runs
  // for the channels.
  EXPECT_EQ(device.Output().DriverName(), "dummy");

  device.Open(kHit, DeviceType::kWaveAudio, dir.Write("hit.wav", ToneWave(50)));
  device.Play(kHit);
  std::vector<Notification> seen;
  // The game relies on ends as well as on sound: even in silence the 50 ms wave must finish and
  // report its full length once.
  ASSERT_TRUE(PumpUntil(device, seen, [&] { return CountFor(seen, kHit) == 1; }));
  EXPECT_EQ(seen[0].position, 50);
}

}  // namespace
}  // namespace zen::sdl
