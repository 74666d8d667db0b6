// The browser's music synthesizer: spessasynth_core in the page's JavaScript (zen-synth.js,
// the one instance at globalThis.zenSynth, which the page makes with the soundfont's bytes
// before the game starts), called synchronously from the mixer's music hook: Emscripten's SDL
// audio runs the callback on the page's own thread, so each call returns at once. The samples
// it renders are copied straight into the mixer's buffer. A call that throws in JavaScript is
// taken here as a failure, never let through into the audio callback.
#pragma once

#include "backends/sdl/audio/MusicSynth.h"

namespace zen::sdl {

class SpessaSynthMusic final : public MusicSynth {
 public:
  explicit SpessaSynthMusic(int rate_hz) : rate_hz_(rate_hz) {}

  const char* Name() const override { return "the browser's synthesizer"; }
  bool Load() override;
  std::optional<SoundfontLoad> Soundfont() const override { return soundfont_; }
  bool Take(std::span<const std::uint8_t> bytes, const MidiTimeline& timeline) override;
  void Drop() override;
  void Seek(std::int64_t tick) override;
  void Play() override;
  void Halt() override;
  void ReleaseNotes() override;
  std::int64_t Tick() const override;
  bool Finished() const override;
  bool Sounding() const override;
  void Render(std::int16_t* stereo, int frames) override;

 private:
  int rate_hz_;
  std::optional<SoundfontLoad> soundfont_;
};

}  // namespace zen::sdl
