// Small sound files written by the tests themselves, a scratch directory, the audio driver
// chosen per test, and bounded waits for the device's notifications on the SDL event queue.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "backends/sdl/input/SdlEvents.h"
#include "support/Environment.h"
#include "ui/MediaDevice.h"

namespace zen::sdl::testing {

using Bytes = std::vector<std::uint8_t>;

class ScratchDir {
 public:
  ScratchDir() {
    path_ = zen::testing::MakeScratchDirectory("zen-audio-");
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return (path_ / name).string();
  }

 private:
  std::filesystem::path path_;
};

inline void Put16(Bytes& out, unsigned v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}
inline void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}
inline void PutBe32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((v >> shift) & 0xff);
}
inline void PutVlq(Bytes& out, std::uint32_t v) {
  Bytes reversed{static_cast<std::uint8_t>(v & 0x7f)};
  while ((v >>= 7) != 0) reversed.push_back(static_cast<std::uint8_t>(0x80 | (v & 0x7f)));
  out.insert(out.end(), reversed.rbegin(), reversed.rend());
}

// The mono 16-bit samples of a sine tone.
inline std::vector<std::int16_t> Tone(int ms, int rate_hz = 44100, double amplitude = 2000,
                                      double hz = 440, double phase = 0) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(ms) * static_cast<std::size_t>(rate_hz) / 1000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(std::lround(
        amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate_hz + phase)));
  }
  return samples;
}

// A mono 16-bit RIFF WAVE of the samples.
inline Bytes Wave(const std::vector<std::int16_t>& samples, int rate_hz = 44100) {
  Bytes out{'R', 'I', 'F', 'F'};
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  Put32(out, 36 + data_bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(rate_hz));
  Put32(out, static_cast<std::uint32_t>(rate_hz * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, data_bytes);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

inline Bytes ToneWave(int ms) {
  return Wave(Tone(ms));
}

// One event of a track: the ticks since the one before and its bytes.
struct MidiEvent {
  std::uint32_t delta;
  Bytes bytes;
};

inline Bytes MidiFile(const std::vector<std::vector<MidiEvent>>& tracks, int division = 480) {
  Bytes out{'M', 'T', 'h', 'd', 0,
            0,   0,   6,   0,   tracks.size() > 1 ? std::uint8_t{1} : std::uint8_t{0}};
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(tracks.size()));
  out.push_back(static_cast<std::uint8_t>((division >> 8) & 0xff));
  out.push_back(static_cast<std::uint8_t>(division & 0xff));
  for (const auto& track : tracks) {
    Bytes body;
    for (const MidiEvent& event : track) {
      PutVlq(body, event.delta);
      body.insert(body.end(), event.bytes.begin(), event.bytes.end());
    }
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBe32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

inline MidiEvent Tempo(std::uint32_t delta, std::uint32_t us_per_quarter) {
  return {
      delta,
      {0xff, 0x51, 3, static_cast<std::uint8_t>(us_per_quarter >> 16),
       static_cast<std::uint8_t>(us_per_quarter >> 8), static_cast<std::uint8_t>(us_per_quarter)}};
}
inline MidiEvent EndOfTrack(std::uint32_t delta) {
  return {delta, {0xff, 0x2f, 0}};
}

// One piano note held for note_ticks, the track ending at end_ticks; at 480 ticks a quarter and
// the default tempo a tick is 1.0417 ms, so 960 ticks make exactly 1000 ms.
inline Bytes OneNote(std::uint32_t note_ticks = 480, std::uint32_t end_ticks = 960) {
  return MidiFile({{Tempo(0, 500000),
                    {0, {0xc0, 0}},
                    {0, {0x90, 60, 110}},
                    {note_ticks, {0x80, 60, 0}},
                    EndOfTrack(end_ticks - note_ticks)}});
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    zen::testing::SetEnvironment(name, value);
  }
  ~ScopedEnv() {
    if (had_) {
      zen::testing::SetEnvironment(name_, old_);
    } else {
      zen::testing::UnsetEnvironment(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// The disk driver writes every mixed sample to a file and, with no delay, runs many times
// faster than real time. SDL 2.26 for Windows reads both variables into one buffer of its own,
// the delay last, so the file it opens is named by the delay's value: there the delay is the
// file's name too, which reads as a delay of 0 (it starts with a letter, the drive's).
struct DiskAudio {
  explicit DiskAudio(const std::string& file)
      : driver("SDL_AUDIODRIVER", "disk"),
        output("SDL_DISKAUDIOFILE", file),
#ifdef _WIN32
        delay("SDL_DISKAUDIODELAY", file) {
  }
#else
        delay("SDL_DISKAUDIODELAY", "0") {
  }
#endif
  ScopedEnv driver;
  ScopedEnv output;
  ScopedEnv delay;
};

inline std::vector<std::int16_t> ReadSamples(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  return samples;
}

struct Notification {
  int channel;
  int code;
  int mode;  // the channel's state when the notification was taken off the queue
  std::int64_t position;
  std::int64_t length;
};

// Takes events off the SDL queue until until() holds or the limit passes, recording the media
// notifications as the game would see them. Returns whether until() came true. The default
// limit is generous: it is only reached when something is wrong, and a loaded machine is slow.
inline bool PumpUntil(const MediaDevice& device, std::vector<Notification>& seen,
                      const std::function<bool()>& until,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(120000)) {
  const auto give_up = std::chrono::steady_clock::now() + limit;
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      int channel = 0;
      int code = 0;
      if (IsMediaNotify(event, channel, code)) {
        seen.push_back({channel, code, device.Mode(channel), device.Position(channel),
                        device.Length(channel)});
      }
    }
    if (until()) return true;
    if (std::chrono::steady_clock::now() > give_up) return false;
    SDL_Delay(1);
  }
}

// Records the notifications that come within the time given, for a test that expects none more.
inline void PumpFor(const MediaDevice& device, std::vector<Notification>& seen,
                    std::chrono::milliseconds limit) {
  PumpUntil(
      device, seen, [] { return false; }, limit);
}

// Keeps the audio thread out of the mixer while it lives, so that a test reads and acts on a
// channel at one point of its sound, however fast the driver renders (the disk driver without a
// delay runs far ahead of real time, and the test's thread may be held up for any time). The
// device is the one the mixer opened, the only one a test has open: SDL numbers the devices
// opened by SDL_OpenAudioDevice from 2.
class HeldAudio {
 public:
  HeldAudio() {
    for (SDL_AudioDeviceID id = 2; id < 2 + 16; ++id) {
      if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
        id_ = id;
        break;
      }
    }
    if (id_ != 0) SDL_LockAudioDevice(id_);
  }
  ~HeldAudio() {
    if (id_ != 0) SDL_UnlockAudioDevice(id_);
  }
  HeldAudio(const HeldAudio&) = delete;
  HeldAudio& operator=(const HeldAudio&) = delete;
  // Whether an open device was found and is held.
  explicit operator bool() const { return id_ != 0; }

 private:
  SDL_AudioDeviceID id_ = 0;
};

// Pumps until until() holds with the audio thread held, and keeps it held: what the caller then
// does happens at the point of the sound where until() came true. Empty if no device is open
// or the limit passed.
inline std::unique_ptr<HeldAudio> PumpUntilHeld(const MediaDevice& device,
                                                std::vector<Notification>& seen,
                                                const std::function<bool()>& until) {
  if (!HeldAudio()) return nullptr;
  std::unique_ptr<HeldAudio> held;
  const bool reached = PumpUntil(device, seen, [&] {
    held = std::make_unique<HeldAudio>();
    if (*held && until()) return true;
    held.reset();
    return false;
  });
  if (!reached) held.reset();
  return held;
}

inline int CountFor(const std::vector<Notification>& seen, int channel) {
  int count = 0;
  for (const Notification& n : seen) count += n.channel == channel;
  return count;
}

}  // namespace zen::sdl::testing
