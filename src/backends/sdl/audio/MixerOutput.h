// The one audio output of the game: SDL's audio subsystem with SDL_mixer open on it, 16-bit
// stereo at the rate the device gives. Without a usable sound device it falls back to SDL's
// "dummy" driver, so that every channel still runs through its modes and notifications, only
// silently. Owns the subsystem for its lifetime; the music hook must be gone before it dies.
#pragma once

#include <string>

namespace zen::sdl {

class MixerOutput {
 public:
  explicit MixerOutput(int buffer_frames);
  ~MixerOutput();
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  bool IsOpen() const { return open_; }
  int RateHz() const { return rate_hz_; }
  int Channels() const { return channels_; }
  int BufferFrames() const { return buffer_frames_; }
  // The bytes of one frame of mixed output (all channels).
  int FrameBytes() const { return channels_ * 2; }
  const std::string& DriverName() const { return driver_; }

 private:
  bool Start(int buffer_frames);
  void Finish();

  bool subsystem_ = false;
  bool open_ = false;
  int rate_hz_ = 0;
  int channels_ = 0;
  int buffer_frames_ = 0;
  std::string driver_;
};

}  // namespace zen::sdl
