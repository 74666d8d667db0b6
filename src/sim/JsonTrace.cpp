/*
 * Turns trace calls into JSON, one object to a line, on a stdio stream. An event method calls
 * Begin, which resets the shared line_ to an open object, appends its own fields to the string it
 * gets back, and calls Finish to close the object and write it. Text passes through Quoted and
 * floats through Number, so what is appended is already valid JSON. Since line_ is shared, one
 * line must be finished before the next is begun.
 */
#include "sim/JsonTrace.h"

#include "ui/Clock.h"
#include "ui/NumberChars.h"

namespace zen {

JsonTrace::JsonTrace(const Clock& clock, std::FILE* out, bool points)
    : clock_(clock), out_(out), points_(points) {}

std::string JsonTrace::Number(float value) {
  // Negative zero compares equal to zero as well, so it prints as "0" and never as "-0".
  if (value == 0.0f) return "0";
  char buffer[32];
  // The string is built from what ShortestChars returns, so the buffer needs no terminating null.
  return std::string(buffer, ShortestChars(buffer, buffer + sizeof buffer, value));
}

std::string JsonTrace::Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      default:
        // Plain char may be signed. Without the cast, the bytes of a UTF-8 sequence, 0x80 and up,
        // could be negative and would be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          quoted += escape;
        } else {
          quoted += c;  // UTF-8 passes through as it is
        }
    }
  }
  quoted += '"';
  return quoted;
}

std::string& JsonTrace::Begin(std::string_view event) {
  // The object is left open and without a trailing comma, so each field a caller appends must
  // bring its own leading comma.
  line_ = "{\"t\":" + std::to_string(clock_.NowMs()) + ",\"event\":" + Quoted(event);
  return line_;
}

void JsonTrace::Finish() {
  line_ += "}\n";
  std::fwrite(line_.data(), 1, line_.size(), out_);
}

void JsonTrace::Window(float width_twips, float height_twips) {
  // Number and Quoted build strings of their own and do not touch line_, so it makes no difference
  // whether they run before or after Begin.
  Begin("window") += ",\"width\":" + Number(width_twips) + ",\"height\":" + Number(height_twips);
  Finish();
}

void JsonTrace::Message(int depth, std::string_view title, std::string_view text) {
  Begin("message") += ",\"depth\":" + std::to_string(depth) + ",\"title\":" + Quoted(title) +
                      ",\"text\":" + Quoted(text);
  Finish();
}

void JsonTrace::Dismiss(int depth) {
  Begin("dismiss") += ",\"depth\":" + std::to_string(depth);
  Finish();
}

void JsonTrace::Label(std::string_view name, std::string_view text) {
  Begin("label") += ",\"name\":" + Quoted(name) + ",\"text\":" + Quoted(text);
  Finish();
}

void JsonTrace::Move(std::string_view name, float left, float top) {
  Begin("move") +=
      ",\"name\":" + Quoted(name) + ",\"left\":" + Number(left) + ",\"top\":" + Number(top);
  Finish();
}

void JsonTrace::Visible(std::string_view name, bool visible) {
  Begin("visible") += ",\"name\":" + Quoted(name) + ",\"visible\":" + (visible ? "true" : "false");
  Finish();
}

void JsonTrace::TimerEnabled(std::string_view name, bool enabled) {
  Begin("timer") += ",\"name\":" + Quoted(name) + ",\"enabled\":" + (enabled ? "true" : "false");
  Finish();
}

void JsonTrace::Tick(std::string_view name, int depth) {
  Begin("tick") += ",\"name\":" + Quoted(name) + ",\"depth\":" + std::to_string(depth);
  Finish();
}

void JsonTrace::Random(float value) {
  Begin("random") += ",\"value\":" + Number(value);
  Finish();
}

void JsonTrace::Media(std::string_view channel, std::string_view op, std::string_view file) {
  Begin("media") +=
      ",\"channel\":" + Quoted(channel) + ",\"op\":" + Quoted(op) + ",\"file\":" + Quoted(file);
  Finish();
}

void JsonTrace::Notify(std::string_view channel) {
  Begin("notify") += ",\"channel\":" + Quoted(channel);
  Finish();
}

void JsonTrace::Clear() {
  // Leaves before Begin, so with points off neither line_ nor the output changes.
  if (!points_) return;
  Begin("clear");
  Finish();
}

void JsonTrace::Point(float x, float y, int width, std::uint32_t colour) {
  if (!points_) return;
  Begin("point") += ",\"x\":" + Number(x) + ",\"y\":" + Number(y) +
                    ",\"width\":" + std::to_string(width) + ",\"colour\":" + std::to_string(colour);
  Finish();
}

void JsonTrace::End() {
  Begin("end");
  Finish();
  // Finish only hands lines to the stream's buffer; the flush pushes out what is still held there.
  std::fflush(out_);
}

}  // namespace zen
