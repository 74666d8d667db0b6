// Renders a MIDI file the way the game's music channel plays it on the desktop, FluidSynth
// behind the sequencer's rules, on the rendered samples alone (no audio device, no clock):
// from "play" to the end notification, in the mixer's buffers. Writes the 16-bit stereo samples
// to OUT and prints the channel's length and where its end came, for the browser synthesizer's
// render to be compared with.
//
//   render-music FILE.mid SOUNDFONT.sf2 RATE_HZ OUT.raw
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "backends/sdl/x11/audio/FluidSynthMusic.h"
#include "backends/sdl/audio/Sequencer.h"

int main(int argc, char** argv) {
  using namespace zen::sdl;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s FILE.mid SOUNDFONT.sf2 RATE_HZ OUT.raw\n", argv[0]);
    return 2;
  }
  FluidSynthMusic::Setup synth;
  synth.rate_hz = std::atoi(argv[3]);
  synth.locator = SoundfontLocator({argv[2]});
  synth.ask_synth_default = false;
  bool ended = false;
  Sequencer::Setup setup;
  setup.notify = [&](int, int) { ended = true; };
  Sequencer music(std::move(setup), std::make_unique<FluidSynthMusic>(std::move(synth)));
  music.Open(argv[1]);
  if (music.Mode() == zen::mode::kNotOpen) return 1;
  music.Play();
  std::ofstream out(argv[4], std::ios::binary);
  constexpr int kBufferFrames = 512;
  std::vector<std::int16_t> buffer(2 * kBufferFrames);
  long frames = 0;
  // Six hours of music at most, the longest a file the channel opens may run.
  const long limit = MidiTimeline::kMaxLengthMs / 1000 * synth.rate_hz;
  while (!ended && frames < limit) {
    std::fill(buffer.begin(), buffer.end(), 0);
    music.Mix(reinterpret_cast<std::uint8_t*>(buffer.data()), static_cast<int>(buffer.size() * 2));
    out.write(reinterpret_cast<const char*>(buffer.data()),
              static_cast<std::streamsize>(buffer.size() * 2));
    frames += kBufferFrames;
  }
  std::printf("length_ms %lld\nend_frames %ld\nposition_ms %lld\n",
              static_cast<long long>(music.Length()), frames,
              static_cast<long long>(music.Position()));
  return ended && out ? 0 : 1;
}
