// The system's own MIDI sequencer as the music channel's synthesizer: Windows' General MIDI
// synthesizer through SDL_mixer's native MIDI (winmm), so no soundfont is needed. It plays on
// its own clock and reports no position, so the sequence's tick is counted from the file's tempo
// map and the frames the mixer renders while it plays; it writes none of them. The system's
// sequencer cannot start within a sequence: a play from a later point sounds from the start
// while the tick counts from that point. SDL_mixer's music calls take the audio thread's lock,
// so the commands are kept under the channel's lock and told to the mixer in TellDevice.
// Without a MIDI output device, or with one whose stream would not open, SDL_mixer still says
// that it plays (and a second stream opened after a failed one crashes some winmm); so the
// devices are counted before the first open and at every start, and a start that did not take
// puts the synthesizer out of service for the rest of the run.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "backends/sdl/audio/MidiTimeline.h"
#include "backends/sdl/audio/MusicSynth.h"
#include "backends/sdl/base/CHandle.h"

namespace zen::sdl {

class NativeMidiSynth final : public MusicSynth {
 public:
  explicit NativeMidiSynth(int rate_hz) : rate_hz_(rate_hz) {}
  ~NativeMidiSynth() override;
  NativeMidiSynth(const NativeMidiSynth&) = delete;
  NativeMidiSynth& operator=(const NativeMidiSynth&) = delete;

  const char* Name() const override { return "the system's MIDI sequencer"; }
  // Nothing to load, the system's synthesizer has its instruments; false without a MIDI output
  // device.
  bool Load() override;
  std::optional<SoundfontLoad> Soundfont() const override { return std::nullopt; }
  bool Take(std::span<const std::uint8_t> bytes, const MidiTimeline& timeline) override;
  void Drop() override;
  void Seek(std::int64_t tick) override;
  void Play() override;
  void Halt() override;
  void ReleaseNotes() override {}
  std::int64_t Tick() const override;
  bool Finished() const override { return refused_.load(); }
  bool OutOfService() const override { return out_of_service_.load(); }
  bool Sounding() const override { return false; }
  void Render(std::int16_t* stereo, int frames) override;
  void Pause() override;
  void Resume() override;
  void TellDevice() override;

 private:
  using MusicHandle = CHandle<Mix_Music, Mix_FreeMusic>;
  // What the mixer is to be told next; a later command replaces an earlier one not yet told.
  enum class Told { kNothing, kStart, kPause, kResume, kHalt };

  void Ask(Told command);

  int rate_hz_;
  // Under the channel's lock.
  std::vector<std::uint8_t> bytes_;  // what music_ was read from
  MusicHandle music_;
  std::optional<MidiTimeline> timeline_;
  std::int64_t from_ms_ = 0;        // where the sequence stood when it began playing
  std::int64_t played_frames_ = 0;  // rendered since then
  bool playing_ = false;
  bool paused_ = false;
  bool start_ = false;  // sought: the next play starts the system's sequence anew
  // The system's sequencer would not play: Finished, so that the channel says it once.
  std::atomic<bool> refused_{false};
  // A start did not take: nothing is started again in this run.
  std::atomic<bool> out_of_service_{false};
  // Between the channel's commands (under its lock, the end on the audio thread among them) and
  // TellDevice (without it); never held while the mixer is called.
  std::mutex told_mutex_;
  Told told_ = Told::kNothing;
  Mix_Music* to_start_ = nullptr;
  MusicHandle dropped_;
  std::vector<std::uint8_t> dropped_bytes_;
};

}  // namespace zen::sdl
