/*
 * Counts one timer's ticks per whole second of the clock and passes each event on to the wrapped
 * trace. Ticks and messages first write out the seconds that have ended; the other events go
 * straight through. A second therefore stays unwritten until one of those two arrives.
 */
#include "ui/TickReport.h"

#include <string>
#include <utility>

#include "ui/Clock.h"
#include "ui/Warning.h"

namespace zen {

TickReport::TickReport(const Clock& clock, std::string timer_name, Trace& next, Writer write)
    : clock_(clock), timer_name_(std::move(timer_name)), next_(next), write_(std::move(write)) {
  // Calling an empty std::function throws, so the default is put in before any event can write.
  if (!write_) write_ = [](const std::string& line) { Warn("%s", line.c_str()); };
}

void TickReport::WriteEndedSeconds() {
  // With second_ at 12 and ticks_ at 100, a call at 14200 ms writes 100 for second 12 and 0 for
  // second 13, then leaves 14 open.
  const std::int64_t now = clock_.NowMs() / 1000;
  // Seconds in which the timer did not tick at all are written too (as 0), so that a reader
  // counts seconds by lines.
  for (; second_ < now; ++second_) {
    write_("second " + std::to_string(second_) + ": " + std::to_string(ticks_) + " ticks of " +
           timer_name_);
    ticks_ = 0;
  }
}

void TickReport::Tick(std::string_view name, int depth) {
  // Ended seconds are closed before the count goes up, so a tick at 13000 ms falls in second 13,
  // not 12.
  WriteEndedSeconds();
  if (name == timer_name_) ++ticks_;
  next_.Tick(name, depth);
}

void TickReport::Message(int depth, std::string_view title, std::string_view text) {
  WriteEndedSeconds();
  next_.Message(depth, title, text);
}

void TickReport::Window(float width_twips, float height_twips) {
  next_.Window(width_twips, height_twips);
}
void TickReport::Dismiss(int depth) { next_.Dismiss(depth); }
void TickReport::Label(std::string_view name, std::string_view text) { next_.Label(name, text); }
void TickReport::Move(std::string_view name, float left, float top) {
  next_.Move(name, left, top);
}
void TickReport::Visible(std::string_view name, bool visible) { next_.Visible(name, visible); }
void TickReport::TimerEnabled(std::string_view name, bool enabled) {
  next_.TimerEnabled(name, enabled);
}
void TickReport::Random(float value) { next_.Random(value); }
void TickReport::Media(std::string_view channel, std::string_view op, std::string_view file) {
  next_.Media(channel, op, file);
}
void TickReport::Notify(std::string_view channel) { next_.Notify(channel); }
void TickReport::Clear() { next_.Clear(); }
void TickReport::Point(float x, float y, int width, std::uint32_t colour) {
  next_.Point(x, y, width, colour);
}
void TickReport::End() { next_.End(); }

}  // namespace zen
