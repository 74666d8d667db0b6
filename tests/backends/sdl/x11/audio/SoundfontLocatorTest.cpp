/*
 * Pins down which soundfont file gets picked and in what order the sources are asked. The first
 * test feeds the pure list-building step plain arguments; the next two go through Find, which
 * needs real files in a scratch directory and the SDL environment variables. Entries from
 * SDL_SOUNDFONTS come first, then the path handed to Find, then the list given to the constructor.
 * The last test checks the built-in paths.
 */
#include <gtest/gtest.h>

#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"
#include "backends/sdl/x11/audio/SoundfontLocator.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

TEST(SoundfontLocatorTest, CandidatesComeInTheirOrder) {
  // SDL_mixer splits on ':' and ';' alike and skips empty parts.
  EXPECT_EQ(
      SoundfontLocator::Candidates("/a.sf2:;/b.sf2;/e.sf2:", false, "/synth.sf3",
                                   {"/c.sf2", "/d.sf2"}),
      (std::vector<std::string>{"/a.sf2", "/b.sf2", "/e.sf2", "/synth.sf3", "/c.sf2", "/d.sf2"}));
  // A null list adds no entries, and an empty synth path is dropped rather than kept as an empty
  // candidate.
  EXPECT_EQ(SoundfontLocator::Candidates(nullptr, false, "", {"/c.sf2"}),
            std::vector<std::string>{"/c.sf2"});
  EXPECT_EQ(SoundfontLocator::Candidates("/a.sf2;/b.sf2", true, "/synth.sf3", {"/c.sf2"}),
            (std::vector<std::string>{"/a.sf2", "/b.sf2"}));
  // Forcing takes effect only when the list has entries, so here the later sources stay in.
  EXPECT_EQ(SoundfontLocator::Candidates("", true, "/synth.sf3", {"/c.sf2"}),
            (std::vector<std::string>{"/synth.sf3", "/c.sf2"}));
}

TEST(SoundfontLocatorTest, TheFirstExistingFileWinsWithSdlSoundfontsFirst) {
  ScratchDir dir;
  const std::string player = dir.Write("player.sf2", {1});
  const std::string synth = dir.Write("synth.sf2", {1});
  const std::string fixed = dir.Write("fixed.sf2", {1});
  const std::string empty = dir.Write("empty.sf2", {});
  // The missing and empty files stand before the good one, so reaching `fixed` shows that both
  // were passed over.
  const SoundfontLocator locator({dir / "missing.sf2", empty, fixed});
  {
    // Set after the locator is built: Find has to see the environment as it is at the call, not at
    // construction.
    ScopedEnv env("SDL_SOUNDFONTS", dir / "none.sf2:" + player);
    EXPECT_EQ(locator.Find(synth), player);
  }
  {
    ScopedEnv env("SDL_SOUNDFONTS", dir / "none.sf2");
    EXPECT_EQ(locator.Find(synth), synth);
    EXPECT_EQ(locator.Find(dir / "gone.sf3"), fixed) << "an empty file is no soundfont";
    EXPECT_EQ(locator.Find(dir / ""), fixed) << "a directory is no soundfont";
    EXPECT_EQ(SoundfontLocator({empty}).Find(""), std::nullopt);
  }
}

TEST(SoundfontLocatorTest, ForcedSdlSoundfontsAreTheOnlyOnesTried) {
  ScratchDir dir;
  const std::string player = dir.Write("player.sf2", {1});
  const std::string synth = dir.Write("synth.sf2", {1});
  const SoundfontLocator locator({synth});
  ScopedEnv forced("SDL_FORCE_SOUNDFONTS", "1");
  {
    ScopedEnv env("SDL_SOUNDFONTS", dir / "none.sf2:" + player);
    EXPECT_EQ(locator.Find(synth), player);
  }
  {
    ScopedEnv env("SDL_SOUNDFONTS", dir / "none.sf2");
    EXPECT_EQ(locator.Find(synth), std::nullopt);
  }
  {
    ScopedEnv env("SDL_SOUNDFONTS", "");
    EXPECT_EQ(locator.Find(synth), synth) << "an empty list forces nothing";
  }
  // SDL's reading of a boolean hint: "0" and "false" (in any case) are off, any other value on.
  for (const char* off : {"0", "false", "FALSE", ""}) {
    // The list must be non-empty here, since an empty one forces nothing and would hide the effect
    // of the hint.
    ScopedEnv env("SDL_SOUNDFONTS", dir / "none.sf2");
    ScopedEnv not_forced("SDL_FORCE_SOUNDFONTS", off);
    EXPECT_EQ(locator.Find(""), synth) << "SDL_FORCE_SOUNDFONTS=" << off;
  }
  for (const char* on : {"yes", "true", "2"}) {
    ScopedEnv env("SDL_SOUNDFONTS", dir / "none.sf2");
    ScopedEnv still_forced("SDL_FORCE_SOUNDFONTS", on);
    // `synth` exists in the constructor's list, so nullopt shows it was not tried.
    EXPECT_EQ(locator.Find(""), std::nullopt) << "SDL_FORCE_SOUNDFONTS=" << on;
  }
}

TEST(SoundfontLocatorTest, StandardPathsLookUnderXdgDataDirsToo) {
  ScopedEnv env("XDG_DATA_DIRS", "/opt/share:/home/x/.local/share");
  const std::vector<std::string> paths = SoundfontLocator::StandardPaths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), "/usr/share/sounds/sf2/default-GM.sf2");
  // Only presence is checked, so the order after the first path may change freely.
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/opt/share/sounds/sf2/TimGM6mb.sf2"),
            paths.end());
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/home/x/.local/share/sounds/sf2/FluidR3_GM.sf2"),
            paths.end());
}

}  // namespace
}  // namespace zen::sdl
