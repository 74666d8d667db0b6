#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "ui/ElementListener.h"
#include "ui/EventLoop.h"
#include "ui/Scene.h"
#include "ui/Timer.h"
#include "ui/TimerQueue.h"
#include "ui/Trace.h"

namespace zen {
namespace {

struct NoListener final : ElementListener {
  void Moved(const PictureBox&) override {}
  void VisibleChanged(const Element&) override {}
  void TextChanged(const Label&) override {}
  void EnabledChanged(const Timer&) override {}
};

// A loop with nothing but timers, on the virtual clock.
struct TimerFixture : ::testing::Test {
  HeadlessBackend backend{1024, 768, 1000};
  TimerQueue timers{backend};
  Scene scene;
  EventLoop loop{backend, timers, scene, NoTrace()};
  NoListener listener;

  // Ticks of the timer, by virtual time, until the loop's time is up.
  std::vector<std::int64_t> RunRecording(Timer& timer, std::function<void()> start = {}) {
    std::vector<std::int64_t> at;
    timer.SetHandler([&] { at.push_back(backend.NowMs()); });
    loop.Run([&] {
      if (start) start();
    });
    return at;
  }
};

TEST_F(TimerFixture, IntervalBelowTenTicksEveryTen) {
  Timer timer("Timer3", 1, timers, listener);
  timer.SetEnabled(true);
  const auto at = RunRecording(timer);
  ASSERT_EQ(at.size(), 100u);
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], 10 * static_cast<int>(i + 1));
}

TEST_F(TimerFixture, EnablingStartsAFullPeriod) {
  Timer timer("Timer4", 30, timers, listener);
  backend.At(7, [&](InputSink&) { timer.SetEnabled(true); });
  const auto at = RunRecording(timer);
  ASSERT_GE(at.size(), 2u);
  EXPECT_EQ(at[0], 37);
  EXPECT_EQ(at[1], 67);
}

TEST_F(TimerFixture, DisablingStopsTicksAtOnce) {
  Timer timer("Timer2", 10, timers, listener);
  timer.SetEnabled(true);
  std::vector<std::int64_t> at;
  timer.SetHandler([&] {
    at.push_back(backend.NowMs());
    if (at.size() == 3) timer.SetEnabled(false);
  });
  loop.Run([] {});
  EXPECT_EQ(at, (std::vector<std::int64_t>{10, 20, 30}));
}

TEST_F(TimerFixture, MissedTicksAreDroppedNotDeliveredInABurst) {
  Timer fast("Timer1", 10, timers, listener);
  Timer slow("Timer6", 100, timers, listener);
  fast.SetEnabled(true);
  slow.SetEnabled(true);
  std::vector<std::int64_t> at;
  fast.SetHandler([&] { at.push_back(backend.NowMs()); });
  // The slow timer's handler holds the thread for 45 ms, as a long handler would.
  slow.SetHandler([&] {
    backend.At(backend.NowMs() + 45, [](InputSink&) {});
    for (int i = 0; i < 45; ++i) backend.Idle();
  });
  loop.Run([] {});
  // 100 is late by nothing; while the slow handler held the thread until 145, the ticks of
  // 110 to 140 were missed: one tick comes at 145, then the grid goes on at 150.
  const auto late = std::find(at.begin(), at.end(), 145);
  ASSERT_NE(late, at.end());
  EXPECT_EQ(*(late - 1), 100);
  EXPECT_EQ(*(late + 1), 150);
  EXPECT_EQ(std::count(at.begin(), at.end(), 145), 1);
}

TEST_F(TimerFixture, TicksStayOnTheirGridWithoutDrift) {
  Timer timer("Timer5", 40, timers, listener);
  timer.SetEnabled(true);
  const auto at = RunRecording(timer);
  ASSERT_EQ(at.size(), 25u);
  EXPECT_EQ(at.back(), 1000);
}

TEST_F(TimerFixture, TimersEnabledTogetherShareTheFastestOnesWakeUpsEvenAfterALateRound) {
  // The play timers' periods, enabled together as the game enables them; a tick of the
  // 30 ms timer holds the thread for 17 ms once, so that the round after it comes late.
  Timer fast("Timer1", 10, timers, listener);
  Timer third("Timer4", 30, timers, listener);
  Timer fourth("Timer5", 40, timers, listener);
  std::map<std::string, std::vector<std::int64_t>> at;
  for (Timer* timer : {&fast, &third, &fourth}) {
    timer->SetHandler([&at, timer, this] { at[timer->Name()].push_back(backend.NowMs()); });
  }
  bool held = false;
  third.SetHandler([&] {
    at["Timer4"].push_back(backend.NowMs());
    if (held) return;
    held = true;
    backend.At(backend.NowMs() + 17, [](InputSink&) {});
    for (int i = 0; i < 17; ++i) backend.Idle();
  });
  loop.Run([&] {
    fast.SetEnabled(true);
    third.SetEnabled(true);
    fourth.SetEnabled(true);
  });
  // Each wake-up of the loop is a tick of the fastest timer: the slower ones tick only then,
  // and never make the loop wake on their own.
  const std::set<std::int64_t> fast_ticks(at["Timer1"].begin(), at["Timer1"].end());
  std::set<std::int64_t> every_tick = fast_ticks;
  for (const char* name : {"Timer4", "Timer5"}) {
    every_tick.insert(at[name].begin(), at[name].end());
  }
  EXPECT_EQ(every_tick, fast_ticks);
  // The late round itself: held from 30 to 47, the ticks due at 40 come together at 47.
  EXPECT_EQ(at["Timer4"].front(), 30);
  EXPECT_TRUE(fast_ticks.count(47) == 1 && fast_ticks.count(40) == 0);
  EXPECT_EQ(at["Timer5"].front(), 47);
  EXPECT_EQ(at["Timer4"].size(), 33u);
  EXPECT_EQ(at["Timer5"].size(), 25u);
}

TEST_F(TimerFixture, ATimerTicksAgainWhileItsOwnHandlerWaitsInANestedLoop) {
  Timer timer("Timer6", 50, timers, listener);
  timer.SetEnabled(true);
  std::vector<std::pair<std::int64_t, int>> ticks;  // time, boxes open
  timer.SetHandler([&] {
    ticks.emplace_back(backend.NowMs(), loop.OpenMessages());
    if (ticks.size() == 1) loop.ShowMessage("wait", "Zennovar");
  });
  backend.At(180, [](InputSink& sink) { sink.DismissTopMessage(); });
  backend.At(200, [&](InputSink&) { timer.SetEnabled(false); });
  loop.Run([] {});
  EXPECT_EQ(ticks, (std::vector<std::pair<std::int64_t, int>>{{50, 0}, {100, 1}, {150, 1}}));
}

}  // namespace
}  // namespace zen
