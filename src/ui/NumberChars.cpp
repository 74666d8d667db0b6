#include "ui/NumberChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

// strtod and snprintf read the decimal point from the C locale, which the game never changes.
namespace zen::own_number_chars {

namespace {

template <typename Number>
Number Parse(const std::string& text) {
  if constexpr (std::is_same_v<Number, float>) {
    return std::strtof(text.c_str(), nullptr);
  } else {
    return std::strtod(text.c_str(), nullptr);
  }
}

// The text of the exponent form with digits significant digits, as printf's %e writes it
// (two digits of exponent at least, as to_chars writes them too).
std::string Scientific(double value, int digits) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string Fixed(double value, int decimals) {
  // 1e308 written out whole is 309 digits.
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer, static_cast<std::size_t>(length));
}

template <typename Number>
char* Shortest(char* first, char* last, Number value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    text = std::signbit(value) ? "-0" : "0";
  } else {
    // The fewest significant digits that read back as the same number: correctly rounded, the
    // nearest text of that many digits, which is the one the standard asks for.
    constexpr int kMostDigits = std::numeric_limits<Number>::max_digits10;
    const double wide = static_cast<double>(value);
    int digits = 1;
    std::string scientific = Scientific(wide, digits);
    while (digits < kMostDigits && Parse<Number>(scientific) != value) {
      scientific = Scientific(wide, ++digits);
    }
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // The same digits without an exponent: as many decimals as digits stand after the point.
    const std::string fixed = Fixed(wide, digits - 1 - exponent > 0 ? digits - 1 - exponent : 0);
    // The plain form wins a tie.
    text = fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (text.size() > static_cast<std::size_t>(last - first)) return nullptr;
  std::memcpy(first, text.data(), text.size());
  return first + text.size();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithWord(const char* first, const char* last, const char* word) {
  const std::size_t length = std::strlen(word);
  if (static_cast<std::size_t>(last - first) < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = first[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != word[i]) return false;
  }
  return true;
}

// The end of the longest number from_chars would read at first (first itself if none).
const char* NumberEnd(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "infinity")) return p + 8;
  if (StartsWithWord(p, last, "inf")) return p + 3;
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    // "nan(chars)": letters, digits and '_' between the brackets.
    const char* q = p;
    if (q != last && *q == '(') {
      ++q;
      while (q != last && (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') ||
                           *q == '_')) {
        ++q;
      }
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  bool any_digit = false;
  while (p != last && IsDigit(*p)) {
    ++p;
    any_digit = true;
  }
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) {
      ++p;
      any_digit = true;
    }
  }
  if (!any_digit) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

template <typename Number>
NumberCharsResult Read(const char* first, const char* last, Number& value) {
  const char* end = NumberEnd(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  errno = 0;
  const Number read = Parse<Number>(text);
  // Too large for the type, or so small that nothing but zero is near: the standard leaves
  // value as it was. A number below the normal range that is not zero is read.
  if (errno == ERANGE && (std::isinf(read) || read == 0)) {
    return {end, std::errc::result_out_of_range};
  }
  value = read;
  return {end, std::errc()};
}

}  // namespace

char* ToChars(char* first, char* last, double value) { return Shortest(first, last, value); }
char* ToChars(char* first, char* last, float value) { return Shortest(first, last, value); }
NumberCharsResult FromChars(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}
NumberCharsResult FromChars(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}

}  // namespace zen::own_number_chars
