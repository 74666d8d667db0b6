#include "backends/sdl/web/audio/SpessaSynthMusic.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "ui/Warning.h"

namespace zen::sdl {

namespace {

// Each call reaches the page's synthesizer through one guard: a missing synthesizer or an
// exception gives the failure value and leaves the reason in zenSynthError.
EM_JS(int, zen_synth_load, (int rate_hz), {
  try {
    if (!globalThis.zenSynth) {
      globalThis.zenSynthError = "the page made no synthesizer (zen-synth.js)";
      return 0;
    }
    if (zenSynth.load(rate_hz)) return 1;
    globalThis.zenSynthError = zenSynth.lastError;
  } catch (error) {
    globalThis.zenSynthError = String(error);
  }
  return 0;
});
EM_JS(double, zen_synth_load_ms, (), { return zenSynth.loadMs; });
EM_JS(int, zen_synth_error, (char* out, int size), {
  stringToUTF8(String(globalThis.zenSynthError || ""), out, size);
  return 0;
});
EM_JS(int, zen_synth_soundfont, (char* out, int size), {
  stringToUTF8(String(zenSynth.soundfontName), out, size);
  return 0;
});
EM_JS(int, zen_synth_take, (const std::uint8_t* bytes, int size), {
  try {
    if (zenSynth.take(HEAPU8.slice(bytes, bytes + size))) return 1;
    globalThis.zenSynthError = zenSynth.lastError;
  } catch (error) {
    globalThis.zenSynthError = String(error);
  }
  return 0;
});
// What to do with the sequence: 0 drop, 1 play, 2 halt, 3 release the notes, 4 seek to tick.
EM_JS(int, zen_synth_command, (int command, double tick), {
  try {
    switch (command) {
      case 0:
        zenSynth.drop();
        break;
      case 1:
        zenSynth.play();
        break;
      case 2:
        zenSynth.halt();
        break;
      case 3:
        zenSynth.releaseNotes();
        break;
      case 4:
        zenSynth.seek(tick);
        break;
    }
    return 1;
  } catch (error) {
    globalThis.zenSynthError = String(error);
    return 0;
  }
});
// 0 the tick, 1 whether it stopped by itself, 2 whether anything sounds; -1 when it threw.
EM_JS(double, zen_synth_query, (int what), {
  try {
    switch (what) {
      case 0:
        return zenSynth.tick();
      case 1:
        return zenSynth.finished() ? 1 : 0;
      case 2:
        return zenSynth.sounding() ? 1 : 0;
    }
  } catch (error) {
    globalThis.zenSynthError = String(error);
  }
  return -1;
});
EM_JS(int, zen_synth_render, (std::int16_t * stereo, int frames), {
  try {
    HEAP16.set(zenSynth.render(frames), stereo >> 1);
    return 1;
  } catch (error) {
    globalThis.zenSynthError = String(error);
    return 0;
  }
});

enum Command { kDrop = 0, kPlay = 1, kHalt = 2, kReleaseNotes = 3, kSeek = 4 };
enum Query { kTick = 0, kFinished = 1, kSounding = 2 };

std::string LastError() {
  char text[256] = {};
  zen_synth_error(text, sizeof text);
  return text;
}

}  // namespace

bool SpessaSynthMusic::Load() {
  if (zen_synth_load(rate_hz_) == 0) {
    Warn("the browser's synthesizer does not start (%s); no music", LastError().c_str());
    return false;
  }
  char name[512] = {};
  zen_synth_soundfont(name, sizeof name);
  soundfont_ = SoundfontLoad{name, zen_synth_load_ms(), 0};
  return true;
}

bool SpessaSynthMusic::Take(std::span<const std::uint8_t> bytes, const MidiTimeline& /*timeline*/) {
  if (zen_synth_take(bytes.data(), static_cast<int>(bytes.size())) != 0) return true;
  Warn("the browser's synthesizer: %s", LastError().c_str());
  return false;
}

void SpessaSynthMusic::Drop() {
  zen_synth_command(kDrop, 0);
}

void SpessaSynthMusic::Seek(std::int64_t tick) {
  zen_synth_command(kSeek, static_cast<double>(tick));
}

void SpessaSynthMusic::Play() {
  zen_synth_command(kPlay, 0);
}

void SpessaSynthMusic::Halt() {
  zen_synth_command(kHalt, 0);
}

void SpessaSynthMusic::ReleaseNotes() {
  zen_synth_command(kReleaseNotes, 0);
}

std::int64_t SpessaSynthMusic::Tick() const {
  // A query that threw stands at the start; Finished then says it stopped.
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(zen_synth_query(kTick)));
}

bool SpessaSynthMusic::Finished() const {
  // A synthesizer that throws has stopped as surely as one that says so.
  return zen_synth_query(kFinished) != 0;
}

bool SpessaSynthMusic::Sounding() const {
  return zen_synth_query(kSounding) > 0;
}

void SpessaSynthMusic::Render(std::int16_t* stereo, int frames) {
  if (zen_synth_render(stereo, frames) == 0) std::fill(stereo, stereo + 2 * frames, 0);
}

}  // namespace zen::sdl
