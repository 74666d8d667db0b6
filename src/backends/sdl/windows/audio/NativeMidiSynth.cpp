#include "backends/sdl/windows/audio/NativeMidiSynth.h"

#include <windows.h>

#include <string>
#include <utility>

#include "ui/Warning.h"

namespace zen::sdl {

namespace {

bool HasMidiOutput() {
  return midiOutGetNumDevs() > 0;
}

}  // namespace

NativeMidiSynth::~NativeMidiSynth() = default;

bool NativeMidiSynth::Load() {
  if (HasMidiOutput()) return true;
  Warn("no MIDI output device; no music");
  return false;
}

void NativeMidiSynth::Ask(Told command) {
  std::lock_guard lock(told_mutex_);
  told_ = command;
  to_start_ = command == Told::kStart ? music_.get() : nullptr;
}

bool NativeMidiSynth::Take(std::span<const std::uint8_t> bytes, const MidiTimeline& timeline) {
  std::vector<std::uint8_t> kept(bytes.begin(), bytes.end());
  // The mixer reads the music from these bytes for as long as it plays; loading takes no lock.
  SDL_RWops* source = SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size()));
  MusicHandle music(source != nullptr ? Mix_LoadMUSType_RW(source, MUS_MID, SDL_TRUE) : nullptr);
  if (!music) return false;
  bytes_ = std::move(kept);
  music_ = std::move(music);
  timeline_ = timeline;
  from_ms_ = 0;
  played_frames_ = 0;
  playing_ = false;
  paused_ = false;
  start_ = false;
  refused_ = false;
  return true;
}

void NativeMidiSynth::Drop() {
  playing_ = false;
  paused_ = false;
  start_ = false;
  timeline_.reset();
  Ask(Told::kHalt);
  std::lock_guard lock(told_mutex_);
  // Freed once the mixer has halted it, outside the channel's lock.
  dropped_ = std::move(music_);
  dropped_bytes_ = std::move(bytes_);
}

void NativeMidiSynth::Seek(std::int64_t tick) {
  from_ms_ = timeline_ ? timeline_->TicksToMs(tick) : 0;
  played_frames_ = 0;
  start_ = true;
}

void NativeMidiSynth::Play() {
  if (start_) {
    start_ = false;
    Ask(Told::kStart);
  } else if (paused_) {
    Ask(Told::kResume);
  } else if (playing_) {
    return;
  }
  playing_ = true;
  paused_ = false;
}

void NativeMidiSynth::Halt() {
  from_ms_ += played_frames_ * 1000 / rate_hz_;
  played_frames_ = 0;
  playing_ = false;
  paused_ = false;
  Ask(Told::kHalt);
}

void NativeMidiSynth::Pause() {
  if (!playing_) return;
  paused_ = true;
  Ask(Told::kPause);
}

void NativeMidiSynth::Resume() {
  if (!paused_) return;
  paused_ = false;
  Ask(Told::kResume);
}

std::int64_t NativeMidiSynth::Tick() const {
  if (!timeline_) return 0;
  const std::int64_t ms = from_ms_ + played_frames_ * 1000 / rate_hz_;
  if (ms >= timeline_->LengthMs()) return timeline_->TotalTicks();
  // The last tick at or before that time, so that the position reads as the frames mixed.
  return timeline_->MsToTicks(ms + 1) - 1;
}

void NativeMidiSynth::Render(std::int16_t* /*stereo*/, int frames) {
  // The music sounds from the system's synthesizer; the mixer's buffer keeps its silence.
  if (playing_ && !paused_) played_frames_ += frames;
}

void NativeMidiSynth::TellDevice() {
  Told told = Told::kNothing;
  Mix_Music* music = nullptr;
  MusicHandle dropped;
  std::vector<std::uint8_t> dropped_bytes;
  {
    std::lock_guard lock(told_mutex_);
    told = std::exchange(told_, Told::kNothing);
    music = std::exchange(to_start_, nullptr);
    dropped = std::move(dropped_);
    dropped_bytes = std::move(dropped_bytes_);
  }
  switch (told) {
    case Told::kStart:
      // The system's sequencer starts a sequence only from its beginning. SDL_mixer reports
      // success even when the system's stream did not open; the music then is not playing.
      // The channel says it, once, when it next mixes.
      if (out_of_service_ || !HasMidiOutput() || Mix_PlayMusic(music, 1) != 0 ||
          Mix_PlayingMusic() == 0) {
        out_of_service_ = true;
        refused_ = true;
      }
      break;
    case Told::kPause:
      Mix_PauseMusic();
      break;
    case Told::kResume:
      Mix_ResumeMusic();
      break;
    case Told::kHalt:
      Mix_HaltMusic();
      break;
    case Told::kNothing:
      break;
  }
  dropped.reset();
}

}  // namespace zen::sdl
