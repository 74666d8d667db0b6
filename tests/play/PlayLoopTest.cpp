// Play through the real event loop on the virtual clock: the intro is answered, then sprites are
// put where a test wants them at a given moment and the trace shows what followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/Environment.h"
#include "support/GameHarness.h"
#include "ui/KeyCode.h"

namespace zen {
namespace {

using testing::GameHarness;

constexpr std::int64_t kPlayStartsMs = 10100;  // the question opens at 10000
constexpr std::int64_t kSetUpMs = 11000;       // the bomb, barrel and asteroid tick then
constexpr float kFarAway = -1e7f;              // takes far longer than any test to fall into view

// A game whose play starts at kPlayStartsMs, with every falling object parked then unless the
// objects are to fall from their places in the layout.
std::unique_ptr<GameHarness> StartedGame(std::set<std::string> files = testing::kAllSoundFiles,
                                         int width = 1024, int height = 768,
                                         std::int64_t until_ms = 60000, bool parked = true) {
  auto game = std::make_unique<GameHarness>(std::move(files), width, height, until_ms);
  game->trace.record_ticks = false;
  game->Ok(kPlayStartsMs);
  if (parked) game->HoldFallingObjects(kPlayStartsMs);
  return game;
}

// The trace from `from_ms` on matches the patterns in order (shell wildcards), with anything in
// between.
::testing::AssertionResult FollowsInOrder(const testing::RecordingTrace& trace,
                                          std::int64_t from_ms,
                                          const std::vector<std::string>& patterns) {
  std::size_t next = 0;
  for (const auto& line : trace.lines) {
    if (next == patterns.size()) break;
    if (line.t >= from_ms && testing::WildcardMatch(patterns[next], line.text)) ++next;
  }
  if (next == patterns.size()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "no \"" << patterns[next] << "\" after the "
                                               << next << " lines before it; the trace:\n";
  for (const auto& line : trace.lines) {
    if (line.t >= from_ms) failure << line.t << " " << line.text << "\n";
  }
  return failure;
}

std::size_t CountMatching(const testing::RecordingTrace& trace, std::int64_t from_ms,
                          const std::string& pattern) {
  return static_cast<std::size_t>(
      std::count_if(trace.lines.begin(), trace.lines.end(), [&](const auto& line) {
        return line.t >= from_ms && testing::WildcardMatch(pattern, line.text);
      }));
}

// Its next fall puts the object's bottom edge one step into the ship, its Left 100 twips right
// of the ship's.
void OnTheShip(Zennovar& window, PictureBox& sprite) {
  sprite.SetLeft(window.gg.Left() + 100);
  sprite.SetTop(window.gg.Top() - sprite.Height());
}

// Its next fall takes the object out of view (768 pixels, 11520 twips).
void FallingOut(PictureBox& sprite) {
  sprite.SetTop(11520 - 1);
}

TEST(PlayLoop, HitsCatchesMissesAndTheThreeEndingsShowWhatTheyShould) {
  const struct {
    const char* name;
    const char* lives;
    const char* fuel;
    PictureBox Zennovar::*object;
    bool on_the_ship;  // or falling out
    std::vector<std::string> expected;
    bool ends;
  } cases[] = {
      {"hit",
       "3",
       "3",
       &Zennovar::bomb,
       true,
       {"label Label1 2", "media MMControl3 open zennova1.dat",
        "media MMControl3 play zennova1.dat", "move bomb 6632.5 1", "move bomb * 1"},
       false},
      {"catch",
       "3",
       "3",
       &Zennovar::fuel,
       true,
       {"media MMControl2 open zennova2.dat", "media MMControl2 play zennova2.dat",
        "label Label4 4", "move fuel 6632.5 1", "move fuel * 1"},
       false},
      {"miss", "3", "3", &Zennovar::fuel, false, {"label Label4 2", "move fuel * 1"}, false},
      {"last life",
       "1",
       "3",
       &Zennovar::asteroid,
       true,
       {"label Label1 0", "media MMControl3 play zennova1.dat",
        "message 1 Zennovar: Кончились жизни, вам капец", "dismiss 1", "end"},
       true},
      {"tenth life",
       "9",
       "29",
       &Zennovar::fuel,
       true,
       {"media MMControl2 play zennova2.dat", "label Label4 30", "label Label1 10",
        "label Label4 1",
        "message 1 Zennovar: Вы набрали 10 жизней! Это очень круто! Голова не кружится?",
        "dismiss 1", "end"},
       true},
      {"last fuel",
       "3",
       "0",
       &Zennovar::fuel,
       false,
       {"label Label4 -1", "message 1 Zennovar: Кончилось топливо!", "dismiss 1", "end"},
       true},
  };
  for (const auto& c : cases) {
    auto game = StartedGame();
    Zennovar& window = game->window();
    PictureBox& sprite = window.*c.object;
    game->Do(kSetUpMs, [&] {
      window.Label1.SetText(c.lives);
      window.Label4.SetText(c.fuel);
      if (c.on_the_ship) {
        OnTheShip(window, sprite);
      } else {
        FallingOut(sprite);
      }
    });
    // Before the object's next tick, so that the ending's own object cannot nest another call.
    game->Ok(kSetUpMs + 5);
    game->Key(kSetUpMs + 200, key::kEscape);
    EXPECT_EQ(game->Run(), EventLoop::Outcome::kEnded) << c.name;
    EXPECT_TRUE(FollowsInOrder(game->trace, kSetUpMs, c.expected)) << c.name;
    EXPECT_EQ(game->backend.NowMs(), c.ends ? kSetUpMs + 5 : kSetUpMs + 200) << c.name;
    const std::size_t messages = c.ends ? 2u : 1u;  // the question, and the ending's
    EXPECT_EQ(game->trace.Count("message"), messages) << c.name;
    if (!c.on_the_ship) {
      // The pickup channel gets only the end's stop and close.
      EXPECT_EQ(game->trace.TextsStarting("media MMControl2"),
                (std::vector<std::string>{"media MMControl2 stop zennova2.dat",
                                          "media MMControl2 close zennova2.dat"}))
          << c.name;
    }
  }
}

TEST(PlayLoop, AnEndingReachedInANestedCallEndsAtTheFirstDismissal) {
  auto game = StartedGame();
  Zennovar& window = game->window();
  game->Do(kSetUpMs, [&] {
    window.Label4.SetText("0");
    FallingOut(window.fuel);
  });
  // The barrel still stands below the window at its next tick, behind the first message.
  game->Ok(kSetUpMs + 15);
  EXPECT_EQ(game->Run(), EventLoop::Outcome::kEnded);
  EXPECT_TRUE(FollowsInOrder(
      game->trace, kSetUpMs,
      {"label Label4 -1", "message 1 Zennovar: Кончилось топливо!", "label Label4 -2",
       "message 2 Zennovar: Кончилось топливо!", "dismiss 2", "end"}));
  EXPECT_EQ(game->trace.Count("dismiss"), 2u);  // the question's and the top ending's
  EXPECT_EQ(CountMatching(game->trace, kSetUpMs, "move fuel * 1"), 0u);  // never sent back
  EXPECT_EQ(game->trace.lines.back().text, "end");
  EXPECT_EQ(game->backend.NowMs(), kSetUpMs + 15);
}

TEST(PlayLoop, HitsNestedBehindTheMissingHitSoundEndAtTheFirstLossTest) {
  auto game = StartedGame({"zennovar.dat", "zennova2.dat"});
  Zennovar& window = game->window();
  game->Do(kSetUpMs, [&] {
    window.Label1.SetText("2");
    // Three ticks in contact: the bottom edge falls to 1215, 1515 and 1815 twips into the ship.
    window.bomb.SetLeft(window.gg.Left() + 100);
    window.bomb.SetTop(window.gg.Top() + 1215 - window.bomb.Height() - 300);
  });
  game->Ok(kSetUpMs + 50);  // the newest missing-sound message
  game->Ok(kSetUpMs + 60);  // the loss message
  EXPECT_EQ(game->Run(), EventLoop::Outcome::kEnded);
  const std::string missing = "Error: Не найден файл zennova1.dat, будете в тишине играть";
  EXPECT_TRUE(FollowsInOrder(
      game->trace, kSetUpMs,
      {"label Label1 1", "message 1 " + missing, "label Label1 0", "message 2 " + missing,
       "label Label1 -1", "message 3 " + missing, "dismiss 3",
       "message 3 Zennovar: Кончились жизни, вам капец", "dismiss 3", "end"}));
  EXPECT_EQ(game->trace.Count("label Label1"), 3u + 1u);  // the set-up's and three hits
  EXPECT_EQ(game->trace.Count("message 3 Zennovar"), 1u);
  EXPECT_EQ(window.Label1.Text(), "-1");
  EXPECT_EQ(game->backend.NowMs(), kSetUpMs + 60);
}

// How long each object takes from its re-entry at the top to its next, on a 1920 x 1080 screen
// (16200 twips high), with the ship out of reach.
TEST(PlayLoop, CrossingTimesOfAFullHdScreen) {
  auto game = StartedGame(testing::kAllSoundFiles, 1920, 1080, 30000, false);
  Zennovar& window = game->window();
  game->Do(kSetUpMs, [&] {
    window.gg.SetTop(kFarAway);
    window.Label4.SetText("1000");  // every barrel is missed
  });
  EXPECT_EQ(game->Run(), EventLoop::Outcome::kStopped);
  const struct {
    const char* name;
    const char* reentry_top;
    std::int64_t crossing_ms;
  } cases[] = {
      {"bomb", "1", 540},
      {"fuel", "1", 1080},
      {"asteroid", "1", 2430},
      {"comet", "-4334", 4120},
  };
  for (const auto& c : cases) {
    std::vector<std::int64_t> reentries;
    const std::string pattern = std::string("move ") + c.name + " * " + c.reentry_top;
    for (const auto& line : game->trace.lines) {
      if (line.t > kSetUpMs && testing::WildcardMatch(pattern, line.text) &&
          (reentries.empty() || reentries.back() != line.t)) {
        reentries.push_back(line.t);
      }
    }
    ASSERT_GE(reentries.size(), 3u) << c.name;
    for (std::size_t i = 1; i < reentries.size(); ++i) {
      EXPECT_EQ(reentries[i] - reentries[i - 1], c.crossing_ms) << c.name << " crossing " << i;
    }
    std::printf("[ measured ] %s crosses 16200 twips in %lld ms (%zu crossings)\n", c.name,
                static_cast<long long>(reentries[1] - reentries[0]), reentries.size() - 1);
  }
  EXPECT_EQ(game->trace.Count("message"), 1u);  // the question alone
  EXPECT_EQ(game->trace.Count("label Label1"), 0u);
}

}  // namespace
}  // namespace zen
