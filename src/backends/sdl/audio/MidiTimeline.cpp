#include "backends/sdl/audio/MidiTimeline.h"

#include <algorithm>
#include <cmath>

#include "io/ByteReader.h"

namespace zen::sdl {

namespace {

constexpr std::int64_t kDefaultUsPerQuarter = 500000;
// A count of 128 or more the synthesizer reads as a sign-extended byte, a vast number.
constexpr std::uint16_t kMaxTracks = 127;
constexpr std::size_t kMaxTempoChanges = 100000;

// The length the synthesizer insists on for a meta event of that type (end of track, tempo,
// time code offset, time and key signature), or -1 where any length will do.
int FixedMetaLength(std::uint8_t type) {
  switch (type) {
    case 0x2f: return 0;
    case 0x51: return 3;
    case 0x54: return 5;
    case 0x58: return 4;
    case 0x59: return 2;
    default: return -1;
  }
}

// Reads one track's events, collecting its tempo changes; returns the tick of its last event.
class TrackReader {
 public:
  TrackReader(std::span<const std::uint8_t> track, std::string& error)
      : track_(track), error_(error) {}

  bool Read(std::vector<std::pair<std::int64_t, std::int64_t>>& tempo, std::int64_t& last_tick) {
    std::int64_t tick = 0;
    int running_status = 0;
    while (!track_.AtEnd()) {
      std::uint32_t delta = 0;
      if (!Vlq(delta)) return false;
      tick += delta;
      if (tick > MidiTimeline::kMaxTicks) return Fail("too many ticks");
      std::uint8_t byte = 0;
      if (!Byte(byte)) return false;
      if (byte == 0xff) {
        std::uint8_t type = 0;
        std::uint32_t length = 0;
        if (!Byte(type) || !Vlq(length)) return false;
        std::span<const std::uint8_t> data;
        if (const int fixed = FixedMetaLength(type); fixed >= 0 && length != std::uint32_t(fixed))
          return Fail("a meta event of the wrong length for its kind");
        if (!track_.Take(length, data)) return Fail("an event runs past its track");
        // The synthesizer keeps a meta event as the running status, where the standard
        // cancels it: a data byte after one would be read two ways.
        running_status = 0;
        if (type == 0x51) {
          const std::int64_t us = (data[0] << 16) | (data[1] << 8) | data[2];
          if (us <= 0) return Fail("a tempo of zero");
          if (tempo.size() >= kMaxTempoChanges) return Fail("too many tempo changes");
          tempo.emplace_back(tick, us);
        }
        if (type == 0x2f) break;  // end of track
      } else if (byte == 0xf7) {
        return Fail("an escaped event, which the synthesizer does not play");
      } else if (byte == 0xf0) {
        std::uint32_t length = 0;
        if (!Vlq(length) || !Skip(length)) return false;
        running_status = 0;
      } else if (byte >= 0xf1) {
        return Fail("a system message inside a track");
      } else {
        int data_bytes_left = 0;
        if (byte & 0x80) {
          running_status = byte;
        } else {
          if (running_status == 0) return Fail("a data byte without a status");
          data_bytes_left = -1;  // this byte was the first data byte
        }
        const int kind = running_status & 0xf0;
        const int data_bytes = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
        data_bytes_left += data_bytes;
        if (!Skip(static_cast<std::uint32_t>(data_bytes_left))) return false;
      }
      last_tick = std::max(last_tick, tick);
    }
    last_tick = std::max(last_tick, tick);
    return true;
  }

 private:
  bool Fail(const char* why) {
    error_ = why;
    return false;
  }
  bool Byte(std::uint8_t& out) { return track_.U8(out) || Fail("a track ends inside an event"); }
  bool Vlq(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t byte = 0;
      if (!Byte(byte)) return false;
      out = (out << 7) | (byte & 0x7fu);
      if (!(byte & 0x80)) return true;
    }
    return Fail("a variable-length number longer than four bytes");
  }
  bool Skip(std::uint32_t length) {
    return track_.Skip(length) || Fail("an event runs past its track");
  }

  ByteReader track_;
  std::string& error_;
};

}  // namespace

std::optional<MidiTimeline> MidiTimeline::Parse(std::span<const std::uint8_t> bytes,
                                                std::string& error) {
  ByteReader reader(bytes);
  std::uint32_t header_bytes = 0;
  std::uint16_t format = 0;
  std::uint16_t track_count = 0;
  std::uint16_t division = 0;
  if (reader.Remaining() < 14 || !reader.Expect("MThd")) {
    error = "not a Standard MIDI File";
    return std::nullopt;
  }
  reader.Be32(header_bytes);
  // The synthesizer reads six bytes of header and the first chunk right after them.
  if (header_bytes != 6) {
    error = "a MIDI header of a strange length";
    return std::nullopt;
  }
  reader.Be16(format);
  reader.Be16(track_count);
  reader.Be16(division);
  if (format > 2) {
    error = "an unknown MIDI file format";
    return std::nullopt;
  }
  if (track_count > kMaxTracks) {
    error = "more tracks than the synthesizer reads";
    return std::nullopt;
  }
  if (division & 0x8000) {
    error = "a time code division, which the synthesizer does not play";
    return std::nullopt;
  }
  if (division == 0) {
    error = "zero ticks per quarter note";
    return std::nullopt;
  }
  MidiTimeline timeline;
  timeline.ticks_per_quarter_ = division;

  std::vector<std::pair<std::int64_t, std::int64_t>> tempo;
  // The synthesizer reads as many tracks as the header says, one after the other, and nothing
  // after them; any other chunk before the last of them stops it.
  int tracks = 0;
  while (tracks < track_count && reader.Remaining() >= 8) {
    if (!reader.Expect("MTrk")) {
      error = "a chunk other than a track among the tracks";
      return std::nullopt;
    }
    std::uint32_t chunk_bytes = 0;
    reader.Be32(chunk_bytes);
    std::span<const std::uint8_t> chunk;
    if (!reader.Take(chunk_bytes, chunk)) {
      error = "a truncated track";
      return std::nullopt;
    }
    TrackReader track(chunk, error);
    if (!track.Read(tempo, timeline.total_ticks_)) return std::nullopt;
    ++tracks;
  }
  if (tracks == 0) {
    error = "no track";
    return std::nullopt;
  }
  if (tracks < track_count) {
    error = "fewer tracks than the header says";
    return std::nullopt;
  }
  if (timeline.total_ticks_ == 0) {
    error = "a sequence of no length";
    return std::nullopt;
  }

  // Tempo changes from every track apply to all of them; a later one at the same tick wins.
  std::stable_sort(tempo.begin(), tempo.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  timeline.tempo_.push_back({0, kDefaultUsPerQuarter, 0.0});
  for (const auto& [tick, us] : tempo) {
    TempoChange& last = timeline.tempo_.back();
    if (tick == last.tick) {
      last.us_per_quarter = us;
    } else {
      timeline.tempo_.push_back({tick, us, timeline.UsAt(tick)});
    }
  }
  if (timeline.LengthMs() > kMaxLengthMs) {
    error = "longer than six hours";
    return std::nullopt;
  }
  return timeline;
}

double MidiTimeline::UsAt(std::int64_t ticks) const {
  ticks = std::clamp<std::int64_t>(ticks, 0, total_ticks_);
  auto next = std::upper_bound(tempo_.begin(), tempo_.end(), ticks,
                               [](std::int64_t t, const TempoChange& c) { return t < c.tick; });
  const TempoChange& change = *std::prev(next);
  return change.us_at_tick + static_cast<double>(ticks - change.tick) *
                                 static_cast<double>(change.us_per_quarter) / ticks_per_quarter_;
}

std::int64_t MidiTimeline::TicksToMs(std::int64_t ticks) const {
  return static_cast<std::int64_t>(std::floor(UsAt(ticks) / 1000.0 + 1e-9));
}

std::int64_t MidiTimeline::MsToTicks(std::int64_t ms) const {
  // Bisection keeps this the exact inverse of TicksToMs, whatever the tempo map.
  std::int64_t low = 0;
  std::int64_t high = total_ticks_;
  while (low < high) {
    const std::int64_t mid = low + (high - low) / 2;
    if (TicksToMs(mid) >= ms) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

}  // namespace zen::sdl
