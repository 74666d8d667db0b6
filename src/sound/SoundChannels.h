// The game's three sounds on their channels: the music on MMControl1 (sequencer), the pickup on
// MMControl2 and the hit on MMControl3 (waveform audio). The music starts at start-up and
// starts again whenever it has played to its end; an effect is started at every hit or catch.
// A missing file is reported with its message, titled "Error", and its sound skipped.
#pragma once

#include <cstdint>
#include <string>

#include "sound/MediaChannel.h"

namespace zen {

class Clock;
class DisplayServices;
class FileLookup;

class SoundChannels {
 public:
  static constexpr const char* kMusicFile = "zennovar.dat";
  static constexpr const char* kHitFile = "zennova1.dat";
  static constexpr const char* kPickupFile = "zennova2.dat";
  // How long start-up waits for the music device before it goes on without music.
  static constexpr std::int64_t kWaitLimitMs = 3000;

  SoundChannels(MediaDevice& device, DisplayServices& display, const FileLookup& files,
                const Clock& clock, Trace& trace);

  MediaChannel& MMControl1() { return music_; }
  MediaChannel& MMControl2() { return pickup_; }
  MediaChannel& MMControl3() { return hit_; }
  // The channel of a notification's number (1 to 3), or nullptr.
  MediaChannel* ChannelNumber(int number);
  // Runs the notification handler of that channel.
  void Notify(int number, int code);

  // Every channel stopped and closed, through its commands, at the program's end.
  void StopAndCloseAll();

  void StartMusic();
  void StopMusic();
  void PlayEffect(MediaChannel& channel, const std::string& file_name);
  void PlayHit() { PlayEffect(hit_, kHitFile); }
  void PlayPickup() { PlayEffect(pickup_, kPickupFile); }

  // Notification handlers; the code is not used.
  void MMControl1Notify(int code);
  void MMControl2Notify(int code);
  void MMControl3Notify(int code);

  static std::string MissingFileMessage(const std::string& file_name);

 private:
  // Yields until the music channel's mode is the one wanted, or the wait limit passes.
  bool WaitForMusicMode(int wanted);
  void RewindAtEnd(MediaChannel& channel);

  MediaChannel music_;
  MediaChannel pickup_;
  MediaChannel hit_;
  DisplayServices& display_;
  const FileLookup& files_;
  const Clock& clock_;
};

}  // namespace zen
