/*
 * Warns at the first Open, naming its file, and ignores later ones; Mode stays not open
 * throughout.
 */
#include "backends/sdl/audio/NoMusicChannel.h"

#include "ui/MediaDevice.h"
#include "ui/Warning.h"

namespace zen::sdl {

void NoMusicChannel::Open(const std::string& file) {
  if (warned_) return;
  warned_ = true;
  Warn("no synthesizer for %s; no music", file.c_str());
}

int NoMusicChannel::Mode() const {
  return mode::kNotOpen;
}

}  // namespace zen::sdl
