/*
 * Checks MidiTimeline on small MIDI files built in memory: the total ticks, the length in
 * milliseconds, the conversions both ways, and the exact error text for files that must be
 * refused. Well-formed files come from the fixtures' MidiFile and OneNote; damage is made by
 * patching their bytes, by odd events, or by OneTrack, which takes raw track bytes. The tests of
 * readable files go through the local Parse, which also checks that an error text is given exactly
 * when no timeline is.
 */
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

// OneNote writes its tempo out, 500000 microseconds a quarter, which equals the MIDI default. With
// 480 ticks a quarter, 960 ticks are two quarters, so 1000 ms.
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
  // The first quarter takes 500 ms and the two after it 250 ms each, giving 500, 750 and 1000 ms
  // at ticks 480, 960 and 1440.
  EXPECT_EQ(timeline->TicksToMs(480), 500);
  EXPECT_EQ(timeline->TicksToMs(960), 750);
  EXPECT_EQ(timeline->LengthMs(), 1000);
  // MsToTicks must give the first tick whose time has reached ms. For 500 ms that is tick 480, as
  // tick 479 stands at about 499 ms. Tick 0 has no tick before it to compare with.
  for (std::int64_t ms : {0, 1, 499, 500, 501, 750, 999, 1000}) {
    const std::int64_t tick = timeline->MsToTicks(ms);
    EXPECT_GE(timeline->TicksToMs(tick), ms);
    if (tick > 0) {
      EXPECT_LT(timeline->TicksToMs(tick - 1), ms) << ms;
    }
  }
}

TEST(MidiTimelineTest, RunningStatusSysExAndWhatTheSynthesizerSkipsAreRead) {
  // One second a quarter at 250 ticks a quarter: a tick is 4 ms.
  Bytes file = MidiFile({{Tempo(0, 1000000),
                          {0, {0xf0, 3, 0x7e, 0x7f, 0xf7}},
                          {0, {0xff, 0x58, 4, 4, 2, 24, 8}},
                          {0, {0xff, 0x59, 2, 0, 0}},
                          {0, {0xff, 0x01, 2, 'h', 'i'}},
                          {0, {0x90, 60, 100}},
                          {125, {62, 100}},  // running status
                          {125, {0xc0, 5}},
                          {0, {0xd0, 40}},
                          EndOfTrack(250),
                          {0, {0xf7, 1, 0}}}},  // after the end of track: never read
                        250);
  // A chunk of another kind after the last track is not read either.
  file.insert(file.end(), {'X', 'F', 'I', 'H', 0, 0, 0, 1, 0x80});
  const auto timeline = Parse(file);
  ASSERT_TRUE(timeline);
  // The deltas 125, 125 and 250 add up to 500 ticks, at 4 ms each 2000 ms. Neither the F7 event
  // nor the extra chunk adds to that or causes an error.
  EXPECT_EQ(timeline->TotalTicks(), 500);
  EXPECT_EQ(timeline->LengthMs(), 2000);
}

TEST(MidiTimelineTest, OnlyTheTracksTheHeaderCountsAreRead) {
  Bytes file = MidiFile({{Tempo(0, 500000), EndOfTrack(480)}, {EndOfTrack(960)}});
  // Byte 11 is the low byte of the header's track count. Had the second track been read, the total
  // would be 960.
  file[11] = 1;  // the second track is there, but the synthesizer never reads it
  const auto timeline = Parse(file);
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->TotalTicks(), 480);
}

// One refused file: name labels a failed check, and why is the whole error text expected, not a
// part of it.
struct Broken {
  const char* name;
  const char* why;
  Bytes bytes;
};

// A file of one track whose body is given byte by byte.
Bytes OneTrack(const Bytes& body) {
  // The header says format 0, one track and 0x01e0 = 480 ticks a quarter. The chunk length below
  // is the body's real size, so a refusal comes from the events themselves. No end of track is
  // added; the body must bring its own if it needs one.
  Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xe0, 'M', 'T', 'r', 'k'};
  PutBe32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// Works on its own copy, so good stays whole for the next case. The index is not checked and must
// lie inside the file.
Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

TEST(MidiTimelineTest, RefusesWhatIsNotASoundStandardMidiFile) {
  // Offsets patched below: 4 to 7 hold the header length, 8 and 9 the format, 10 and 11 the track
  // count, 12 and 13 the division, all high byte first. The first track chunk starts at 14.
  const Bytes good = OneNote();
  Bytes no_track(good.begin(), good.begin() + 14);
  // The track chunk still states its full length, two bytes more than are left.
  Bytes truncated(good.begin(), good.end() - 2);
  // Some values need working out. Division byte 0xe7 is -25 as a signed byte, meaning 25 frames a
  // second. 256 tracks puts 1 in the high byte and 0 in the low one, so reading the low byte alone
  // would see none. The longest case holds a note for 0x0fffffff ticks, the largest four-byte
  // delta, at almost 16.8 s a quarter: some 2600 hours.
  const Broken cases[] = {
      {"no MThd", "not a Standard MIDI File", Bytes(good.begin() + 4, good.end())},
      {"header length 0", "a MIDI header of a strange length", WithByte(good, 7, 0)},
      {"header longer than the file", "a MIDI header of a strange length", WithByte(good, 6, 0x40)},
      {"format 3", "an unknown MIDI file format", WithByte(good, 9, 3)},
      {"zero division", "zero ticks per quarter note", WithByte(WithByte(good, 12, 0), 13, 0)},
      {"header length 7", "a MIDI header of a strange length",
       [&] {
         // The extra byte makes the header really 7 bytes long, so the track still starts where
         // the length says and only the length itself is odd.
         Bytes longer = WithByte(good, 7, 7);
         longer.insert(longer.begin() + 14, 0);
         return longer;
       }()},
      {"header length 0x106", "a MIDI header of a strange length", WithByte(good, 6, 1)},
      {"25 frames of 40 ticks", "a time code division, which the synthesizer does not play",
       WithByte(WithByte(good, 12, 0xe7), 13, 40)},
      {"128 tracks", "more tracks than the synthesizer reads", WithByte(good, 11, 128)},
      {"256 tracks", "more tracks than the synthesizer reads",
       WithByte(WithByte(good, 10, 1), 11, 0)},
      {"two tracks said, one there", "fewer tracks than the header says", WithByte(good, 11, 2)},
      {"a chunk before the track", "a chunk other than a track among the tracks",
       [&] {
         // An empty chunk, well formed in itself, placed between header and track; the same kind
         // of chunk is accepted after the last track.
         Bytes with_chunk = good;
         with_chunk.insert(with_chunk.begin() + 14, {'X', 'F', 'I', 'H', 0, 0, 0, 0});
         return with_chunk;
       }()},
      {"an F7 escape", "an escaped event, which the synthesizer does not play",
       MidiFile({{{0, {0xf7, 1, 0x90}}, {10, {0x90, 60, 1}}, EndOfTrack(10)}})},
      {"data byte after a meta event", "a data byte without a status",
       MidiFile({{{0, {0x90, 60, 1}}, {0, {0xff, 0x01, 1, 'a'}}, {10, {60, 0}}, EndOfTrack(10)}})},
      {"end of track of length 1", "a meta event of the wrong length for its kind",
       MidiFile({{{10, {0x90, 60, 1}}, {0, {0xff, 0x2f, 1, 0}}}})},
      {"tempo of 2 bytes", "a meta event of the wrong length for its kind",
       MidiFile({{{0, {0xff, 0x51, 2, 7, 0xa1}}, {10, {0x90, 60, 1}}, EndOfTrack(10)}})},
      {"tempo of 4 bytes", "a meta event of the wrong length for its kind",
       MidiFile({{{0, {0xff, 0x51, 4, 7, 0xa1, 0x20, 0}}, {10, {0x90, 60, 1}}, EndOfTrack(10)}})},
      {"time code offset of 4 bytes", "a meta event of the wrong length for its kind",
       MidiFile({{{0, {0xff, 0x54, 4, 0, 0, 0, 0}}, {10, {0x90, 60, 1}}, EndOfTrack(10)}})},
      {"time signature of 3 bytes", "a meta event of the wrong length for its kind",
       MidiFile({{{0, {0xff, 0x58, 3, 4, 2, 24}}, {10, {0x90, 60, 1}}, EndOfTrack(10)}})},
      {"key signature of 3 bytes", "a meta event of the wrong length for its kind",
       MidiFile({{{0, {0xff, 0x59, 3, 0, 0, 0}}, {10, {0x90, 60, 1}}, EndOfTrack(10)}})},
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
  // Comparing the text as well as the refusal shows that each file fails for its own reason and
  // not at some other check. The error string is new for each case, so no text carries over.
  for (const Broken& broken : cases) {
    std::string error;
    EXPECT_FALSE(MidiTimeline::Parse(broken.bytes, error)) << broken.name;
    EXPECT_EQ(error, broken.why) << broken.name;
  }
}

}  // namespace
}  // namespace zen::sdl
