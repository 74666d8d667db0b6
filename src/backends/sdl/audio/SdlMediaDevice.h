// The real media device: the two wave channels on SDL_mixer, the sequencer's synthesizer
// (FluidSynth; in the browser the page's own; on Windows the system's MIDI sequencer) driven
// by the mixer's music hook, so that there is one audio device and one volume.
// Channel 1 is the sequencer (the music), 2 and 3 are waveform audio (the effects); a channel
// opened with the other device type stays not open. Everything is called on the UI thread; the
// audio thread only posts the end-of-play notifications.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/audio/MixerMusicHook.h"
#include "backends/sdl/audio/MixerOutput.h"
#include "backends/sdl/audio/Sequencer.h"
#include "backends/sdl/audio/WaveChannel.h"
#include "ui/MediaDevice.h"

namespace zen::sdl {

// The platform's own, in its folder's audio/: where to look for a soundfont after
// SDL_SOUNDFONTS and the synthesizer's own default (none where the synthesizer needs none or
// brings its own).
std::vector<std::string> StandardSoundfontPaths();

class SdlMediaDevice final : public MediaDevice {
 public:
  struct Options {
    // 512 frames at 44.1 kHz is about 12 ms from a hit to its sound.
    int buffer_frames = 512;
    double music_gain = 0.7;
    bool music_reverb = false;
    // Where to look for a soundfont after SDL_SOUNDFONTS and FluidSynth's own default (on
    // Linux; elsewhere the soundfont options are not used).
    std::vector<std::string> soundfont_paths = StandardSoundfontPaths();
    bool ask_synth_default_soundfont = true;
    // Load the soundfont from the start, on a thread of its own, rather than at the first open.
    bool preload_soundfont = false;
  };

  explicit SdlMediaDevice(Options options);
  ~SdlMediaDevice() override;

  void Open(int channel, DeviceType type, const std::string& file) override;
  void Play(int channel) override;
  void Pause(int channel) override;
  void Stop(int channel) override;
  void Close(int channel) override;
  int Mode(int channel) const override;
  std::int64_t Position(int channel) const override;
  std::int64_t Length(int channel) const override;
  void SetFrom(int channel, std::int64_t from) override;

  const MixerOutput& Output() const { return output_; }
  // What the soundfont cost to load, once the music has been opened (none on Windows).
  std::optional<Sequencer::SoundfontLoad> Soundfont() const;

 private:
  static constexpr int kMusicChannel = channel::kMusic;
  static constexpr int kFirstWaveChannel = channel::kMusic + 1;
  static constexpr int kWaveChannels = channel::kLast - channel::kMusic;

  // The channel of that number, or nullptr when there is none (or it has no device).
  PlaybackChannel* Find(int channel) const;

  MixerOutput output_;
  std::unique_ptr<Sequencer> music_;
  std::unique_ptr<MixerMusicHook> music_hook_;
  std::array<std::unique_ptr<WaveChannel>, kWaveChannels> waves_;
};

// The platform's own, in its folder's audio/: the music channel on its synthesizer for a mixer
// at rate_hz, with its soundfont loading ahead when options ask for it and the platform has the
// thread for it.
std::unique_ptr<Sequencer> MakeMusicChannel(Sequencer::Setup setup, int rate_hz,
                                            SdlMediaDevice::Options options);

// Opens the audio device (falling back to SDL's dummy driver when there is none) and finds a
// soundfont. Never fails: without a device or soundfont its channels simply do not open.
std::unique_ptr<MediaDevice> CreateSdlMediaDevice();
std::unique_ptr<MediaDevice> CreateSdlMediaDevice(SdlMediaDevice::Options options);

}  // namespace zen::sdl
