// The music channel of a build that has no synthesizer to play MIDI with: the browser build
// until the page's own synthesizer feeds the mixer. It says so once, at the first open, as a
// missing soundfont does on Linux, and stays not open, so the game plays on without music.
#pragma once

#include <cstdint>
#include <string>

#include "backends/sdl/audio/PlaybackChannel.h"

namespace zen::sdl {

class NoMusicChannel final : public PlaybackChannel {
 public:
  // Nothing to load ahead.
  void Preload() {}

  void Open(const std::string& file) override;
  void Play() override {}
  void Pause() override {}
  void Stop() override {}
  void Close() override {}
  void SetFrom(std::int64_t) override {}
  int Mode() const override;
  std::int64_t Position() const override { return 0; }
  std::int64_t Length() const override { return 0; }

 private:
  bool warned_ = false;
};

}  // namespace zen::sdl
