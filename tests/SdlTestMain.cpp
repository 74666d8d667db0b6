// The SDL backend's tests run on SDL's dummy drivers with the software renderer, so that they
// need no display and no sound device and read back exact pixels. A driver named in the
// environment wins, so a test can be pointed at Xvfb or the disk audio driver.
#include <gtest/gtest.h>

#include "support/Environment.h"

int main(int argc, char** argv) {
  zen::testing::SetEnvironment("SDL_VIDEODRIVER", "dummy", false);
  zen::testing::SetEnvironment("SDL_RENDER_DRIVER", "software", false);
  zen::testing::SetEnvironment("SDL_AUDIODRIVER", "dummy", false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
