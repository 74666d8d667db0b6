/*
 * Turns a counter's label text into a number and back, skipping leading spaces and taking a failed
 * read as 0.
 */
#include "common/CounterText.h"

#include <system_error>

#include "ui/NumberChars.h"

namespace zen {

double ParseCounter(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double value = 0.0;
  const auto result = ReadNumberChars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc()) return 0.0;
  return value;
}

std::string FormatCounter(double value) {
  // Negative zero compares equal to 0.0, so it is caught here too.
  if (value == 0.0) return "0";  // no "-0"
  char buffer[64];
  return std::string(buffer, ShortestChars(buffer, buffer + sizeof buffer, value));
}

}  // namespace zen
