/*
 * Plays one decoded sound at a time on a fixed mixer channel and keeps its place in bytes of the
 * mixer's output format. Each start makes a Run, which an effect callback on the audio thread
 * fills with the bytes mixed; position and natural end are read from it. The audio thread touches
 * only the Run, through atomics, while mode, held place and start point belong to the UI thread.
 * Halt must therefore detach the callbacks before a Run or its sound is freed.
 */
#include "backends/sdl/audio/WaveChannel.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "backends/sdl/audio/WaveFile.h"
#include "backends/sdl/base/MediaFile.h"
#include "backends/sdl/input/SdlEvents.h"
#include "ui/Warning.h"

namespace zen::sdl {

WaveChannel::WaveChannel(int number, int mixer_channel, int rate_hz, int frame_bytes)
    : number_(number),
      mixer_channel_(mixer_channel),
      rate_hz_(rate_hz),
      frame_bytes_(frame_bytes) {}

WaveChannel::~WaveChannel() {
  Close();
}

void WaveChannel::Open(const std::string& file) {
  if (mode_ != mode::kNotOpen) return;
  std::vector<std::uint8_t> bytes;
  std::string error;
  ChunkHandle sound;
  if (ReadMediaFile(file, kMaxFileBytes, bytes, error)) {
    sound = DecodeWave(bytes, static_cast<std::uint32_t>(frame_bytes_), error);
  }
  if (!sound) {
    Warn("cannot play %s as a wave: %s", file.c_str(), error.c_str());
    return;
  }
  sound_ = std::move(sound);
  mode_ = mode::kStopped;
  held_bytes_ = 0;
  from_bytes_.reset();
}

void WaveChannel::CountMixed(int, void*, int bytes, void* run) {
  static_cast<Run*>(run)->mixed_bytes.fetch_add(static_cast<std::uint32_t>(bytes));
}

void WaveChannel::RunDone(int, void* run) {
  // Called on the audio thread at the end of the sound, and on the UI thread inside a halt;
  // only the first has mixed all of it.
  Run& done = *static_cast<Run*>(run);
  // A halt midway leaves the count short and posts nothing; the exchange lets one Run notify only
  // once.
  if (done.mixed_bytes.load() < done.total_bytes || done.ended.exchange(true)) return;
  PostMediaNotify(done.number, kNotifySuccessful);
}

void WaveChannel::Start(std::uint32_t from_bytes) {
  Halt();
  // Rounds down to a whole frame, or the samples would be split: with 4-byte frames, 4410 becomes
  // 4408.
  from_bytes -= from_bytes % static_cast<std::uint32_t>(frame_bytes_);
  auto run = std::make_unique<Run>();
  run->number = number_;
  run->start_bytes = from_bytes;
  // Cannot wrap below zero: SetFrom clamps to the sound's length and Play turns a place at the end
  // into 0.
  run->total_bytes = sound_->alen - from_bytes;
  mode_ = mode::kPlaying;
  if (run->total_bytes == 0) {
    // Started at the very end: it has nothing to play, so it has played.
    run->ended = true;
    run_ = std::move(run);
    PostMediaNotify(number_, kNotifySuccessful);
    return;
  }
  Mix_Chunk* source = sound_.get();
  if (from_bytes > 0) {
    // The view borrows sound_'s samples without copying them, so it must be freed before sound_
    // is.
    view_.reset(Mix_QuickLoad_RAW(sound_->abuf + from_bytes, run->total_bytes));
    if (view_) source = view_.get();
  }
  // Without a view for a later start, nothing plays, rather than the sound from its beginning.
  if (source != sound_.get() || from_bytes == 0) {
    // The channel is idle here, so the effect stays registered for this play.
    if (Mix_RegisterEffect(mixer_channel_, &WaveChannel::CountMixed, &WaveChannel::RunDone,
                           run.get()) != 0 &&
        Mix_PlayChannel(mixer_channel_, source, 0) == mixer_channel_) {
      run_ = std::move(run);
      return;
    }
  }
  Warn("channel %d does not play: %s", number_, Mix_GetError());
  // This may call RunDone, so it must happen while the local run is still alive.
  Mix_UnregisterAllEffects(mixer_channel_);
  mode_ = mode::kStopped;
  held_bytes_ = from_bytes;
}

void WaveChannel::Halt() {
  // Read first, while mode_ and run_ still describe the play; callers change mode_ only after
  // Halt.
  held_bytes_ = StandingBytes();
  // Halting runs RunDone at once, under the mixer's lock: after it the audio thread holds no
  // reference to the run or the view.
  Mix_HaltChannel(mixer_channel_);
  Mix_UnregisterAllEffects(mixer_channel_);
  run_.reset();
  view_.reset();
}

std::uint32_t WaveChannel::StandingBytes() const {
  if (mode_ != mode::kPlaying && mode_ != mode::kPaused) return held_bytes_;
  if (!run_) return held_bytes_;
  return run_->start_bytes + std::min(run_->mixed_bytes.load(), run_->total_bytes);
}

void WaveChannel::Play() {
  if (mode_ == mode::kNotOpen) return;
  std::uint32_t from = StandingBytes();
  if (from_bytes_) {
    from = *from_bytes_;
    from_bytes_.reset();
  } else if (Mode() == mode::kPlaying || from >= sound_->alen) {
    from = 0;
  }
  Start(from);
}

void WaveChannel::Pause() {
  const int now = Mode();
  if (now == mode::kPlaying) {
    Mix_Pause(mixer_channel_);
    mode_ = mode::kPaused;
  } else if (now == mode::kPaused) {
    Mix_Resume(mixer_channel_);
    mode_ = mode::kPlaying;
  }
}

void WaveChannel::Stop() {
  const int now = Mode();
  // The last test catches a play that ended by itself, whose Run still has to be released.
  if (now == mode::kPlaying || now == mode::kPaused || mode_ == mode::kPlaying) {
    Halt();
    mode_ = mode::kStopped;
  }
}

void WaveChannel::Close() {
  if (mode_ == mode::kNotOpen) return;
  Halt();
  sound_.reset();
  mode_ = mode::kNotOpen;
  held_bytes_ = 0;
  from_bytes_.reset();
}

void WaveChannel::SetFrom(std::int64_t from_ms) {
  if (mode_ == mode::kNotOpen) return;
  // While playing or paused, this waits for the next Play; when stopped, the position moves at
  // once.
  from_bytes_ = std::min(MsToBytes(std::max<std::int64_t>(from_ms, 0)), sound_->alen);
  if (Mode() == mode::kStopped) {
    if (mode_ == mode::kPlaying) Halt();  // a play that has ended gives way to the start point
    mode_ = mode::kStopped;
    held_bytes_ = *from_bytes_;
  }
}

// The audio thread never writes mode_, so a natural end shows only in the Run's flag.
int WaveChannel::Mode() const {
  if (mode_ == mode::kPlaying && run_ && run_->ended.load()) return mode::kStopped;
  return mode_;
}

std::int64_t WaveChannel::Position() const {
  return BytesToMs(StandingBytes());
}

std::int64_t WaveChannel::Length() const {
  return sound_ ? BytesToMs(sound_->alen) : 0;
}

std::int64_t WaveChannel::BytesToMs(std::uint32_t bytes) const {
  const std::int64_t frames = bytes / static_cast<std::uint32_t>(frame_bytes_);
  return frames * 1000 / rate_hz_;
}

std::uint32_t WaveChannel::MsToBytes(std::int64_t ms) const {
  // Rounds up because BytesToMs rounds down: at 44100 Hz, 1 ms becomes 45 frames and reads back as
  // 1, where 44 frames would read as 0.
  const std::int64_t frames = (ms * rate_hz_ + 999) / 1000;
  const std::int64_t bytes = std::min<std::int64_t>(frames * frame_bytes_, 0xffffffffLL);
  return static_cast<std::uint32_t>(bytes);
}

}  // namespace zen::sdl
