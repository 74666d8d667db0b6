// The browser build's own reading and writing of decimal numbers, held to the standard
// library's on the same bytes: what it reads (how far, the error, the number) and, for every
// number read, the shortest text it writes, as a double and as a float.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "FuzzTarget.h"
#include "ui/NumberChars.h"

namespace {

template <typename Number>
void Compare(const char* first, const char* last) {
  Number own = 7;
  Number standard = 7;
  const zen::NumberCharsResult own_result = zen::own_number_chars::FromChars(first, last, own);
  const std::from_chars_result standard_result = std::from_chars(first, last, standard);
  if (own_result.ptr != standard_result.ptr || own_result.ec != standard_result.ec) std::abort();
  if (std::isnan(standard) != std::isnan(own)) std::abort();
  if (!std::isnan(standard) && std::memcmp(&own, &standard, sizeof own) != 0) std::abort();
  if (!std::isfinite(standard)) return;
  char own_text[400];
  char standard_text[400];
  char* own_end = zen::own_number_chars::ToChars(own_text, own_text + sizeof own_text, standard);
  const std::to_chars_result written =
      std::to_chars(standard_text, standard_text + sizeof standard_text, standard);
  if (own_end == nullptr || written.ec != std::errc()) std::abort();
  if (std::string_view(own_text, static_cast<std::size_t>(own_end - own_text)) !=
      std::string_view(standard_text, static_cast<std::size_t>(written.ptr - standard_text))) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* first = reinterpret_cast<const char*>(data);
  Compare<double>(first, first + size);
  Compare<float>(first, first + size);
  return 0;
}
