// The real device's own cases, on a real mixer running in real time (SDL's dummy driver): the
// files a channel refuses, and the fall-back when there is no sound device. The channel rules
// that both devices keep are in the contract test over both.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

// Opens sound files on a real device and checks what the channels report afterwards. A table of
// unusable files drives one parameterized test: each entry writes its file into the test's own
// scratch directory, the device is told to open it, and the channel must stay not open while a
// neighbour opened beforehand still works. A separate test names an audio driver that does not
// exist and plays a short sound to its end on the driver taken instead.
constexpr int kMusic = channel::kMusic;
constexpr int kPickup = channel::kPickup;
constexpr int kHit = channel::kHit;

class SdlMediaDeviceRulesTest : public ::testing::Test {
 protected:
  SdlMediaDeviceRulesTest() : driver_("SDL_AUDIODRIVER", "dummy"), device_(Options()) {
    long_wave_ = dir_.Write("long.wav", ToneWave(600));
  }
  static SdlMediaDevice::Options Options() {
    SdlMediaDevice::Options options;
    options.soundfont_paths = {};
    return options;
  }
  // Members are built in this order and destroyed in reverse: the driver variable must be set
  // before device_ is constructed, and the directory must outlast the device that opens files from
  // it.
  ScratchDir dir_;
  ScopedEnv driver_;
  SdlMediaDevice device_;
  std::string long_wave_;
};

// A file that is not what its channel plays.
struct BadFile {
  const char* name;
  int channel;
  // Run inside the test, since the table is built before any scratch directory exists.
  std::function<std::string(const ScratchDir&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadFile's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.name;
}

Bytes RandomBytes(std::size_t count) {
  Bytes bytes(count);
  // A fixed seed gives the same bytes on every run. The first is 220, so the file starts with
  // neither the R of RIFF nor the M of MThd.
  std::uint32_t state = 12345;
  for (auto& b : bytes) b = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
  return bytes;
}

// The sizes in the headers stay as they were, so the file promises more than it holds.
// ToneWave(100) is 44 + 8820 bytes: cutting 8800 leaves the header and 20 bytes of samples.
// Cutting 3 from OneNote() takes off the end-of-track event. cut must not exceed the size, or the
// subtraction wraps.
Bytes Truncated(Bytes bytes, std::size_t cut) {
  bytes.resize(bytes.size() - cut);
  return bytes;
}

// Growing the file fills it with zeros after a valid 10 ms wave, without building the bytes in
// memory.
std::string Sparse(const ScratchDir& dir, std::size_t bytes) {
  const std::string path = dir.Write("huge.wav", ToneWave(10));
  std::filesystem::resize_file(path, bytes);
  return path;
}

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
       Bytes ogg{'O', 'g', 'g', 'S', 0, 2};
       ogg.resize(4000);
       return d.Write("o", ogg);
     }},
    {"an odd chunk that ends the file", kHit,
     [](auto& d) {
       // The odd LIST chunk of 5 bytes should be followed by a pad byte, but the file ends at byte
       // 25: a reader that skips the padding lands at 26, past the end.
       return d.Write("l", {'R', 'I', 'F', 'F', 17, 0, 0, 0,   'W', 'A', 'V', 'E', 'L',
                            'I', 'S', 'T', 5,   0,  0, 0, 'I', 'N', 'F', 'O', 'x'});
     }},
    {"a wave at 1 Hz", kHit,
     [](auto& d) { return d.Write("1hz", Wave(std::vector<std::int16_t>(50000), 1)); }},
    {"a wave of 100 s at 8 kHz, 17 MB once decoded", kHit,
     [](auto& d) { return d.Write("long", Wave(std::vector<std::int16_t>(800000), 8000)); }},
    {"a wave over 64 MB", kHit, [](auto& d) { return Sparse(d, (64u << 20) + 1); }},
#ifndef _WIN32
    // Windows has no named pipes among its files.
    {"a named pipe as a wave", kHit,
     [](auto& d) {
       // Opening it would wait for a writer for ever.
       const std::string path = d / "pipe";
       ::mkfifo(path.c_str(), 0600);
       return path;
     }},
#endif
};

class SdlMediaDeviceBadFileTest : public SdlMediaDeviceRulesTest,
                                  public ::testing::WithParamInterface<BadFile> {};

TEST_P(SdlMediaDeviceBadFileTest, LeavesItsChannelNotOpenAndTheOthersAsTheyWere) {
  const BadFile& bad = GetParam();
  // Opened before the bad file, so that a refusal that disturbs other channels shows in the checks
  // at the end.
  device_.Open(kPickup, DeviceType::kWaveAudio, long_wave_);
  const std::string path = bad.make(dir_);
  const DeviceType type = bad.channel == kMusic ? DeviceType::kSequencer : DeviceType::kWaveAudio;

  ::testing::internal::CaptureStderr();
  device_.Open(bad.channel, type, path);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(device_.Mode(bad.channel), mode::kNotOpen);
  EXPECT_EQ(device_.Length(bad.channel), 0);
  // Exactly one line per refused file: neither silence nor a repeated message passes.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  device_.Play(bad.channel);
  EXPECT_EQ(device_.Mode(bad.channel), mode::kNotOpen);

  EXPECT_EQ(device_.Mode(kPickup), mode::kStopped);
  EXPECT_EQ(device_.Length(kPickup), 600);
  device_.Play(kPickup);
  EXPECT_EQ(device_.Mode(kPickup), mode::kPlaying);
}

INSTANTIATE_TEST_SUITE_P(Files, SdlMediaDeviceBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& case_info) {
                           std::string name = case_info.param.name;
                           // Test names take only letters, digits and underscores, so "a wave at 1
                           // Hz" becomes a_wave_at_1_Hz. Two entries must not become the same
                           // name.
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(SdlMediaDeviceFallbackTest, WithoutASoundDeviceTheChannelsRunSilently) {
  ScratchDir dir;
  ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
  ::testing::internal::CaptureStderr();
  // Constructed while stderr is captured, because the one line about the missing driver is
  // expected from the constructor.
  SdlMediaDevice device{SdlMediaDevice::Options{}};
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  ASSERT_TRUE(device.Output().IsOpen());
  EXPECT_EQ(device.Output().DriverName(), "dummy");

  device.Open(kHit, DeviceType::kWaveAudio, dir.Write("hit.wav", ToneWave(50)));
  device.Play(kHit);
  std::vector<Notification> seen;
  // The silent driver still has to consume the samples, or the end would never be notified and
  // this would wait out its limit.
  ASSERT_TRUE(PumpUntil(device, seen, [&] { return CountFor(seen, kHit) == 1; }));
  EXPECT_EQ(seen[0].position, 50);
}

}  // namespace
}  // namespace zen::sdl
