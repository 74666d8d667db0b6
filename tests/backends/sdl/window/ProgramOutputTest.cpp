// The platform's part of --help: whole lines that fit an 80-column console.
#include "backends/sdl/window/ProgramOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::sdl {
namespace {

TEST(ProgramOutputTest, ThePlatformsHelpIsWholeLinesOfAtMost80Columns) {
  const std::string part = PlatformHelpPart();
  ASSERT_FALSE(part.empty());
  ASSERT_EQ(part.back(), '\n');
  std::size_t start = 0;
  while (start < part.size()) {
    const std::size_t end = part.find('\n', start);
    EXPECT_LE(end - start, 80u) << part.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
}  // namespace zen::sdl
