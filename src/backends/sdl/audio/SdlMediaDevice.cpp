#include "backends/sdl/audio/SdlMediaDevice.h"

#include <SDL_mixer.h>

#include "backends/sdl/SdlEvents.h"
#if defined(__EMSCRIPTEN__)
#include "backends/sdl/audio/SpessaSynthMusic.h"
#elif defined(_WIN32)
#include "backends/sdl/audio/NativeMidiSynth.h"
#else
#include "backends/sdl/audio/FluidSynthMusic.h"
#endif
#include "ui/Warning.h"

namespace zen::sdl {

SdlMediaDevice::SdlMediaDevice(Options options) : output_(options.buffer_frames) {
  RegisterGameEvents();
  if (!output_.IsOpen()) return;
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
#ifdef _WIN32
  music_ = std::make_unique<Sequencer>(std::move(setup),
                                       std::make_unique<NativeMidiSynth>(output_.RateHz()));
#elif defined(__EMSCRIPTEN__)
  // The page's synthesizer, with the soundfont the page fetched before the game started.
  music_ = std::make_unique<Sequencer>(std::move(setup),
                                       std::make_unique<SpessaSynthMusic>(output_.RateHz()));
#else
  FluidSynthMusic::Setup synth;
  synth.rate_hz = output_.RateHz();
  synth.gain = options.music_gain;
  synth.reverb = options.music_reverb;
  synth.locator = SoundfontLocator(std::move(options.soundfont_paths));
  synth.ask_synth_default = options.ask_synth_default_soundfont;
  music_ = std::make_unique<Sequencer>(std::move(setup),
                                       std::make_unique<FluidSynthMusic>(std::move(synth)));
#endif
  music_hook_ = std::make_unique<MixerMusicHook>(*music_);
#ifndef __EMSCRIPTEN__
  // The browser's build has no threads; its synthesizer loads at the first open, from the
  // soundfont the page has already parsed.
  if (options.preload_soundfont) music_->Preload();
#endif
}

SdlMediaDevice::~SdlMediaDevice() {
  // The music hook goes first, then the music and the chunks, and the mixer last (output_ is
  // destroyed after the members declared below it).
  music_hook_.reset();
  music_.reset();
  for (auto& wave : waves_) wave.reset();
}

PlaybackChannel* SdlMediaDevice::Find(int channel) const {
  if (channel == kMusicChannel) return music_.get();
  const int index = channel - kFirstWaveChannel;
  if (index < 0 || index >= kWaveChannels) return nullptr;
  return waves_[static_cast<std::size_t>(index)].get();
}

void SdlMediaDevice::Open(int channel, DeviceType type, const std::string& file) {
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
