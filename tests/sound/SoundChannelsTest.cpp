/*
 * Checks the sound channels at two levels. The Channels tests give SoundChannels a scripted device
 * and compare the exact commands it sends for a given mode, position and length. The later tests
 * play the whole game on the harness's own media device and read the trace. Channel 1 carries the
 * music, 2 the pickup and 3 the hit; the music starts again at its end, while an effect is just
 * rewound and waits for its next use.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sound/SoundChannels.h"
#include "support/GameHarness.h"
#include "ui/KeyCode.h"

namespace zen {
namespace {

using testing::GameHarness;

// A device whose modes, positions and lengths the test sets, recording every command.
class FakeDevice final : public MediaDevice {
 public:
  void Open(int ch, DeviceType, const std::string& file) override {
    Log(ch, "open " + file);
    // Opening is the one command that can change a mode, and only where the test has set one;
    // otherwise the channel keeps its mode, as after a failed open. Play changes nothing, so a
    // channel never reports playing unless the test says so.
    if (mode_after_open.count(ch)) modes[ch] = mode_after_open[ch];
  }
  void Play(int ch) override { Log(ch, "play"); }
  void Pause(int ch) override { Log(ch, "pause"); }
  void Stop(int ch) override { Log(ch, "stop"); }
  void Close(int ch) override { Log(ch, "close"); }
  // A channel the test has not set up reads as not open, at position 0 with length 0.
  int Mode(int ch) const override { return modes.count(ch) ? modes.at(ch) : mode::kNotOpen; }
  std::int64_t Position(int ch) const override {
    return positions.count(ch) ? positions.at(ch) : 0;
  }
  std::int64_t Length(int ch) const override { return lengths.count(ch) ? lengths.at(ch) : 0; }
  void SetFrom(int ch, std::int64_t from) override { Log(ch, "from " + std::to_string(from)); }

  std::map<int, int> modes, mode_after_open;
  std::map<int, std::int64_t> positions, lengths;
  std::vector<std::string> log;

 private:
  void Log(int ch, const std::string& what) { log.push_back(std::to_string(ch) + " " + what); }
};

// The harness lends its clock, files, trace and display services, while the channels under test
// talk to the fake device and not to the game's own. The device and the game are declared first
// because sounds is built from them.
struct Channels : ::testing::Test {
  GameHarness game{testing::kAllSoundFiles, 1024, 768, 60000};
  FakeDevice device;
  SoundChannels sounds{device, game.app.Services(), game.files, game.backend, game.trace};
};

TEST_F(Channels, PlayEffectOpensOnlyWhenNotOpenAndResumesOnlyWhenPaused) {
  // The mode is read again after an open, so a channel that comes up paused gets "pause", which
  // resumes it, instead of "play". A failed open is still followed by "play".
  const struct {
    int mode_before;
    int mode_after_open;  // what the device reports once "open" has run
    std::vector<std::string> commands;
  } cases[] = {
      {mode::kNotOpen, mode::kStopped, {"3 open zennova1.dat", "3 play"}},
      {mode::kNotOpen, mode::kNotOpen, {"3 open zennova1.dat", "3 play"}},  // the open failed
      {mode::kNotOpen, mode::kPaused, {"3 open zennova1.dat", "3 pause"}},
      {mode::kStopped, mode::kStopped, {"3 play"}},
      {mode::kPlaying, mode::kPlaying, {"3 play"}},  // a hit during a hit starts it again
      {mode::kPaused, mode::kPaused, {"3 pause"}},
  };
  for (const auto& c : cases) {
    device.log.clear();
    device.modes[3] = c.mode_before;
    device.mode_after_open[3] = c.mode_after_open;
    // Clears the name left by the row before, so the last check shows that PlayEffect sets it even
    // when nothing needs opening.
    sounds.MMControl3().SetFileName("");
    sounds.PlayEffect(sounds.MMControl3(), "zennova1.dat");
    EXPECT_EQ(device.log, c.commands) << "mode " << c.mode_before << " then " << c.mode_after_open;
    EXPECT_EQ(sounds.MMControl3().FileName(), "zennova1.dat");
  }
}

TEST_F(Channels, TheMusicStartsAgainOnlyWhenItsPositionHasReachedItsLength) {
  // One millisecond short of the end sends nothing. At 0 of 0 the position equals the length, so
  // that counts as the end as well.
  const struct {
    std::int64_t position, length;
    std::vector<std::string> commands;
  } cases[] = {
      {61000, 61000, {"1 from 0", "1 play"}},
      {60999, 61000, {}},
      {0, 61000, {}},
      {0, 0, {"1 from 0", "1 play"}},
  };
  for (const auto& c : cases) {
    device.log.clear();
    device.positions[1] = c.position;
    device.lengths[1] = c.length;
    sounds.MMControl1Notify(1);
    EXPECT_EQ(device.log, c.commands) << c.position << "/" << c.length;
  }
}

TEST_F(Channels, AnEffectAtItsEndIsOnlyRewound) {
  for (int channel : {2, 3}) {
    device.log.clear();
    device.positions[channel] = 400;
    device.lengths[channel] = 400;
    channel == 2 ? sounds.MMControl2Notify(7) : sounds.MMControl3Notify(7);
    // No "play" follows the rewind, unlike the music: the effect stays silent until it is next
    // asked for.
    EXPECT_EQ(device.log, std::vector<std::string>{std::to_string(channel) + " from 0"});
    device.log.clear();
    // Now 100 of 400, not yet at the end, so the notification must send nothing.
    device.positions[channel] = 100;
    channel == 2 ? sounds.MMControl2Notify(7) : sounds.MMControl3Notify(7);
    EXPECT_TRUE(device.log.empty());
  }
}

TEST_F(Channels, StartMusicGivesUpOnADeviceThatNeverPlaysAndLetsEventsThroughMeanwhile) {
  device.mode_after_open[1] = mode::kStopped;  // it opens, but never plays
  game.Key(1000, key::kLeft);
  // The key at 1000 takes the ship from 5000 to 4000, which can happen only if StartMusic lets the
  // loop deliver events while it waits.
  game.window().gg.SetLeft(5000);
  sounds.StartMusic();
  // The wait for the closed channel took the first millisecond; the limit counts from there.
  EXPECT_EQ(game.backend.NowMs(), 1 + SoundChannels::kWaitLimitMs);
  // Giving up sends nothing more: the channel is neither closed nor played a second time.
  EXPECT_EQ(device.log,
            (std::vector<std::string>{"1 stop", "1 close", "1 open zennovar.dat", "1 play"}));
  EXPECT_EQ(game.window().gg.Left(), 4000);  // the key was delivered inside the wait
}

TEST_F(Channels, StartMusicDoesNotWaitForAChannelThatDidNotOpen) {
  // With no mode_after_open entry the open changes nothing, so the channel still reads as not open
  // afterwards and the wait for it to play ends at its first poll.
  device.modes[1] = mode::kNotOpen;  // the device could not open the file: it never will play
  sounds.StartMusic();
  EXPECT_EQ(game.backend.NowMs(), 2);  // one poll for the close, one for the play
  EXPECT_EQ(device.log,
            (std::vector<std::string>{"1 stop", "1 close", "1 open zennovar.dat", "1 play"}));
}

TEST(SoundChannelsInTheGame, MissingFilesAreReportedAtEveryUseAndLookedUpAfresh) {
  // Only the pickup is there at the start, so both the music and the hit are missing.
  GameHarness game(std::set<std::string>{"zennova2.dat"});
  game.Ok(100);    // the music's message
  game.Ok(10100);  // the question
  // Keeps falling objects from causing hits or catches of their own, whose sounds would mix with
  // the ones played below.
  game.HoldFallingObjects(10100);
  game.Do(11000, [&] { game.window().Sounds.PlayHit(); });
  game.Ok(11100);
  // The file turns up between two hits. The first hit reports it missing and the second plays it,
  // so the lookup is made at each use and no earlier answer is kept.
  game.Do(11200, [&] { game.files.names.insert("zennova1.dat"); });
  game.Do(11300, [&] { game.window().Sounds.PlayHit(); });
  // The other way round: a file that was there at the start is gone before its first use, and that
  // use reports it.
  game.Do(11400, [&] { game.files.names.erase("zennova2.dat"); });
  game.Do(11500, [&] { game.window().Sounds.PlayPickup(); });
  game.Ok(11600);
  game.Key(12000, key::kEscape);
  game.Run();
  const auto messages = game.trace.Starting("message");
  // In order: the music, the question, the hit and the pickup. The hit at 11300 found its file and
  // opened none.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].text,
            "message 1 Error: Не найден файл zennovar.dat, будете в тишине играть");
  EXPECT_EQ(messages[0].t, 0);
  EXPECT_EQ(messages[2].text,
            "message 1 Error: Не найден файл zennova1.dat, будете в тишине играть");
  EXPECT_EQ(messages[2].t, 11000);
  EXPECT_EQ(messages[3].text,
            "message 1 Error: Не найден файл zennova2.dat, будете в тишине играть");
  // No music for the whole game: only the end's stop and close, with no file set.
  EXPECT_EQ(game.trace.TextsStarting("media MMControl1"),
            (std::vector<std::string>{"media MMControl1 stop ", "media MMControl1 close "}));
  const auto hits = game.trace.Starting("media MMControl3 ");
  ASSERT_EQ(hits.size(), 5u);
  // The hit at 11000 sent nothing to the device, so the channel's first command belongs to the
  // second hit.
  EXPECT_EQ(hits[0].t, 11300);
  EXPECT_EQ(hits[0].text, "media MMControl3 open zennova1.dat");
  EXPECT_EQ(hits[1].text, "media MMControl3 play zennova1.dat");
  EXPECT_EQ(hits[2].text, "media MMControl3 from zennova1.dat");  // rewound at its end
  // The channel reaches its end 500 ms after the play at 11300, is rewound and stays open until
  // the program ends.
  EXPECT_EQ(hits[2].t, 11800);
  EXPECT_EQ(hits[3].text, "media MMControl3 stop zennova1.dat");  // at the end, through Esc
  EXPECT_EQ(hits[4].text, "media MMControl3 close zennova1.dat");
  EXPECT_EQ(hits[4].t, 12000);
}

TEST(SoundChannelsInTheGame, MusicLoopsAndAnEffectIsRewoundAtItsEnd) {
  GameHarness game;
  // Short lengths bring several ends into a run of 13 s.
  game.media.SetLength("zennovar.dat", 4000);
  game.media.SetLength("zennova2.dat", 300);
  game.Do(1000, [&] { game.window().Sounds.PlayPickup(); });
  game.Do(9500, [&] { game.window().Sounds.PlayPickup(); });
  game.Ok(10100);
  game.Key(13000, key::kEscape);
  game.Run();
  // The music ends at 4 s, 8 s and 12 s after it started, and starts again each time.
  const auto music = game.trace.Starting("notify MMControl1");
  ASSERT_EQ(music.size(), 3u);
  // The 4000 ms count from 1, not 0, because the wait for the closed channel takes the first
  // millisecond before the music plays.
  EXPECT_EQ(music[0].t, 4001);
  EXPECT_EQ(music[1].t, 8001);
  // One play from loading and one after each of the three ends.
  EXPECT_EQ(game.trace.Count("media MMControl1 play"), 4u);
  EXPECT_EQ(game.trace.Count("media MMControl1 from"), 3u);
  const auto pickup = game.trace.Starting("notify MMControl2");
  ASSERT_EQ(pickup.size(), 2u);
  EXPECT_EQ(pickup[0].t, 1300);
  EXPECT_EQ(pickup[1].t, 9800);
  // The channel stays open after its rewind, so the second pickup at 9500 plays without opening
  // the file again.
  EXPECT_EQ(game.trace.Count("media MMControl2 open"), 1u);
  EXPECT_EQ(game.trace.Count("media MMControl2 from"), 2u);
  EXPECT_EQ(game.trace.Count("media MMControl2 play"), 2u);
}

}  // namespace
}  // namespace zen
