// The synthesizer behind the music channel: a soundfont, one MIDI sequence at a time and the
// samples it renders. The channel's rules (the length and position from the file's own tempo
// map, the end at the last event, a refused file said once, the locking against the audio
// thread) are the Sequencer's; a synthesizer only plays. On Linux it is FluidSynth; in the
// browser the page's JavaScript synthesizer; on Windows the system's own MIDI sequencer, which
// plays on a clock of its own and counts the frames rendered past it. Load runs once, without
// the channel's lock and possibly on a thread of its own; TellDevice runs without the lock on
// the UI thread; everything else is called under the channel's lock, by the UI thread or by the
// audio thread while it renders.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "backends/sdl/audio/MidiTimeline.h"

namespace zen::sdl {

class MusicSynth {
 public:
  // What loading the soundfont cost, for the record.
  struct SoundfontLoad {
    std::string path;
    double load_ms = 0;
    long resident_kb_added = 0;
  };

  virtual ~MusicSynth() = default;

  // How the channel names it in what it says ("FluidSynth does not take ...").
  virtual const char* Name() const = 0;
  // Starts the synthesizer and loads its soundfont; false, with the reason said, when it cannot
  // play at all.
  virtual bool Load() = 0;
  virtual std::optional<SoundfontLoad> Soundfont() const = 0;

  // Takes the bytes of a MIDI file (already checked by the channel, which read its timeline) as
  // the one sequence, stopped at its start; false when it will not take them.
  virtual bool Take(std::span<const std::uint8_t> bytes, const MidiTimeline& timeline) = 0;
  // Forgets the sequence and silences every voice at once.
  virtual void Drop() = 0;
  // Moves the sequence to the tick; the next rendering plays from there.
  virtual void Seek(std::int64_t tick) = 0;
  // Plays the sequence on from where it stands, unless it plays already.
  virtual void Play() = 0;
  // Stops the sequence where it stands; its sounding notes are released.
  virtual void Halt() = 0;
  // Releases every sounding note; the sequence goes on.
  virtual void ReleaseNotes() = 0;
  // The sequence's tick, as far as it has been rendered.
  virtual std::int64_t Tick() const = 0;
  // Whether the sequence stopped by itself since it was last played.
  virtual bool Finished() const = 0;
  // Whether it can play nothing more in this run (its device would not start): the channel
  // then closes and opens no file again.
  virtual bool OutOfService() const { return false; }
  // Whether any voice still sounds (a released note fading included).
  virtual bool Sounding() const = 0;
  // Writes that many frames of 16-bit stereo, interleaved, and moves the sequence on by as
  // much while it plays.
  virtual void Render(std::int16_t* stereo, int frames) = 0;

  // The channel paused, or resumed a paused sequence. A synthesizer that runs on the samples it
  // renders stands still as it is not rendered; one that plays on a clock of its own stops
  // that clock here.
  virtual void Pause() {}
  virtual void Resume() {}
  // Called after each of the channel's commands, without its lock: a synthesizer that plays on a
  // device of its own, whose calls take the audio thread's lock, tells it here what the command
  // asked.
  virtual void TellDevice() {}
};

}  // namespace zen::sdl
