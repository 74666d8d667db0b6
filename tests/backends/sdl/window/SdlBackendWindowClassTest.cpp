// The window's class, named in the environment where SDL's video reads it. The game names it
// while it has one thread; the backend made afterwards must not write the environment again,
// since by then the sound device's loading thread reads it, and a write beside a read can crash
// the reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/sdl/window/SdlBackend.h"
#include "backends/sdl/window/SdlLibraries.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zen::sdl::testing {
namespace {

#ifndef _WIN32
constexpr const char* kNames[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};

// Each test starts with neither name set and leaves the environment as it found it.
class SdlBackendWindowClassTest : public ::testing::Test {
 protected:
  SdlBackendWindowClassTest() {
    for (const char* name : kNames) {
      if (const char* value = std::getenv(name)) saved_[name == kNames[0] ? 0 : 1] = value;
      unsetenv(name);
    }
  }
  ~SdlBackendWindowClassTest() override {
    for (int i = 0; i < 2; ++i) {
      if (saved_[i].empty()) {
        unsetenv(kNames[i]);
      } else {
        setenv(kNames[i], saved_[i].c_str(), 1);
      }
    }
  }
  std::string saved_[2];
};

TEST_F(SdlBackendWindowClassTest, NamedOnceAndLeftAloneByTheBackendMadeAfter) {
  const WindowSpec window{"Zennovar", {615, 1020, 18930, 12120}, "org.example.Game"};
  SdlBackend::NameWindowClass(window);
  const char* named[2];
  for (int i = 0; i < 2; ++i) {
    named[i] = std::getenv(kNames[i]);
    ASSERT_NE(named[i], nullptr) << kNames[i];
    EXPECT_STREQ(named[i], "org.example.Game");
  }
  char** const environment = environ;
  {
    const SdlBackend backend(window);
    // Not written again: the same table, the same strings where they were.
    EXPECT_EQ(environ, environment);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(std::getenv(kNames[i]), named[i]) << kNames[i];
  }
}

TEST_F(SdlBackendWindowClassTest, AClassNamedAlreadyIsKeptAndNoIdNamesNone) {
  setenv(kNames[0], "players.own", 1);
  SdlBackend::NameWindowClass(WindowSpec{"Zennovar", {}, "org.example.Game"});
  EXPECT_STREQ(std::getenv(kNames[0]), "players.own");
  EXPECT_STREQ(std::getenv(kNames[1]), "org.example.Game");
  unsetenv(kNames[1]);
  SdlBackend::NameWindowClass(WindowSpec{"Zennovar", {}, ""});
  EXPECT_EQ(std::getenv(kNames[1]), nullptr);
}
#endif

}  // namespace
}  // namespace zen::sdl::testing
