// What the media device asks of each of its channels, whichever library plays it: one file
// opened from not open, the play commands, and the mode, position and length (milliseconds)
// read afresh each time. Called on the UI thread only.
#pragma once

#include <cstdint>
#include <string>

namespace zen::sdl {

class PlaybackChannel {
 public:
  virtual ~PlaybackChannel() = default;

  // Only from not open; a file the channel cannot play leaves it not open (one line on stderr).
  virtual void Open(const std::string& file) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual void Close() = 0;
  virtual void SetFrom(std::int64_t from_ms) = 0;
  virtual int Mode() const = 0;
  virtual std::int64_t Position() const = 0;
  virtual std::int64_t Length() const = 0;
};

}  // namespace zen::sdl
