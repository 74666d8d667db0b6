/*
 * Runs the whole game under GameHarness on a simulated clock and checks how the window loads and
 * how the intro leads into play. A test first queues its answers, keys and looks by time in
 * milliseconds, then calls Run once, and afterwards reads the trace, the backend and the window's
 * final state. Timer6 paces the intro with a tick every 5000 ms, and its second tick opens the
 * question whose dismissal starts play. Screens are given in pixels, while positions are in twips,
 * 15 to a pixel.
 */
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "ui/KeyCode.h"

namespace zen {
namespace {

using testing::GameHarness;

// The trace line for the first question, matched whole; the Russian asks the player to press OK
// when ready.
constexpr const char* kQuestion = "message 1 Zennovar: Нажмите ОК как будете готовы.";

// The expected Left is half of what the ship's width leaves over: at 1024 pixels, (15360 - 2295) /
// 2 = 6532.5. The expected Top is the screen's height less 1815 twips: 11520 - 1815 = 9705.
TEST(Load, PlacesTheShipAtTheBottomCentreOfTheScreen) {
  const struct {
    int width, height;
    const char* ship;
  } cases[] = {
      {1024, 768, "move gg 6532.5 9705"},  // the box's 2295 twips are odd: a half twip stays
      {1920, 1080, "move gg 13252.5 14385"},
      {800, 600, "move gg 4852.5 7185"},
  };
  for (const auto& c : cases) {
    GameHarness game(testing::kAllSoundFiles, c.width, c.height, 100);
    game.Run();
    const auto moves = game.trace.Starting("move gg");
    // Left and Top are set one after the other and each leaves a move line, so only the second
    // line holds the final place.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].text, c.ship) << c.width << "x" << c.height;
    const WindowGeometry& window = game.backend.Geometry();
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.width, static_cast<float>(c.width) * 15.0f);
    EXPECT_EQ(window.height, static_cast<float>(c.height) * 15.0f);
    EXPECT_TRUE(game.backend.Shown());
  }
}

TEST(Load, RunsItsStepsInOrderAndShowsTheWindowAfterTheMusicPlays) {
  GameHarness game(testing::kAllSoundFiles, 1024, 768, 100);
  // Tick lines would mix with the steps listed below and break the exact comparison.
  game.trace.record_ticks = false;
  game.Run();
  const std::vector<std::string> expected{
      "timer Timer6 true",
      "move gg 6532.5 2400",
      "move gg 6532.5 9705",
      "media MMControl1 stop zennovar.dat",
      "media MMControl1 close zennovar.dat",
      "media MMControl1 open zennovar.dat",
      "media MMControl1 play zennovar.dat",
      "window 15360 11520",
  };
  auto texts = game.trace.Texts();
  // Only the opening lines are compared. The min keeps a trace that is too short from being padded
  // with empty strings.
  texts.resize(std::min(texts.size(), expected.size()));
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(game.media.Mode(1), mode::kPlaying);
}

TEST(Load, AMessageItOpensIsShownWhileTheWindowStillLoads) {
  // Without the music Load's box opens before the window is shown: the frame is the box alone
  // until it is dismissed, and the window with the game in it comes after.
  GameHarness game({"zennova1.dat", "zennova2.dat"}, 1024, 768, 3000);
  struct Seen {
    bool loading;
    bool shown;
    int messages;
  };
  std::vector<Seen> seen;
  // Samples the state during the run, since by the time Run returns the box is gone and the window
  // is shown.
  const auto look = [&] {
    seen.push_back(
        {game.app.Frame().loading, game.backend.Shown(), game.app.Loop().OpenMessages()});
  };
  game.Do(100, look);
  // Falls between the two looks, so the first sees the box open and the second sees it dismissed.
  game.Ok(200);
  game.Do(300, look);
  game.Run();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].loading);
  EXPECT_FALSE(seen[0].shown);
  EXPECT_EQ(seen[0].messages, 1);
  EXPECT_FALSE(seen[1].loading);
  EXPECT_TRUE(seen[1].shown);
  EXPECT_EQ(seen[1].messages, 0);
}

TEST(Intro, AsksAtTheSecondTickAndStartsPlayWhenAnswered) {
  GameHarness game;
  game.Ok(10400);
  game.HoldFallingObjects(10401);  // before the first fall at 10410
  game.Key(20000, key::kEscape);
  game.Run();
  const auto questions = game.trace.Starting("message");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].t, 10000);
  EXPECT_EQ(questions[0].text, kQuestion);
  EXPECT_EQ(game.trace.Starting("tick Timer6")[0].t, 5000);
  // StartGame, in its order, right after the dismissal.
  std::vector<std::string> after;
  for (const auto& line : game.trace.lines) {
    // rfind from position 0 matches only a prefix; the dismissal's own line shares this time and
    // is left out.
    if (line.t == 10400 && line.text.rfind("dismiss", 0) != 0) after.push_back(line.text);
  }
  EXPECT_EQ(after, (std::vector<std::string>{"timer Timer6 false", "visible Logo false",
                                             "visible Label6 false", "timer Timer1 true",
                                             "timer Timer2 true", "timer Timer3 true",
                                             "timer Timer4 true", "timer Timer5 true"}));
  // The ticks at 5000 and 10000. Play runs on to 20000, so a Timer6 still enabled would have added
  // one at 15000.
  EXPECT_EQ(game.trace.Count("tick Timer6"), 2u);
  EXPECT_EQ(game.trace.Starting("tick Timer1")[0].t, 10410);
  EXPECT_EQ(game.trace.Starting("tick Timer4")[0].t, 10430);
}

// Timer6 keeps ticking behind an open question, so the tick at 15 s opens a second one, and the
// answers close the later box first.
TEST(Intro, AQuestionLeftOpenGetsAnotherOnTopAndTheLaterDismissalChangesNothing) {
  GameHarness game;
  game.Ok(17000);  // the second question, opened at 15 s
  game.HoldFallingObjects(17000);
  game.Ok(19000);  // the first
  game.Key(21000, key::kEscape);
  game.Run();
  const auto messages = game.trace.Starting("message");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].t, 10000);
  EXPECT_EQ(messages[1].t, 15000);
  EXPECT_EQ(messages[1].text, "message 2 Zennovar: Нажмите ОК как будете готовы.");
  EXPECT_EQ(game.trace.Starting("tick Timer6").back().t, 15000);
  // The first dismissal starts play; the second runs StartGame again, which finds it done.
  EXPECT_EQ(game.trace.Starting("timer Timer1 true")[0].t, 17000);
  EXPECT_EQ(game.trace.Starting("tick Timer1")[0].t, 17010);
  EXPECT_EQ(game.trace.Count("timer Timer1 true"), 2u);
  EXPECT_EQ(game.trace.Count("timer Timer6 false"), 2u);
  EXPECT_EQ(game.trace.Count("message"), 2u);  // no third question after the first answer
  // Play ran behind the first question: ticks at depth 1 between 17 s and 19 s.
  const auto behind = game.trace.Starting("tick Timer2");
  EXPECT_EQ(behind.front().text, "tick Timer2 1");
  EXPECT_EQ(behind.back().text, "tick Timer2 0");
}

TEST(Intro, NothingHappensAtTheFirstTick) {
  // The run ends 1 ms short of the second tick at 10000.
  GameHarness game(testing::kAllSoundFiles, 1024, 768, 9999);
  game.Run();
  EXPECT_EQ(game.trace.Count("message"), 0u);
  EXPECT_TRUE(game.window().IntroArmed());
  EXPECT_TRUE(game.window().Logo.Visible());
  EXPECT_TRUE(game.window().Label6.Visible());
  EXPECT_FALSE(game.window().Timer1.Enabled());
}

TEST(Intro, ItsLeastScreenShowsItWholeWithTheShipBelowItAndNoLessWould) {
  const WindowGeometry least = Zennovar::IntroScreen();
  const int width = static_cast<int>(least.width / 15.0f);
  const int height = static_cast<int>(least.height / 15.0f);
  // The casts above truncate, so these checks prove the least size is a whole number of pixels;
  // otherwise one pixel less would not be the true neighbour.
  ASSERT_EQ(static_cast<float>(width) * 15.0f, least.width);
  ASSERT_EQ(static_cast<float>(height) * 15.0f, least.height);
  // On that screen and on one a pixel narrower or lower: the intro's two elements within the
  // window, and the ship's box clear of them.
  const struct {
    int width, height;
    bool whole, ship_clear;
  } cases[] = {
      {width, height, true, true},
      {width - 1, height, false, true},
      {width, height - 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    GameHarness game(testing::kAllSoundFiles, c.width, c.height, 100);
    game.Run();
    const WindowGeometry& window = game.backend.Geometry();
    const Zennovar& zen = game.window();
    bool whole = true;
    bool ship_clear = true;
    const Element* intro[] = {&zen.Logo, &zen.Label6};
    for (const Element* element : intro) {
      whole = whole && element->Left() >= 0 && element->Top() >= 0 &&
              element->Left() + element->Width() <= window.width &&
              element->Top() + element->Height() <= window.height;
      // Compares heights only, and a ship whose top just touches an element's bottom edge counts
      // as clear.
      ship_clear = ship_clear && zen.gg.Top() >= element->Top() + element->Height();
    }
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(ship_clear, c.ship_clear);
  }
}

TEST(Intro, EscDuringTheIntroEndsTheProgramBeforePlay) {
  GameHarness game;
  // Between the first tick at 5000 and the question at 10000, so no box is open when the key
  // arrives.
  game.Key(7000, key::kEscape);
  EXPECT_EQ(game.Run(), EventLoop::Outcome::kEnded);
  // The clock stands at the key's own time, so nothing ran on after it.
  EXPECT_EQ(game.backend.NowMs(), 7000);
  EXPECT_EQ(game.trace.Count("timer Timer1"), 0u);
  EXPECT_EQ(game.trace.Count("message"), 0u);
}

}  // namespace
}  // namespace zen
