// The MIDI sequencer channel on Windows: the system's own MIDI sequencer and its General MIDI
// synthesizer, through SDL_mixer's native MIDI (winmm), so no soundfont is needed. Windows
// plays the notes on its own clock and reports no position, so the channel keeps its own from
// the file's tempo map and the mixer's output: the frames mixed while it plays advance it, and
// its end is taken when that position reaches the file's length, as the FluidSynth channel
// takes it. The system's sequencer cannot start within a sequence: a play from a later point
// sounds from the start while the position counts from that point. One mutex guards the state
// between the UI thread and the audio thread, whose post-mix hook only counts and notifies.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/CHandle.h"
#include "backends/sdl/audio/MidiTimeline.h"
#include "backends/sdl/audio/PlaybackChannel.h"
#include "ui/MediaDevice.h"

namespace zen::sdl {

class NativeMidiSequencer final : public PlaybackChannel {
 public:
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  struct Setup {
    int number = channel::kMusic;  // the game's channel, named in notifications
    int rate_hz = 44100;
  };

  // Installs itself as the mixer's post-mix hook; the mixer must be open.
  explicit NativeMidiSequencer(Setup setup);
  ~NativeMidiSequencer() override;
  NativeMidiSequencer(const NativeMidiSequencer&) = delete;
  NativeMidiSequencer& operator=(const NativeMidiSequencer&) = delete;

  void Open(const std::string& file) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Close() override;
  void SetFrom(std::int64_t from_ms) override;
  int Mode() const override;
  std::int64_t Position() const override;
  std::int64_t Length() const override;

  // Nothing to load ahead: the system's synthesizer has its instruments.
  void Preload() {}

 private:
  static void Watch(void* sequencer, std::uint8_t* stream, int bytes);
  void WatchLocked(int bytes);
  std::int64_t PositionLocked() const;

  Setup setup_;
  using MusicHandle = CHandle<Mix_Music, Mix_FreeMusic>;
  mutable std::mutex mutex_;
  // Everything below is guarded by mutex_.
  std::vector<std::uint8_t> bytes_;  // what music_ was read from
  MusicHandle music_;
  std::optional<MidiTimeline> timeline_;
  int mode_ = mode::kNotOpen;
  bool at_end_ = false;
  std::int64_t held_ms_ = 0;             // where it stands while not playing, or began playing
  std::int64_t played_frames_ = 0;       // mixed since it began playing from held_ms_
  std::optional<std::int64_t> from_ms_;  // start point of the next play
};

}  // namespace zen::sdl
