// The device behind the media channels: a MIDI sequencer and a waveform-audio device, addressed
// by channel number. It reports a mode, a position and a length (milliseconds), accepts a start
// point, and raises one notification when a "play" has run to the end of its media, while the
// position equals the length. Notifications reach the game through the event loop; a device
// running on another thread only posts them.
#pragma once

#include <cstdint>
#include <string>

namespace zen {

enum class DeviceType { kSequencer, kWaveAudio };

// The channels by number, as the game and every device name them: the music on the sequencer,
// the pickup and the hit on waveform audio.
namespace channel {
inline constexpr int kMusic = 1;
inline constexpr int kPickup = 2;
inline constexpr int kHit = 3;
inline constexpr int kFirst = kMusic;
inline constexpr int kLast = kHit;
}  // namespace channel

// The code a notification carries: the play ran to the end of its media.
inline constexpr int kNotifySuccessful = 1;

namespace mode {
inline constexpr int kNotOpen = 524;
inline constexpr int kStopped = 525;
inline constexpr int kPlaying = 526;
inline constexpr int kPaused = 529;
}  // namespace mode

class MediaDevice {
 public:
  virtual ~MediaDevice() = default;

  // Opens the file with the device of that type. A file the device cannot play leaves the
  // channel not open.
  virtual void Open(int channel, DeviceType type, const std::string& file) = 0;
  // Plays from the start point if one was set, else from where it stands; a channel that is
  // playing or has stopped at its end starts again from the beginning.
  virtual void Play(int channel) = 0;
  // Pauses a playing channel; resumes a paused one.
  virtual void Pause(int channel) = 0;
  virtual void Stop(int channel) = 0;
  virtual void Close(int channel) = 0;
  virtual int Mode(int channel) const = 0;
  virtual std::int64_t Position(int channel) const = 0;
  virtual std::int64_t Length(int channel) const = 0;
  virtual void SetFrom(int channel, std::int64_t from) = 0;
};

}  // namespace zen
