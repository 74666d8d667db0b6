// A media device on the virtual clock: no sound, but the channel rules of the real one. Each
// file plays for a fixed time (given per name, with defaults for the music and the effects);
// the notification at the end of a play is scheduled on the headless backend.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "ui/MediaDevice.h"

namespace zen {

class FileLookup;
class HeadlessBackend;

class HeadlessMediaDevice final : public MediaDevice {
 public:
  static constexpr std::int64_t kDefaultMusicMs = 30000;
  static constexpr std::int64_t kDefaultEffectMs = 500;

  HeadlessMediaDevice(HeadlessBackend& backend, const FileLookup& files);

  // How long a file plays, in milliseconds.
  void SetLength(const std::string& file, std::int64_t length_ms) { lengths_[file] = length_ms; }

  void Open(int channel, DeviceType type, const std::string& file) override;
  void Play(int channel) override;
  void Pause(int channel) override;
  void Stop(int channel) override;
  void Close(int channel) override;
  int Mode(int channel) const override;
  std::int64_t Position(int channel) const override;
  std::int64_t Length(int channel) const override;
  void SetFrom(int channel, std::int64_t from) override;

 private:
  struct Channel {
    int mode = mode::kNotOpen;
    std::int64_t length_ms = 0;
    std::int64_t position_ms = 0;  // where it stands while not playing
    std::int64_t started_at_ms = 0;
    std::int64_t started_from_ms = 0;
    std::int64_t from_ms = -1;  // start point of the next play, when set
    std::uint64_t play_id = 0;  // a newer play or a stop cancels an older end
  };

  Channel* Find(int channel);
  const Channel* Find(int channel) const;
  void Start(int channel, Channel& state, std::int64_t from_ms);
  void Hold(int channel, Channel& state, int mode_after);

  HeadlessBackend& backend_;
  const FileLookup& files_;
  std::map<std::string, std::int64_t> lengths_;
  std::array<Channel, channel::kLast + 1> channels_{};  // by number; 0 unused
};

}  // namespace zen
