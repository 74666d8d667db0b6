// The game's side of the browser synthesizer, compiled to WebAssembly and run under node with
// the page's zen-synth.js behind it: what SpessaSynthMusic asks through EM_JS reaches the
// JavaScript and what it renders lands in the wasm memory the mixer gave. Prints one line per
// check; exits non-zero when one fails.
//
//   synth-bridge MUSIC.mid     (run by synth-bridge.mjs, which makes globalThis.zenSynth)
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/audio/MidiTimeline.h"
#include "backends/sdl/web/audio/SpessaSynthMusic.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
  failures += ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> music((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  constexpr int kRateHz = 44100;
  zen::sdl::SpessaSynthMusic synth(kRateHz);
  Check(synth.Load(), "the page's synthesizer loads at the mixer's rate");
  Check(synth.Soundfont() && synth.Soundfont()->path == "TimGM6mb.sf2",
        "the soundfont is the one the page named");
  const std::vector<std::uint8_t> broken{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0};
  // The channel reads the music's timeline before it hands the file over; the page's
  // synthesizer reads the file itself, so the broken file goes with the music's timeline.
  std::string error;
  const std::optional<zen::sdl::MidiTimeline> timeline =
      zen::sdl::MidiTimeline::Parse(music, error);
  Check(timeline.has_value(), "the game's music has a timeline");
  if (!timeline) return 1;
  Check(!synth.Take(broken, *timeline), "a file it cannot read is refused");
  Check(synth.Take(music, *timeline), "the game's music is taken");
  Check(synth.Tick() == 0 && !synth.Sounding(), "taken, it stands silent at the start");
  // A buffer with guards on both sides: the render writes exactly its frames.
  constexpr int kFrames = 512;
  constexpr std::int16_t kGuard = 0x5a5a;
  std::vector<std::int16_t> buffer(2 * kFrames + 8, kGuard);
  synth.Play();
  long loud = 0;
  for (int block = 0; block < 2 * kRateHz / kFrames; ++block) {
    synth.Render(buffer.data() + 4, kFrames);
    for (int i = 0; i < 2 * kFrames; ++i) loud += buffer[4 + static_cast<std::size_t>(i)] != 0;
  }
  bool guards = true;
  for (int i = 0; i < 4; ++i) {
    guards = guards && buffer[static_cast<std::size_t>(i)] == kGuard &&
             buffer[buffer.size() - 1 - static_cast<std::size_t>(i)] == kGuard;
  }
  Check(guards, "the render stays within the buffer it was given");
  Check(loud > kRateHz / 2, "two seconds of play are not silent");
  // 2 s at the file's tempo: the tick moved on by about as much.
  const std::int64_t tick = synth.Tick();
  std::printf("tick after 2 s: %lld\n", static_cast<long long>(tick));
  Check(tick > 0 && synth.Sounding(), "its sequence moves on and sounds");
  synth.Halt();
  const std::int64_t halted = synth.Tick();
  synth.Render(buffer.data() + 4, kFrames);
  Check(synth.Tick() == halted, "halted, it stands still");
  synth.Seek(0);
  Check(synth.Tick() == 0, "seeking to 0 brings it to the start");
  Check(!synth.Finished(), "it has not stopped by itself");
  synth.Drop();
  // Silenced at once: the voices cut are gone after the next buffer, which is silent.
  std::fill(buffer.begin(), buffer.end(), kGuard);
  synth.Render(buffer.data() + 4, kFrames);
  bool silent = true;
  for (int i = 0; i < 2 * kFrames; ++i)
    silent = silent && buffer[4 + static_cast<std::size_t>(i)] == 0;
  Check(silent && !synth.Sounding(), "dropped, nothing sounds");
  return failures == 0 ? 0 : 1;
}
