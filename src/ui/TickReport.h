// What the real program tells a test that measures its timing, when the test asks
// (ZEN_REPORT_TICKS=1 in its environment): for each whole second of the loop's clock, how many
// times one timer ticked in it, one line on stderr ("second 12: 100 ticks of Timer1"). A second
// is written once a later one has begun: at the first tick after it, or before the next message
// box is reported, so that a box's line stands after the last second that ended before it was
// shown. Everything traced is passed on to the trace it wraps (the message report, or none).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/Trace.h"

namespace zen {

class Clock;

class TickReport final : public Trace {
 public:
  // Each line goes to write, without its line feed; by default to stderr through Warn.
  using Writer = std::function<void(const std::string& line)>;
  TickReport(const Clock& clock, std::string timer_name, Trace& next, Writer write = nullptr);

  void Tick(std::string_view name, int depth) override;
  void Message(int depth, std::string_view title, std::string_view text) override;

  void Window(float width_twips, float height_twips) override;
  void Dismiss(int depth) override;
  void Label(std::string_view name, std::string_view text) override;
  void Move(std::string_view name, float left, float top) override;
  void Visible(std::string_view name, bool visible) override;
  void TimerEnabled(std::string_view name, bool enabled) override;
  void Random(float value) override;
  void Media(std::string_view channel, std::string_view op, std::string_view file) override;
  void Notify(std::string_view channel) override;
  void Clear() override;
  void Point(float x, float y, int width, std::uint32_t colour) override;
  void End() override;

 private:
  // Writes every second that has ended by now.
  void WriteEndedSeconds();

  const Clock& clock_;
  const std::string timer_name_;
  Trace& next_;
  Writer write_;
  std::int64_t second_ = 0;  // the second being counted
  int ticks_ = 0;            // the timer's ticks in it so far
};

}  // namespace zen
