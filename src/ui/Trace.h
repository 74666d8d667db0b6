// What the game does, as it does it: every write of an element, every tick, every draw of the
// generator, every media command. The simulator prints it as JSON Lines; tests record it. The
// default does nothing, so the real game pays only a virtual call.
#pragma once

#include <cstdint>
#include <string_view>

namespace zen {

class Trace {
 public:
  virtual ~Trace() = default;

  virtual void Window(float /*width_twips*/, float /*height_twips*/) {}
  virtual void Message(int /*depth*/, std::string_view /*title*/, std::string_view /*text*/) {}
  virtual void Dismiss(int /*depth*/) {}
  virtual void Label(std::string_view /*name*/, std::string_view /*text*/) {}
  virtual void Move(std::string_view /*name*/, float /*left*/, float /*top*/) {}
  virtual void Visible(std::string_view /*name*/, bool /*visible*/) {}
  virtual void TimerEnabled(std::string_view /*name*/, bool /*enabled*/) {}
  virtual void Tick(std::string_view /*name*/, int /*depth*/) {}
  virtual void Random(float /*value*/) {}
  virtual void Media(std::string_view /*channel*/, std::string_view /*op*/,
                     std::string_view /*file*/) {}
  virtual void Notify(std::string_view /*channel*/) {}
  virtual void Clear() {}
  virtual void Point(float /*x*/, float /*y*/, int /*width*/, std::uint32_t /*colour*/) {}
  virtual void End() {}
};

// A trace that records nothing, for the real game.
inline Trace& NoTrace() {
  static Trace none;
  return none;
}

}  // namespace zen
