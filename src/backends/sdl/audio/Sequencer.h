// The MIDI sequencer channel: one MIDI file played by a synthesizer (FluidSynth on Linux, the
// page's JavaScript synthesizer in the browser, the system's MIDI sequencer on Windows) that the
// mixer's music hook drives, so that the music and the effects share one device. The sequence
// advances only on the frames rendered while it plays. The length and the position come from
// the file's own tempo map, and the end is taken when the sequence's tick reaches the last
// event, not when the synthesizer declares it done seconds later; a sequence that stopped by
// itself before it reached the end has been refused, which is said once and not played again
// until the next open; one whose synthesizer is out of service (the system's MIDI device would
// not start) is closed, and not opened again. The synthesizer and its soundfont are loaded
// once, at the first open or ahead of it. One mutex guards the synthesizer and the channel state
// between the UI thread and the audio thread; Mix holds it only while it renders one buffer, and
// a synthesizer's own device is told each command after the lock is let go.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "backends/sdl/audio/MidiTimeline.h"
#include "backends/sdl/audio/MusicSynth.h"
#include "backends/sdl/audio/PlaybackChannel.h"
#include "backends/sdl/input/SdlEvents.h"
#include "ui/MediaDevice.h"

namespace zen::sdl {

class Sequencer final : public PlaybackChannel {
 public:
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  using SoundfontLoad = MusicSynth::SoundfontLoad;

  struct Setup {
    int number = channel::kMusic;  // the game's channel, named in notifications
    // What a file must pass before the synthesizer sees it: the timeline's parse, which accepts
    // only what the synthesizers read.
    std::function<std::optional<MidiTimeline>(std::span<const std::uint8_t>, std::string&)> check =
        &MidiTimeline::Parse;
    // How the end of the music reaches the game; called on the audio thread.
    std::function<void(int number, int code)> notify = &PostMediaNotify;
  };

  Sequencer(Setup setup, std::unique_ptr<MusicSynth> synth);
  // Whatever calls Mix (the mixer's hook) must be gone first.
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

  // Starts loading the synthesizer and its soundfont on a thread of its own, so that the load
  // overlaps the rest of start-up; the first Open waits for it. Call at most once, before any
  // Open.
  void Preload();

  // The audio thread's part: one buffer of 16-bit stereo (bytes long), rendered over the
  // silence the mixer gives, and the end of the music taken.
  void Mix(std::uint8_t* stream, int bytes);

 private:
  // Runs command under the lock, then lets the synthesizer tell its device without it.
  template <typename Body>
  void Command(Body body);
  void MixLocked(std::uint8_t* stream, int bytes);
  std::int64_t CurrentTick() const;
  // The place at the file's start, as a channel just opened or closed has it; under the lock.
  void ToStart();

  // Loads the synthesizer once; called without the lock, on the UI thread or on the preloading
  // thread (which the UI thread then waits for before it touches the synthesizer).
  bool LoadSynth();
  bool SynthReady();

  Setup setup_;
  bool synth_tried_ = false;
  std::future<bool> preloaded_;
  mutable std::mutex mutex_;
  // Everything below is guarded by mutex_, against the audio thread's Mix. The synthesizer is
  // loaded without the lock before loaded_ is set under it; nothing but LoadSynth touches it
  // until then.
  std::unique_ptr<MusicSynth> synth_;
  bool loaded_ = false;
  std::optional<SoundfontLoad> soundfont_;
  std::optional<MidiTimeline> timeline_;
  int mode_ = mode::kNotOpen;
  bool at_end_ = false;
  std::int64_t held_tick_ = 0;                // where it stands while not playing
  std::optional<std::int64_t> from_tick_;     // start point of the next play
  std::optional<std::int64_t> seeking_tick_;  // asked of the synthesizer, not yet rendered
  // A synthesizer may read the file only once it plays; a file it refused then is not tried
  // again until the channel is opened anew.
  bool refused_ = false;
  std::string file_;
};

}  // namespace zen::sdl
