#include <gtest/gtest.h>

#include "backends/sdl/audio/MidiTimeline.h"
#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

std::optional<MidiTimeline> Parse(const Bytes& bytes) {
  std::string error;
  auto timeline = MidiTimeline::Parse(bytes, error);
  EXPECT_EQ(timeline.has_value(), error.empty()) << error;
  return timeline;
}

TEST(MidiTimelineTest, TheDefaultTempoGivesHalfASecondAQuarter) {
  const auto timeline = Parse(OneNote(480, 960));
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->TotalTicks(), 960);
  EXPECT_EQ(timeline->LengthMs(), 1000);
  EXPECT_EQ(timeline->TicksToMs(480), 500);
  EXPECT_EQ(timeline->TicksToMs(5000), 1000) << "past the end counts as the end";
}

TEST(MidiTimelineTest, TempoChangesInAnyTrackBendTheTimeFromTheirTickOn) {
  // Track 1 holds the tempo: 0.5 s a quarter, then from tick 480 a quarter of a second.
  const auto timeline = Parse(MidiFile({{Tempo(0, 500000), Tempo(480, 250000), EndOfTrack(0)},
                                        {{0, {0x90, 60, 100}},
                                         {960, {0x80, 60, 0}},
                                         {0, {0x90, 62, 100}},
                                         {480, {0x80, 62, 0}},
                                         EndOfTrack(0)}}));
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->TotalTicks(), 1440);
  EXPECT_EQ(timeline->TicksToMs(480), 500);
  EXPECT_EQ(timeline->TicksToMs(960), 750);
  EXPECT_EQ(timeline->LengthMs(), 1000);
  for (std::int64_t ms : {0, 1, 499, 500, 501, 750, 999, 1000}) {
    const std::int64_t tick = timeline->MsToTicks(ms);
    EXPECT_GE(timeline->TicksToMs(tick), ms);
    if (tick > 0) {
      EXPECT_LT(timeline->TicksToMs(tick - 1), ms) << ms;
    }
  }
}

TEST(MidiTimelineTest, RunningStatusSysExAndTimeCodeDivisionsAreRead) {
  // 25 frames of 40 ticks: a tick is a millisecond, whatever the tempo says.
  Bytes file = MidiFile({{Tempo(0, 1000000),
                          {0, {0xf0, 3, 0x7e, 0x7f, 0xf7}},
                          {0, {0x90, 60, 100}},
                          {250, {62, 100}},  // running status
                          {250, {0xc0, 5}},
                          {0, {0xd0, 40}},
                          EndOfTrack(500)}},
                        0);
  file[12] = static_cast<std::uint8_t>(-25);
  file[13] = 40;
  const auto timeline = Parse(file);
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->TotalTicks(), 1000);
  EXPECT_EQ(timeline->LengthMs(), 1000);
}

struct Broken {
  const char* name;
  const char* why;
  Bytes bytes;
};

// A file of one track whose body is given byte by byte.
Bytes OneTrack(const Bytes& body) {
  Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xe0, 'M', 'T', 'r', 'k'};
  PutBe32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

TEST(MidiTimelineTest, RefusesWhatIsNotASoundStandardMidiFile) {
  const Bytes good = OneNote();
  Bytes no_track(good.begin(), good.begin() + 14);
  Bytes truncated(good.begin(), good.end() - 2);
  const Broken cases[] = {
      {"no MThd", "not a Standard MIDI File", Bytes(good.begin() + 4, good.end())},
      {"header length 0", "a MIDI header of a strange length", WithByte(good, 7, 0)},
      {"header longer than the file", "a MIDI header of a strange length", WithByte(good, 6, 0x40)},
      {"format 3", "an unknown MIDI file format", WithByte(good, 9, 3)},
      {"zero division", "zero ticks per quarter note", WithByte(WithByte(good, 12, 0), 13, 0)},
      {"no track", "no track", no_track},
      {"truncated track", "a truncated track", truncated},
      {"cut inside an event", "an event runs past its track", OneTrack({0, 0x90, 60})},
      {"data byte without a status", "a data byte without a status",
       MidiFile({{{0, {60, 100}}, EndOfTrack(10)}})},
      {"tempo zero", "a tempo of zero",
       MidiFile({{Tempo(0, 0), {10, {0x90, 60, 1}}, EndOfTrack(10)}})},
      {"five-byte delta", "a variable-length number longer than four bytes",
       OneTrack({0, 0x90, 60, 1, 0x81, 0x81, 0x81, 0x81, 0x01, 0x80, 60, 0})},
      {"no length", "a sequence of no length", MidiFile({{EndOfTrack(0)}})},
      {"over six hours", "longer than six hours",
       MidiFile(
           {{Tempo(0, 0xffffff), {0, {0x90, 60, 1}}, {0x0fffffff, {0x80, 60, 0}}, EndOfTrack(0)}})},
  };
  for (const Broken& broken : cases) {
    std::string error;
    EXPECT_FALSE(MidiTimeline::Parse(broken.bytes, error)) << broken.name;
    EXPECT_EQ(error, broken.why) << broken.name;
  }
}

}  // namespace
}  // namespace zen::sdl
