// FluidSynth as the music channel's synthesizer: its synth, loaded with the first soundfont the
// locator finds, and its player, which runs on the samples it renders, so the sequence advances
// only while it is rendered. The soundfont is opened here and judged from its descriptor before
// FluidSynth reads it.
#pragma once

#include <fluidsynth.h>

#include "backends/sdl/audio/MusicSynth.h"
#include "backends/sdl/base/CHandle.h"
#include "backends/sdl/x11/audio/SoundfontLocator.h"

namespace zen::sdl {

class FluidSynthMusic final : public MusicSynth {
 public:
  struct Setup {
    int rate_hz = 44100;
    double gain = 0.7;
    bool reverb = false;
    SoundfontLocator locator;
    bool ask_synth_default = true;  // whether FluidSynth's own default soundfont counts
  };

  explicit FluidSynthMusic(Setup setup);
  ~FluidSynthMusic() override;
  FluidSynthMusic(const FluidSynthMusic&) = delete;
  FluidSynthMusic& operator=(const FluidSynthMusic&) = delete;

  const char* Name() const override { return "FluidSynth"; }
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
  using SettingsHandle = CHandle<fluid_settings_t, delete_fluid_settings>;
  using SynthHandle = CHandle<fluid_synth_t, delete_fluid_synth>;
  using PlayerHandle = CHandle<fluid_player_t, delete_fluid_player>;

  Setup setup_;
  // The synth is made from the settings and goes before them; the player before the synth.
  SettingsHandle settings_;
  SynthHandle synth_;
  PlayerHandle player_;
  std::optional<SoundfontLoad> soundfont_;
};

}  // namespace zen::sdl
