#include "backends/sdl/audio/Sequencer.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "backends/sdl/MediaFile.h"
#include "backends/sdl/SdlEvents.h"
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

}  // namespace

Sequencer::Sequencer(Setup setup) : setup_(std::move(setup)) {
  Mix_HookMusic(&Sequencer::Render, this);
}

Sequencer::~Sequencer() {
  if (preloaded_.valid()) preloaded_.wait();
  // After this the audio thread is out of Render and never comes back.
  Mix_HookMusic(nullptr, nullptr);
  Close();
  std::lock_guard lock(mutex_);
  // The synth was made from the settings: it goes first.
  synth_.reset();
  settings_.reset();
}

void Sequencer::Preload() {
  preloaded_ = std::async(std::launch::async, [this] { return LoadSynth(); });
}

bool Sequencer::SynthReady() {
  if (preloaded_.valid()) return preloaded_.get();
  return LoadSynth();
}

bool Sequencer::LoadSynth() {
  if (synth_) return true;
  if (synth_tried_) return false;
  synth_tried_ = true;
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
  if (fluid_synth_sfload(synth.get(), soundfont.ProcPath().c_str(), 1) == FLUID_FAILED) {
    Warn("the soundfont %s does not load; no music", path->c_str());
    return false;
  }
  const SoundfontLoad load{
      *path,
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(),
      ResidentKb() - resident_before_kb};
  std::lock_guard lock(mutex_);
  soundfont_ = load;
  synth_ = std::move(synth);
  return true;
}

void Sequencer::Open(const std::string& file) {
  if (Mode() != mode::kNotOpen) return;
  std::vector<std::uint8_t> bytes;
  std::string error;
  std::optional<MidiTimeline> timeline;
  if (ReadMediaFile(file, kMaxFileBytes, bytes, error))
    timeline = setup_.check(bytes, error);
  if (!timeline) {
    Warn("cannot play %s as music: %s", file.c_str(), error.c_str());
    return;
  }
  // The soundfont loads without the lock, so that the effects go on meanwhile.
  if (!SynthReady()) return;
  std::lock_guard lock(mutex_);
  PlayerHandle player(new_fluid_player(synth_.get()));
  if (!player || fluid_player_add_mem(player.get(), bytes.data(), bytes.size()) != FLUID_OK) {
    Warn("FluidSynth does not take %s; no music", file.c_str());
    return;
  }
  player_ = std::move(player);
  timeline_ = std::move(timeline);
  file_ = file;
  refused_ = false;
  mode_ = mode::kStopped;
  at_end_ = false;
  held_tick_ = 0;
  from_tick_.reset();
  seeking_tick_.reset();
}

std::int64_t Sequencer::CurrentTick() const {
  if (mode_ != mode::kPlaying) return at_end_ ? timeline_->TotalTicks() : held_tick_;
  if (seeking_tick_) return *seeking_tick_;
  return std::min<std::int64_t>(fluid_player_get_current_tick(player_.get()),
                                timeline_->TotalTicks());
}

void Sequencer::Play() {
  std::lock_guard lock(mutex_);
  if (mode_ == mode::kNotOpen || refused_) return;
  std::optional<std::int64_t> start;
  if (from_tick_) {
    start = from_tick_;
    from_tick_.reset();
  } else if (mode_ == mode::kPlaying || at_end_) {
    start = 0;
  } else if (mode_ == mode::kStopped) {
    start = held_tick_;  // a stopped player is told again where it stands
  }
  if (start) {
    if (mode_ == mode::kPlaying) fluid_synth_all_notes_off(synth_.get(), -1);
    fluid_player_seek(player_.get(), static_cast<int>(*start));
    seeking_tick_ = start;
  }
  if (fluid_player_get_status(player_.get()) != FLUID_PLAYER_PLAYING)
    fluid_player_play(player_.get());
  mode_ = mode::kPlaying;
  at_end_ = false;
}

void Sequencer::Pause() {
  std::lock_guard lock(mutex_);
  if (mode_ == mode::kPlaying) {
    // The hook stops rendering: the player, which runs on rendered samples, stands still.
    held_tick_ = CurrentTick();
    mode_ = mode::kPaused;
  } else if (mode_ == mode::kPaused) {
    mode_ = mode::kPlaying;
  }
}

void Sequencer::Stop() {
  std::lock_guard lock(mutex_);
  if (mode_ != mode::kPlaying && mode_ != mode::kPaused) return;
  held_tick_ = CurrentTick();
  fluid_player_stop(player_.get());
  fluid_synth_all_notes_off(synth_.get(), -1);
  mode_ = mode::kStopped;
  seeking_tick_.reset();
}

void Sequencer::Close() {
  std::lock_guard lock(mutex_);
  if (mode_ == mode::kNotOpen) return;
  fluid_player_stop(player_.get());
  player_.reset();
  fluid_synth_all_sounds_off(synth_.get(), -1);
  timeline_.reset();
  mode_ = mode::kNotOpen;
  at_end_ = false;
  held_tick_ = 0;
  from_tick_.reset();
  seeking_tick_.reset();
}

void Sequencer::SetFrom(std::int64_t from_ms) {
  std::lock_guard lock(mutex_);
  if (mode_ == mode::kNotOpen) return;
  from_tick_ = timeline_->MsToTicks(std::max<std::int64_t>(from_ms, 0));
  if (mode_ != mode::kPlaying) {
    held_tick_ = *from_tick_;
    at_end_ = false;
  }
}

int Sequencer::Mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

std::int64_t Sequencer::Position() const {
  std::lock_guard lock(mutex_);
  if (mode_ == mode::kNotOpen) return 0;
  return timeline_->TicksToMs(CurrentTick());
}

std::int64_t Sequencer::Length() const {
  std::lock_guard lock(mutex_);
  return timeline_ ? timeline_->LengthMs() : 0;
}

std::optional<Sequencer::SoundfontLoad> Sequencer::Soundfont() const {
  std::lock_guard lock(mutex_);
  return soundfont_;
}

void Sequencer::Render(void* sequencer, std::uint8_t* stream, int bytes) {
  auto& self = *static_cast<Sequencer*>(sequencer);
  std::lock_guard lock(self.mutex_);
  self.RenderLocked(stream, bytes);
}

void Sequencer::RenderLocked(std::uint8_t* stream, int bytes) {
  if (!synth_) return;
  // A paused sequence is not rendered, so that it stands still; a stopped one still sounds out
  // the release of its last notes.
  const bool sounding =
      mode_ == mode::kPlaying ||
      (mode_ != mode::kPaused && fluid_synth_get_active_voice_count(synth_.get()) > 0);
  if (!sounding) return;
  fluid_synth_write_s16(synth_.get(), bytes / 4, stream, 0, 2, stream, 1, 2);
  if (mode_ != mode::kPlaying) return;
  seeking_tick_.reset();
  // FluidSynth calls a sequence done only seconds after its last event; its end is here.
  const bool at_end = fluid_player_get_current_tick(player_.get()) >= timeline_->TotalTicks();
  if (!at_end && fluid_player_get_status(player_.get()) != FLUID_PLAYER_DONE) return;
  fluid_player_stop(player_.get());
  fluid_synth_all_notes_off(synth_.get(), -1);
  mode_ = mode::kStopped;
  if (at_end) {
    at_end_ = true;
    PostMediaNotify(setup_.number, kNotifySuccessful);
    return;
  }
  // Done before its end: FluidSynth could not read the file. Said once, and no notification,
  // which would have the music started again at the next block.
  refused_ = true;
  held_tick_ = 0;
  Warn("FluidSynth does not play %s; no music", file_.c_str());
}

}  // namespace zen::sdl
