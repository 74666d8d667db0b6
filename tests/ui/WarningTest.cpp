// The program's warnings: each a whole line on stderr and, once a log is named, in the log too,
// up to its limit and then one line saying that the rest is left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ui/Warning.h"

namespace zen {
namespace {

std::string Contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[256];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  return text;
}

TEST(WarningTest, TheLogTakesEachLineUpToItsLimitThenSaysOnceThatTheRestIsLeftOut) {
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  // Two lines of 26 bytes fit in 60; the third does not, nor any after it.
  CopyWarningsTo(log, 60);
#ifdef __EMSCRIPTEN__
  // GoogleTest takes stderr over by its descriptor, which the browser build's C library does
  // not write its stderr through under node: there the log alone is checked.
  for (int n = 1; n <= 4; ++n) Warn("line number %d..", n);
  CopyWarningsTo(nullptr, 0);
#else
  ::testing::internal::CaptureStderr();
  for (int n = 1; n <= 4; ++n) Warn("line number %d..", n);
  const std::string said = ::testing::internal::GetCapturedStderr();
  CopyWarningsTo(nullptr, 0);
  EXPECT_EQ(said,
            "zennovar: line number 1..\nzennovar: line number 2..\n"
            "zennovar: line number 3..\nzennovar: line number 4..\n");
#endif
  EXPECT_EQ(Contents(log),
            "zennovar: line number 1..\nzennovar: line number 2..\n"
            "zennovar: further warnings left out\n");
  std::fclose(log);
}

}  // namespace
}  // namespace zen
