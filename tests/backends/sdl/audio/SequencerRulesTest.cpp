// The sequencer channel's rules on a synthesizer of the test's own, with no mixer and no clock
// but the buffers the test has it render: the length from the file's tempo map before a note
// plays, the position from the rendered samples, the end taken at the last event and notified
// once, play again, pause and stop, a refused file said once, and the lock between the UI thread
// and the audio thread. Whichever synthesizer plays (FluidSynth, the browser's, the system's MIDI
// sequencer), these hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>

#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"
#include "backends/sdl/audio/Sequencer.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

constexpr int kRateHz = 48000;
// OneNote() runs 960 ticks in 1000 ms: a tick every 50 frames at this rate.
constexpr int kFramesPerTick = 50;
constexpr std::int16_t kSample = 1234;
constexpr int kReleaseFrames = 960;  // how long a released note still sounds

// A synthesizer that plays a sequence tick by tick on the frames it renders, writes kSample
// while anything sounds, and counts what it was asked. Every call checks that no other call is
// under way at the same time, which the channel's lock must ensure.
class FakeSynth final : public MusicSynth {
 public:
  bool load_fails = false;
  bool take_fails = false;
  std::optional<std::int64_t> stops_by_itself_at;  // a tick before the end: a refused file
  bool start_fails = false;  // its device does not start: finished, and out of service
  int loads = 0;
  int takes = 0;
  int releases = 0;
  std::vector<std::int64_t> seeks;
  std::atomic<int> overlapping_calls{0};

  const char* Name() const override { return "Fake"; }
  bool Load() override {
    const Call call(*this);
    ++loads;
    return !load_fails;
  }
  std::optional<SoundfontLoad> Soundfont() const override {
    const Call call(*this);
    return SoundfontLoad{"fake.sf2", 1.5, 10};
  }
  bool Take(std::span<const std::uint8_t>, const MidiTimeline&) override {
    const Call call(*this);
    ++takes;
    if (take_fails) return false;
    frames_ = 0;
    playing_ = false;
    finished_ = false;
    return true;
  }
  void Drop() override {
    const Call call(*this);
    playing_ = false;
    release_left_ = 0;
  }
  void Seek(std::int64_t tick) override {
    const Call call(*this);
    seeks.push_back(tick);
    frames_ = tick * kFramesPerTick;
  }
  void Play() override {
    const Call call(*this);
    if (out_of_service_) return;
    playing_ = !start_fails;
    finished_ = start_fails;
    out_of_service_ = start_fails;
  }
  void Halt() override {
    const Call call(*this);
    playing_ = false;
    release_left_ = kReleaseFrames;
  }
  void ReleaseNotes() override {
    const Call call(*this);
    ++releases;
    release_left_ = kReleaseFrames;
  }
  std::int64_t Tick() const override {
    const Call call(*this);
    return frames_ / kFramesPerTick;
  }
  bool Finished() const override {
    const Call call(*this);
    return finished_;
  }
  bool OutOfService() const override {
    const Call call(*this);
    return out_of_service_;
  }
  bool Sounding() const override {
    const Call call(*this);
    return playing_ || release_left_ > 0;
  }
  void Render(std::int16_t* stereo, int frames) override {
    const Call call(*this);
    std::fill(stereo, stereo + 2 * frames, kSample);
    if (!playing_) {
      release_left_ = std::max(0, release_left_ - frames);
      return;
    }
    frames_ += frames;
    if (stops_by_itself_at && frames_ / kFramesPerTick >= *stops_by_itself_at) {
      playing_ = false;
      finished_ = true;
    }
  }

 private:
  struct Call {
    explicit Call(const FakeSynth& synth) : synth_(const_cast<FakeSynth&>(synth)) {
      if (synth_.inside_.fetch_add(1) != 0) ++synth_.overlapping_calls;
    }
    ~Call() { --synth_.inside_; }
    FakeSynth& synth_;
  };

  std::atomic<int> inside_{0};
  std::int64_t frames_ = 0;
  bool playing_ = false;
  bool finished_ = false;
  bool out_of_service_ = false;
  int release_left_ = 0;
};

struct Ended {
  int number;
  int code;
};

class SequencerRulesTest : public ::testing::Test {
 protected:
  SequencerRulesTest() {
    auto fake = std::make_unique<FakeSynth>();
    synth_ = fake.get();
    Sequencer::Setup setup;
    setup.notify = [this](int number, int code) { ended_.push_back({number, code}); };
    music_ = std::make_unique<Sequencer>(std::move(setup), std::move(fake));
  }

  void OpenOneNote() { music_->Open(dir_.Write("music.mid", OneNote())); }

  // Has the channel render frames as the mixer's hook would, in buffers of 480 frames, over
  // silence; returns how many frames carried sound.
  int Render(int frames) {
    int heard = 0;
    for (int done = 0; done < frames; done += kBufferFrames) {
      std::vector<std::int16_t> buffer(2 * kBufferFrames, 0);
      music_->Mix(reinterpret_cast<std::uint8_t*>(buffer.data()),
                  static_cast<int>(buffer.size() * 2));
      for (std::size_t i = 0; i < buffer.size(); i += 2) heard += buffer[i] == kSample;
    }
    return heard;
  }
  static int FramesOfMs(int ms) { return ms * kRateHz / 1000; }

  static constexpr int kBufferFrames = 480;  // 10 ms
  ScratchDir dir_;
  FakeSynth* synth_ = nullptr;
  std::vector<Ended> ended_;
  std::unique_ptr<Sequencer> music_;
};

int Lines(const std::string& text, const std::string& containing) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += line.find(containing) != line.npos;
  return count;
}

TEST_F(SequencerRulesTest, TheLengthIsKnownAtOpenAndThePositionFollowsTheRenderedSamples) {
  OpenOneNote();
  ASSERT_EQ(music_->Mode(), mode::kStopped);
  EXPECT_EQ(music_->Length(), 1000);
  EXPECT_EQ(music_->Position(), 0);
  // Nothing is rendered before it plays.
  EXPECT_EQ(Render(FramesOfMs(100)), 0);
  music_->Play();
  EXPECT_EQ(music_->Mode(), mode::kPlaying);
  EXPECT_EQ(Render(FramesOfMs(250)), FramesOfMs(250));
  EXPECT_EQ(music_->Position(), 250);
  EXPECT_TRUE(ended_.empty());
}

TEST_F(SequencerRulesTest, TheEndIsTakenAtTheLastEventNotifiedOnceAndPlaysAgainFromTheStart) {
  OpenOneNote();
  music_->Play();
  Render(FramesOfMs(990));
  EXPECT_TRUE(ended_.empty());
  Render(FramesOfMs(10));
  ASSERT_EQ(ended_.size(), 1u);
  EXPECT_EQ(ended_[0].number, channel::kMusic);
  EXPECT_EQ(ended_[0].code, kNotifySuccessful);
  EXPECT_EQ(music_->Mode(), mode::kStopped);
  EXPECT_EQ(music_->Position(), music_->Length());
  // The last notes ring out, and then nothing more is rendered nor notified.
  EXPECT_EQ(Render(FramesOfMs(100)), kReleaseFrames);
  EXPECT_EQ(Render(FramesOfMs(500)), 0);
  EXPECT_EQ(ended_.size(), 1u);
  // What the game does on the notification: from 0, play.
  music_->SetFrom(0);
  music_->Play();
  EXPECT_EQ(synth_->seeks.back(), 0);
  EXPECT_EQ(music_->Position(), 0);
  Render(FramesOfMs(1000));
  EXPECT_EQ(ended_.size(), 2u);
  // A play at the end without a start point starts again too.
  music_->Play();
  EXPECT_EQ(synth_->seeks.back(), 0);
  EXPECT_EQ(music_->Mode(), mode::kPlaying);
}

TEST_F(SequencerRulesTest, APausedSequenceStandsStillAndPauseAgainResumesIt) {
  OpenOneNote();
  music_->Play();
  Render(FramesOfMs(300));
  music_->Pause();
  EXPECT_EQ(music_->Mode(), mode::kPaused);
  EXPECT_EQ(Render(FramesOfMs(500)), 0);
  EXPECT_EQ(music_->Position(), 300);
  music_->Pause();
  EXPECT_EQ(music_->Mode(), mode::kPlaying);
  Render(FramesOfMs(200));
  EXPECT_EQ(music_->Position(), 500);
}

TEST_F(SequencerRulesTest, StopHoldsThePlaceAndPlayGoesOnFromIt) {
  OpenOneNote();
  music_->Play();
  Render(FramesOfMs(400));
  music_->Stop();
  EXPECT_EQ(music_->Mode(), mode::kStopped);
  EXPECT_EQ(music_->Position(), 400);
  // Its notes are released and sound out; the sequence does not move.
  EXPECT_EQ(Render(FramesOfMs(100)), kReleaseFrames);
  EXPECT_EQ(music_->Position(), 400);
  music_->Play();
  EXPECT_EQ(synth_->seeks.back(), 384);  // 400 ms at 0.96 ticks a millisecond
  Render(FramesOfMs(600));
  EXPECT_EQ(ended_.size(), 1u);
}

TEST_F(SequencerRulesTest, AStartPointWhilePlayingIsTakenAtTheNextPlayWithTheNotesReleased) {
  OpenOneNote();
  music_->Play();
  Render(FramesOfMs(500));
  music_->SetFrom(100);
  // It goes on where it is until told to play.
  EXPECT_EQ(music_->Position(), 500);
  const int released = synth_->releases;
  music_->Play();
  EXPECT_EQ(synth_->releases, released + 1);
  EXPECT_EQ(synth_->seeks.back(), 96);
  // The place asked is the position even before a buffer has been rendered from it.
  EXPECT_EQ(music_->Position(), 100);
  Render(FramesOfMs(100));
  EXPECT_EQ(music_->Position(), 200);
}

TEST_F(SequencerRulesTest, AFileTheSynthesizerRefusesAtPlayIsSaidOnceAndNotPlayedAgainUntilOpened) {
  synth_->stops_by_itself_at = 100;
  const std::string file = dir_.Write("music.mid", OneNote());
  ::testing::internal::CaptureStderr();
  music_->Open(file);
  music_->Play();
  Render(FramesOfMs(2000));
  music_->Play();
  const int heard_after = Render(FramesOfMs(500));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(said, "Fake does not play " + file + "; no music"), 1) << said;
  EXPECT_TRUE(ended_.empty());
  EXPECT_EQ(music_->Mode(), mode::kStopped);
  EXPECT_EQ(music_->Position(), 0);
  // The play after it did nothing: only the release of the notes it had was heard.
  EXPECT_LE(heard_after, kReleaseFrames);
  // Opened anew, the file is tried again.
  synth_->stops_by_itself_at.reset();
  music_->Close();
  music_->Open(file);
  music_->Play();
  Render(FramesOfMs(1000));
  EXPECT_EQ(ended_.size(), 1u);
}

// The system's MIDI sequencer without a working device: the first start does not take. The
// channel says so once, is not open from then on, and neither a play nor a new open (the game's
// next start of the music) asks the synthesizer for anything again.
TEST_F(SequencerRulesTest, ASynthesizerWhoseStartDidNotTakeLeavesTheMusicNotOpenForGood) {
  synth_->start_fails = true;
  const std::string file = dir_.Write("music.mid", OneNote());
  ::testing::internal::CaptureStderr();
  music_->Open(file);
  music_->Play();
  Render(FramesOfMs(100));
  EXPECT_EQ(music_->Mode(), mode::kNotOpen);
  EXPECT_EQ(music_->Length(), 0);
  const int takes = synth_->takes;
  // Past two lengths of the music, with the game's restarts at each.
  for (int i = 0; i < 3; ++i) {
    music_->Play();
    music_->Close();
    music_->Open(file);
    music_->Play();
    Render(FramesOfMs(1000));
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(said, "Fake does not play " + file + "; no music"), 1) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(music_->Mode(), mode::kNotOpen);
  EXPECT_EQ(synth_->takes, takes);
  EXPECT_TRUE(ended_.empty());
}

TEST_F(SequencerRulesTest, WhatCannotPlayLeavesTheChannelNotOpenWithOneLine) {
  struct Case {
    const char* name;
    bool load_fails;
    bool take_fails;
    Bytes bytes;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"not a MIDI file", false, false, ToneWave(100), "cannot play "},
      {"the synthesizer does not start", true, false, OneNote(), ""},
      {"the synthesizer does not take it", false, true, OneNote(), "Fake does not take "},
  };
  for (const Case& c : cases) {
    auto fake = std::make_unique<FakeSynth>();
    fake->load_fails = c.load_fails;
    fake->take_fails = c.take_fails;
    Sequencer music({}, std::move(fake));
    ::testing::internal::CaptureStderr();
    music.Open(dir_.Write("music.mid", c.bytes));
    music.Play();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(music.Mode(), mode::kNotOpen) << c.name;
    EXPECT_EQ(music.Length(), 0) << c.name;
    if (!c.said.empty()) {
      EXPECT_EQ(Lines(said, c.said), 1) << c.name << ": " << said;
    }
  }
}

TEST_F(SequencerRulesTest, TheSynthesizerLoadsOnceWhetherPreloadedOrNotAndAFailedLoadIsNotRetried) {
  for (const bool preload : {false, true}) {
    for (const bool fails : {false, true}) {
      auto fake = std::make_unique<FakeSynth>();
      fake->load_fails = fails;
      FakeSynth& synth = *fake;
      Sequencer music({}, std::move(fake));
      if (preload) music.Preload();
      for (int i = 0; i < 3; ++i) {
        music.Open(dir_.Write("music.mid", OneNote()));
        music.Close();
      }
      EXPECT_EQ(synth.loads, 1) << preload << fails;
      EXPECT_EQ(synth.takes, fails ? 0 : 3) << preload << fails;
      EXPECT_EQ(music.Soundfont().has_value(), !fails) << preload << fails;
    }
  }
}

TEST_F(SequencerRulesTest, TheAudioThreadAndTheUiThreadNeverCallTheSynthesizerAtOnce) {
  OpenOneNote();
  std::atomic<bool> done{false};
  std::thread audio([&] {
    while (!done) Render(kBufferFrames);
  });
  for (int i = 0; i < 2000; ++i) {
    music_->SetFrom(i % 1000);
    music_->Play();
    (void)music_->Position();
    if (i % 3 == 0) music_->Pause();
    if (i % 7 == 0) music_->Stop();
  }
  done = true;
  audio.join();
  EXPECT_EQ(synth_->overlapping_calls, 0);
}

}  // namespace
}  // namespace zen::sdl
