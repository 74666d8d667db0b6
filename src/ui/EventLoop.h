// The one event loop of the UI thread, with nested runs. Input and media notifications are
// queued and delivered one at a time; timers come from the thread's TimerQueue, so they go on
// ticking inside a nested run. A message box runs a nested loop until it is dismissed; while any
// box is open the window gets no key or pointer input. EndProgram unwinds every nested run at
// once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "ui/Backend.h"

namespace zen {

class TimerQueue;
class Trace;
struct Scene;

// Thrown by EndProgram; only the outermost run catches it.
struct ProgramEnded {};

class EventLoop final : public InputSink {
 public:
  struct Handlers {
    std::function<void(int key_code, bool shift)> key_down;
    std::function<void(float x_twips, float y_twips)> mouse_move;
    std::function<void(int channel, int code)> media_notify;
    // Stops and closes the media at EndProgram.
    std::function<void()> shutdown;
  };

  enum class Outcome { kEnded, kStopped };

  // Boxes open at once before timer ticks are held back. Each box's nested run sits on the
  // stack of the one below, and handlers that open a box at every tick (a hit with its sound
  // missing, the ship parked under a falling object) would otherwise nest without end until
  // the stack overflows. While this many are open, input and notifications still come; the
  // timers keep their grid and tick again once a box is dismissed.
  static constexpr int kMaxOpenMessages = 32;

  EventLoop(Backend& backend, TimerQueue& timers, Scene& scene, Trace& trace);

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

  // Runs start (the window's Load), shows the window with the game in it once it has returned,
  // then serves events until the program ends.
  Outcome Run(const std::function<void()>& start);

  // Shows a modal message box and returns once it has been dismissed.
  void ShowMessage(const std::string& text, const std::string& title);
  [[noreturn]] void EndProgram();
  // Delivers everything that is waiting and returns without waiting.
  void YieldEvents();

  int OpenMessages() const;

  // InputSink: what the backend gathers.
  void KeyDown(int key_code, bool shift) override;
  void MouseMove(float x_twips, float y_twips) override;
  void DismissTopMessage() override;
  void CloseRequested() override;
  void MediaNotify(int channel, int code) override;

 private:
  struct Event {
    enum class Kind { kKey, kMouse, kDismiss, kClose, kMedia } kind;
    int code = 0;
    bool shift = false;
    float x = 0, y = 0;
    int channel = 0;
  };

  // One round: present, gather input (waiting if asked), deliver what was queued, then each due
  // timer once. Returns whether anything was delivered; stops early once done() holds.
  bool Step(bool wait, const std::function<bool()>& done);
  void Dispatch(const Event& event);
  void DismissTop();

  Backend& backend_;
  TimerQueue& timers_;
  Scene& scene_;
  Trace& trace_;
  Handlers handlers_;
  std::deque<Event> queue_;
  int next_message_id_ = 1;
  bool ending_ = false;
};

}  // namespace zen
