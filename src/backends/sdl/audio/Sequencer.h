// The MIDI sequencer channel: FluidSynth's synth and player, rendered into SDL_mixer's music
// hook so that the music and the effects share one device. FluidSynth runs on the samples it
// renders, so the sequence advances only while it plays. The length and the position come from
// the file's own tempo map, and the end is taken when the player's tick reaches the last event,
// not when FluidSynth declares it done seconds later; a player done before it reached the end
// has refused the file, which is said once and not played again until the next open. The synth and the soundfont are loaded
// once, at the first open. One mutex guards the synth, the player and the channel state between
// the UI thread and the audio thread; the hook holds it only while it renders one buffer.
#pragma once

#include <fluidsynth.h>

#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "backends/sdl/CHandle.h"
#include "backends/sdl/audio/MidiTimeline.h"
#include "backends/sdl/audio/PlaybackChannel.h"
#include "backends/sdl/audio/SoundfontLocator.h"
#include "ui/MediaDevice.h"

namespace zen::sdl {

class Sequencer final : public PlaybackChannel {
 public:
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  struct Setup {
    int number = channel::kMusic;  // the game's channel, named in notifications
    int rate_hz = 44100;
    double gain = 0.7;
    bool reverb = false;
    SoundfontLocator locator;
    bool ask_synth_default = true;  // whether FluidSynth's own default soundfont counts
    // What a file must pass before FluidSynth sees it: the timeline's parse, which accepts only
    // what FluidSynth reads.
    std::function<std::optional<MidiTimeline>(std::span<const std::uint8_t>, std::string&)> check =
        &MidiTimeline::Parse;
  };
  // What loading the soundfont cost, for the record.
  struct SoundfontLoad {
    std::string path;
    double load_ms = 0;
    long resident_kb_added = 0;
  };

  // Installs itself as the mixer's music hook; the mixer must be open.
  explicit Sequencer(Setup setup);
  ~Sequencer() override;
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  void Open(const std::string& file) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Close() override;
  void SetFrom(std::int64_t from_ms) override;
  int Mode() const override;
  std::int64_t Position() const override;
  std::int64_t Length() const override;

  std::optional<SoundfontLoad> Soundfont() const;

  // Starts loading the synth and its soundfont on a thread of its own, so that the load overlaps
  // the rest of start-up; the first Open waits for it. Call at most once, before any Open.
  void Preload();

 private:
  static void Render(void* sequencer, std::uint8_t* stream, int bytes);
  void RenderLocked(std::uint8_t* stream, int bytes);
  std::int64_t CurrentTick() const;

  // Loads the synth and its soundfont once; called without the lock, on the UI thread or on the
  // preloading thread (which the UI thread then waits for before it touches the synth).
  bool LoadSynth();
  bool SynthReady();

  Setup setup_;
  using SettingsHandle = CHandle<fluid_settings_t, delete_fluid_settings>;
  using SynthHandle = CHandle<fluid_synth_t, delete_fluid_synth>;
  using PlayerHandle = CHandle<fluid_player_t, delete_fluid_player>;

  // Made by LoadSynth: on the preload's thread, or on the UI thread when nothing preloaded.
  // The UI thread touches it only once the preload has been collected (SynthReady, the
  // destructor), so the two threads never hold it at once.
  SettingsHandle settings_;
  bool synth_tried_ = false;
  std::future<bool> preloaded_;
  mutable std::mutex mutex_;
  // Everything below is guarded by mutex_, against the audio thread's Render. synth_ is set
  // once, by LoadSynth under the lock, on the preload's thread or the UI thread; the UI thread
  // reads it without the lock only after SynthReady has collected the preload, when nothing
  // else writes it.
  SynthHandle synth_;
  std::optional<SoundfontLoad> soundfont_;
  PlayerHandle player_;
  std::optional<MidiTimeline> timeline_;
  int mode_ = mode::kNotOpen;
  bool at_end_ = false;
  std::int64_t held_tick_ = 0;                // where it stands while not playing
  std::optional<std::int64_t> from_tick_;     // start point of the next play
  std::optional<std::int64_t> seeking_tick_;  // asked of the player, not yet rendered
  // FluidSynth reads the file only once it plays; a file it refused then is not tried again
  // until the channel is opened anew.
  bool refused_ = false;
  std::string file_;
};

}  // namespace zen::sdl
