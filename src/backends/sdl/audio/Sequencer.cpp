#include "backends/sdl/audio/Sequencer.h"

#include <algorithm>
#include <vector>

#include "backends/sdl/base/MediaFile.h"
#include "ui/Warning.h"

namespace zen::sdl {

Sequencer::Sequencer(Setup setup, std::unique_ptr<MusicSynth> synth)
    : setup_(std::move(setup)), synth_(std::move(synth)) {}

Sequencer::~Sequencer() {
  if (preloaded_.valid()) preloaded_.wait();
  Close();
}

void Sequencer::Preload() {
  preloaded_ = std::async(std::launch::async, [this] { return LoadSynth(); });
}

bool Sequencer::SynthReady() {
  if (preloaded_.valid()) return preloaded_.get();
  return LoadSynth();
}

bool Sequencer::LoadSynth() {
  if (synth_tried_) {
    std::lock_guard lock(mutex_);
    return loaded_;
  }
  synth_tried_ = true;
  if (!synth_->Load()) return false;
  std::lock_guard lock(mutex_);
  soundfont_ = synth_->Soundfont();
  loaded_ = true;
  return true;
}

template <typename Body>
void Sequencer::Command(Body body) {
  {
    std::lock_guard lock(mutex_);
    body();
  }
  synth_->TellDevice();
}

void Sequencer::Open(const std::string& file) {
  if (Mode() != mode::kNotOpen) return;
  std::vector<std::uint8_t> bytes;
  std::string error;
  std::optional<MidiTimeline> timeline;
  if (ReadMediaFile(file, kMaxFileBytes, bytes, error)) timeline = setup_.check(bytes, error);
  if (!timeline) {
    Warn("cannot play %s as music: %s", file.c_str(), error.c_str());
    return;
  }
  // The soundfont loads without the lock, so that the effects go on meanwhile.
  if (!SynthReady()) return;
  Command([&] {
    // A synthesizer out of service said so when it went: the channel stays not open.
    if (synth_->OutOfService()) return;
    if (!synth_->Take(bytes, *timeline)) {
      Warn("%s does not take %s; no music", synth_->Name(), file.c_str());
      return;
    }
    timeline_ = std::move(timeline);
    file_ = file;
    refused_ = false;
    mode_ = mode::kStopped;
    ToStart();
  });
}

void Sequencer::ToStart() {
  at_end_ = false;
  held_tick_ = 0;
  from_tick_.reset();
  seeking_tick_.reset();
}

std::int64_t Sequencer::CurrentTick() const {
  if (mode_ != mode::kPlaying) return at_end_ ? timeline_->TotalTicks() : held_tick_;
  if (seeking_tick_) return *seeking_tick_;
  return std::min<std::int64_t>(synth_->Tick(), timeline_->TotalTicks());
}

void Sequencer::Play() {
  Command([this] {
    if (mode_ == mode::kNotOpen || refused_) return;
    std::optional<std::int64_t> start;
    if (from_tick_) {
      start = from_tick_;
      from_tick_.reset();
    } else if (mode_ == mode::kPlaying || at_end_) {
      start = 0;
    } else if (mode_ == mode::kStopped) {
      start = held_tick_;  // a stopped sequence is told again where it stands
    }
    if (start) {
      if (mode_ == mode::kPlaying) synth_->ReleaseNotes();
      synth_->Seek(*start);
      seeking_tick_ = start;
    }
    synth_->Play();
    mode_ = mode::kPlaying;
    at_end_ = false;
  });
}

void Sequencer::Pause() {
  Command([this] {
    if (mode_ == mode::kPlaying) {
      // Mix stops rendering: the sequence, which runs on rendered samples, stands still.
      held_tick_ = CurrentTick();
      mode_ = mode::kPaused;
      synth_->Pause();
    } else if (mode_ == mode::kPaused) {
      mode_ = mode::kPlaying;
      synth_->Resume();
    }
  });
}

void Sequencer::Stop() {
  Command([this] {
    if (mode_ != mode::kPlaying && mode_ != mode::kPaused) return;
    held_tick_ = CurrentTick();
    synth_->Halt();
    mode_ = mode::kStopped;
    seeking_tick_.reset();
  });
}

void Sequencer::Close() {
  Command([this] {
    if (mode_ == mode::kNotOpen) return;
    synth_->Drop();
    timeline_.reset();
    mode_ = mode::kNotOpen;
    ToStart();
  });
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

void Sequencer::Mix(std::uint8_t* stream, int bytes) {
  std::lock_guard lock(mutex_);
  MixLocked(stream, bytes);
}

void Sequencer::MixLocked(std::uint8_t* stream, int bytes) {
  if (!loaded_) return;
  // A paused sequence is not rendered, so that it stands still; a stopped one still sounds out
  // the release of its last notes.
  const bool sounding = mode_ == mode::kPlaying || (mode_ != mode::kPaused && synth_->Sounding());
  if (!sounding) return;
  // 16-bit stereo: four bytes a frame, in the mixer's own aligned buffer.
  synth_->Render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
  if (mode_ != mode::kPlaying) return;
  seeking_tick_.reset();
  // A synthesizer calls a sequence done only seconds after its last event; its end is here.
  const bool at_end = synth_->Tick() >= timeline_->TotalTicks();
  if (!at_end && !synth_->Finished()) return;
  synth_->Halt();
  mode_ = mode::kStopped;
  if (at_end) {
    at_end_ = true;
    setup_.notify(setup_.number, kNotifySuccessful);
    return;
  }
  // Stopped before its end: the synthesizer could not read the file. Said once, and no
  // notification, which would have the music started again at the next block.
  refused_ = true;
  held_tick_ = 0;
  Warn("%s does not play %s; no music", synth_->Name(), file_.c_str());
  if (!synth_->OutOfService()) return;
  // Nothing will play in this run: the music is not open, as without a synthesizer at all.
  synth_->Drop();
  timeline_.reset();
  mode_ = mode::kNotOpen;
  ToStart();
}

}  // namespace zen::sdl
