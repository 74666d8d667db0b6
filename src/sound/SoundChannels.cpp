/*
 * Plays music and two effects through three channels of one device. To start a sound, it checks
 * that the file is present, stores its name, opens the channel if needed and then plays it. The
 * music is closed first and its mode waited for while events are yielded; effects are started
 * without waiting. Notifications come back through Notify, whose handlers rewind a finished sound,
 * and only the music is then played again.
 */
#include "sound/SoundChannels.h"

#include "ui/Clock.h"
#include "ui/DisplayServices.h"
#include "ui/FileLookup.h"
#include "ui/Warning.h"

namespace zen {

namespace {
constexpr const char* kErrorTitle = "Error";
}

// The music channel has no file name until StartMusic sets it, while the two effects have theirs
// from the beginning.
SoundChannels::SoundChannels(MediaDevice& device, DisplayServices& display, const FileLookup& files,
                             const Clock& clock, Trace& trace)
    : music_("MMControl1", channel::kMusic, DeviceType::kSequencer, "", device, trace),
      pickup_("MMControl2", channel::kPickup, DeviceType::kWaveAudio, kPickupFile, device, trace),
      hit_("MMControl3", channel::kHit, DeviceType::kWaveAudio, kHitFile, device, trace),
      display_(display),
      files_(files),
      clock_(clock) {}

MediaChannel* SoundChannels::ChannelNumber(int number) {
  switch (number) {
    case channel::kMusic:
      return &music_;
    case channel::kPickup:
      return &pickup_;
    case channel::kHit:
      return &hit_;
    default:
      return nullptr;
  }
}

void SoundChannels::Notify(int number, int code) {
  // A number that belongs to no channel matches none of the tests and is ignored.
  if (number == channel::kMusic) MMControl1Notify(code);
  if (number == channel::kPickup) MMControl2Notify(code);
  if (number == channel::kHit) MMControl3Notify(code);
}

void SoundChannels::StopAndCloseAll() {
  for (MediaChannel* channel : {&music_, &pickup_, &hit_}) {
    // Sent whatever the mode is, so a channel that was never opened gets both commands too.
    channel->Stop();
    channel->Close();
  }
}

std::string SoundChannels::MissingFileMessage(const std::string& file_name) {
  return "Не найден файл " + file_name + ", будете в тишине играть";
}

void SoundChannels::StartMusic() {
  if (!files_.IsPresent(kMusicFile)) {
    display_.ShowMessage(MissingFileMessage(kMusicFile), kErrorTitle);
    return;
  }
  music_.SetFileName(kMusicFile);
  // The device learns a file name only when a channel is opened, so the old one is closed first.
  // If the close times out, the mode is not kNotOpen and the Open below is skipped.
  StopMusic();
  if (music_.Mode() == mode::kNotOpen) music_.Open();
  // A paused channel gets another Pause instead of Play. Either way the wait below expects it to
  // end up playing.
  if (music_.Mode() == mode::kPaused) {
    music_.Pause();
  } else {
    music_.Play();
  }
  if (!WaitForMusicMode(mode::kPlaying)) {
    Warn("the music did not start; playing on without it");
  }
}

void SoundChannels::StopMusic() {
  music_.Stop();
  music_.Close();
  if (!WaitForMusicMode(mode::kNotOpen)) {
    Warn("the music channel did not close");
  }
}

bool SoundChannels::WaitForMusicMode(int wanted) {
  // A device that never gets there must not hold start-up for ever; and a channel that did not
  // open (a file its device cannot play) never will.
  const std::int64_t give_up_ms = clock_.NowMs() + kWaitLimitMs;
  // The body runs at least once, so a mode already reached is seen whatever the clock says.
  // Started at 500 ms, the wait gives up once the clock reads 3500 or more.
  do {
    display_.YieldEvents();
    const int now = music_.Mode();
    if (now == wanted) return true;
    if (wanted == mode::kPlaying && now == mode::kNotOpen) return false;
  } while (clock_.NowMs() < give_up_ms);
  return false;
}

void SoundChannels::PlayEffect(MediaChannel& channel, const std::string& file_name) {
  if (!files_.IsPresent(file_name)) {
    display_.ShowMessage(MissingFileMessage(file_name), kErrorTitle);
    return;
  }
  channel.SetFileName(file_name);
  // Nothing here closes an effect's channel, so a later hit finds it open and goes straight to
  // Play.
  if (channel.Mode() == mode::kNotOpen) channel.Open();
  if (channel.Mode() == mode::kPaused) {
    channel.Pause();
  } else {
    channel.Play();
  }
}

void SoundChannels::MMControl1Notify(int /*code*/) {
  // Position equal to length means the music has reached its end; a notification at another
  // position changes nothing. The rewind must come before Play, which would otherwise start from
  // the end.
  if (music_.Position() == music_.Length()) {
    music_.SetFrom(0);
    music_.Play();
  }
}

void SoundChannels::RewindAtEnd(MediaChannel& channel) {
  // Rewinds without playing, so the effect stays silent until PlayEffect next starts it from the
  // beginning.
  if (channel.Position() == channel.Length()) channel.SetFrom(0);
}

void SoundChannels::MMControl2Notify(int /*code*/) {
  RewindAtEnd(pickup_);
}

void SoundChannels::MMControl3Notify(int /*code*/) {
  RewindAtEnd(hit_);
}

}  // namespace zen
