/*
 * Keeps a small state record per channel and works out positions from the backend's clock instead
 * of counting them. Start notes the clock and the starting point and schedules the end of the play
 * on the backend; Hold freezes the position for a pause or a stop. A scheduled end is never
 * withdrawn: it carries the play_id of its play and does nothing if that has changed since.
 */
#include "backends/headless/HeadlessMediaDevice.h"

#include <algorithm>

#include "backends/headless/HeadlessBackend.h"
#include "ui/FileLookup.h"

namespace zen {

HeadlessMediaDevice::HeadlessMediaDevice(HeadlessBackend& backend, const FileLookup& files)
    : backend_(backend), files_(files) {}

HeadlessMediaDevice::Channel* HeadlessMediaDevice::Find(int channel) {
  if (channel < channel::kFirst || channel > channel::kLast) return nullptr;
  return &channels_[static_cast<std::size_t>(channel)];
}

const HeadlessMediaDevice::Channel* HeadlessMediaDevice::Find(int channel) const {
  return const_cast<HeadlessMediaDevice*>(this)->Find(channel);
}

void HeadlessMediaDevice::Open(int channel, DeviceType type, const std::string& file) {
  Channel* state = Find(channel);
  // A channel already open keeps its file, and a missing file leaves the channel not open.
  if (state == nullptr || state->mode != mode::kNotOpen || !files_.IsPresent(file)) return;
  const auto known = lengths_.find(file);
  state->length_ms = known != lengths_.end()
                         ? known->second
                         : (type == DeviceType::kSequencer ? kDefaultMusicMs : kDefaultEffectMs);
  state->mode = mode::kStopped;
  state->position_ms = 0;
  state->from_ms = -1;
}

void HeadlessMediaDevice::Start(int channel, Channel& state, std::int64_t from_ms) {
  state.mode = mode::kPlaying;
  state.started_at_ms = backend_.NowMs();
  state.started_from_ms = from_ms;
  const std::uint64_t id = ++state.play_id;
  // Never at the very moment it starts, so that a file of no length cannot spin the clock.
  const std::int64_t remaining = std::max<std::int64_t>(state.length_ms - from_ms, 1);
  // With a length of 500, a play from 200 begun at 1000 ends at 1300. The action captures this, so
  // the device must still exist when it runs.
  backend_.At(backend_.NowMs() + remaining, [this, channel, id](InputSink& sink) {
    Channel* ended = Find(channel);
    if (ended == nullptr || ended->play_id != id || ended->mode != mode::kPlaying) return;
    // The state is settled before the sink is told, so a Play made from the notification finds the
    // channel at its end and starts over from 0.
    ended->mode = mode::kStopped;
    ended->position_ms = ended->length_ms;
    sink.MediaNotify(channel, kNotifySuccessful);
  });
}

void HeadlessMediaDevice::Hold(int channel, Channel& state, int mode_after) {
  // Must come before the mode changes: Position reads the clock only while the mode is kPlaying.
  state.position_ms = Position(channel);
  state.mode = mode_after;
  ++state.play_id;
}

void HeadlessMediaDevice::Play(int channel) {
  Channel* state = Find(channel);
  if (state == nullptr || state->mode == mode::kNotOpen) return;
  std::int64_t from = state->position_ms;
  // A start point that was set serves one play. Without one, a playing or finished channel
  // restarts from 0, and a paused or stopped one goes on from where it stands.
  if (state->from_ms >= 0) {
    from = std::min(state->from_ms, state->length_ms);
    state->from_ms = -1;
  } else if (state->mode == mode::kPlaying || state->position_ms >= state->length_ms) {
    from = 0;
  }
  Start(channel, *state, from);
}

void HeadlessMediaDevice::Pause(int channel) {
  Channel* state = Find(channel);
  if (state == nullptr) return;
  // A second Pause resumes.
  if (state->mode == mode::kPlaying) {
    Hold(channel, *state, mode::kPaused);
  } else if (state->mode == mode::kPaused) {
    Start(channel, *state, state->position_ms);
  }
}

void HeadlessMediaDevice::Stop(int channel) {
  Channel* state = Find(channel);
  if (state == nullptr) return;
  if (state->mode == mode::kPlaying || state->mode == mode::kPaused)
    Hold(channel, *state, mode::kStopped);
}

void HeadlessMediaDevice::Close(int channel) {
  Channel* state = Find(channel);
  if (state == nullptr) return;
  // The count outlives the reset. If it began again at 0, the first play after reopening could
  // share its number with an older play whose end is still scheduled, and be cut short by it.
  const std::uint64_t id = state->play_id + 1;
  *state = Channel{};
  state->play_id = id;
}

int HeadlessMediaDevice::Mode(int channel) const {
  const Channel* state = Find(channel);
  return state == nullptr ? mode::kNotOpen : state->mode;
}

std::int64_t HeadlessMediaDevice::Position(int channel) const {
  const Channel* state = Find(channel);
  if (state == nullptr) return 0;
  if (state->mode != mode::kPlaying) return state->position_ms;
  return std::min(state->started_from_ms + (backend_.NowMs() - state->started_at_ms),
                  state->length_ms);
}

std::int64_t HeadlessMediaDevice::Length(int channel) const {
  const Channel* state = Find(channel);
  return state == nullptr ? 0 : state->length_ms;
}

void HeadlessMediaDevice::SetFrom(int channel, std::int64_t from) {
  Channel* state = Find(channel);
  if (state == nullptr || state->mode == mode::kNotOpen) return;
  // Negative values become 0, as -1 means that no start point is set. A running play is not moved.
  state->from_ms = std::max<std::int64_t>(from, 0);
  if (state->mode != mode::kPlaying) state->position_ms = state->from_ms;
}

}  // namespace zen
