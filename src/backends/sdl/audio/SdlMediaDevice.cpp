/*
 * Builds the wave and music channels on one mixer output and passes each command to the channel
 * object its number names. Channels are made only if the output opened; otherwise lookups find
 * nothing, commands do nothing, and queries answer not open or zero. Mode and position live in the
 * channel objects and are asked for afresh on each query.
 */
#include "backends/sdl/audio/SdlMediaDevice.h"

#include <SDL_mixer.h>

#include "backends/sdl/input/SdlEvents.h"
#include "ui/Warning.h"

namespace zen::sdl {

SdlMediaDevice::SdlMediaDevice(Options options) : output_(options.buffer_frames) {
  RegisterGameEvents();
  if (!output_.IsOpen()) return;
  // Reserved channels are skipped when SDL_mixer picks a free one by itself. If the reservation
  // falls short, the wave pointers stay null and the music is still made.
  if (Mix_ReserveChannels(kWaveChannels) != kWaveChannels) {
    Warn("the mixer has no channels for the effects");
  } else {
    for (int i = 0; i < kWaveChannels; ++i) {
      waves_[static_cast<std::size_t>(i)] = std::make_unique<WaveChannel>(
          kFirstWaveChannel + i, i, output_.RateHz(), output_.FrameBytes());
    }
  }
  Sequencer::Setup setup;
  setup.number = kMusicChannel;
  // The options may be moved from here because output_ has already taken its buffer size.
  music_ = MakeMusicChannel(std::move(setup), output_.RateHz(), std::move(options));
  // Hooked up last, since the audio thread may call into the music channel from here on.
  music_hook_ = std::make_unique<MixerMusicHook>(*music_);
}

SdlMediaDevice::~SdlMediaDevice() {
  // The music hook goes first, then the music and the chunks, and the mixer last (output_ is
  // destroyed after the members declared below it).
  music_hook_.reset();
  music_.reset();
  for (auto& wave : waves_) wave.reset();
}

// Channel 2 gives index 0 and channel 3 gives index 1; channel 0 gives -1 and is refused.
PlaybackChannel* SdlMediaDevice::Find(int channel) const {
  if (channel == kMusicChannel) return music_.get();
  const int index = channel - kFirstWaveChannel;
  if (index < 0 || index >= kWaveChannels) return nullptr;
  return waves_[static_cast<std::size_t>(index)].get();
}

void SdlMediaDevice::Open(int channel, DeviceType type, const std::string& file) {
  // Any number but the music's counts as wave audio, so an unknown number of that type passes this
  // check and is dropped silently at Find.
  const DeviceType expected =
      channel == kMusicChannel ? DeviceType::kSequencer : DeviceType::kWaveAudio;
  if (type != expected) {
    Warn("channel %d has no device of that type", channel);
    return;
  }
  if (PlaybackChannel* found = Find(channel)) found->Open(file);
}

void SdlMediaDevice::Play(int channel) {
  if (PlaybackChannel* found = Find(channel)) found->Play();
}

void SdlMediaDevice::Pause(int channel) {
  if (PlaybackChannel* found = Find(channel)) found->Pause();
}

void SdlMediaDevice::Stop(int channel) {
  if (PlaybackChannel* found = Find(channel)) found->Stop();
}

void SdlMediaDevice::Close(int channel) {
  if (PlaybackChannel* found = Find(channel)) found->Close();
}

void SdlMediaDevice::SetFrom(int channel, std::int64_t from) {
  if (PlaybackChannel* found = Find(channel)) found->SetFrom(from);
}

int SdlMediaDevice::Mode(int channel) const {
  const PlaybackChannel* found = Find(channel);
  return found != nullptr ? found->Mode() : mode::kNotOpen;
}

std::int64_t SdlMediaDevice::Position(int channel) const {
  const PlaybackChannel* found = Find(channel);
  return found != nullptr ? found->Position() : 0;
}

std::int64_t SdlMediaDevice::Length(int channel) const {
  const PlaybackChannel* found = Find(channel);
  return found != nullptr ? found->Length() : 0;
}

std::optional<Sequencer::SoundfontLoad> SdlMediaDevice::Soundfont() const {
  return music_ ? music_->Soundfont() : std::nullopt;
}

std::unique_ptr<MediaDevice> CreateSdlMediaDevice() {
  SdlMediaDevice::Options options;
  // The game opens its music at once; its soundfont loads while the window is being made.
  options.preload_soundfont = true;
  return CreateSdlMediaDevice(std::move(options));
}

std::unique_ptr<MediaDevice> CreateSdlMediaDevice(SdlMediaDevice::Options options) {
  return std::make_unique<SdlMediaDevice>(std::move(options));
}

}  // namespace zen::sdl
