// A seam in Xlib for the tests of leaving. SDL wakes a pump waiting in SDL_WaitEvent with an
// event that the posting thread sends to the window through XSendEvent, over a second X
// connection; nothing orders it with the window's own connection, so the X server may handle
// it after the window has gone. This test program's own XSendEvent, found before Xlib's, keeps
// what one thread sends instead of sending it, so that a test can send it late, as such a
// server would handle it.
#pragma once

#include <thread>

namespace zen::sdl::testing {

class SentWakeUps {
 public:
  // From now on what thread poster sends through XSendEvent is kept, not sent.
  static void Keep(std::thread::id poster);
  // How many sends of that thread were kept.
  static int Kept();
  // Sends the first one kept, now, and stops keeping.
  static void SendLate();
};

}  // namespace zen::sdl::testing
