#include "backends/sdl/x11/audio/FluidSynthMusic.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "backends/sdl/base/MediaFile.h"
#include "backends/sdl/base/AddressSpaceLimit.h"
#include "ui/Warning.h"

namespace zen::sdl {

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size_pages = 0;
  long resident_pages = 0;
  statm >> size_pages >> resident_pages;
  return resident_pages * 4;
}

// A FluidSynth built with OpenMP sets up a soundfont's samples in a parallel region whose team
// has a thread for each core (its settings, synth.cpu-cores included, do not size it). Each of
// those threads takes a stack and a malloc arena, and the arenas stay for the life of the
// process: about a GB of address space on 15 cores. An SF2's samples need only setting up,
// which one thread does faster than the team; an SF3's are decoded, which the team shares
// several times faster than one thread (docs/performance.md), unless the address space is
// limited. The runtime's thread count is kept per thread, so this one, which
// loads the soundfont, asks for one. A FluidSynth without OpenMP has no runtime to ask.
void SizeLoadingTeam(const std::string& path) {
  std::error_code error;
  std::string name = std::filesystem::canonical(path, error).filename().string();
  if (error) name = std::filesystem::path(path).filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool decodes = name.ends_with(".sf3");
  if (decodes && !AddressSpaceLimitBytes()) return;
  using SetNumThreads = void (*)(int);
  const auto set_num_threads =
      reinterpret_cast<SetNumThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
  if (set_num_threads != nullptr) set_num_threads(1);
}

}  // namespace

FluidSynthMusic::FluidSynthMusic(Setup setup) : setup_(std::move(setup)) {}

FluidSynthMusic::~FluidSynthMusic() {
  player_.reset();
  synth_.reset();
  settings_.reset();
}

bool FluidSynthMusic::Load() {
  settings_.reset(new_fluid_settings());
  if (!settings_) {
    Warn("FluidSynth has no settings; no music");
    return false;
  }
  fluid_settings_setnum(settings_.get(), "synth.sample-rate", setup_.rate_hz);
  fluid_settings_setnum(settings_.get(), "synth.gain", setup_.gain);
  fluid_settings_setint(settings_.get(), "synth.reverb.active", setup_.reverb ? 1 : 0);
  fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
  std::string synth_default;
  char* configured = nullptr;
  if (setup_.ask_synth_default &&
      fluid_settings_dupstr(settings_.get(), "synth.default-soundfont", &configured) == FLUID_OK &&
      configured != nullptr) {
    synth_default = configured;
  }
  fluid_free(configured);
  const std::optional<std::string> path = setup_.locator.Find(synth_default);
  if (!path) {
    Warn("no soundfont found (set SDL_SOUNDFONTS); no music");
    return false;
  }
  SynthHandle synth(new_fluid_synth(settings_.get()));
  if (!synth) {
    Warn("FluidSynth does not start; no music");
    return false;
  }
  const long resident_before_kb = ResidentKb();
  const auto started = std::chrono::steady_clock::now();
  // FluidSynth opens a soundfont only by name: it is given the name of the descriptor opened
  // and judged here, so a pipe put in place of the file cannot hold it (and start-up) for ever.
  std::uint64_t soundfont_bytes = 0;
  std::string error;
  const FileDescriptor soundfont(OpenOrdinaryFile(*path, soundfont_bytes, error));
  if (soundfont.Get() < 0) {
    Warn("the soundfont %s does not load: %s; no music", path->c_str(), error.c_str());
    return false;
  }
  SizeLoadingTeam(*path);
  if (fluid_synth_sfload(synth.get(), soundfont.ProcPath().c_str(), 1) == FLUID_FAILED) {
    Warn("the soundfont %s does not load; no music", path->c_str());
    return false;
  }
  soundfont_ = SoundfontLoad{
      *path,
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(),
      ResidentKb() - resident_before_kb};
  synth_ = std::move(synth);
  return true;
}

bool FluidSynthMusic::Take(std::span<const std::uint8_t> bytes, const MidiTimeline& /*timeline*/) {
  PlayerHandle player(new_fluid_player(synth_.get()));
  if (!player || fluid_player_add_mem(player.get(), bytes.data(), bytes.size()) != FLUID_OK)
    return false;
  player_ = std::move(player);
  return true;
}

void FluidSynthMusic::Drop() {
  if (player_) fluid_player_stop(player_.get());
  player_.reset();
  fluid_synth_all_sounds_off(synth_.get(), -1);
}

void FluidSynthMusic::Seek(std::int64_t tick) {
  fluid_player_seek(player_.get(), static_cast<int>(tick));
}

void FluidSynthMusic::Play() {
  if (fluid_player_get_status(player_.get()) != FLUID_PLAYER_PLAYING)
    fluid_player_play(player_.get());
}

void FluidSynthMusic::Halt() {
  fluid_player_stop(player_.get());
  ReleaseNotes();
}

void FluidSynthMusic::ReleaseNotes() {
  fluid_synth_all_notes_off(synth_.get(), -1);
}

std::int64_t FluidSynthMusic::Tick() const {
  return fluid_player_get_current_tick(player_.get());
}

bool FluidSynthMusic::Finished() const {
  return fluid_player_get_status(player_.get()) == FLUID_PLAYER_DONE;
}

bool FluidSynthMusic::Sounding() const {
  return fluid_synth_get_active_voice_count(synth_.get()) > 0;
}

void FluidSynthMusic::Render(std::int16_t* stereo, int frames) {
  fluid_synth_write_s16(synth_.get(), frames, stereo, 0, 2, stereo, 1, 2);
}

}  // namespace zen::sdl
