// One waveform-audio channel of the game on its own reserved SDL_mixer channel. It plays only
// RIFF WAVE files, checked before SDL_mixer sees them, and counts the bytes the mixer takes of
// each play, so that the position is exact and reaches the length exactly at the end. Each play
// has its own record, so the end of a play that was restarted or stopped is never taken for the
// end of the one that replaced it. The audio thread only touches that record and posts the
// notification; everything else runs on the UI thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/audio/PlaybackChannel.h"
#include "backends/sdl/audio/WaveFile.h"
#include "ui/MediaDevice.h"

namespace zen::sdl {

class WaveChannel final : public PlaybackChannel {
 public:
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  // number: the game's channel, named in notifications; mixer_channel: a reserved one.
  WaveChannel(int number, int mixer_channel, int rate_hz, int frame_bytes);
  ~WaveChannel() override;
  WaveChannel(const WaveChannel&) = delete;
  WaveChannel& operator=(const WaveChannel&) = delete;

  void Open(const std::string& file) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Close() override;
  void SetFrom(std::int64_t from_ms) override;
  int Mode() const override;
  std::int64_t Position() const override;
  std::int64_t Length() const override;

 private:
  // What the audio thread knows of one play.
  struct Run {
    int number = 0;
    std::uint32_t start_bytes = 0;  // where in the sound it began
    std::uint32_t total_bytes = 0;  // what it has to mix from there
    std::atomic<std::uint32_t> mixed_bytes{0};
    std::atomic<bool> ended{false};  // mixed to the end of the sound
  };

  static void CountMixed(int mixer_channel, void* stream, int bytes, void* run);
  static void RunDone(int mixer_channel, void* run);

  void Start(std::uint32_t from_bytes);
  // Takes the channel off the mixer, keeping where it stood.
  void Halt();
  std::uint32_t StandingBytes() const;
  std::int64_t BytesToMs(std::uint32_t bytes) const;
  std::uint32_t MsToBytes(std::int64_t ms) const;

  const int number_;
  const int mixer_channel_;
  const int rate_hz_;
  const int frame_bytes_;
  int mode_ = mode::kNotOpen;  // as last commanded; a play may have ended since
  ChunkHandle sound_;
  ChunkHandle view_;  // the part of sound_ from a start point on, while it plays
  std::unique_ptr<Run> run_;
  std::uint32_t held_bytes_ = 0;  // where it stands while not playing
  std::optional<std::uint32_t> from_bytes_;
};

}  // namespace zen::sdl
