#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "ui/EventLoop.h"
#include "ui/KeyCode.h"

namespace zen {
namespace {

using testing::GameHarness;

// Messages open in a handler of the harness's window: the question at 10 s is the first.
TEST(EventLoop, NestedMessagesCloseTopFirstAndOnlyTheTopTakesInput) {
  GameHarness game;
  std::vector<std::string> order;
  game.Do(1000, [&] {
    game.app.Services().ShowMessage("first", "A");
    order.push_back("first returned");
  });
  game.Do(2000, [&] {
    game.app.Services().ShowMessage("second", "B");
    order.push_back("second returned");
  });
  game.Key(2500, key::kLeft);  // not for the window while a box is open
  game.Mouse(2600, 100);
  game.Ok(3000);
  game.Key(4000, key::kEnter);
  game.Key(5500, key::kEscape);
  game.Run();
  EXPECT_EQ(order, (std::vector<std::string>{"second returned", "first returned"}));
  const auto moves = game.trace.Starting("move gg");
  ASSERT_EQ(moves.size(), 2u);  // only Load's two
  EXPECT_EQ(game.trace.Starting("dismiss")[0].t, 3000);
  EXPECT_EQ(game.trace.Starting("dismiss")[0].text, "dismiss 2");
  EXPECT_EQ(game.trace.Starting("dismiss")[1].t, 4000);
  EXPECT_EQ(game.trace.Count("end"), 1u);
}

TEST(EventLoop, EndProgramFromANestedLoopStopsEverythingAndRunsNoFurtherHandler) {
  GameHarness game;
  bool returned = false;
  game.Do(1000, [&] {
    game.app.Services().ShowMessage("outer", "Zennovar");
    returned = true;
  });
  game.Do(2000, [&] {
    game.app.Services().ShowMessage("inner", "Zennovar");
    game.app.Services().EndProgram();
  });
  game.Ok(3000);
  EXPECT_EQ(game.Run(), EventLoop::Outcome::kEnded);
  EXPECT_FALSE(returned);
  EXPECT_TRUE(game.backend.Closed());
  EXPECT_EQ(game.backend.NowMs(), 3000);
  EXPECT_FALSE(game.window().Timer6.Enabled());
  // Every channel stopped and closed through its commands, so the trace shows them, then the end.
  const std::vector<std::string> texts = game.trace.Texts();
  ASSERT_GE(texts.size(), 7u);
  EXPECT_EQ(
      std::vector<std::string>(texts.end() - 7, texts.end()),
      (std::vector<std::string>{
          "media MMControl1 stop zennovar.dat", "media MMControl1 close zennovar.dat",
          "media MMControl2 stop zennova2.dat", "media MMControl2 close zennova2.dat",
          "media MMControl3 stop zennova1.dat", "media MMControl3 close zennova1.dat", "end"}));
  for (int number = channel::kFirst; number <= channel::kLast; ++number) {
    EXPECT_EQ(game.media.Mode(number), mode::kNotOpen) << number;
  }
}

TEST(EventLoop, TicksGoOnBehindAnOpenMessage) {
  GameHarness game(std::set<std::string>{});  // no music: its message opens inside Load
  game.Ok(12000);
  game.Ok(13000);
  game.Run();
  const auto ticks = game.trace.Starting("tick Timer6");
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].t, 5000);
  EXPECT_EQ(ticks[0].text, "tick Timer6 1");
  EXPECT_EQ(ticks[1].t, 10000);
  EXPECT_EQ(ticks[1].text, "tick Timer6 1");
}

TEST(EventLoop, ClosingTheWindowFromTheDesktopEndsTheProgram) {
  GameHarness game;
  game.backend.At(700, [](InputSink& sink) { sink.CloseRequested(); });
  EXPECT_EQ(game.Run(), EventLoop::Outcome::kEnded);
  EXPECT_EQ(game.backend.NowMs(), 700);
  EXPECT_TRUE(game.backend.Closed());
}

TEST(EventLoop, YieldEventsDeliversWhatIsWaitingWithoutWaiting) {
  GameHarness game;
  std::int64_t seen_at = -1;
  game.Do(1000, [&] {
    game.window().gg.SetLeft(0);
    game.backend.At(1000, [](InputSink& sink) { sink.KeyDown(key::kRight, false); });
    game.app.Services().YieldEvents();
    seen_at = game.backend.NowMs();
  });
  game.Key(2000, key::kEscape);
  game.Run();
  EXPECT_EQ(seen_at, 1000);
  EXPECT_EQ(game.trace.Starting("move gg").back().text, "move gg 1000 9705");
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

// A handler that opens a box at every tick nests one run inside the other; the nesting stops at
// the limit, input still dismisses, and the timer then goes on from its grid.
TEST(EventLoop, AStormOfNestedMessagesStaysBounded) {
  GameHarness game(testing::kAllSoundFiles, 1024, 768, 600000);
  game.trace.record_ticks = false;
  game.Do(20000, [&] {
    game.window().Timer6.SetEnabled(false);
    game.window().Timer2.SetHandler(
        [&] { game.app.Services().ShowMessage("Не найден файл zennova1.dat", "Error"); });
    game.window().Timer2.SetEnabled(true);
  });
  game.Ok(10100);  // the question
  game.HoldFallingObjects(10100);
  game.Ok(500000);
  game.Run();
  std::vector<testing::RecordingTrace::Line> messages;
  for (const auto& m : game.trace.Starting("message")) {
    if (m.text.find(" Error: ") != std::string::npos) messages.push_back(m);
  }
  ASSERT_FALSE(messages.empty());
  int deepest = 0;
  for (const auto& m : messages) deepest = std::max(deepest, std::stoi(m.text.substr(8)));
  EXPECT_EQ(deepest, EventLoop::kMaxOpenMessages);
  // Full 32 ticks after 20 s; the dismissal at 500 s lets the tick that waited open one more at
  // once, and the limit holds again.
  EXPECT_EQ(messages.size(), static_cast<std::size_t>(EventLoop::kMaxOpenMessages) + 1);
  EXPECT_EQ(game.trace.Starting("message").back().t, 500000);
  EXPECT_EQ(game.app.Loop().OpenMessages(), EventLoop::kMaxOpenMessages);
}

}  // namespace
}  // namespace zen
