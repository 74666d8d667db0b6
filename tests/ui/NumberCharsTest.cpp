/*
 * Checks the conversions between floating-point numbers and their shortest texts, both in
 * own_number_chars and through ShortestChars and ReadNumberChars, which must give the same
 * results. Tables of values and texts drive the writing and reading tests, with small helpers that
 * turn a result into something comparable. Where ZEN_OWN_NUMBER_CHARS is zero, a last test also
 * holds the own conversions against std::to_chars and std::from_chars, over a repeatable run of
 * bit patterns, short decimals and edge cases.
 */
#include "ui/NumberChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace zen {
namespace {

// The template keeps the argument's type, since a float's shortest text differs from its double's:
// 0.1f gives "0.1", but widened it would need "0.10000000149011612". A null end, the sign of a
// short buffer, becomes a marker text because a std::string cannot be built from it.
template <typename Number>
std::string Own(Number value) {
  // The longest shortest text of a finite double has 24 characters, as in
  // "-1.7976931348623157e+308", so 400 is ample.
  char buffer[400];
  char* end = own_number_chars::ToChars(buffer, buffer + sizeof buffer, value);
  return end == nullptr ? "(too small)" : std::string(buffer, end);
}

// The end is used without a null check, so the buffer has to be large enough for any value passed.
template <typename Number>
std::string Chosen(Number value) {
  char buffer[400];
  return std::string(buffer, ShortestChars(buffer, buffer + sizeof buffer, value));
}

// The text must match to the character, notation included: 100000 has six characters against five
// in "1e+05", so the exponent wins, while 0.001 ties with "1e-03" and stays plain.
struct TextCase {
  double value;
  const char* text;
};

// Plain or with an exponent, whichever is shorter (plain on a tie), as few digits as read back.
const TextCase kDoubleTexts[] = {
    {10, "10"},          {100, "100"},          {1e5, "1e+05"},       {123456, "123456"},
    {0.1, "0.1"},        {0.001, "0.001"},      {1e-5, "1e-05"},      {-2.5, "-2.5"},
    {1e20, "1e+20"},     {1.0 / 3, "0.3333333333333333"},             {5e-324, "5e-324"},
    {1.7976931348623157e308, "1.7976931348623157e+308"},              {0.0, "0"},
    {-0.0, "-0"},        {299.5, "299.5"},      {1234567.0, "1234567"}, {0.30000000000000004,
                                                                         "0.30000000000000004"},
};

TEST(NumberChars, DoublesTakeTheirShortestText) {
  for (const TextCase& c : kDoubleTexts) {
    EXPECT_EQ(Own(c.value), c.text) << c.text;
    EXPECT_EQ(Chosen(c.value), c.text) << c.text;
  }
  EXPECT_EQ(Own(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(Own(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(Own(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(NumberChars, FloatsTakeTheirShortestTextAsFloats) {
  const struct {
    float value;
    // 1e-45f is stored as the smallest float above zero, about 1.4e-45, and one digit is enough to
    // read it back.
    const char* text;
  } cases[] = {{0.1f, "0.1"},   {16777216.0f, "16777216"}, {3.4028235e38f, "3.4028235e+38"},
               {1e-45f, "1e-45"}, {0.35f, "0.35"},         {512.25f, "512.25"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Own(c.value), c.text) << c.text;
    EXPECT_EQ(Chosen(c.value), c.text) << c.text;
  }
}

// "0.125" needs five characters and fails in four; "0.25" fills all four and succeeds, as no
// terminating zero is written.
TEST(NumberChars, ATooSmallBufferGivesNothing) {
  char buffer[4];
  EXPECT_EQ(own_number_chars::ToChars(buffer, buffer + sizeof buffer, 0.125), nullptr);
  EXPECT_EQ(ShortestChars(buffer, buffer + sizeof buffer, 0.125), nullptr);
  EXPECT_EQ(std::string(buffer, ShortestChars(buffer, buffer + sizeof buffer, 0.25)), "0.25");
}

struct ReadCase {
  const char* text;
  std::errc error;
  // Counts on failure too: 0 for text that is no number, but the whole number when it is out of
  // range, as the 5 of "1e400".
  std::size_t used;  // characters read
  double value;      // when read; unchanged (7) otherwise
};

// An exponent without digits is left unread, so "1e+" is 1 with one character used. A leading
// space or plus is refused, and "0e-400" is a plain zero, not an underflow.
const ReadCase kReads[] = {
    {"10", std::errc(), 2, 10},
    {"-2.5e3x", std::errc(), 6, -2500},
    {".5", std::errc(), 2, 0.5},
    {"5.", std::errc(), 2, 5},
    {"1e", std::errc(), 1, 1},
    {"1e+", std::errc(), 1, 1},
    {"0x10", std::errc(), 1, 0},
    {"007", std::errc(), 3, 7},
    {" 1", std::errc::invalid_argument, 0, 7},
    {"+1", std::errc::invalid_argument, 0, 7},
    {".", std::errc::invalid_argument, 0, 7},
    {"-", std::errc::invalid_argument, 0, 7},
    {"", std::errc::invalid_argument, 0, 7},
    {"e5", std::errc::invalid_argument, 0, 7},
    {"-Infinity", std::errc(), 9, -std::numeric_limits<double>::infinity()},
    {"infx", std::errc(), 3, std::numeric_limits<double>::infinity()},
    {"1e400", std::errc::result_out_of_range, 5, 7},
    {"-1e-400", std::errc::result_out_of_range, 7, 7},
    {"0e-400", std::errc(), 6, 0},
};

template <typename Reader>
void CheckReads(Reader read) {
  for (const ReadCase& c : kReads) {
    // Set afresh for each case, so a reader that writes to it despite an error is caught.
    double value = 7;
    const std::size_t length = std::strlen(c.text);
    const NumberCharsResult result = read(c.text, c.text + length, value);
    EXPECT_EQ(result.ec, c.error) << '"' << c.text << '"';
    EXPECT_EQ(result.ptr - c.text, static_cast<std::ptrdiff_t>(c.used)) << '"' << c.text << '"';
    // Exact comparison works because the table holds no NaN, which would not equal even itself.
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

TEST(NumberChars, ReadsWhatFromCharsReadsAndStopsWhereItStops) {
  CheckReads([](const char* first, const char* last, double& value) {
    return own_number_chars::FromChars(first, last, value);
  });
  CheckReads([](const char* first, const char* last, double& value) {
    return ReadNumberChars(first, last, value);
  });
}

TEST(NumberChars, ReadsNotPastTheEndItIsGiven) {
  const char text[] = "12345";
  double value = 0;
  // Digits follow the given end, so reading beyond it would show as a value other than 12.
  const NumberCharsResult result = own_number_chars::FromChars(text, text + 2, value);
  EXPECT_EQ(result.ptr, text + 2);
  EXPECT_EQ(value, 12);
  const char nan_text[] = "nan(ab)";
  EXPECT_EQ(own_number_chars::FromChars(nan_text, nan_text + 7, value).ptr, nan_text + 7);
  EXPECT_TRUE(std::isnan(value));
  // Without the closing parenthesis the bracketed part does not count, and reading stops after
  // "nan".
  EXPECT_EQ(own_number_chars::FromChars(nan_text, nan_text + 6, value).ptr, nan_text + 3);
}

TEST(NumberChars, FloatBitsAreTheFloatsBits) {
  EXPECT_EQ(FloatBits(1.0f), 0x3F800000u);
  // Only the bits can tell this from 0.0f, since the two zeros compare equal.
  EXPECT_EQ(FloatBits(-0.0f), 0x80000000u);
  EXPECT_EQ(FloatBits(0.1f), 0x3DCCCCCDu);
}

#if !ZEN_OWN_NUMBER_CHARS
// SplitMix64: every 64-bit pattern alike, with only right shifts (Clang's integer checks
// refuse the left shifts of the standard library's Mersenne twister).
class BitPatterns {
 public:
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

 private:
  // A fixed start gives the same patterns on every run, so a mismatch can be repeated.
  std::uint64_t state_ = 20240601;
};

// Where the standard library has them, the own conversions give what it gives, for numbers of
// every size and for the texts of each.
TEST(NumberChars, OwnConversionsMatchTheStandardOnes) {
  BitPatterns random;
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random.Next();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaNs are left out, as a NaN would fail the equality check below; the float
    // half of the round is skipped with them.
    if (!std::isfinite(value)) continue;
    char buffer[400];
    const auto standard = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string text(buffer, standard.ptr);
    ASSERT_EQ(Own(value), text);
    double read = 0;
    ASSERT_EQ(own_number_chars::FromChars(text.data(), text.data() + text.size(), read).ptr,
              text.data() + text.size());
    ASSERT_EQ(read, value) << text;

    // The upper half of the same pattern serves as a float, which can be infinite or NaN though
    // the double was finite, hence its own check.
    const auto narrow_bits = static_cast<std::uint32_t>(bits >> 32);
    float narrow = 0;
    std::memcpy(&narrow, &narrow_bits, sizeof narrow);
    if (!std::isfinite(narrow)) continue;
    const auto narrow_standard = std::to_chars(buffer, buffer + sizeof buffer, narrow);
    const std::string narrow_text(buffer, narrow_standard.ptr);
    ASSERT_EQ(Own(narrow), narrow_text);
    float narrow_read = 0;
    own_number_chars::FromChars(narrow_text.data(), narrow_text.data() + narrow_text.size(),
                                narrow_read);
    ASSERT_EQ(narrow_read, narrow) << narrow_text;
  }
  // Small whole numbers and short decimals, the kind the game's counters and scripts hold.
  for (int i = -3000; i <= 3000; ++i) {
    // The factors bring out both notations: 100 * 1000.0 is written "1e+05", but 1234 * 1000.0
    // stays "1234000".
    for (const double value : {i * 1.0, i / 10.0, i / 100.0, i * 1000.0, i * 1e-7}) {
      char buffer[400];
      const auto standard = std::to_chars(buffer, buffer + sizeof buffer, value);
      ASSERT_EQ(Own(value), std::string(buffer, standard.ptr));
    }
  }
  // These sit at the edges of reading: underflow, numbers below the smallest normal double, an
  // unclosed "nan(", capitals, and more digits than a double holds.
  for (const char* text : {"1e-400", "2e-308", "1e-320", "nan(", "-nan", "INF", "1.e5", "1e+05",
                           "123456789012345678901234567890", "0.000000000000000000001"}) {
    const char* end = text + std::strlen(text);
    // Both start at 7, so on an error the values agree only if neither reader, or both alike,
    // wrote one.
    double own = 7, standard = 7;
    const NumberCharsResult own_result = own_number_chars::FromChars(text, end, own);
    const auto standard_result = std::from_chars(text, end, standard);
    EXPECT_EQ(own_result.ec, standard_result.ec) << text;
    EXPECT_EQ(own_result.ptr, standard_result.ptr) << text;
    // For a NaN only the error and the end are compared.
    if (!std::isnan(standard)) {
      EXPECT_EQ(own, standard) << text;
    }
  }
}
#endif

}  // namespace
}  // namespace zen
