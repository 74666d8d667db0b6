// Numbers to and from their shortest decimal text, and a float's bits, as <charconv> and <bit>
// give them: std::to_chars (the shortest text that reads back as the same number, plain or
// with an exponent, whichever is shorter), std::from_chars (a plain decimal or an exponent,
// "inf" and "nan", no leading space or '+', no hexadecimal) and std::bit_cast. The browser
// build's standard library (libc++ 13) has none of them for floating point; there these
// functions are this file's own, built on snprintf and strtod, and elsewhere the standard
// ones. The own ones are compiled everywhere, so that the tests hold them to the standard's.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define ZEN_OWN_NUMBER_CHARS 1
#else
#include <bit>
#define ZEN_OWN_NUMBER_CHARS 0
#endif

namespace zen {

struct NumberCharsResult {
  const char* ptr;
  std::errc ec;
};

// The standard's conversions written out.
namespace own_number_chars {
char* ToChars(char* first, char* last, double value);
char* ToChars(char* first, char* last, float value);
NumberCharsResult FromChars(const char* first, const char* last, double& value);
NumberCharsResult FromChars(const char* first, const char* last, float& value);
}  // namespace own_number_chars

// The shortest text of value that reads back as value; nullptr if [first, last) is too small.
template <typename Number>
char* ShortestChars(char* first, char* last, Number value) {
  static_assert(std::is_floating_point_v<Number>);
#if ZEN_OWN_NUMBER_CHARS
  return own_number_chars::ToChars(first, last, value);
#else
  const std::to_chars_result result = std::to_chars(first, last, value);
  return result.ec == std::errc() ? result.ptr : nullptr;
#endif
}

template <typename Number>
NumberCharsResult ReadNumberChars(const char* first, const char* last, Number& value) {
  static_assert(std::is_floating_point_v<Number>);
#if ZEN_OWN_NUMBER_CHARS
  return own_number_chars::FromChars(first, last, value);
#else
  const std::from_chars_result result = std::from_chars(first, last, value);
  return {result.ptr, result.ec};
#endif
}

inline std::uint32_t FloatBits(float value) {
  static_assert(sizeof(float) == sizeof(std::uint32_t));
#if ZEN_OWN_NUMBER_CHARS
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
#else
  return std::bit_cast<std::uint32_t>(value);
#endif
}

}  // namespace zen
