// A trace that keeps every event as one short text line ("message 1 Error ...", "tick Timer6 0"),
// stamped with the virtual time, for tests to look for and count.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ui/Clock.h"
#include "ui/Trace.h"

namespace zen::testing {

// The overrides build one line each and hand it to Add, so lines keeps the order of the calls. A
// text begins with the word for its kind of event, then a space and the arguments, which is what
// the prefix searches below rely on.
class RecordingTrace final : public Trace {
 public:
  struct Line {
    std::int64_t t;
    std::string text;
  };

  explicit RecordingTrace(const Clock& clock) : clock_(clock) {}

  void Window(float w, float h) override { Add("window " + Num(w) + " " + Num(h)); }
  void Message(int depth, std::string_view title, std::string_view text) override {
    Add("message " + std::to_string(depth) + " " + std::string(title) + ": " + std::string(text));
  }
  void Dismiss(int depth) override { Add("dismiss " + std::to_string(depth)); }
  void Label(std::string_view name, std::string_view text) override {
    Add("label " + std::string(name) + " " + std::string(text));
  }
  void Move(std::string_view name, float left, float top) override {
    Add("move " + std::string(name) + " " + Num(left) + " " + Num(top));
  }
  void Visible(std::string_view name, bool visible) override {
    Add("visible " + std::string(name) + (visible ? " true" : " false"));
  }
  void TimerEnabled(std::string_view name, bool enabled) override {
    Add("timer " + std::string(name) + (enabled ? " true" : " false"));
  }
  void Tick(std::string_view name, int depth) override {
    // The flag is read at each tick, so a test can change it at any moment; a dropped tick leaves
    // no line at all.
    if (record_ticks) Add("tick " + std::string(name) + " " + std::to_string(depth));
  }
  void Media(std::string_view channel, std::string_view op, std::string_view file) override {
    Add("media " + std::string(channel) + " " + std::string(op) + " " + std::string(file));
  }
  void Notify(std::string_view channel) override { Add("notify " + std::string(channel)); }
  void End() override { Add("end"); }

  bool record_ticks = true;
  std::vector<Line> lines;

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Line& line : lines) texts.push_back(line.text);
    return texts;
  }
  // Lines that start with the prefix, in order.
  std::vector<Line> Starting(const std::string& prefix) const {
    std::vector<Line> found;
    // rfind from position 0 can match only at the very start, so this is a prefix test. An empty
    // prefix keeps every line.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const Line& line) { return line.text.rfind(prefix, 0) == 0; });
    return found;
  }
  // The prefix does not stop at a word's end: "timer Timer1" also counts "timer Timer10 true"
  // unless it ends with a space.
  std::size_t Count(const std::string& prefix) const { return Starting(prefix).size(); }
  std::vector<std::string> TextsStarting(const std::string& prefix) const {
    std::vector<std::string> texts;
    for (const Line& line : Starting(prefix)) texts.push_back(line.text);
    return texts;
  }

 private:
  // std::to_string writes six decimals, and the trailing zeros go, then a bare point: 9705 passes
  // through "9705.000000" and "9705." to "9705", and 0.5 gives "0.5". The point shields the zeros
  // of a whole number such as 100.
  static std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  void Add(std::string text) { lines.push_back(Line{clock_.NowMs(), std::move(text)}); }

  // Held by reference and read at each event, so the clock must outlive the trace; GameHarness
  // declares its backend before its trace.
  const Clock& clock_;
};

}  // namespace zen::testing
