#include "ui/Warning.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace zen {

void Warn(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string line = "zennovar: ";
  if (length > 0) {
    const std::size_t prefix = line.size();
    line.resize(prefix + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(line.data() + prefix, static_cast<std::size_t>(length) + 1, format, again);
    line.back() = '\n';
  } else {
    line += '\n';
  }
  va_end(again);
  // One write of the whole line, so that lines from the audio thread do not interleave.
  std::fwrite(line.data(), 1, line.size(), stderr);
  // Windows' C library buffers a stderr that is not a console; the line is wanted now.
  std::fflush(stderr);
}

}  // namespace zen
