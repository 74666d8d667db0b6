// The simulator's output: one JSON object a line, each with the virtual time "t" and the
// "event", in the order things happened. The same run always prints the same bytes.
#pragma once

#include <cstdio>
#include <string>

#include "ui/Trace.h"

namespace zen {

class Clock;

class JsonTrace final : public Trace {
 public:
  // points: also report ClearSurface and every DrawPoint.
  JsonTrace(const Clock& clock, std::FILE* out, bool points);

  void Window(float width_twips, float height_twips) override;
  void Message(int depth, std::string_view title, std::string_view text) override;
  void Dismiss(int depth) override;
  void Label(std::string_view name, std::string_view text) override;
  void Move(std::string_view name, float left, float top) override;
  void Visible(std::string_view name, bool visible) override;
  void TimerEnabled(std::string_view name, bool enabled) override;
  void Tick(std::string_view name, int depth) override;
  void Random(float value) override;
  void Media(std::string_view channel, std::string_view op, std::string_view file) override;
  void Notify(std::string_view channel) override;
  void Clear() override;
  void Point(float x, float y, int width, std::uint32_t colour) override;
  void End() override;

  // The shortest decimal text that reads back as the same single-precision value.
  static std::string Number(float value);
  static std::string Quoted(std::string_view text);

 private:
  // Starts a line with "t" and "event"; the caller appends fields and calls Finish.
  std::string& Begin(std::string_view event);
  void Finish();

  const Clock& clock_;
  std::FILE* out_;
  bool points_;
  std::string line_;
};

}  // namespace zen
