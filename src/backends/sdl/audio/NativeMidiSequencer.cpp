/*
 * Plays one MIDI file through SDL_mixer's music calls and keeps its time separately, from the
 * frames the mixer puts out. The position is held_ms_ plus played_frames_ turned into
 * milliseconds: Play, Stop and SetFrom rebase that pair on the UI thread, and Watch advances it on
 * the audio thread. Methods ending in Locked expect the caller to hold mutex_. The music calls
 * into the mixer are made without it.
 */
#include "backends/sdl/audio/NativeMidiSequencer.h"

#include <algorithm>

#include "backends/sdl/MediaFile.h"
#include "backends/sdl/SdlEvents.h"
#include "ui/Warning.h"

namespace zen::sdl {

NativeMidiSequencer::NativeMidiSequencer(Setup setup) : setup_(setup) {
  Mix_SetPostMix(&NativeMidiSequencer::Watch, this);
}

NativeMidiSequencer::~NativeMidiSequencer() {
  // After this the audio thread is out of Watch and never comes back.
  Mix_SetPostMix(nullptr, nullptr);
  Close();
}

void NativeMidiSequencer::Open(const std::string& file) {
  // Mode takes mutex_ itself, so this check must come before the lock below: std::mutex is not
  // recursive.
  if (Mode() != mode::kNotOpen) return;
  std::vector<std::uint8_t> bytes;
  std::string error;
  std::optional<MidiTimeline> timeline;
  if (ReadMediaFile(file, kMaxFileBytes, bytes, error))
    timeline = MidiTimeline::Parse(bytes, error);
  if (!timeline) {
    Warn("cannot play %s as music: %s", file.c_str(), error.c_str());
    return;
  }
  // SDL_RWFromConstMem does not copy, so the bytes must outlive the music. SDL_TRUE hands the
  // source to the mixer to free.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  MusicHandle music(source != nullptr ? Mix_LoadMUSType_RW(source, MUS_MID, SDL_TRUE) : nullptr);
  if (!music) {
    Warn("the system's MIDI sequencer does not take %s (%s); no music", file.c_str(),
         Mix_GetError());
    return;
  }
  std::lock_guard lock(mutex_);
  // Moving the vector keeps its heap buffer, so the address the music reads from stays valid.
  bytes_ = std::move(bytes);
  music_ = std::move(music);
  timeline_ = std::move(timeline);
  mode_ = mode::kStopped;
  at_end_ = false;
  held_ms_ = 0;
  played_frames_ = 0;
  from_ms_.reset();
}

// With held_ms_ at 5000 and 22050 frames mixed at 44100 Hz, the position is 5500 ms. Dividing the
// whole count each time keeps rounding from adding up over buffers.
std::int64_t NativeMidiSequencer::PositionLocked() const {
  if (mode_ == mode::kNotOpen) return 0;
  if (at_end_) return timeline_->LengthMs();
  if (mode_ != mode::kPlaying && mode_ != mode::kPaused) return held_ms_;
  return std::min(held_ms_ + played_frames_ * 1000 / setup_.rate_hz, timeline_->LengthMs());
}

void NativeMidiSequencer::Play() {
  Mix_Music* start_music = nullptr;
  bool resume = false;
  {
    std::lock_guard lock(mutex_);
    if (mode_ == mode::kNotOpen) return;
    // A paused sequence goes on with its counts untouched, unless SetFrom has named a new start;
    // then it is played anew.
    if (mode_ == mode::kPaused && !from_ms_) {
      resume = true;
    } else {
      std::int64_t start = held_ms_;
      if (from_ms_) {
        start = *from_ms_;
        from_ms_.reset();
      } else if (mode_ == mode::kPlaying || at_end_) {
        start = 0;
      }
      held_ms_ = start;
      played_frames_ = 0;
      start_music = music_.get();
    }
    mode_ = mode::kPlaying;
    at_end_ = false;
  }
  // The mixer is told outside the lock, which its audio thread takes under the mixer's own.
  if (resume) {
    Mix_ResumeMusic();
  } else if (Mix_PlayMusic(start_music, 1) != 0) {
    // The system's sequencer starts a sequence only from its beginning.
    Warn("the system's MIDI sequencer does not play (%s)", Mix_GetError());
  }
}

// Acts as a toggle: a second call resumes. The mode seen under the lock decides which mixer call
// follows.
void NativeMidiSequencer::Pause() {
  int was = mode::kNotOpen;
  {
    std::lock_guard lock(mutex_);
    was = mode_;
    if (mode_ == mode::kPlaying) {
      mode_ = mode::kPaused;
    } else if (mode_ == mode::kPaused) {
      mode_ = mode::kPlaying;
    }
  }
  if (was == mode::kPlaying) Mix_PauseMusic();
  if (was == mode::kPaused) Mix_ResumeMusic();
}

void NativeMidiSequencer::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (mode_ != mode::kPlaying && mode_ != mode::kPaused) return;
    // Must precede the mode change, since PositionLocked counts the played frames only while
    // playing or paused.
    held_ms_ = PositionLocked();
    played_frames_ = 0;
    mode_ = mode::kStopped;
  }
  Mix_HaltMusic();
}

void NativeMidiSequencer::Close() {
  MusicHandle music;
  std::vector<std::uint8_t> bytes;
  {
    std::lock_guard lock(mutex_);
    if (mode_ == mode::kNotOpen) return;
    music = std::move(music_);
    bytes = std::move(bytes_);
    timeline_.reset();
    mode_ = mode::kNotOpen;
    at_end_ = false;
    held_ms_ = 0;
    played_frames_ = 0;
    from_ms_.reset();
  }
  Mix_HaltMusic();
  // Freed here rather than at the end of the scope, where bytes, declared later, would be
  // destroyed first under the music still reading it.
  music.reset();
}

void NativeMidiSequencer::SetFrom(std::int64_t from_ms) {
  std::lock_guard lock(mutex_);
  if (mode_ == mode::kNotOpen) return;
  // Where the sequence can stand: a whole number of ticks, within the file.
  from_ms_ = timeline_->TicksToMs(timeline_->MsToTicks(std::max<std::int64_t>(from_ms, 0)));
  // While playing, the position runs on and the new start waits for the next Play; otherwise the
  // position shows it at once.
  if (mode_ != mode::kPlaying) {
    held_ms_ = *from_ms_;
    played_frames_ = 0;
    at_end_ = false;
  }
}

int NativeMidiSequencer::Mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

std::int64_t NativeMidiSequencer::Position() const {
  std::lock_guard lock(mutex_);
  return PositionLocked();
}

std::int64_t NativeMidiSequencer::Length() const {
  std::lock_guard lock(mutex_);
  return timeline_ ? timeline_->LengthMs() : 0;
}

void NativeMidiSequencer::Watch(void* sequencer, std::uint8_t* /*stream*/, int bytes) {
  auto& self = *static_cast<NativeMidiSequencer*>(sequencer);
  std::lock_guard lock(self.mutex_);
  self.WatchLocked(bytes);
}

void NativeMidiSequencer::WatchLocked(int bytes) {
  if (mode_ != mode::kPlaying) return;
  // 16-bit stereo: four bytes a frame.
  played_frames_ += bytes / 4;
  if (held_ms_ + played_frames_ * 1000 / setup_.rate_hz < timeline_->LengthMs()) return;
  // The system's sequencer ends its own play; the channel's end is the file's length.
  mode_ = mode::kStopped;
  // Makes Position report the full length and the next Play start from 0. The stopped mode keeps
  // later buffers from notifying again.
  at_end_ = true;
  PostMediaNotify(setup_.number, kNotifySuccessful);
}

}  // namespace zen::sdl
