// The music channel's open path on any bytes: the timeline's parse and its conversions, then,
// for what the timeline accepts, FluidSynth's own reading of the file as the sequencer hands it
// over, played for a few blocks on a synth without a soundfont, which must read every file the
// timeline accepts.
#include <fluidsynth.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "backends/sdl/audio/MidiTimeline.h"
#include "FuzzTarget.h"

namespace {

fluid_synth_t* QuietSynth() {
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) return nullptr;
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  return new_fluid_synth(settings);
}

// Plays the file for a few blocks. What the timeline accepted FluidSynth must read: a player
// done before it reached the timeline's end has refused the file, a disagreement.
void Play(fluid_synth_t* synth, const std::uint8_t* data, std::size_t size,
          std::int64_t total_ticks) {
  fluid_player_t* player = new_fluid_player(synth);
  if (player == nullptr) return;
  if (fluid_player_add_mem(player, data, size) == FLUID_OK &&
      fluid_player_play(player) == FLUID_OK) {
    std::array<std::int16_t, 2 * 1024> block{};
    for (int i = 0; i < 8 && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING; ++i) {
      fluid_synth_write_s16(synth, 1024, block.data(), 0, 2, block.data(), 1, 2);
    }
    if (fluid_player_get_status(player) == FLUID_PLAYER_DONE &&
        fluid_player_get_current_tick(player) < total_ticks) {
      std::abort();
    }
    fluid_player_stop(player);
  }
  delete_fluid_player(player);
  fluid_synth_system_reset(synth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fluid_synth_t* const synth = QuietSynth();
  if (synth == nullptr) std::abort();
  std::string error;
  const auto timeline = zen::sdl::MidiTimeline::Parse({data, size}, error);
  if (!timeline) return 0;
  const std::int64_t length_ms = timeline->LengthMs();
  if (length_ms < 0 || length_ms > zen::sdl::MidiTimeline::kMaxLengthMs) std::abort();
  for (const std::int64_t ms : {std::int64_t{0}, length_ms / 2, length_ms, length_ms + 1}) {
    const std::int64_t tick = timeline->MsToTicks(ms);
    if (tick < 0 || tick > timeline->TotalTicks()) std::abort();
    if (ms <= length_ms && timeline->TicksToMs(tick) < ms) std::abort();
  }
  Play(synth, data, size, timeline->TotalTicks());
  return 0;
}
