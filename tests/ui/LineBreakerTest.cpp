// Line breaking of label and message texts, measured in a fixed-pitch unit (one character of
// UTF-8 text is one unit, so Cyrillic letters count once each): breaks at spaces only, a long
// word kept whole, line feeds, and the spaces around a break.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/LineBreaker.h"

namespace zen {
namespace {

using ::testing::ElementsAreArray;

int Characters(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

struct BreakCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

void ExpectBreaks(std::initializer_list<BreakCase> cases) {
  const LineBreaker breaker(Characters);
  for (const BreakCase& c : cases) {
    EXPECT_THAT(breaker.Break(c.text, c.width), ElementsAreArray(c.lines))
        << '"' << c.text << "\" in " << c.width;
  }
}

TEST(LineBreakerTest, BreaksAtSpacesOnlyAndKeepsALongerWordWhole) {
  ExpectBreaks({
      {"10", 1, {"10"}},  // the counter wider than its box stays on its one line
      {"-14", 2, {"-14"}},
      {"3", 5, {"3"}},
      {"", 5, {""}},
      {"aa bb cc", 5, {"aa bb", "cc"}},
      {"aa bb cc", 8, {"aa bb cc"}},
      {"aa bb cc", 7, {"aa bb", "cc"}},
      {"aa bb cc", 2, {"aa", "bb", "cc"}},
      {"a verylongword b", 4, {"a", "verylongword", "b"}},
      {"verylongword", 3, {"verylongword"}},
      {"Запас топлива:", 6, {"Запас", "топлива:"}},
      {"Цель игры - набрать 10 жизней.", 12, {"Цель игры -", "набрать 10", "жизней."}},
      {"no-break-at-hyphens", 5, {"no-break-at-hyphens"}},
      {"width zero", 0, {"width", "zero"}},
  });
}

TEST(LineBreakerTest, SpacesAtABreakAreDroppedAndOthersKept) {
  ExpectBreaks({
      {"aa  bb", 6, {"aa  bb"}},
      {"aa  bb", 4, {"aa", "bb"}},
      {"aa    bb", 3, {"aa", "bb"}},
      {"aa ", 2, {"aa"}},
      {"aa    ", 2, {"aa"}},
      {"  aa", 4, {"  aa"}},
      {" ", 5, {" "}},
  });
}

TEST(LineBreakerTest, ALineFeedStartsANewLine) {
  const LineBreaker breaker(Characters);
  EXPECT_THAT(breaker.Break("aa\nbb cc", 10), ElementsAreArray({"aa", "bb cc"}));
  EXPECT_THAT(breaker.Break("aa\r\nbb", 10), ElementsAreArray({"aa", "bb"}));
  EXPECT_THAT(breaker.Break("aa\n\nbb", 10), ElementsAreArray({"aa", "", "bb"}));
  EXPECT_THAT(breaker.Break("aa bb\ncc", 2), ElementsAreArray({"aa", "bb", "cc"}));
}

TEST(LineBreakerTest, ALineIsMeasuredWholeNotWordByWord) {
  // A measure with kerning: a line costs more than the sum of its words, so only the whole
  // line's width can tell whether it fits.
  const LineBreaker breaker([](std::string_view text) {
    return Characters(text) + (text.find(' ') != std::string_view::npos ? 3 : 0);
  });
  EXPECT_THAT(breaker.Break("aa bb", 5), ElementsAreArray({"aa", "bb"}));
  EXPECT_THAT(breaker.Break("aa bb", 8), ElementsAreArray({"aa bb"}));
}

}  // namespace
}  // namespace zen
