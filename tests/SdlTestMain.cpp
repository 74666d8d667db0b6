// The SDL backend's tests run on SDL's dummy drivers with the software renderer, so that they
// need no display and no sound device and read back exact pixels. A driver named in the
// environment wins, so a test can be pointed at Xvfb or the disk audio driver.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
