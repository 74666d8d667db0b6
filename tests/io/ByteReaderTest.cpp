/*
 * Checks that ByteReader moves forward only when a read succeeds, over binary numbers, tags,
 * lines, words and bounded decimal numbers. Most checks depend on where the earlier ones left the
 * reader, so their order matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "io/ByteReader.h"

namespace zen {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteReaderTest, AStepThatDoesNotFitFailsAndLeavesTheReaderWhereItStood) {
  const Bytes bytes{1, 2, 3, 4, 5};
  ByteReader reader(bytes);
  ASSERT_TRUE(reader.Skip(2));
  std::uint32_t word = 0;
  // Three bytes are left, one fewer than a word needs.
  EXPECT_FALSE(reader.Be32(word));
  EXPECT_FALSE(reader.Le32(word));
  EXPECT_FALSE(reader.Skip(4));
  // Counts that would wrap an offset around if they were added first.
  for (std::uint64_t huge : {std::uint64_t{0xffffffff}, std::uint64_t{0xfffffffffffffffd},
                             std::numeric_limits<std::uint64_t>::max()}) {
    // From offset 2 the largest count would wrap to 1, which looks as if it fitted.
    EXPECT_FALSE(reader.Skip(huge)) << huge;
    std::span<const std::uint8_t> taken;
    EXPECT_FALSE(reader.Take(huge, taken)) << huge;
  }
  // None of the failed steps above may have consumed a byte.
  EXPECT_EQ(reader.Remaining(), 3u);
  std::uint16_t half = 0;
  ByteReader one_left(std::span<const std::uint8_t>(bytes).last(1));
  EXPECT_FALSE(one_left.Le16(half));
  EXPECT_EQ(one_left.Remaining(), 1u);
  ASSERT_TRUE(reader.Be16(half));
  EXPECT_EQ(half, 0x0304);
  std::uint8_t byte = 0;
  ASSERT_TRUE(reader.U8(byte));
  EXPECT_EQ(byte, 5);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.U8(byte));
  // Skipping nothing succeeds even at the end, where reading one byte fails.
  EXPECT_TRUE(reader.Skip(0));
}

TEST(ByteReaderTest, ReadsBothByteOrdersAndTagsOnlyWhenTheyMatch) {
  const Bytes bytes{'R', 'I', 'F', 'F', 0x78, 0x56, 0x34, 0x12, 0x12, 0x34, 0x56, 0x78, 0x34, 0x12};
  ByteReader reader(bytes);
  // Three of the four letters match, and still none of them may be consumed.
  EXPECT_FALSE(reader.Expect("RIFX"));
  EXPECT_EQ(reader.Remaining(), bytes.size());
  ASSERT_TRUE(reader.Expect("RIFF"));
  std::uint32_t little = 0;
  std::uint32_t big = 0;
  ASSERT_TRUE(reader.Le32(little));
  ASSERT_TRUE(reader.Be32(big));
  EXPECT_EQ(little, 0x12345678u);
  EXPECT_EQ(big, 0x12345678u);
  std::uint16_t half = 0;
  ASSERT_TRUE(reader.Le16(half));
  EXPECT_EQ(half, 0x1234);
  EXPECT_FALSE(reader.Expect("x")) << "a tag longer than what remains";
}

TEST(ByteReaderTest, TakesLinesAndWords) {
  ByteReader text(std::string_view("at 10  key\t27\r\n\nlast"));
  // The second reader covers the first line alone, so running out of words there leaves text at
  // the start of the next line.
  ByteReader first(text.Line());
  EXPECT_EQ(first.Word(), "at");
  EXPECT_EQ(first.Word(), "10");
  EXPECT_EQ(first.Word(), "key");
  EXPECT_EQ(first.Word(), "27");
  EXPECT_EQ(first.Word(), "");
  EXPECT_EQ(text.Line(), "");
  EXPECT_EQ(text.Line(), "last");
  EXPECT_TRUE(text.AtEnd());
  // The end gives the same empty result as a blank line; only AtEnd tells them apart.
  EXPECT_EQ(text.Line(), "");
}

TEST(ByteReaderTest, AWholeNumberIsRefusedBeforeItPassesItsBound) {
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  const struct {
    const char* text;
    std::int64_t max;
    bool fits;
    std::int64_t value;
    // A refused number leaves all its characters: "11" against 10 leaves 2. An accepted one stops
    // at the first character that is no digit, so "12ms" leaves "ms".
    std::size_t left;
  } cases[] = {
      {"0", 10, true, 0, 0},
      {"10", 10, true, 10, 0},
      {"11", 10, false, 0, 2},
      {"7", 5, false, 0, 1},
      {"86400000", 86400000, true, 86400000, 0},
      {"86400001", 86400000, false, 0, 8},
      {"9223372036854775807", kMax64, true, kMax64, 0},
      {"9223372036854775808", kMax64, false, 0, 19},
      {"99999999999999999999999", kMax64, false, 0, 23},
      {"12ms", 100, true, 12, 2},
      {"-1", 100, false, 0, 2},
      {"+1", 100, false, 0, 2},
      {"", 100, false, 0, 0},
  };
  for (const auto& c : cases) {
    ByteReader reader{std::string_view(c.text)};
    // No case expects -1, so a success that stores nothing is noticed. After a refusal the value
    // is not checked.
    std::int64_t value = -1;
    EXPECT_EQ(reader.Whole(c.max, value), c.fits) << c.text;
    if (c.fits) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(reader.Remaining(), c.left) << c.text;
  }
}

}  // namespace
}  // namespace zen
