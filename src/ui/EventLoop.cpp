/*
 * Serves queued input and due timers in rounds. Each round presents the scene, lets the backend
 * fill the queue through the InputSink methods, dispatches what was waiting and then fires timers.
 * ShowMessage runs further rounds on its caller's stack, so handlers can be entered again while an
 * earlier one still waits. The scene's message list holds the open boxes, the top one last, and
 * decides whether input is modal.
 */
#include "ui/EventLoop.h"

#include <algorithm>

#include "ui/KeyCode.h"
#include "ui/Scene.h"
#include "ui/Timer.h"
#include "ui/TimerQueue.h"
#include "ui/Trace.h"

namespace zen {

EventLoop::EventLoop(Backend& backend, TimerQueue& timers, Scene& scene, Trace& trace)
    : backend_(backend), timers_(timers), scene_(scene), trace_(trace) {}

EventLoop::Outcome EventLoop::Run(const std::function<void()>& start) {
  try {
    // A message box that Load opens stands alone on the window until Load has ended.
    scene_.loading = true;
    start();
    scene_.loading = false;
    scene_.Touch();
    backend_.ShowWindow();
    // Left only by an exception, which also unwinds any nested rounds.
    for (;;) Step(true, nullptr);
  } catch (const ProgramEnded&) {
    return Outcome::kEnded;
  } catch (const LoopStopped&) {
    return Outcome::kStopped;
  }
}

int EventLoop::OpenMessages() const {
  return static_cast<int>(scene_.messages.size());
}

void EventLoop::ShowMessage(const std::string& text, const std::string& title) {
  const int id = next_message_id_++;
  scene_.messages.push_back(MessageBox{id, title, text});
  scene_.Touch();
  trace_.Message(OpenMessages(), title, text);
  // Also passed to Step, so that a round stops as soon as this box has gone and leaves the
  // remaining events queued for the outer loop.
  const auto dismissed = [this, id] {
    return std::none_of(scene_.messages.begin(), scene_.messages.end(),
                        [id](const MessageBox& box) { return box.id == id; });
  };
  while (!dismissed()) Step(true, dismissed);
}

void EventLoop::EndProgram() {
  if (!ending_) {
    // Set before the clean-up, so that a second call, say from the shutdown handler, goes straight
    // to the throw.
    ending_ = true;
    timers_.StopAll();
    if (handlers_.shutdown) handlers_.shutdown();
    backend_.CloseWindow();
    trace_.End();
  }
  throw ProgramEnded{};
}

void EventLoop::YieldEvents() {
  if (!Step(false, nullptr)) backend_.Idle();
}

bool EventLoop::Step(bool wait, const std::function<bool()>& done) {
  backend_.Present(scene_);
  const bool timers_held = OpenMessages() >= kMaxOpenMessages;
  std::optional<std::int64_t> wake = backend_.NowMs();
  if (wait && queue_.empty()) {
    // At the box limit a due timer cannot fire, so its deadline must not end the wait, or the loop
    // would spin.
    wake = timers_held ? std::nullopt : timers_.NextDeadlineMs();
  }
  backend_.Pump(*this, wake);

  bool delivered = false;
  // Only what was waiting when this round began: events queued by handlers wait for the next.
  for (std::size_t pending = queue_.size(); pending > 0 && !queue_.empty(); --pending) {
    // Taken off the queue before Dispatch, because a handler may run a nested round on the same
    // queue. With 3 waiting, the first may open a box whose round takes the other 2; the empty
    // test then ends this loop.
    const Event event = queue_.front();
    queue_.pop_front();
    delivered = true;
    Dispatch(event);
    if (done && done()) return true;
  }
  // Each due timer at most once a round, so that a slow handler cannot starve the input.
  for (std::size_t round = 0; round < 8 && !timers_held; ++round) {
    // At most 8 ticks are served before the next round gathers input again.
    Timer* timer = timers_.TakeDue();
    if (timer == nullptr) break;
    delivered = true;
    trace_.Tick(timer->Name(), OpenMessages());
    timer->Fire();
    if (done && done()) return true;
  }
  return delivered;
}

void EventLoop::Dispatch(const Event& event) {
  // While a box is open, mouse moves and keys other than Enter, Escape and Space are dropped, not
  // saved for later.
  const bool modal = !scene_.messages.empty();
  switch (event.kind) {
    case Event::Kind::kKey:
      if (!modal) {
        if (handlers_.key_down) handlers_.key_down(event.code, event.shift);
      } else if (event.code == key::kEnter || event.code == key::kEscape ||
                 event.code == key::kSpace) {
        DismissTop();
      }
      break;
    case Event::Kind::kMouse:
      if (!modal && handlers_.mouse_move) handlers_.mouse_move(event.x, event.y);
      break;
    case Event::Kind::kDismiss:
      DismissTop();
      break;
    case Event::Kind::kMedia:
      if (handlers_.media_notify) handlers_.media_notify(event.channel, event.code);
      break;
    case Event::Kind::kClose:
      // Last: the end of the program leaves the switch, and the loop, by throwing.
      EndProgram();
  }
}

void EventLoop::DismissTop() {
  // Two dismissals can be queued for one box; the second then finds the list empty.
  if (scene_.messages.empty()) return;
  // Traced before the pop, so the count includes the closing box, as it did when ShowMessage
  // traced it.
  trace_.Dismiss(OpenMessages());
  scene_.messages.pop_back();
  scene_.Touch();
}

void EventLoop::KeyDown(int key_code, bool shift) {
  queue_.push_back(Event{Event::Kind::kKey, key_code, shift});
}

void EventLoop::MouseMove(float x_twips, float y_twips) {
  queue_.push_back(Event{Event::Kind::kMouse, 0, false, x_twips, y_twips});
}

void EventLoop::DismissTopMessage() {
  queue_.push_back(Event{Event::Kind::kDismiss});
}

void EventLoop::CloseRequested() {
  queue_.push_back(Event{Event::Kind::kClose});
}

void EventLoop::MediaNotify(int channel, int code) {
  // The two zeros fill x and y so that channel lands in the last field.
  queue_.push_back(Event{Event::Kind::kMedia, code, false, 0, 0, channel});
}

}  // namespace zen
