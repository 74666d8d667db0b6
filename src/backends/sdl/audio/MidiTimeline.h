// The timing of a Standard MIDI File: whether the bytes are one at all, how many ticks it runs
// and how ticks map to milliseconds through its tempo changes. It stays beside FluidSynth's own
// player for two reasons: FluidSynth learns a file's length only once it plays it, and the
// channel must report its length as soon as it is open; and this bounded parse keeps a bad file
// away from the synthesizer, every length checked against the bytes that are there and absurd
// values refused before FluidSynth sees a byte. It accepts only what FluidSynth itself reads:
// a file FluidSynth refuses fails only once it is played, silently to the game.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zen::sdl {

class MidiTimeline {
 public:
  static constexpr std::int64_t kMaxLengthMs = 6LL * 3600 * 1000;
  static constexpr std::int64_t kMaxTicks = 0x7fffffff;

  // The timeline of the file, or nothing with the reason in error.
  static std::optional<MidiTimeline> Parse(std::span<const std::uint8_t> bytes, std::string& error);

  // The tick of the last event of the longest track (its end of track included).
  std::int64_t TotalTicks() const { return total_ticks_; }
  std::int64_t LengthMs() const { return TicksToMs(total_ticks_); }
  // Milliseconds from the start to the tick, rounded down; ticks past the end count as the end.
  std::int64_t TicksToMs(std::int64_t ticks) const;
  // The first tick at or after the time.
  std::int64_t MsToTicks(std::int64_t ms) const;

 private:
  struct TempoChange {
    std::int64_t tick;
    std::int64_t us_per_quarter;
    double us_at_tick;  // time from the start to this change
  };

  MidiTimeline() = default;
  double UsAt(std::int64_t ticks) const;

  std::int64_t total_ticks_ = 0;
  int ticks_per_quarter_ = 0;
  std::vector<TempoChange> tempo_;  // sorted by tick, the first at tick 0
};

}  // namespace zen::sdl
