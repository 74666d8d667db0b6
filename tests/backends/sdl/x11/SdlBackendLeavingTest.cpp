// Leaving on a real X display while the audio thread posts notifications. A pump that waited
// in SDL would be woken by each post with an event sent to the window over SDL's second X
// connection, which the X server may handle after the window has gone: BadWindow, and Xlib
// ends the process with status 1 when SDL closes its connections. Here every such send is
// kept back and the first one sent only once the window has gone, as a loaded server may
// handle it; the backend must wake on posts without any. leaving.test.sh runs this under Xvfb
// and checks the process's status; on SDL's dummy driver the test is skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "SentWakeUps.h"
#include "backends/sdl/input/SdlEvents.h"
#include "backends/sdl/window/SdlBackend.h"
#include "backends/sdl/window/SdlLibraries.h"

namespace zen::sdl::testing {
namespace {

struct CountingSink final : InputSink {
  void KeyDown(int, bool) override {}
  void MouseMove(float, float) override {}
  void DismissTopMessage() override {}
  void CloseRequested() override {}
  void MediaNotify(int, int) override { ++notifications; }
  int notifications = 0;
};

bool OnX11() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

TEST(SdlBackendLeavingTest, PostsWakeThePumpAndNoWakeUpReachesTheEndedWindow) {
  if (!OnX11()) GTEST_SKIP() << "needs SDL's x11 driver on a display (leaving.test.sh)";
  // SDL's video stays up after the window, as the sound device keeps SDL in the game: X
  // reports a late wake-up when SDL closes its connections, at the end of this scope.
  const SdlLibraries libraries(true);
  RegisterGameEvents();
  auto backend = std::make_unique<SdlBackend>(WindowSpec{"Zennovar", {0, 0, 9600, 7200}});
  backend->ShowWindow();

  std::atomic<bool> stop{false};
  std::thread poster([&stop] {
    while (!stop.load()) {
      PostMediaNotify(2, 1);
      std::this_thread::yield();
    }
  });
  SentWakeUps::Keep(poster.get_id());
  CountingSink sink;
  for (int pump = 0; pump < 100; ++pump) backend->Pump(sink, backend->NowMs() + 2);
  const int kept = SentWakeUps::Kept();
  EXPECT_EQ(kept, 0) << "posts woke the pump through X";
  EXPECT_GT(sink.notifications, 0);
  if (kept == 0) {
    // A pump with no time limit returns for a post alone (the poster still posts). It may also
    // return for something of the window's own that a loaded server delivers late (an exposure,
    // the focus), so it is pumped again until a post came; one that never came hangs the test.
    const int before = sink.notifications;
    for (int pump = 0; pump < 50 && sink.notifications == before; ++pump) {
      backend->Pump(sink, std::nullopt);
    }
    EXPECT_GT(sink.notifications, before);
  }
  stop.store(true);
  poster.join();
  backend.reset();
  SentWakeUps::SendLate();
}

}  // namespace
}  // namespace zen::sdl::testing
