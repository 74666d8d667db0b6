#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/GameHarness.h"
#include "ui/TickReport.h"

namespace zen {
namespace {

struct SetClock final : Clock {
  std::int64_t NowMs() const override { return now_ms; }
  std::int64_t now_ms = 0;
};

// Every call that reaches it, by name, to see what the report passes on.
struct CallNames final : Trace {
  void Window(float, float) override { names.push_back("Window"); }
  void Message(int, std::string_view, std::string_view) override { names.push_back("Message"); }
  void Dismiss(int) override { names.push_back("Dismiss"); }
  void Label(std::string_view, std::string_view) override { names.push_back("Label"); }
  void Move(std::string_view, float, float) override { names.push_back("Move"); }
  void Visible(std::string_view, bool) override { names.push_back("Visible"); }
  void TimerEnabled(std::string_view, bool) override { names.push_back("TimerEnabled"); }
  void Tick(std::string_view name, int) override { names.push_back("Tick " + std::string(name)); }
  void Random(float) override { names.push_back("Random"); }
  void Media(std::string_view, std::string_view, std::string_view) override {
    names.push_back("Media");
  }
  void Notify(std::string_view) override { names.push_back("Notify"); }
  void Clear() override { names.push_back("Clear"); }
  void Point(float, float, int, std::uint32_t) override { names.push_back("Point"); }
  void End() override { names.push_back("End"); }
  std::vector<std::string> names;
};

// The report's lines, each with a line feed, as stderr would show them after "zennovar: ".
struct Lines {
  TickReport::Writer Writer() {
    return [this](const std::string& line) { text += "zennovar: " + line + "\n"; };
  }
  std::string Take() { return std::exchange(text, std::string()); }
  std::string text;
};

TEST(TickReport, CountsTheNamedTimersTicksInEachEndedSecondOnly) {
  SetClock clock;
  CallNames next;
  Lines lines;
  TickReport report(clock, "Timer1", next, lines.Writer());
  // Timer1 from 10 ms on every 10 ms to 2500 ms, Timer2 beside it every 30 ms.
  for (clock.now_ms = 10; clock.now_ms <= 2500; clock.now_ms += 10) {
    report.Tick("Timer1", 0);
    if (clock.now_ms % 30 == 0) report.Tick("Timer2", 0);
  }
  // The second that has begun (2) is not written: it is not over.
  EXPECT_EQ(lines.Take(),
            "zennovar: second 0: 99 ticks of Timer1\n"
            "zennovar: second 1: 100 ticks of Timer1\n");
  EXPECT_EQ(next.names.size(), 250u + 83u);
}

TEST(TickReport, WritesSecondsWithoutTicksAndEndsThemBeforeABox) {
  SetClock clock;
  CallNames next;
  Lines lines;
  TickReport report(clock, "Timer1", next, lines.Writer());
  clock.now_ms = 5000;
  report.Tick("Timer6", 0);
  clock.now_ms = 5010;
  report.Tick("Timer1", 0);
  clock.now_ms = 10000;
  report.Tick("Timer6", 0);
  const std::string before_box = lines.Take();
  clock.now_ms = 12004;
  // A box shown with no tick before it in its second: the seconds that ended come first.
  report.Message(1, "Zennovar", "Нажмите ОК как будете готовы.");
  EXPECT_EQ(before_box,
            "zennovar: second 0: 0 ticks of Timer1\n"
            "zennovar: second 1: 0 ticks of Timer1\n"
            "zennovar: second 2: 0 ticks of Timer1\n"
            "zennovar: second 3: 0 ticks of Timer1\n"
            "zennovar: second 4: 0 ticks of Timer1\n"
            "zennovar: second 5: 1 ticks of Timer1\n"
            "zennovar: second 6: 0 ticks of Timer1\n"
            "zennovar: second 7: 0 ticks of Timer1\n"
            "zennovar: second 8: 0 ticks of Timer1\n"
            "zennovar: second 9: 0 ticks of Timer1\n");
  EXPECT_EQ(lines.Take(),
            "zennovar: second 10: 0 ticks of Timer1\n"
            "zennovar: second 11: 0 ticks of Timer1\n");
  EXPECT_EQ(next.names,
            (std::vector<std::string>{"Tick Timer6", "Tick Timer1", "Tick Timer6", "Message"}));
}

TEST(TickReport, PassesEveryCallOnAndWritesNothingForThem) {
  SetClock clock;
  CallNames next;
  Lines lines;
  TickReport report(clock, "Timer1", next, lines.Writer());
  Trace& trace = report;
  clock.now_ms = 4000;
  trace.Window(15360, 11520);
  trace.Dismiss(1);
  trace.Label("Label1", "2");
  trace.Move("gg", 1, 2);
  trace.Visible("Logo", false);
  trace.TimerEnabled("Timer1", true);
  trace.Random(0.5f);
  trace.Media("MMControl3", "play", "zennova1.dat");
  trace.Notify("MMControl3");
  trace.Clear();
  trace.Point(1, 2, 3, 4);
  trace.End();
  EXPECT_EQ(lines.Take(), "");
  EXPECT_EQ(next.names,
            (std::vector<std::string>{"Window", "Dismiss", "Label", "Move", "Visible",
                                      "TimerEnabled", "Random", "Media", "Notify", "Clear",
                                      "Point", "End"}));
}

// The real game on the virtual clock: nothing of the star timer during the intro, the question
// in second 10, and 100 ticks in every whole second of play.
TEST(TickReport, OnTheWholeGameGivesTheStarTicksOfEachSecondOfPlay) {
  HeadlessBackend backend(1024, 768, 17000);
  testing::NamedFiles files(testing::kAllSoundFiles);
  HeadlessMediaDevice media(backend, files);
  ClockTimeOfDay time_of_day(backend);
  testing::RecordingTrace recorded(backend);
  recorded.record_ticks = false;
  Lines written;
  TickReport report(backend, "Timer1", recorded, written.Writer());
  Application app(Platform{backend, media, files, time_of_day, report});
  backend.At(10100, [&app](InputSink& sink) {
    sink.DismissTopMessage();
    // The falling objects far above, so that no ending cuts play short.
    for (PictureBox* sprite : {&app.Window().bomb, &app.Window().fuel, &app.Window().asteroid,
                               &app.Window().comet}) {
      sprite->SetTop(-1e7f);
    }
  });
  app.Run();
  const std::string lines = written.Take();
  std::string expected;
  for (int second = 0; second < 17; ++second) {
    // Play starts at 10100: its first tick at 10110, so 89 in second 10.
    const int ticks = second < 10 ? 0 : second == 10 ? 89 : 100;
    expected += "zennovar: second " + std::to_string(second) + ": " + std::to_string(ticks) +
                " ticks of Timer1\n";
  }
  EXPECT_EQ(lines, expected);
  ASSERT_FALSE(recorded.Starting("message 1 Zennovar").empty());
  EXPECT_EQ(recorded.Starting("message 1 Zennovar").front().t, 10000);
}

}  // namespace
}  // namespace zen
