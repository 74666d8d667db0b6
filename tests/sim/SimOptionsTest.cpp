/*
 * Checks that ParseSimOptions reads a list with every option into SimOptions and refuses malformed
 * lists with UsageError.
 */
#include <gtest/gtest.h>

#include "sim/SimOptions.h"

namespace zen {
namespace {

SimOptions Parse(std::vector<std::string> args) {
  return ParseSimOptions(args);
}

TEST(SimOptionsTest, ReadsEveryOption) {
  // The empty name between the commas is dropped, a length of 0 is allowed, and two shots at the
  // same time are both kept in their order. 86400000 is the largest time accepted.
  const SimOptions options =
      Parse({"--screen", "800x600", "--until", "86400000", "--files", "a.dat,,b.dat", "--media-ms",
             "a.dat=0", "--points", "--shot", "5=x.png", "--shot", "5=y.png", "s"});
  EXPECT_EQ(options.screen_width_pixels, 800);
  EXPECT_EQ(options.screen_height_pixels, 600);
  EXPECT_EQ(options.until_ms, kMaxSimMs);
  EXPECT_EQ(options.files, (std::vector<std::string>{"a.dat", "b.dat"}));
  EXPECT_EQ(options.media_ms.at("a.dat"), 0);
  EXPECT_TRUE(options.points);
  EXPECT_EQ(options.shots.at(5), (std::vector<std::string>{"x.png", "y.png"}));
  EXPECT_EQ(options.script, "s");
}

TEST(SimOptionsTest, TimesBeyondADayAndOtherBadNumbersAreRefused) {
  // 86400001 is one past the limit. 4294967297 is 2^32 + 1, which would pass as a width of 1 if it
  // were cut to 32 bits.
  const std::vector<std::vector<std::string>> refused = {
      {"--media-ms", "zennovar.dat=9223372036854775807"},
      {"--media-ms", "zennovar.dat=86400001"},
      {"--media-ms", "zennovar.dat=-1"},
      {"--media-ms", "zennovar.dat="},
      {"--media-ms", "=5"},
      {"--until", "99999999999999999999"},
      {"--until", "86400001"},
      {"--until", "1e3"},
      {"--shot", "86400001=x.png"},
      {"--shot", "5="},
      {"--screen", "0x5"},
      {"--screen", "16385x5"},
      {"--screen", "4294967297x5"},
      {"--screen", "5"},
      {"--until"},
      {"--nothing"},
      {"one", "two"},
  };
  for (const auto& args : refused) {
    // A lone "--until" has no second argument to print.
    EXPECT_THROW(Parse(args), UsageError) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

}  // namespace
}  // namespace zen
